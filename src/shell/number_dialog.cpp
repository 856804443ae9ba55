/*
 * Drives the number selection dialog of a construction step. selNumSet fills the list and takes
 * the active half and the default text from the code of the last step, and the two half buttons
 * switch between them. Every way out hides the dialog and hands an ObjectRef of kind kNumber to
 * stepInputChosen. An index of 0 in that reference means no number was chosen; a new number is
 * added to the document first and its index is handed on.
 */
#include "shell/number_dialog.hpp"

#include "shell/commands.hpp"
#include "model/record_edits.hpp"
#include "model/number_text.hpp"
#include "render/drawing.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"

namespace zylen {

namespace {

void show(App& app) { app.platform.showWindow(WindowId::NumberDialog); }

void hide(App& app) {
    app.numberDialog.visible = false;
    app.platform.hideWindow(WindowId::NumberDialog);
}

std::string stepCode(const App& app) {
    // With no steps there is no code, so the dialog opens on the existing numbers with no default
    // text and no purpose.
    if (app.doc.stepCount == 0) return {};
    return std::string(app.doc.step(app.doc.stepCount).code.view());
}

// What the number of a composite command counts.
std::string_view numberPurpose(std::string_view code) {
    if (code == "LPGN") return "多角形の頂点の数を入力してください";
    if (code == "LRGN") return "正多角形の頂点の数を入力してください";
    if (code == "PNEQ") return "線分を何等分するかを入力してください";
    if (code == "LH2+") return "角を何等分するかを入力してください";
    // Any other code gets an empty purpose, which leaves the label blank.
    return "";
}

std::string withoutLeadingBlank(std::string text) {
    // Only a single blank at the front is removed.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

std::vector<std::string> numberListEntries(const App& app) {
    std::vector<std::string> entries;
    for (int i = 1; i <= app.doc.count(kNumber); ++i) {
        const NumberRecord& n = app.doc.number(i);
        // Entry i reads, for instance, "3:a = 1.5": the 1-based index, the trimmed name, and the
        // value formatted with the digits setting.
        entries.push_back(numberText(i) + ":" + std::string(trimBoth(n.name.view())) + " = " +
                          formatMeasure(numberText(n.value), app.settings.digits));
    }
    return entries;
}

void selNumSet(App& app) {
    NumberDialogState& d = app.numberDialog;
    d.entries = numberListEntries(app);
    d.selected = -1;
    d.chosenNumber = {};

    // The half the step's number is usually given in, and its default text.
    const std::string code = stepCode(app);
    std::string_view text;
    // PNEQ opens on the new half with "2", and LPGN, LH2+ and LRGN open there with "3". PN opens
    // on the new half with an empty box, and every other code opens on the existing numbers.
    d.newHalf = true;
    if (code == "PNEQ") {
        text = "2";
    } else if (code == "LPGN" || code == "LH2+" || code == "LRGN") {
        text = "3";
    } else if (code != "PN") {
        d.newHalf = false;
    }
    d.text = std::string(text);
    d.purpose = std::string(numberPurpose(code));
    d.visible = true;
    show(app);
}

void numberDialogExistingHalf(App& app) {
    app.numberDialog.newHalf = false;
    if (app.numberDialog.visible) show(app);
}

void numberDialogNewHalf(App& app) {
    app.numberDialog.newHalf = true;
    if (app.numberDialog.visible) show(app);
}

void numberDialogOk(App& app) {
    const UserEvent event(app);
    NumberDialogState& d = app.numberDialog;
    if (!d.visible) return;
    // The choice must lie within the list and also within the document's numbers, as the list may
    // be older than the document. Anything else is handed on as index 0.
    const bool valid = d.selected >= 0 && d.selected < static_cast<int>(d.entries.size()) &&
                       d.selected < app.doc.count(kNumber);
    d.chosenNumber = {kNumber, static_cast<int16>(valid ? d.selected + 1 : 0)};
    hide(app);
    stepInputChosen(app, d.chosenNumber);
    redraw(app);
}

void numberDialogCancel(App& app) {
    const UserEvent event(app);
    NumberDialogState& d = app.numberDialog;
    if (!d.visible) return;
    // Index 0 tells the step that no number was chosen.
    d.chosenNumber = {kNumber, 0};
    hide(app);
    stepInputChosen(app, d.chosenNumber);
    redraw(app);
}

void numberDialogNewOk(App& app) {
    const UserEvent event(app);
    NumberDialogState& d = app.numberDialog;
    if (!d.visible) return;
    // Room for the new number and for the numbers the step itself will make.
    int numbersNeeded = 1;
    // The outputs of kind kNumberToChoose are counted as well. For example, a last step with one
    // such output needs room for two numbers.
    if (app.doc.stepCount > 0)
        for (const ObjectRef& out : app.doc.step(app.doc.stepCount).outputs)
            if (out.kind == kNumberToChoose) ++numbersNeeded;
    if (app.doc.count(kNumber) + numbersNeeded > kCapacity) {
        // The dialog stays open: an existing number can still be chosen.
        app.platform.messageBox(capacityMessage(commandTitle(stepCode(app))));
        return;
    }
    const int16 n = addObject(app.doc, kNumber);
    NumberRecord& number = app.doc.number(n);
    number.independent = kTrue;
    // The value is whatever number leads the text box. The new number is independent and has its
    // check set to kTrue.
    number.value = leadingNumber(d.text);
    number.check = kTrue;
    d.chosenNumber = {kNumber, n};
    hide(app);
    redraw(app);
    stepInputChosen(app, d.chosenNumber);
}

void numberDialogTextChanged(App& app, std::string text) { app.numberDialog.text = std::move(text); }

std::string numberDialogEcho(const NumberDialogState& state) {
    // Shows the value the box would store, in the form numberText gives it, minus one leading
    // blank.
    return withoutLeadingBlank(numberText(leadingNumber(state.text)));
}

}  // namespace zylen
