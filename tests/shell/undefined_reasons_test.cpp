// Why an object is undefined: the data view lists the reason after the
// object, the status line names it for the undefined object under the resting
// pointer, and the file holds none of it.
#include <gtest/gtest.h>

#include <memory>

#include "../interaction/session.hpp"
#include "model/record_edits.hpp"
#include "persistence/construction_file.hpp"
#include "shell/data_view.hpp"
#include "shell/formula_dialog.hpp"
#include "shell/undo_commands.hpp"

namespace zylen {
namespace {

class WhyUndefined : public Session {
public:
    // Drags movable point `slot` (in the order the keys offer them) to (x, y)
    // and leaves the drag mode.
    void dragTo(int slot, double x, double y) {
        menu("mnuDeform1Pt");
        for (int i = 1; i < slot; ++i) press(kKeyDown);
        press(kKeyEnter);
        ASSERT_EQ(mode(), mode::kDeform);
        click(x, y);
        press(kKeyEsc);
        ASSERT_EQ(mode(), mode::kStandard);
    }

    // Circle 1 about A through B (radius 3) and circle 2 about C through D
    // (radius 2) meet at E and F; circle 3 is about E through A, G is bound
    // to it and number 1 is its radius. Then C is dragged far away: the two
    // circles no longer meet.
    void circlesPulledApart() {
        placePoints({{0, 0}, {3, 0}, {4, 0}, {6, 0}});
        menu("mnuC2P"), choose(1), choose(2);
        menu("mnuC2P"), choose(3), choose(4);
        menu("mnuPcrossCC"), choose(1), choose(2);
        menu("mnuC2P"), choose(5), choose(1);
        menu("mnuPboundC"), choose(3);
        click(point(5).x + 3, point(5).y);
        menu("mnuMlengthCradius"), choose(3);
        ASSERT_TRUE(isDefined(point(7).check));
        dragTo(3, 20, 0);
    }

    // E, the crossing of the parallel lines AB and CD.
    void parallelLines() {
        placePoints({{0, 0}, {4, 0}, {0, 3}, {4, 3}});
        menu("mnlL2P"), choose(1), choose(2);
        menu("mnlL2P"), choose(3), choose(4);
        menu("mnuPcrossLL"), choose(1), choose(2);
    }
    // The line AB, then B dragged onto A.
    void lineThroughOnePlace() {
        placePoints({{0, 0}, {4, 0}});
        menu("mnlL2P"), choose(1), choose(2);
        dragTo(2, 0, 0);
    }
    // C divides AB in the ratio 1 : -1.
    void dividedOneToMinusOne() {
        placePoints({{0, 0}, {4, 0}});
        menu("mnuPnaibun"), choose(1), choose(2);
        typeNumber("1");
        typeNumber("-1");
    }
    void rootOfMinusOne() { formulaOver("-1", "0.5", "x1^x3"); }
    void tenToThe400th() { formulaOver("10", "400", "x1^x3"); }
    // A formula over two numbers typed for "SIN" (numbers 1 and 3).
    void formulaOver(const char* first, const char* second, const char* formula) {
        menu("mnuMFsin"), typeNumber(first);
        menu("mnuMFsin"), typeNumber(second);
        menu("mnuMcalc");
        formulaDialogTextChanged(app, formula);
        formulaDialogOk(app);
    }

