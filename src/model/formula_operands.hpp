#pragma once
// How a formula text names numbers: operands separated by the operator
// characters "+", "-", "*", "/", "^"; an operand is blanks, one character
// (the name, which may take several bytes), blanks, then a decimal number
// rounded to a whole number (halves to even). x3 names number 3. The
// evaluator, the derived names, the file reader and undo all read operands
// through these functions.
#include <cstddef>
#include <string>
#include <string_view>

namespace zylen {

bool isFormulaOperator(char c);

// The index an operand names; -1 when no digit follows its name.
long formulaOperandIndex(std::string_view operand);

// Calls `visit(operand)` for every operand of `formula`, left to right, with
// the operator character that follows it ('\0' after the last).
template <typename Visit>
void forEachFormulaOperand(std::string_view formula, Visit visit) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (!isFormulaOperator(formula[i])) continue;
        visit(formula.substr(start, i - start), formula[i]);
        start = i + 1;
    }
    visit(formula.substr(start), '\0');
}

// The formula with the index of every operand replaced by `renumber(index)`
// (written as a whole number); operands without an index stay as they are.
template <typename Renumber>
std::string renumberFormulaOperands(std::string_view formula, Renumber renumber);

// The operand with its index written as `index`.
std::string withOperandIndex(std::string_view operand, long index);

template <typename Renumber>
std::string renumberFormulaOperands(std::string_view formula, Renumber renumber) {
    std::string out;
    forEachFormulaOperand(formula, [&](std::string_view operand, char op) {
        const long index = formulaOperandIndex(operand);
        const long renumbered = index < 0 ? index : renumber(index);
        out += renumbered == index ? std::string(operand) : withOperandIndex(operand, renumbered);
        if (op != '\0') out.push_back(op);
    });
    return out;
}

}  // namespace zylen
