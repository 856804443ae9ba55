#pragma once
// Formulas over numbers: the value of a "CALC" step's output number from the
// formula text stored in that number.
//
// An operand is one character followed by the decimal index of a number (x3 is
// number 3); the operators "+", "-", "*", "/", "^" stand between operands and
// rank "^" > "/" > "*" > "-" > "+", each applied leftmost first. There is no
// unary minus, no parenthesis and no literal.
#include <array>
#include <optional>
#include <string_view>

#include "model/construction.hpp"

namespace zylen {

// Working storage of one evaluation; slot 0 is not used.
constexpr int kFormulaSlotCount = 50;
using FormulaSlots = std::array<double, kFormulaSlotCount + 1>;

// Computes the formula of the number in output slot 1 of the step. The number
// becomes undefined (value kept) when the formula has no operand, names a
// number outside the table, or its value is not a finite number.
void evaluateFormula(Construction& doc, int step);

// The value of `formula` over the numbers of `doc`, as a "CALC" step would
// compute it; nothing where that step's number would be undefined.
std::optional<double> formulaValue(const Construction& doc, std::string_view formula);

}  // namespace zylen