    // The lines the data view gives the object: its block in its kind's section.
    std::string listed(ObjectRef ref) {
        menu("mnuEditFigDataView");
        const std::string& text = app.viewer.text;
        // After the counts come one section per kind, numbers first, each
        // object's block starting with its name.
        std::size_t at = text.find("幾何的対象の数");
        const std::string rule = "----------\r\n";
        for (int k = kNumber; k <= ref.kind; ++k) at = text.find(rule, at) + rule.size();
        const std::size_t end = text.find(rule, at);
        const std::string name = "\r\n名前     : ";
        for (int i = 1; i <= ref.index; ++i) at = text.find(name, i == 1 ? at : at + 1);
        const std::size_t next = text.find(name, at + 1);
        return text.substr(at, std::min(next, end) - at);
    }
    // Panel 4 with the pointer resting at (x, y).
    std::string statusAt(double x, double y) {
        app.mouseMove(0, 0, x, y);
        return platform.panels[4];
    }
};

struct Reason {
    const char* name;
    void (WhyUndefined::*build)();
    ObjectRef object;
    const char* text;
};
void PrintTo(const Reason& r, std::ostream* os) { *os << r.name; }

const Reason kReasons[] = {
    {"circles that do not meet", &WhyUndefined::circlesPulledApart, {kPoint, 5}, "円1と円2が交わりません"},
    {"an undefined input: the chain ends at the crossing", &WhyUndefined::circlesPulledApart, {kCircle, 3},
     "元の点Eが未定義です(円1と円2が交わりません)"},
    {"two steps down the chain", &WhyUndefined::circlesPulledApart, {kNumber, 1},
     "元の点Eが未定義です(円1と円2が交わりません)"},
    {"a bound point's circle undefined", &WhyUndefined::circlesPulledApart, {kPoint, 7}, "束縛先の円3が未定義です"},
    {"parallel lines", &WhyUndefined::parallelLines, {kPoint, 5}, "直線ABと直線CDが平行です"},
    {"a length of zero", &WhyUndefined::lineThroughOnePlace, {kLine, 1}, "点Aと点Bが重なっています"},
    {"a division by zero", &WhyUndefined::dividedOneToMinusOne, {kPoint, 3}, "0で割ることになります"},
    {"a formula without value", &WhyUndefined::rootOfMinusOne, {kNumber, 5},
     "数式の値が定まりません(負の数の小数乗など)"},
    {"a formula beyond every number", &WhyUndefined::tenToThe400th, {kNumber, 5},
     "値が大きすぎて数の範囲を超えます"},
};

class UndefinedReasonCases : public WhyUndefined, public ::testing::WithParamInterface<Reason> {};
INSTANTIATE_TEST_SUITE_P(Table, UndefinedReasonCases, ::testing::ValuesIn(kReasons));

TEST_P(UndefinedReasonCases, TheDataViewListsItAfterTheObject) {
    const Reason& c = GetParam();
    (this->*c.build)();
    ASSERT_FALSE(isDefined(getCheck(app.doc, c.object)));
    const std::string block = listed(c.object);
    EXPECT_TRUE(block.ends_with("\r\n未定義   : " + std::string(c.text) + "\r\n")) << block;
}

TEST_P(UndefinedReasonCases, TheStatusLineNamesItUnderThePointer) {
    const Reason& c = GetParam();
    (this->*c.build)();
    if (c.object.kind == kNumber) GTEST_SKIP() << "a number lies under no pointer";
    // Near where the object was last: a point, the first point of a line, the
    // top of a circle.
    double x = 0, y = 0;
    if (c.object.kind == kPoint) x = point(c.object.index).x, y = point(c.object.index).y;
    if (c.object.kind == kLine) x = app.doc.line(c.object.index).x1, y = app.doc.line(c.object.index).y1;
    if (c.object.kind == kCircle) {
        const CircleRecord& k = app.doc.circle(c.object.index);
        x = k.cx, y = k.cy + k.radius;
    }
    EXPECT_EQ(statusAt(x + 0.1, y - 0.1), "未定義: " + std::string(c.text));
    // The pointer leaves it: nothing.
    EXPECT_EQ(statusAt(x + 30, y + 30), "");
}

TEST_P(UndefinedReasonCases, AFileHoldsNoneAndShowsThemAgainWhenRead) {
    const Reason& c = GetParam();
    (this->*c.build)();
    const std::string file = constructionFileText(app.doc);
    auto plain = std::make_unique<Construction>(app.doc);
    plain->reasons = {};
    EXPECT_EQ(constructionFileText(*plain), file);

    // Read back, the figure finds the same reason again.
    const std::string before = listed(c.object);
    auto read = std::make_unique<Construction>();
    ASSERT_TRUE(readConstructionText(file, *read).ok);
    replaceConstruction(app.doc, *read);
    redraw(app);
    EXPECT_EQ(listed(c.object), before);
}

TEST_F(WhyUndefined, DefinedObjectsListNoReason) {
    circlesPulledApart();
    for (ObjectRef ref : {ObjectRef{kPoint, 1}, ObjectRef{kCircle, 1}, ObjectRef{kCircle, 2}})
        EXPECT_EQ(listed(ref).find("未定義"), std::string::npos) << listed(ref);
}

TEST_F(WhyUndefined, TheStatusLineFollowsTheFigureUnderAPointerAtRest) {
    circlesPulledApart();
    EXPECT_EQ(statusAt(point(5).x, point(5).y), "未定義: 円1と円2が交わりません");
    // The pointer stays; undo brings back the figure where the circles meet
    // (E is defined), redo the one where they do not, as it was drawn,
    // without a replay: its reasons come with it.
    undoAction(app);
    ASSERT_TRUE(isDefined(point(5).check));
    EXPECT_EQ(platform.panels[4], "");
    redoAction(app);
    ASSERT_FALSE(isDefined(point(5).check));
    EXPECT_EQ(platform.panels[4], "未定義: 円1と円2が交わりません");
}

TEST_F(WhyUndefined, ChoosingAnInputLeavesPanel4ToThePick) {
    circlesPulledApart();
    menu("mnuC2P");
    const std::string offered = platform.panels[4];
    app.mouseMove(0, 0, point(5).x, point(5).y);
    EXPECT_EQ(platform.panels[4], offered);
    press(kKeyEsc);
}

}  // namespace
}  // namespace zylen
