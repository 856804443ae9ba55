/*
 * Runs the formula dialog. Opening checks that a number exists and that one more step and number
 * fit, fills the list from numberListEntries and pushes the formula-input mode. Each text change
 * clips the text and rebuilds the preview. OK reads the text again, repeats the room check and
 * appends a "CALC" step whose new number holds the rebuilt formula. The preview and OK both go
 * through readTypedFormula, which checks each operand as x or X followed by digits and rewrites
 * the formula in one spelling.
 */
#include "shell/formula_dialog.hpp"

#include "formulas/formula.hpp"
#include "shell/commands.hpp"
#include "model/derived_names.hpp"
#include "model/formula_operands.hpp"
#include "model/number_text.hpp"
#include "model/record_edits.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"
#include "shell/number_dialog.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

// The limit applies to the rebuilt formula, so typed blanks and leading zeros do not count against
// it; the box itself takes kFormulaMaxLength.
constexpr std::size_t kFormulaWidth = 70;  // characters a number's formula holds
constexpr std::string_view kCaption = "数式";

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool digitsOnly(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void hide(App& app) {
    app.formulaDialog.visible = false;
    app.platform.hideWindow(WindowId::FormulaDialog);
    // Popped only while the formula mode is on top, so hiding cannot pop a mode the dialog did not
    // push.
    if (app.currentMode() == mode::kFormulaInput) app.popMode();
    refreshStatus(app);
}

void updatePreview(App& app) {
    FormulaDialogState& d = app.formulaDialog;
    if (trimmed(d.text).empty()) {
        d.preview.clear();
        return;
    }
    const FormulaReading r = readTypedFormula(d.text, app.doc.count(kNumber));
    if (!r.problem.empty()) {
        d.preview = r.problem;
        return;
    }
    const std::optional<double> v = formulaValue(app.doc, r.formula);
    std::string value = v ? numberText(*v) : std::string();
    // A leading blank from numberText is dropped, so the preview reads "= " followed directly by
    // the digits.
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    d.preview = v ? "= " + value : std::string(kFormulaWithoutValue);
}

}  // namespace

FormulaReading readTypedFormula(std::string_view text, int numberCount) {
    FormulaReading r;
    if (trimmed(text).empty()) {
        r.problem = "数式を入力してください。";
        return r;
    }
    forEachFormulaOperand(text, [&](std::string_view operand, char op) {
        // Once a problem is found, the remaining operands are skipped, so the message names the
        // first bad operand.
        if (!r.problem.empty()) return;
        const std::string_view t = trimmed(operand);
        if (t.empty()) {
            r.problem = "演算子の前後には x1 のような数値が要ります。";
            return;
        }
        // t is not empty here, so dropping its first character (the x) stays in range; blanks
        // between x and the digits are allowed, so "x 3" reads as 3.
        std::string_view digits = t.substr(1);
        while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
        if ((t.front() != 'x' && t.front() != 'X') || !digitsOnly(digits)) {
            r.problem = "「" + std::string(t) + "」を読み取れません。数値は x1 のように x と番号で書きます。";
            return;
        }
        // Four or more digits become 1000 instead of going to stol, which keeps long digit runs
        // from overflowing; the range check then rejects them unless numberCount reaches 1000.
        const long index = digits.size() > 3 ? 1000 : std::stol(std::string(digits));
        if (index < 1 || index > numberCount) {
            r.problem = "x" + std::string(digits) + " に当たる数値がありません。" +
                        (numberCount == 1 ? std::string("数値は x1 だけです。")
                                          : "数値は x1 から x" + std::to_string(numberCount) + " までです。");
            return;
        }
        // The operand is rebuilt from the index, so one typed as "X 03" is written "x3".
        r.formula += "x" + std::to_string(index);
        if (op != '\0') r.formula.push_back(op);
    });
    if (r.problem.empty() && r.formula.size() > kFormulaWidth)
        r.problem = "数式が長すぎます。" + std::to_string(kFormulaWidth) + "文字までにしてください。";
    // Any problem clears the formula, so a caller gets either a formula or a reason.
    if (!r.problem.empty()) r.formula.clear();
    return r;
}

void formulaDialogOpen(App& app) {
    cancelPendingCommand(app);
    if (app.doc.count(kNumber) == 0) {
        app.platform.messageBox("「数式」の元にする数値がありません。まず,距離や角度を測定するか,数値を作ってください。");
        return;
    }
    // Checks room for one more step and one more number, the two that OK adds; OK repeats this
    // check before appending.
    if (app.doc.stepCount + 1 > kMaxSteps || app.doc.count(kNumber) + 1 > kCapacity) {
        app.platform.messageBox(capacityMessage(kCaption));
        return;
    }
    FormulaDialogState& d = app.formulaDialog;
    d.entries = numberListEntries(app);
    d.selected = -1;
    d.text.clear();
    d.preview.clear();
    d.visible = true;
    app.pushMode(mode::kFormulaInput);
    refreshStatus(app);
    app.platform.showWindow(WindowId::FormulaDialog);
}

void formulaDialogTextChanged(App& app, std::string text) {
    app.formulaDialog.text = std::string(utf8Prefix(text, kFormulaMaxLength));
    updatePreview(app);
}

void formulaDialogInsert(App& app, int entry) {
    FormulaDialogState& d = app.formulaDialog;
    if (!d.visible || entry < 0 || entry >= static_cast<int>(d.entries.size())) return;
    d.selected = entry;
    const std::string_view t = trimmed(d.text);
    std::string text(t);
    // For example, "x1" with entry 1 gives "x1+x2", and "x1*" gives "x1*x2".
    if (!t.empty() && !isFormulaOperator(t.back())) text += "+";
    text += "x" + std::to_string(entry + 1);
    formulaDialogTextChanged(app, text);
}

void formulaDialogOk(App& app) {
    const UserEvent event(app);
    FormulaDialogState& d = app.formulaDialog;
    if (!d.visible) return;
    const FormulaReading r = readTypedFormula(d.text, app.doc.count(kNumber));
    if (!r.problem.empty()) {
        app.platform.messageBox(r.problem);
        return;
    }
    if (app.doc.stepCount + 1 > kMaxSteps || app.doc.count(kNumber) + 1 > kCapacity) {
        app.platform.messageBox(capacityMessage(kCaption));
        return;
    }
    ConstructionStep& step = appendStep(app.doc, "CALC");
    const int16 n = addObject(app.doc, kNumber);
    step.outputs[1] = {kNumber, n};
    NumberRecord& number = app.doc.number(n);
    number.formula = r.formula;
    number.independent = 0;
    number.check = kTrue;
    refreshDerivedNames(app.doc);
    hide(app);
    redraw(app);
}

void formulaDialogCancel(App& app) {
    const UserEvent event(app);
    if (!app.formulaDialog.visible) return;
    hide(app);
    redraw(app);
}

}  // namespace zylen
