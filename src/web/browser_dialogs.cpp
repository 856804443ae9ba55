// The page's secondary windows: what each shows, read from the core's dialog
// state as JSON, and the user's input forwarded to the core's dialog logic,
// as src/qt/dialogs.cpp reads and forwards them for the desktop.
#include <emscripten.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.hpp"
#include "shell/json_text.hpp"
#include "shell/usage_guide.hpp"
#include "web/browser_session.hpp"

namespace zylen::web {
namespace {

// Writes one JSON object into a caller's string. The constructor replaces the string's contents
// with "{", and the destructor appends "}", so the text is complete only once the JsonObject goes
// out of scope. Copying is deleted because two copies would each close the object. Each member
// call appends one key and its value.
class JsonObject {
public:
    explicit JsonObject(std::string& out) : out_(out) { out_ = "{"; }
    ~JsonObject() { out_ += '}'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // Writes the unquoted literal true or false after the key.
    void flag(std::string_view key, bool value) { name(key) += value ? "true" : "false"; }
    void integer(std::string_view key, int value) { name(key) += std::to_string(value); }
    // The value is written by appendJsonText, the same way keys are written.
    void text(std::string_view key, std::string_view value) { appendJsonText(name(key), value); }
    // Accepts any range whose elements convert to std::string_view, such as a vector of strings or
    // a span of views.
    template <typename Texts>
    void texts(std::string_view key, const Texts& values) {
        std::string& out = name(key);
        out += '[';
        bool first = true;
        for (std::string_view v : values) {
            // `first` tracks commas inside the array on its own. The size test used by name()
            // would always see the key already written.
            if (!first) out += ',';
            first = false;
            appendJsonText(out, v);
        }
        out += ']';
    }

private:
    // Puts a comma before every key except the first. The string holds exactly "{" (size 1) until
    // the first pair is written, so `{` gets no comma but `{"visible":true` does. It returns the
    // string so the caller can append the value straight after the colon.
    std::string& name(std::string_view key) {
        if (out_.size() > 1) out_ += ',';
        appendJsonText(out_, key);
        out_ += ':';
        return out_;
    }
    // This refers to the caller's string, which must outlive the JsonObject.
    std::string& out_;
};

// Any WindowId other than the line and circle attribute windows gives kPoint. Callers therefore
// pass only the three attribute window ids here.
int attributeKind(WindowId id) {
    if (id == WindowId::LineAttribute) return kLine;
    if (id == WindowId::CircleAttribute) return kCircle;
    return kPoint;
}

// The closing brace is written when `json` is destroyed at the end of the function, so `out` is
// complete on return. A WindowId with no case in this switch leaves just "{}".
void writeState(App& app, WindowId id, std::string& out) {
    JsonObject json(out);
    switch (id) {
        case WindowId::NumberDialog: {
            const NumberDialogState& s = app.numberDialog;
            json.flag("visible", s.visible);
            json.flag("newHalf", s.newHalf);
            json.texts("entries", s.entries);
            json.integer("selected", s.selected);
            json.text("text", s.text);
            // The echo is computed from the whole dialog state by numberDialogEcho rather than
            // being stored.
            json.text("echo", numberDialogEcho(s));
            break;
        }
        case WindowId::PointAttribute:
        case WindowId::LineAttribute:
        case WindowId::CircleAttribute: {
            const int kind = attributeKind(id);
            const AttributeDialogState& s = attributeDialog(app, kind);
            json.flag("visible", s.visible);
            json.text("textName", s.textName);
            // The length limit is the core's constant, sent so the page can cap its input field to
            // match.
            json.integer("textNameMaxLength", kTextNameMaxLength);
            json.integer("comboClr", s.comboClr);
            json.integer("comboLocus", s.comboLocus);
            json.integer("comboKind", s.comboKind);
            json.integer("comboIndependent", s.comboIndependent);
            json.flag("independentVisible", s.independentVisible);
            json.texts("colours", colourEntries());
            // Only point windows get a "kinds" list of markers and only line windows get one of
            // line kinds. The circle window has no "kinds" key at all, and only point windows get
            // "independence".
            if (kind == kPoint) json.texts("kinds", markerEntries());
            if (kind == kLine) json.texts("kinds", lineKindEntries());
            if (kind == kPoint) json.texts("independence", independenceEntries());
            break;
        }
        case WindowId::BindKind:
            json.flag("visible", app.bind.visible);
            json.integer("comboKind", app.bind.comboKind);
            json.texts("entries", bindingKindEntries());
            break;
        case WindowId::TextViewer:
            json.flag("visible", app.viewer.visible);
            json.text("text", app.viewer.text);
            break;
        case WindowId::NewConstruction:
            json.flag("visible", app.newConstruction.visible);
            json.text("question", app.newConstruction.question);
            break;
        case WindowId::FormulaDialog: {
            const FormulaDialogState& s = app.formulaDialog;
            json.flag("visible", s.visible);
            json.texts("entries", s.entries);
            json.integer("selected", s.selected);
            json.text("text", s.text);
            json.integer("textMaxLength", kFormulaMaxLength);
            json.text("preview", s.preview);
            break;
        }
        case WindowId::UsageGuide:
            // The guide has no visible flag in the App. It stays open until act hides it through
            // the platform.
            json.flag("visible", true);  // shown until the user closes it
            json.text("text", usageGuideText());
            break;
        case WindowId::NumberAttribute: {
            const NumberAttributeState& s = app.numberAttribute;
            json.flag("visible", s.visible);
            json.texts("entries", s.entries);
            json.integer("selected", s.selected);
            json.text("textName", s.textName);
            json.integer("textNameMaxLength", kNumberNameMaxLength);
            break;
        }
        case WindowId::RelationDialog: {
            const RelationDialogState& s = app.relationDialog;
            std::vector<std::string_view> relations;
            // The captions are collected into views so that texts() can write them as one list.
            for (const RelationKind& kind : relationKinds()) relations.push_back(kind.caption);
            json.flag("visible", s.visible);
            json.texts("relations", relations);
            json.integer("relation", s.relation);
            // Tells the page whether the selected relation uses the two number combos.
            json.flag("numbers", relationTakesNumbers(s.relation));
            json.texts("numberEntries", s.numberEntries);
            json.integer("number1", s.number1);
            json.integer("number2", s.number2);
            json.text("objects", s.objectsText);
            json.texts("result", s.result);
            json.flag("counterexample", s.counterexampleAvailable);
            break;
        }
    }
}

// One control of a window used: `action` names it as the desktop's control
// does, `position` is a list position, `text` a typed text.
void act(App& app, WindowId id, std::string_view action, int position, std::string_view text) {
    // Each action is compared against every name known for the window. An unknown action, or one
    // that does not belong to this window, does nothing.
    switch (id) {
        case WindowId::NumberDialog:
            if (action == "Command1") numberDialogExistingHalf(app);
            if (action == "NewNum") numberDialogNewHalf(app);
            // NumList only records the selection.
            if (action == "NumList") app.numberDialog.selected = position;
            if (action == "Cmd_OK") {
                // The position is stored again before OK, so OK uses the position sent with it
                // even if no NumList event came before.
                app.numberDialog.selected = position;
                numberDialogOk(app);
            }
            // The window's close button is handled the same way as Cancel.
            if (action == "Cmd_Cancel" || action == "close") numberDialogCancel(app);
            // Text is forwarded only when it differs from the stored text, so the page echoing
            // back the same text does not run the change logic again.
            if (action == "Text1" && text != app.numberDialog.text) numberDialogTextChanged(app, std::string(text));
            // This applies only while the dialog is visible and showing its new-number half;
            // otherwise NewNumOK is ignored.
            if (action == "NewNumOK" && app.numberDialog.visible && app.numberDialog.newHalf) numberDialogNewOk(app);
            break;
        case WindowId::PointAttribute:
        case WindowId::LineAttribute:
        case WindowId::CircleAttribute: {
            const int kind = attributeKind(id);
            if (action == "TextName") attributeSetName(app, kind, text);
            if (action == "ComboClr") attributeChoose(app, kind, AttributeCombo::Colour, position);
            if (action == "ComboLocus") attributeChoose(app, kind, AttributeCombo::Locus, position);
            if (action == "ComboKind") attributeChoose(app, kind, AttributeCombo::Kind, position);
            if (action == "ComboIndependent") attributeChoose(app, kind, AttributeCombo::Independent, position);
            if (action == "CommandOK") attributeOk(app, kind);
            // Close cancels only while the dialog is visible, so a close that arrives after OK or
            // Cancel has already hidden it does not cancel a second time.
            if (action == "CommandCancel" || (action == "close" && attributeDialog(app, kind).visible))
                attributeCancel(app, kind);
            break;
        }
        case WindowId::BindKind:
            if (action == "ComboKind") bindChooseKind(app, position);
            if (action == "cmdOK") bindKindChosen(app);
            // Uses the same rule as the attribute windows: close cancels only a visible dialog.
            if (action == "CmdCancel" || (action == "close" && app.bind.visible)) bindCancel(app);
            break;
        case WindowId::TextViewer:
            // The text viewer needs no core logic to close; clearing the flag is enough.
            if (action == "close") app.viewer.visible = false;
            break;
        case WindowId::NewConstruction:
            if (action == "CommandYes") newConstructionYes(app);
            if (action == "CommandSave") newConstructionSave(app);
            if (action == "CommandCancel" || action == "close") newConstructionCancel(app);
            break;
        case WindowId::FormulaDialog:
            if (action == "Text1" && text != app.formulaDialog.text) formulaDialogTextChanged(app, std::string(text));
            if (action == "NumList") app.formulaDialog.selected = position;
            if (action == "CmdInsert") formulaDialogInsert(app, position);
            if (action == "CommandOK") formulaDialogOk(app);
            // Close cancels only a visible formula dialog, matching the attribute and binding
            // windows.
            if (action == "CommandCancel" || (action == "close" && app.formulaDialog.visible)) formulaDialogCancel(app);
            break;
        case WindowId::UsageGuide:
            // The guide has no state in the App, so closing it only asks the platform to hide the
            // window.
            if (action == "CommandClose" || action == "close") app.platform.hideWindow(WindowId::UsageGuide);
            break;
        case WindowId::NumberAttribute:
            if (action == "NumList") numberAttributeChoose(app, position);
            if (action == "TextName") numberAttributeSetName(app, text);
            if (action == "CommandOK") numberAttributeOk(app);
            if (action == "CommandCancel" || action == "close") numberAttributeCancel(app);
            break;
        case WindowId::RelationDialog:
            if (action == "ComboRelation") relationDialogChoose(app, position);
            if (action == "ComboNumber1") relationDialogNumber(app, 1, position);
            if (action == "ComboNumber2") relationDialogNumber(app, 2, position);
            if (action == "CmdCheck") relationDialogCheck(app);
            if (action == "CmdCounterexample") relationDialogCounterexample(app);
            // Close and CmdClose both go to relationDialogClose without first checking visibility.
            if (action == "CmdClose" || action == "close") relationDialogClose(app);
            break;
    }
}

// Accepts only indices into kWindowNames, for example 0 up to its size minus one. The cast to
// size_t happens after the `>= 0` test, so a negative id cannot wrap around to a large value.
bool knownWindow(int id) { return id >= 0 && static_cast<std::size_t>(id) < std::size(kWindowNames); }

}  // namespace
}  // namespace zylen::web

using zylen::web::Session;

extern "C" {

// What secondary window `window` (a WindowId) shows, as JSON.
EMSCRIPTEN_KEEPALIVE const char* zylen_window_state(Session* s, int window) {
    // An unknown window still gets valid JSON, "{}", which stays readable until the next call that
    // hands out text.
    if (!zylen::web::knownWindow(window)) {
        s->text = "{}";
    } else {
        // writeState writes straight into the session's text. JsonObject's constructor discards
        // the text handed out earlier.
        zylen::web::writeState(*s->app, static_cast<zylen::WindowId>(window), s->text);
    }
    return s->text.data();
}

// A control of secondary window `window` used (see act above).
EMSCRIPTEN_KEEPALIVE void zylen_window_action(Session* s, int window, const char* action, int actionLength,
                                              int position, const char* text, int textLength) {
    // Actions for unknown windows are ignored without any answer to the page.
    if (!zylen::web::knownWindow(window)) return;
    // A negative text length is clamped to an empty view.
    zylen::web::act(*s->app, static_cast<zylen::WindowId>(window), std::string_view(action, actionLength), position,
                    std::string_view(text, textLength > 0 ? textLength : 0));
}

}  // extern "C"
