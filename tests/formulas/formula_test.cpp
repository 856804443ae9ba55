#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../geometry/figure.hpp"
#include "formulas/formula.hpp"
#include "simple_formula.hpp"

namespace zylen::testing {
namespace {

// Numbers 1..5 hold the given values; number 6 is the formula's output.
struct FormulaFixture {
    Figure f;
    ObjectRef out;
    int step = 0;
    explicit FormulaFixture(std::initializer_list<double> values) {
        for (double v : values) f.number(v);
        while (f.doc.count(kNumber) < 5) f.number(0);
        out = f.output(kNumber);
        step = f.step("CALC", {}, {out});
    }
    NumberRecord& evaluate(std::string_view formula) {
        f.n(out).formula = formula;
        evaluateStep(f.doc, step, f.platform);
        return f.n(out);
    }
};

// Every pair of operators, of the same rank and of different ranks, with
// values for which the other grouping gives another result (in the comments).
// Where both groupings agree in exact arithmetic, one of them overflows.
TEST(Formulas, EachPairOfOperatorsGroupsByRankThenFromTheLeft) {
    struct Case { const char* formula; double a, b, c, value; };
    const Case cases[] = {
        {"x1^x2^x3", 2, 3, 2, 64},              // x1^(x2^x3) = 512
        {"x1^x2/x3", 2, 3, 2, 4},               // x1^(x2/x3) = 2.83
        {"x1^x2*x3", 2, 3, 2, 16},              // x1^(x2*x3) = 64
        {"x1^x2-x3", 2, 3, 2, 6},               // x1^(x2-x3) = 2
        {"x1^x2+x3", 2, 3, 2, 10},              // x1^(x2+x3) = 32
        {"x1/x2^x3", 32, 2, 3, 4},              // (x1/x2)^x3 = 4096
        {"x1/x2/x3", 8, 2, 2, 2},               // x1/(x2/x3) = 8
        {"x1/x2*x3", 8, 2, 2, 8},               // x1/(x2*x3) = 2
        {"x1/x2-x3", 12, 4, 2, 1},              // x1/(x2-x3) = 6
        {"x1/x2+x3", 12, 4, 2, 5},              // x1/(x2+x3) = 2
        {"x1*x2^x3", 2, 3, 2, 18},              // (x1*x2)^x3 = 36
        {"x1*x2/x3", 1e300, 1e300, 1e300, 1e300},  // (x1*x2)/x3 overflows
        {"x1*x2*x3", 0.25, 1e308, 4, 1e308},    // x1*(x2*x3) overflows
        {"x1*x2-x3", 2, 3, 2, 4},               // x1*(x2-x3) = 2
        {"x1*x2+x3", 2, 3, 2, 8},               // x1*(x2+x3) = 10
        {"x1-x2^x3", 10, 3, 2, 1},              // (x1-x2)^x3 = 49
        {"x1-x2/x3", 10, 4, 2, 8},              // (x1-x2)/x3 = 3
        {"x1-x2*x3", 10, 3, 2, 4},              // (x1-x2)*x3 = 14
        {"x1-x2-x3", 10, 3, 2, 5},              // x1-(x2-x3) = 9
        {"x1-x2+x3", 10, 3, 2, 9},              // x1-(x2+x3) = 5
        {"x1+x2^x3", 1, 3, 2, 10},              // (x1+x2)^x3 = 16
        {"x1+x2/x3", 2, 4, 2, 4},               // (x1+x2)/x3 = 3
        {"x1+x2*x3", 1, 2, 3, 7},               // (x1+x2)*x3 = 9
        {"x1+x2-x3", 1e308, 1e308, 1e308, 1e308},  // (x1+x2)-x3 overflows
        {"x1+x2+x3", -1e308, 1e308, 1e308, 1e308},  // x1+(x2+x3) overflows
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.formula);
        FormulaFixture t{k.a, k.b, k.c};
        const NumberRecord& r = t.evaluate(k.formula);
        ASSERT_EQ(r.check, kTrue);
        EXPECT_DOUBLE_EQ(r.value, k.value);
    }
}

TEST(Formulas, OperandsAndTheDivisionGuard) {
    struct Case { const char* formula; double a, b, c; double value; };
    const Case cases[] = {
        {"x2/x1", 0.005, 4, 0, 0},       // dividing by less than 0.01 gives 0
        {"x2/x1", 0.01, 4, 0, 400},
        {"x1^x2", 2, 10, 0, 1024},
        {"x3", 0, 0, 8, 8},              // a single operand
        {" x2+x1", 1, 20, 0, 21},        // blanks before an operand
        {"a2 + b1", 1, 20, 0, 21},       // any name character, blanks around the index
        {"x2.6-x1", 1, 20, 50, 49},      // the index is rounded
        {"x0+x1", 4, 0, 0, 4},           // number 0 belongs to no object and holds 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.formula);
        FormulaFixture t{k.a, k.b, k.c};
        const NumberRecord& r = t.evaluate(k.formula);
        EXPECT_EQ(r.check, kTrue);
        EXPECT_NEAR(r.value, k.value, 1e-12);
    }
}

TEST(Formulas, AnUndefinedOperandContributesItsLastValue) {
    FormulaFixture t{3, 4};
    t.f.undefine({kNumber, 2});
    const NumberRecord& r = t.evaluate("x1*x2");
    EXPECT_EQ(r.check, kTrue);
    EXPECT_EQ(r.value, 12);
}

TEST(Formulas, FormulasWithoutAFiniteValueAreUndefinedAndKeepTheirValue) {
    const char* cases[] = {
        "",                 // no operand
        "     ",
        "x1+",              // an operator without its right operand
        "++",
        "x31+x1",           // beyond the table
        "x99",
        "x",                // a name without an index
        "x4^x5",            // (-8) ^ 0.5 has no real value
        "x2^x3",            // 0 ^ -1
        "x1^x1^x1^x1",      // overflow
    };
    for (const char* formula : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << formula << "'");
        FormulaFixture t{1e200, 0, -1, -8, 0.5};
        t.f.n(t.out).value = 17;
        const NumberRecord& r = t.evaluate(formula);
        EXPECT_EQ(r.check, 0);
        EXPECT_EQ(r.value, 17);
    }
}

