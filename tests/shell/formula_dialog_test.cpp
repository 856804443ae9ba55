// "数式": typing a formula over the existing numbers and appending its step.
#include <gtest/gtest.h>

#include "../interaction/session.hpp"
#include "persistence/construction_file.hpp"
#include "shell/formula_dialog.hpp"

namespace zylen {
namespace {

// One row of the reading table: the typed text, the formula expected back in its written form, and
// a fragment that the refusal message must contain.
struct Reading {
    const char* text;
    const char* formula;  // "" when refused
    const char* problem;  // part of the message
};
// Lets gtest name a failing case by its typed text instead of dumping the struct's bytes.
void PrintTo(const Reading& r, std::ostream* os) { *os << '"' << r.text << '"'; }

class FormulaReadingCases : public ::testing::TestWithParam<Reading> {};

// The rows show that blanks are dropped and capitals lowered (" X2 + x1 " gives "x2+x1"). With
// three numbers, x4 and x0 are both out of range. A leading or trailing operator, a constant, a
// function call and any other letter are all refused.
INSTANTIATE_TEST_SUITE_P(
    Table, FormulaReadingCases,
    ::testing::Values(Reading{"x1+x2*x3", "x1+x2*x3", ""}, Reading{" X2 + x1 ", "x2+x1", ""},
                      Reading{"x3^x1-x2/x1", "x3^x1-x2/x1", ""}, Reading{"x4", "", "x4 に当たる数値がありません"},
                      Reading{"x0+x1", "", "x0 に当たる数値がありません"}, Reading{"", "", "数式を入力してください"},
                      Reading{"x1+", "", "演算子の前後"}, Reading{"-x1", "", "演算子の前後"},
                      Reading{"x1+2", "", "「2」を読み取れません"}, Reading{"sin(x1)", "", "読み取れません"},
                      Reading{"y1", "", "「y1」を読み取れません"}));

TEST_P(FormulaReadingCases, ReadsOrRefuses) {
    const Reading& r = GetParam();
    // The second argument is how many numbers exist, so with 3 only x1 to x3 may be named.
    const FormulaReading got = readTypedFormula(r.text, 3);
    EXPECT_EQ(got.formula, r.formula);
    // An empty expected problem means success with no message at all; otherwise only a fragment is
    // matched, so the full message may say more.
    if (std::string(r.problem).empty()) {
        EXPECT_EQ(got.problem, "");
    } else {
        EXPECT_NE(got.problem.find(r.problem), std::string::npos) << got.problem;
    }
}

TEST(FormulaReadingLimits, TooLongForTheNumbersFormula) {
    std::string text = "x1";
    // 2 + 30 × 3 = 92 characters, all naming x1, so length is the only reason left to refuse.
    for (int i = 0; i < 30; ++i) text += "+x1";  // 92 characters
    EXPECT_NE(readTypedFormula(text, 1).problem.find("長すぎます"), std::string::npos);
}

class FormulaCommand : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        // Each SIN choice first asks for a new typed number and then adds its sine, so three
        // rounds leave six numbers in alternating order.
        for (double v : {1.0, 2.0, 3.0}) {
            menu("mnuMFsin");  // SIN asks for its number: a new one
            typeNumber(std::to_string(v));
        }
        // Numbers 1, 3, 5 are the typed ones; 2, 4, 6 their sines.
    }
};

