#include "formulas/formula.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "geometry/elementary_functions.hpp"
#include "geometry/step_access.hpp"
#include "geometry/tolerances.hpp"
#include "model/formula_operands.hpp"

namespace zylen {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Rank of an operator character, 0 the highest ("^" > "/" > "*" > "-" > "+").
constexpr int kNotAnOperator = 5;
int operatorRank(char c) {
    switch (c) {
        case '^': return 0;
        case '/': return 1;
        case '*': return 2;
        case '-': return 3;
        case '+': return 4;
        default: return kNotAnOperator;
    }
}

}  // namespace

double applyOperator(char op, double a, double b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '^': return math::pow(a, b);
        case '/': return std::fabs(b) < kDivisionGuard ? 0 : a / b;
        default: return kNoValue;
    }
}

CompiledFormula::CompiledFormula(const Construction& doc, std::string_view formula) {
    // The operands in the order written, operator k between operands k and k + 1.
    std::array<char, kMostFormulaOperands> ops{};
    std::array<int, kMostFormulaOperands> ranks{};
    std::size_t count = 0;
    bool valid = true;
    forEachFormulaOperand(formula, [&](std::string_view operand, char op) {
        const long index = formulaOperandIndex(operand);
        if (!valid || count == kMostFormulaOperands || index < 0 || index > kCapacity) {
            valid = false;
            return;
        }
        operands_[count] = &doc.number(static_cast<int>(index)).value;
        ops[count] = op;
        ranks[count] = operatorRank(op);
        ++count;
    });
    if (!valid) return;
    operandCount_ = static_cast<std::uint8_t>(count);
    // The leftmost operator of the highest rank is applied to its neighbours
    // first, again and again: that is every operator of a rank from left to
    // right, the ranks from the highest down, as one sweep each. The sweeps
    // run here on the operands' places; `at` maps a place to its value.
    std::array<std::uint8_t, kMostFormulaOperands> at{};
    for (std::size_t k = 0; k < count; ++k) at[k] = static_cast<std::uint8_t>(k);
    for (int rank = 0; rank < kNotAnOperator && count > 1; ++rank) {
        std::size_t kept = 0;  // places 0..kept and the operators between them stay
        for (std::size_t k = 0; k + 1 < count; ++k) {
            if (ranks[k] == rank) {
                applications_[applicationCount_++] = {ops[k], at[kept], at[k + 1]};
            } else {
                ops[kept] = ops[k];
                ranks[kept] = ranks[k];
                at[++kept] = at[k + 1];
            }
        }
        count = kept + 1;
    }
    valid_ = true;
}

std::optional<double> CompiledFormula::value() const {
    if (!valid_) return std::nullopt;
    const double v = run([](double, double, double) {});
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

Why CompiledFormula::failure() const {
    if (!valid_) return Why::FormulaUnreadable;
    // A result that is no number from two that are (a root of a negative)
    // leaves the formula without value; anything else went beyond every double.
    bool noValue = false;
    const double v = run([&](double a, double b, double result) {
        if (std::isnan(result) && std::isfinite(a) && std::isfinite(b)) noValue = true;
    });
    if (std::isfinite(v)) return Why::None;
    return noValue ? Why::FormulaNoValue : Why::OutOfRange;
}

std::optional<double> formulaValue(const Construction& doc, std::string_view formula) {
    return CompiledFormula(doc, formula).value();
}

void evaluateFormula(const CompiledFormula& formula, NumberRecord& out) {
    const std::optional<double> value = formula.value();
    if (!value) {
        out.check = 0;
        return;
    }
    out.value = *value;
    out.check = kTrue;
}

void evaluateFormula(Construction& doc, int step) {
    if (!isStepNumber(step)) return;
    const ObjectRef target = doc.step(step).outputs[1];
    if (!namesRecord(target, kNumber)) return;
    NumberRecord& out = doc.number(target.index);
    evaluateFormula(CompiledFormula(doc, out.formula.view()), out);
}

}  // namespace zylen
