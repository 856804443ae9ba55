/*
 * Attribute dialogs for points, lines and circles, one state per kind held in app.attributes and
 * chosen by attributeDialog. editStart pushes the edit mode and the pick-edit mode above it and
 * starts a pick, and attributeEditOpen then loads the picked record into the dialog, shows its
 * window and pops the edit mode. Combo choices and name edits change only the dialog's state;
 * attributeOk writes them into the record if the object still exists, while attributeCancel only
 * hides the window. List positions double as the stored field values.
 */
#include "shell/attribute_dialogs.hpp"

#include "shell/pick.hpp"
#include "model/record_edits.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"
#include "shell/number_attribute.hpp"
#include "shell/status.hpp"

namespace zylen {

// The position of an entry in each list is the value stored in the record field.
const std::array<std::string_view, 8>& colourEntries() {
    static constexpr std::array<std::string_view, 8> k{"書かない", "青", "緑", "水色", "赤", "紫", "黄", "黒"};
    return k;
}
const std::array<std::string_view, 6>& markerEntries() {
    static constexpr std::array<std::string_view, 6> k{"・", "×", "○", "□", "■", "Δ"};
    return k;
}
const std::array<std::string_view, 4>& lineKindEntries() {
    static constexpr std::array<std::string_view, 4> k{"直線", "線分", "半直線", "半直線(逆)"};
    return k;
}
const std::array<std::string_view, 2>& independenceEntries() {
    static constexpr std::array<std::string_view, 2> k{"可能", "不可能"};
    return k;
}

namespace {

// Any kind other than a line or a circle maps to the point mode, so callers check isEditKind
// first.
ModeCode editMode(int kind) {
    if (kind == kLine) return mode::kEditLine;
    if (kind == kCircle) return mode::kEditCircle;
    return mode::kEditPoint;
}

WindowId windowOf(int kind) {
    if (kind == kLine) return WindowId::LineAttribute;
    if (kind == kCircle) return WindowId::CircleAttribute;
    return WindowId::PointAttribute;
}

bool isEditKind(int kind) { return kind == kPoint || kind == kLine || kind == kCircle; }

// A list position for a stored value, or -1 (no selection) when the list has no such entry.
int positionOf(int value, std::size_t entries) {
    // With 8 entries, a value of 3 gives position 3, while 8 or -2 give -1, which shows no
    // selection.
    return value >= 0 && static_cast<std::size_t>(value) < entries ? value : -1;
}

// The object still exists (it may have been undone while the dialog was open).
bool exists(const App& app, ObjectRef ref) {
    return isEditKind(ref.kind) && ref.index >= 1 && ref.index <= app.doc.count(ref.kind);
}

void hide(App& app, int kind) {
    // The visible flag and the platform window are hidden together, so the state never disagrees
    // with the screen.
    attributeDialog(app, kind).visible = false;
    app.platform.hideWindow(windowOf(kind));
}

}  // namespace

AttributeDialogState& attributeDialog(App& app, int kind) {
    if (kind == kLine) return app.attributes.line;
    if (kind == kCircle) return app.attributes.circle;
    return app.attributes.point;
}

void editStart(App& app, int kind) {
    if (!isEditKind(kind)) return;
    // The edit mode goes under the pick-edit mode, so it is current again when the pick ends;
    // index 0 names no object until the pick chooses one.
    app.pushMode(editMode(kind));
    app.pushMode(mode::kPickEdit);
    app.attributes.editedObject = {static_cast<int16>(kind), 0};
    redraw(app);
    pickStart(app, app.attributes.editedObject);
    // No object of the kind: the pick has ended at once. End the edit command
    // too, or its mode would stay current with nothing that could leave it.
    if (app.currentMode() == editMode(kind)) {
        app.popMode();
        refreshStatus(app);
    }
}

void attributeLoad(App& app, ObjectRef ref) {
    if (!exists(app, ref)) return;
    app.attributes.editedObject = ref;
    AttributeDialogState& d = attributeDialog(app, ref.kind);
    d.object = ref;
    // Every chosen flag is cleared and independence is hidden, so nothing from a previous object
    // carries over.
    d.clrChosen = d.locusChosen = d.kindChosen = false;
    d.independentVisible = false;
    d.comboIndependent = -1;
    const Construction& doc = app.doc;
    if (ref.kind == kPoint) {
        const PointRecord& p = doc.point(ref.index);
        d.textName = p.name.padded();
        d.comboClr = positionOf(p.color, colourEntries().size());
        d.comboLocus = positionOf(p.locusColor, colourEntries().size());
        d.comboKind = positionOf(p.marker, markerEntries().size());
        // Independence is shown only when the record's value is nonzero: kTrue selects the first
        // entry, and any other nonzero value selects the second.
        if (p.independence != 0) {
            d.independentVisible = true;
            d.comboIndependent = p.independence == kTrue ? 0 : 1;
        }
    } else if (ref.kind == kLine) {
        const LineRecord& l = doc.line(ref.index);
        d.textName = l.name.padded();
        d.comboClr = positionOf(l.color, colourEntries().size());
        d.comboLocus = positionOf(l.locusColor, colourEntries().size());
        d.comboKind = positionOf(l.lineKind, lineKindEntries().size());
    } else {
        const CircleRecord& c = doc.circle(ref.index);
        d.textName = c.name.padded();
        d.comboClr = positionOf(c.color, colourEntries().size());
        d.comboLocus = positionOf(c.locusColor, colourEntries().size());
        // Circles have no kind list, so their kind combo shows no selection.
        d.comboKind = -1;
    }
}

void attributeEditOpen(App& app) {
    const ObjectRef ref = app.attributes.editedObject;
    if (exists(app, ref)) {
        attributeLoad(app, ref);
        attributeDialog(app, ref.kind).visible = true;
        app.platform.showWindow(windowOf(ref.kind));
    }
    // The dialog holds no mode: the window is back in the mode it had before.
    app.popMode();
    refreshStatus(app);
}

void attributeDialogsCloseVanished(App& app) {
    // The number attribute window is checked as well as the three kinds.
    numberAttributeCloseVanished(app);
    for (int kind : {kPoint, kLine, kCircle}) {
        const AttributeDialogState& d = attributeDialog(app, kind);
        // A visible dialog closes when its object has a different kind or no longer exists.
        if (d.visible && !(d.object.kind == kind && exists(app, d.object))) hide(app, kind);
    }
}

void attributeDialogsCloseAll(App& app) {
    if (app.numberAttribute.visible) {
        // The number window's selection is cleared before numberAttributeCloseVanished runs on it.
        app.numberAttribute.selected = -1;
        numberAttributeCloseVanished(app);
    }
    for (int kind : {kPoint, kLine, kCircle})
        if (attributeDialog(app, kind).visible) hide(app, kind);
}

void attributeChoose(App& app, int kind, AttributeCombo combo, int position) {
    if (!isEditKind(kind)) return;
    AttributeDialogState& d = attributeDialog(app, kind);
    switch (combo) {
        case AttributeCombo::Colour:
            // An out-of-range position is refused and leaves the dialog state as it was.
            if (positionOf(position, colourEntries().size()) < 0) return;
            d.comboClr = position;
            d.clrChosen = true;
            break;
        case AttributeCombo::Locus:
            if (positionOf(position, colourEntries().size()) < 0) return;
            d.comboLocus = position;
            d.locusChosen = true;
            break;
        case AttributeCombo::Kind: {
            // For circles the list has 0 entries, so every kind position is refused.
            const std::size_t entries = kind == kPoint ? markerEntries().size()
                                        : kind == kLine ? lineKindEntries().size() : 0;
            if (positionOf(position, entries) < 0) return;
            d.comboKind = position;
            d.kindChosen = true;
            break;
        }
        case AttributeCombo::Independent:
            // Independence applies only to points, and choosing it sets no chosen flag.
            if (kind != kPoint || positionOf(position, independenceEntries().size()) < 0) return;
            d.comboIndependent = position;
            break;
    }
}

void attributeSetName(App& app, int kind, std::string_view text) {
    if (!isEditKind(kind)) return;
    // The name is cut to at most kTextNameMaxLength, as utf8Prefix measures it, and stored
    // untrimmed until OK.
    attributeDialog(app, kind).textName = std::string(utf8Prefix(text, kTextNameMaxLength));
}

void attributeOk(App& app, int kind) {
    const UserEvent event(app);
    if (!isEditKind(kind)) return;
    AttributeDialogState& d = attributeDialog(app, kind);
    const ObjectRef ref = d.object;
    // The object may have been undone while the dialog was open: write nothing then.
    if (ref.kind == kind && exists(app, ref)) {
        Construction& doc = app.doc;
        // The name is trimmed at both ends when it is written, not while it is typed.
        setName(doc, ref, trimBoth(d.textName));
        // A list without a selection (a stored value outside the list) keeps the field.
        const auto store = [](int16& field, int position) {
            if (position >= 0) field = static_cast<int16>(position);
        };
        if (kind == kPoint) {
            PointRecord& p = doc.point(ref.index);
            store(p.color, d.comboClr);
            store(p.locusColor, d.comboLocus);
            store(p.marker, d.comboKind);
            // Independence is written only when the dialog showed it: the first entry stores kTrue
            // and the second stores 1.
            if (d.independentVisible) {
                if (d.comboIndependent == 0) setIndependence(doc, ref.index, kTrue);
                else if (d.comboIndependent == 1) setIndependence(doc, ref.index, 1);
            }
        } else if (kind == kLine) {
            LineRecord& l = doc.line(ref.index);
            store(l.color, d.comboClr);
            store(l.locusColor, d.comboLocus);
            // The line kind goes through setLineKind instead of a plain store; -1 keeps the
            // current kind.
            if (d.comboKind >= 0) setLineKind(doc, ref.index, static_cast<int16>(d.comboKind));
        } else {
            CircleRecord& c = doc.circle(ref.index);
            store(c.color, d.comboClr);
            store(c.locusColor, d.comboLocus);
        }
    }
    // The window is hidden and the figure redrawn even when the object vanished and nothing was
    // written.
    hide(app, kind);
    redraw(app);
}

void attributeCancel(App& app, int kind) {
    const UserEvent event(app);
    if (!isEditKind(kind)) return;
    hide(app, kind);
    redraw(app);
}

}  // namespace zylen