TEST_F(FormulaCommand, PreviewThenOkAppendsTheStepAFileHolds) {
    const int steps = app.doc.stepCount, count = app.doc.count(kNumber);
    ASSERT_EQ(count, 6);
    menu("mnuMcalc");
    ASSERT_TRUE(platform.shown(WindowId::FormulaDialog));
    EXPECT_EQ(mode(), mode::kFormulaInput);
    ASSERT_EQ(app.formulaDialog.entries.size(), 6u);
    // Entry 2 is number 3, the typed 2.0, shown with its list number and value.
    EXPECT_EQ(app.formulaDialog.entries[2], " 3: =  2");
    formulaDialogTextChanged(app, "x1+x3*x5");
    // 1 + 2 × 3 = 7: the preview gives multiplication precedence over addition.
    EXPECT_EQ(app.formulaDialog.preview, "= 7");
    formulaDialogOk(app);
    EXPECT_FALSE(app.formulaDialog.visible);
    EXPECT_FALSE(platform.shown(WindowId::FormulaDialog));
    EXPECT_EQ(mode(), mode::kStandard);
    ASSERT_EQ(app.doc.stepCount, steps + 1);
    // The new step records no inputs and outputs number 7, the one the formula made.
    EXPECT_EQ(stepText(steps + 1), "CALC in:out:0,7 ");
    const NumberRecord& n = app.doc.number(7);
    EXPECT_EQ(n.formula.str(), "x1+x3*x5");
    EXPECT_DOUBLE_EQ(n.value, 7);
    EXPECT_TRUE(isDefined(n.check));
    // Written and read back, the step and the number are the same.
    auto other = std::make_unique<Construction>();
    // The file text is read into a fresh Construction, so the formula must survive writing and
    // reading, not only stay in memory.
    ASSERT_TRUE(readConstructionText(constructionFileText(app.doc), *other).ok);
    EXPECT_EQ(other->step(steps + 1).code.str(), "CALC");
    EXPECT_EQ(other->number(7).formula.str(), "x1+x3*x5");
    // Undo takes it away.
    menu("mnuMundo");
    EXPECT_EQ(app.doc.stepCount, steps);
    EXPECT_EQ(app.doc.count(kNumber), count);
}

TEST_F(FormulaCommand, InsertingFromTheList) {
    menu("mnuMcalc");
    // Insert takes a zero-based list index (0 is x1, 2 is x3) and puts "+" before the name when
    // the text is not empty. After "x1*" the name follows the operator directly.
    formulaDialogInsert(app, 0);
    EXPECT_EQ(app.formulaDialog.text, "x1");
    formulaDialogInsert(app, 2);
    EXPECT_EQ(app.formulaDialog.text, "x1+x3");
    formulaDialogTextChanged(app, "x1*");
    formulaDialogInsert(app, 4);
    EXPECT_EQ(app.formulaDialog.text, "x1*x5");
    // 1 × 3 = 3.
    EXPECT_EQ(app.formulaDialog.preview, "= 3");
}

TEST_F(FormulaCommand, RefusalKeepsTheDialogAndTheRecord) {
    const std::string before = record();
    menu("mnuMcalc");
    // x9 lies beyond the six numbers, and the preview names the problem before OK is pressed.
    formulaDialogTextChanged(app, "x1+x9");
    EXPECT_NE(app.formulaDialog.preview.find("x9"), std::string::npos);
    formulaDialogOk(app);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message gives the valid range x1 to x6, and the dialog stays open with nothing recorded.
    EXPECT_EQ(platform.messages[0], "x9 に当たる数値がありません。数値は x1 から x6 までです。");
    EXPECT_TRUE(app.formulaDialog.visible);
    EXPECT_EQ(record(), before);
    // While it is open the window does not take commands; its cancel ends it.
    menu("mnuCundo");
    EXPECT_EQ(record(), before);
    formulaDialogCancel(app);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(record(), before);
}

// A bare App with no numbers: the command is refused with a message before any dialog opens.
TEST(FormulaCommandEmpty, RefusedWithoutNumbers) {
    testing::RecordingPlatform platform;
    App app{platform};
    app.start();
    app.resize();
    app.menu("mnuMcalc");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("数値がありません"), std::string::npos);
    EXPECT_FALSE(app.formulaDialog.visible);
    EXPECT_EQ(app.currentMode(), mode::kStandard);
}

}  // namespace
}  // namespace zylen
