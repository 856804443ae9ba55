#include "formulas/formula.hpp"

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

bool isOperator(char c) { return operatorRank(c) != kNotAnOperator; }

double slotValue(long slot, const FormulaSlots& slots) {
    if (slot < 0 || slot > kFormulaSlotCount) return kNoValue;
    return slots[static_cast<std::size_t>(slot)];
}

double apply(char op, double a, double b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '^': return math::pow(a, b);
        case '/': return std::fabs(b) < kDivisionGuard ? 0 : a / b;
        default: return kNoValue;
    }
}

// A formula split at its operators: operand k (from 0) designates slot[k],
// operator k stands between operands k and k + 1. A 70-character formula has
// at most 70 operators.
struct Tokens {
    static constexpr std::size_t kMaxOperators = 80;
    std::array<long, kMaxOperators + 1> slot;
    std::array<char, kMaxOperators> op;
    std::array<int, kMaxOperators> rank;
    std::size_t operators = 0;
};

// Calls `operand(text, k)` for every operand and records the operators.
// False when the text has more operators than Tokens holds.
template <typename Operand>
bool split(std::string_view text, Tokens& t, Operand operand) {
    t.operators = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isOperator(text[i])) continue;
        if (t.operators == Tokens::kMaxOperators) return false;
        t.slot[t.operators] = operand(text.substr(start, i - start), t.operators);
        t.rank[t.operators] = operatorRank(text[i]);
        t.op[t.operators++] = text[i];
        start = i + 1;
    }
    t.slot[t.operators] = operand(text.substr(start), t.operators);
    return true;
}

// The reduction of the normalised text, done on its tokens: each step applies
// the leftmost highest-ranking operator to its two neighbours and puts the
// result in the next slot, which is what replacing the triple's text by a new
// operand would do. `used` is the number of slots in use.
double reduceTokens(Tokens& t, FormulaSlots& slots, int used) {
    while (t.operators > 0) {
        std::size_t at = 0;
        for (std::size_t k = 1; k < t.operators; ++k)
            if (t.rank[k] < t.rank[at]) at = k;
        const double v = apply(t.op[at], slotValue(t.slot[at], slots), slotValue(t.slot[at + 1], slots));
        if (++used > kFormulaSlotCount) return kNoValue;
        slots[static_cast<std::size_t>(used)] = v;
        t.slot[at] = used;
        for (std::size_t k = at; k + 1 < t.operators; ++k) {
            t.op[k] = t.op[k + 1];
            t.rank[k] = t.rank[k + 1];
            t.slot[k + 1] = t.slot[k + 2];
        }
        --t.operators;
    }
    return slotValue(t.slot[0], slots);
}

}  // namespace

std::optional<double> formulaValue(const Construction& doc, std::string_view formula) {
    // Operand k (from 1) is copied into slot k: the normalised formula is x1 op x2 op ...
    FormulaSlots slots;  // every slot is written before it is read
    bool valid = true;
    Tokens t;
    const auto operand = [&](std::string_view text, std::size_t k) -> long {
        const long index = formulaOperandIndex(text);
        // Operands and intermediate results need 2t + 1 slots for t operators.
        if (index < 0 || index > kCapacity || 2 * (k + 1) - 1 > static_cast<std::size_t>(kFormulaSlotCount)) {
            valid = false;
            return -1;
        }
        slots[k + 1] = doc.number(static_cast<int>(index)).value;
        return static_cast<long>(k + 1);
    };
    valid = split(formula, t, operand) && valid;
    const double value = valid ? reduceTokens(t, slots, static_cast<int>(t.operators) + 1) : kNoValue;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void evaluateFormula(Construction& doc, int step) {
    if (!isStepNumber(step)) return;
    const ObjectRef target = doc.step(step).outputs[1];
    if (!namesRecord(target, kNumber)) return;
    NumberRecord& out = doc.number(target.index);
    const std::optional<double> value = formulaValue(doc, out.formula.view());
    if (!value) {
        out.check = 0;
        doc.reasons.note(target, Why::FormulaNoValue);
        return;
    }
    out.value = *value;
    out.check = kTrue;
}

}  // namespace zylen
