#include <gtest/gtest.h>

#include "render/drawing.hpp"
#include "render/redraw.hpp"
#include "render_fixture.hpp"

namespace zylen::testing {
namespace {

using RedrawTest = AppFixture;

std::vector<std::string> ops(const std::vector<DrawCall>& calls) {
    std::vector<std::string> out;
    for (const DrawCall& c : calls) out.push_back(c.op == "print" ? "print " + c.text : c.op);
    return out;
}

TEST_F(RedrawTest, EmptyFigureClearsAndRefreshesTheStatus) {
    platform.caption.clear();
    platform.panels[1].clear();
    redraw(app);
    EXPECT_EQ(ops(surf().calls), std::vector<std::string>{"cls"});
    EXPECT_EQ(platform.caption, "[untitled] Zylen / Win 0.2.8");
    EXPECT_EQ(platform.panels[1], "標準");
    EXPECT_EQ(platform.panels[3], "×軌");

    // With the axes shown the grid follows the clearing: 21 vertical and 15
    // horizontal dotted lines, then the two solid axes, all grey 170.
    app.view.axesShown = kTrue;
    surf().clearLog();
    redraw(app);
    ASSERT_EQ(surf().calls.size(), 1u + 21 + 15 + 2);
    EXPECT_EQ(surf().calls[0].op, "cls");
    for (std::size_t i = 1; i < surf().calls.size(); ++i) {
        EXPECT_EQ(surf().calls[i].op, "line");
        EXPECT_EQ(surf().calls[i].colour, 0xAAAAAAu);
    }
    EXPECT_EQ(surf().calls.back().style, LineStyle::Solid);
    EXPECT_EQ(surf().calls[1].style, LineStyle::Dotted);
    EXPECT_TRUE(surf().callsOf("print").empty());
}

TEST_F(RedrawTest, DrawsTheBackgroundWithTracesThenAFrameOfObjectsAndNumbers) {
    addPoint(1, 1, 0, 7, "P");
    addPoint(2, 2, 12, 7, "Hid");       // shown only while dragging
    addPoint(3, 3, 0, 0, "Off");     // "書かない"
    addLine(0, 0, 1, 0);
    addLine(0, 1, 1, 1, kSegment, 0);
    addCircle(0, 0, 2);
    addCircle(0, 0, 3, 0);
    addNumber("d", 1.5);
    app.locus.counts[kPoint] = 1;
    PointRecord trace;
    trace.x = 5;
    trace.y = 5;
    trace.check = kTrue;
    trace.color = 3;
    app.locus.pointTraces[1] = trace;

    redraw(app);
    EXPECT_EQ(ops(surf().backgroundCalls()), (std::vector<std::string>{"cls", "pset"}));
    EXPECT_EQ(surf().backgroundCalls().back().colour, paletteEntry(3));
    // Each number's line is printed once: a prefix printed twice would show darker.
    EXPECT_EQ(ops(surf().frameCalls()), (std::vector<std::string>{"pset", "print P", "line", "circle", "print  1:d =  1."}));

    // The snapshot now holds what was drawn.
    EXPECT_EQ(app.doc.snapshot.points[2].marker, 12);
    EXPECT_EQ(app.doc.snapshot.numbers[1].value, 1.5);
}

TEST_F(RedrawTest, TakesTheSnapshotAfterRecomputing) {
    addPoint(1, 1);
    app.doc.point(1).x = 4;  // moved since it was last drawn
    redraw(app);
    EXPECT_EQ(app.doc.snapshot.points[1].x, 4);
    EXPECT_EQ(surf().callsOf("pset")[0].a, 4);
}

TEST_F(RedrawTest, RecomputeAfterMoveDrawsAFrameOverTheKeptBackground) {
    addPoint(1, 1, 0, 7, "P");
    addLine(0, 0, 1, 0);
    addCircle(0, 0, 2);
    redraw(app);
    app.doc.point(1).x = 2;  // the drag moved it
    app.pushMode(mode::kDeform);

    surf().clearLog();
    recomputeAfterMove(app);
    EXPECT_EQ(app.currentMode(), mode::kDeform);
    EXPECT_TRUE(surf().callsOf("cls").empty());
    EXPECT_EQ(ops(surf().backgroundCalls()), std::vector<std::string>{"cls"});  // kept from the redraw
    expectCalls(surf().frameCalls(), {
                                         {"pset", 2, 1, 0, 0, kBlackRgb},
                                         {"print", 2, 1, 0, 0, kBlackRgb, "P"},
                                         {"line", 0, 0, 1, 0, kBlackRgb},
                                         {"circle", 0, 0, 2, 0, kBlackRgb},
                                     });
}

// Hidden labels stay hidden inside the move even when it runs from a pick mode:
// the move works in mode 16, where the user's choice holds.
TEST_F(RedrawTest, RecomputeAfterMoveRunsInTheRecomputeMode) {
    addPoint(1, 1, 0, 7, "P");
    app.settings.labelsHidden = kTrue;
    app.pushMode(mode::kPickDrag);
    recomputeAfterMove(app);
    EXPECT_EQ(app.currentMode(), mode::kPickDrag);
    // The hidden name stays hidden, as in the replay's mode; the prompt of
    // the choice in progress is the only text.
    for (const auto& call : surf().callsOf("print")) EXPECT_EQ(call.text.find('P'), std::string::npos) << call.text;
}

TEST_F(RedrawTest, NumberListAfterAHiddenLabelDragIsStillBlack) {
    addPoint(1, 1);
    addNumber("d", 2);
    app.settings.labelsHidden = kTrue;
    app.pushMode(mode::kDeform);
    recomputeAfterMove(app);
    const auto prints = surf().callsOf("print");
    ASSERT_FALSE(prints.empty());
    EXPECT_EQ(prints.back().text, " 1:d =  2");
    EXPECT_EQ(prints.back().colour, kBlackRgb);
}

// A count beyond the table draws the whole table, each record once, and a
// negative count nothing. A loop led by the count alone would read the records
// that follow the table in memory (the lines after the points): the sanitizer
// build checks every index into a table.
TEST_F(RedrawTest, DrawAllIgnoresCountsBeyondTheTables) {
    for (int i = 1; i <= kCapacity; ++i) addPoint(i, 0);
    addLine(0, 1, 1, 1);
    addCircle(0, 0, 2);
    addCircle(0, 0, 3);
    app.doc.counts[kPoint] = 500;
    app.doc.counts[kLine] = -3;
    app.doc.counts[kCircle] = kCapacity + 1;
    app.settings.labelsHidden = kTrue;
    drawAll(app.figure());
    std::vector<Expected> expected;
    for (int i = 1; i <= kCapacity; ++i) expected.push_back({"pset", static_cast<double>(i), 0, 0, 0, kBlackRgb});
    expected.push_back({"circle", 0, 0, 2, 0, kBlackRgb});
    expected.push_back({"circle", 0, 0, 3, 0, kBlackRgb});
    expectCalls(surf().calls, expected);
}

}  // namespace
}  // namespace zylen::testing
