#pragma once
// Formulas over numbers: the value of a "CALC" step's output number from the
// formula text stored in that number.
//
// An operand is one character followed by the decimal index of a number (x3 is
// number 3); the operators "+", "-", "*", "/", "^" stand between operands and
// rank "^" > "/" > "*" > "-" > "+", each applied leftmost first. There is no
// unary minus, no parenthesis and no literal.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/construction.hpp"

namespace zylen {

// Operands and intermediate results of one evaluation, once kept in this
// many slots: a formula whose operands and results need more has no value.
constexpr int kFormulaSlotCount = 50;
constexpr std::size_t kMostFormulaOperands = (kFormulaSlotCount + 1) / 2;

// A formula read once: the numbers its operands name and the order in which
// its operators are applied, so that computing it again reads no text. It
// points into the construction it was read from, and serves that
// construction while the formula and the table stay where they are.
// a op b as a formula computes it.
double applyOperator(char op, double a, double b);

class CompiledFormula {
public:
    CompiledFormula() = default;
    CompiledFormula(const Construction& doc, std::string_view formula);
    // Nothing where a "CALC" step's number would be undefined.
    std::optional<double> value() const;
    // Why value() has nothing: an operand that names no number, a result
    // beyond every double, or one that is no number; Why::None when it has a value.
    Why failure() const;

private:
    // The formula's value, each application shown to `watch`(a, b, result).
    template <typename Watch>
    double run(Watch watch) const {
        std::array<double, kMostFormulaOperands> values;
        for (std::size_t k = 0; k < operandCount_; ++k) values[k] = *operands_[k];
        for (std::size_t k = 0; k < applicationCount_; ++k) {
            const Application& a = applications_[k];
            const double result = applyOperator(a.op, values[a.target], values[a.source]);
            watch(values[a.target], values[a.source], result);
            values[a.target] = result;
        }
        return values[0];
    }
    // values[target] = values[target] op values[source]
    struct Application {
        char op = 0;
        std::uint8_t target = 0, source = 0;
    };
    std::array<const double*, kMostFormulaOperands> operands_{};
    std::array<Application, kMostFormulaOperands> applications_{};
    std::uint8_t operandCount_ = 0, applicationCount_ = 0;
    bool valid_ = false;
};

// Computes the formula of the number in output slot 1 of the step. The number
// becomes undefined (value kept) when the formula has no operand, names a
// number outside the table, or its value is not a finite number.
void evaluateFormula(Construction& doc, int step);
// The same with the formula read before.
void evaluateFormula(const CompiledFormula& formula, NumberRecord& out);

// The value of `formula` over the numbers of `doc`, as a "CALC" step would
// compute it; nothing where that step's number would be undefined.
std::optional<double> formulaValue(const Construction& doc, std::string_view formula);

}  // namespace zylen
