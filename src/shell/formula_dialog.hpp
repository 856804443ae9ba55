#pragma once
// "数式": a number defined by a formula over the existing numbers, typed as
// "x1+x2*x3" (x and the number's index, joined by + - * / ^) or put together
// from the list of numbers. OK appends a "CALC" step as a file holds one.
#include <string>
#include <string_view>
#include <vector>

namespace zylen {

struct App;
struct Construction;

// What a formula without a value shows, in the dialog and as the reason its
// number is undefined.
constexpr std::string_view kFormulaWithoutValue = "値が定まりません(負の数の小数乗など)";
// Characters the formula box accepts, blanks included (the formula itself holds 70).
constexpr int kFormulaMaxLength = 200;

struct FormulaDialogState {
    bool visible = false;
    std::vector<std::string> entries;  // the numbers, as the number dialog lists them
    int selected = -1;                 // entry chosen in the list, -1 none
    std::string text;                  // the formula as typed
    std::string preview;               // its value, or why it has none
};

// A typed formula read against a figure with `numberCount` numbers: the
// formula as the file holds it ("x1+x2*x3"), or the reason it cannot be used.
struct FormulaReading {
    std::string formula;
    std::string problem;  // empty when the formula can be used
};
FormulaReading readTypedFormula(std::string_view text, int numberCount);

void formulaDialogOpen(App& app);
void formulaDialogTextChanged(App& app, std::string text);
// Adds number `entry` (0-based) to the formula: after an operator as it
// stands, after anything else with "+".
void formulaDialogInsert(App& app, int entry);
// Appends the step and closes the dialog; with a problem, a message and the dialog stays.
void formulaDialogOk(App& app);
void formulaDialogCancel(App& app);

}  // namespace zylen