// The power's logarithm times a huge exponent is beyond every double: a
// vanishing power is 0, a growing one undefined.
TEST(Formulas, PowersWithHugeExponentsVanishOrAreUndefined) {
    const struct {
        double base, exponent;
        bool defined;
    } cases[] = {{10, -1e305, true}, {0.5, 1e305, true}, {10, 1e305, false}, {-10, 1e305, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.base << " ^ " << c.exponent);
        FormulaFixture t{c.base, c.exponent};
        t.f.n(t.out).value = 17;
        const NumberRecord& r = t.evaluate("x1^x2");
        EXPECT_EQ(r.check, c.defined ? kTrue : 0);
        EXPECT_EQ(r.value, c.defined ? 0 : 17);
    }
}

TEST(Formulas, TheLongestFormulasFitTheSlots) {
    // 23 operands and 22 operators fill 70 characters and use 45 slots.
    std::string formula = "x1";
    for (int i = 0; i < 22; ++i) formula += "+x1";
    ASSERT_EQ(formula.size(), 68u);
    FormulaFixture t{1.5};
    const NumberRecord& r = t.evaluate(formula);
    EXPECT_EQ(r.check, kTrue);
    EXPECT_NEAR(r.value, 23 * 1.5, 1e-12);
    // Seventy operators have no operands at all.
    FormulaFixture u{1};
    EXPECT_EQ(u.evaluate(std::string(70, '-')).check, 0);
}

// The step's number against the second evaluator: defined with the same
// value, or undefined with its last value kept.
void expectAsTheSimpleEvaluator(std::string_view formula, std::initializer_list<double> values) {
    FormulaFixture t{values};
    std::vector<double> numbers(kCapacity + 1, 0.0);
    for (int i = 0; i <= kCapacity; ++i) numbers[static_cast<std::size_t>(i)] = t.f.doc.number(i).value;
    t.f.n(t.out).value = 17;
    const NumberRecord& r = t.evaluate(formula);
    // The stored formula, as cut to the field's width, is what both read.
    const std::optional<double> expected = SimpleFormula(numbers).value(r.formula.view());
    if (!expected) {
        EXPECT_EQ(r.check, 0);
        EXPECT_EQ(r.value, 17);
        return;
    }
    EXPECT_EQ(r.check, kTrue);
    EXPECT_EQ(r.value, *expected);
}

TEST(Formulas, EveryPrefixAndSuffixAgreesWithASecondEvaluator) {
    const std::string texts[] = {"x1+x2*x3-x4/x5^x1", " a3 - b2 * c1 ", "x30^x29/x0", "x1..2+x.5", "+-*/^x",
                                 "x5-x4+x3/x2*x1^x2/x3-x4*x5+x1", "x2^x3^x1/x4/x5*x2*x3-x1-x2+x3+x4"};
    for (const std::string& text : texts) {
        for (std::size_t n = 0; n <= text.size(); ++n) {
            for (const std::string& part : {text.substr(0, n), text.substr(n)}) {
                SCOPED_TRACE("'" + part + "'");
                expectAsTheSimpleEvaluator(part, {1.5, -2, 3, 0.005, 7});
            }
        }
    }
}

// Formulas of every operator up to the field's width over values that tell
// groupings apart: zero, a divisor below the guard, negatives under "^",
// overflow, number 0 and a number beyond the table.
TEST(Formulas, RandomFormulasAgreeWithASecondEvaluator) {
    std::mt19937 rng(7);
    const double values[] = {0, 1, -1, 2, 0.5, -3, 0.005, 10, 1e200, -1e-3, 7.25};
    const char operators[] = "+-*/^";
    for (int round = 0; round < 4000; ++round) {
        const double a = values[rng() % std::size(values)], b = values[rng() % std::size(values)];
        const double c = values[rng() % std::size(values)], d = values[rng() % std::size(values)];
        const double e = values[rng() % std::size(values)];
        // 23 operands fill the field.
        const int operands = 1 + static_cast<int>(rng() % 23);
        std::string formula;
        for (int k = 0; k < operands; ++k) {
            if (k > 0) formula += operators[rng() % 5];
            const unsigned pick = rng() % 64;
            formula += 'x';
            formula += std::to_string(pick == 0 ? 0 : pick == 1 ? 31 : 1 + pick % 5);
        }
        SCOPED_TRACE(formula);
        expectAsTheSimpleEvaluator(formula, {a, b, c, d, e});
    }
}

}  // namespace
}  // namespace zylen::testing
