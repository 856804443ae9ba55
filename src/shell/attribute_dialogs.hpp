#pragma once
// Attribute dialogs of points, lines and circles: name, colours, display form,
// and whether a free point may be chosen for dragging.
#include <array>
#include <string>
#include <string_view>

#include "model/records.hpp"

namespace zylen {

struct App;

constexpr int kTextNameMaxLength = 20;  // characters the name box accepts

struct AttributeDialogState {
    bool visible = false;
    ObjectRef object{};           // the record this dialog was loaded from and writes to
    std::string textName;         // TextName (at most 20 characters typed)
    int comboClr = -1;            // positions; -1 no selection
    int comboLocus = -1;
    int comboKind = -1;           // points: marker, lines: lineKind
    int comboIndependent = -1;
    bool independentVisible = false;
    // Whether the user chose an entry since the dialog was loaded (a stored value
    // outside the lists shows no selection and is kept unless one was chosen).
    bool clrChosen = false, locusChosen = false, kindChosen = false;
};

struct AttributeDialogs {
    ObjectRef editedObject{};
    AttributeDialogState point, line, circle;
};

const std::array<std::string_view, 8>& colourEntries();
const std::array<std::string_view, 6>& markerEntries();
const std::array<std::string_view, 4>& lineKindEntries();
const std::array<std::string_view, 2>& independenceEntries();

void editStart(App& app, int kind);
void attributeEditOpen(App& app);
// The dialog of a kind (1 point, 2 line, 3 circle).
AttributeDialogState& attributeDialog(App& app, int kind);
// Closes the dialogs whose object is gone (undone), or every open one (the
// figure was replaced), so that no dialog writes to another object that later
// takes the same number.
void attributeDialogsCloseVanished(App& app);
void attributeDialogsCloseAll(App& app);

void attributeOk(App& app, int kind);      // the "設定" button
void attributeCancel(App& app, int kind);  // the "キャンセル" button

// Fill a dialog from a record (PointAttributeLoad, LineAttributeLoad, CircleAttributeLoad).
void attributeLoad(App& app, ObjectRef ref);

// What the user does in an open dialog.
enum class AttributeCombo { Colour, Locus, Kind, Independent };
void attributeChoose(App& app, int kind, AttributeCombo combo, int position);
void attributeSetName(App& app, int kind, std::string_view text);  // cut to 20 characters

}  // namespace zylen
