// Dragging points with the mouse and the arrow keys, and the benchmark.
#include "session.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/file_commands.hpp"
#include "shell/new_construction.hpp"

namespace zylen {
namespace {

struct Xy {
    double x, y;
};

Xy circumcentre(Xy a, Xy b, Xy c) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
            (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
}

class Dragging : public Session {
protected:
    Xy at(int i) const { return {point(i).x, point(i).y}; }
    // The circumcentre D and the circle through A, B, C follow A.
    void expectDependentsFollow() {
        const Xy o = circumcentre(at(1), at(2), at(3));
        EXPECT_NEAR(point(4).x, o.x, 1e-9);
        EXPECT_NEAR(point(4).y, o.y, 1e-9);
        EXPECT_NEAR(app.doc.circle(1).cx, o.x, 1e-9);
        EXPECT_NEAR(app.doc.circle(1).cy, o.y, 1e-9);
    }
    // Starts dragging point `index` of the movable points, chosen with the keys.
    void startDragging(int slot) {
        menu("mnuDeform1Pt");
        for (int i = 1; i < slot; ++i) press(kKeyDown);
        press(kKeyEnter);
        ASSERT_EQ(mode(), mode::kDeform);
    }
};

TEST_F(Dragging, MouseAndArrowsMoveThePointAndEverythingBuiltOnIt) {
    triangle();
    menu("mnuPgaishin"), enter(3);
    menu("mnuCgaisetsu"), enter(3);
    startDragging(1);
    EXPECT_EQ(app.drag.draggedPoint, 1);
    EXPECT_EQ(platform.panels[1], "変形");
    EXPECT_FALSE(platform.menuEnabled["mnuConstruction"]);

    // The press alone moves the point to the cursor.
    click(1, 1);
    EXPECT_EQ(point(1).x, 1);
    EXPECT_EQ(point(1).y, 1);
    expectDependentsFollow();

    app.mouseMove(kButtonLeft, 0, 2, -1);
    EXPECT_EQ(point(1).x, 2);
    EXPECT_EQ(point(1).y, -1);
    expectDependentsFollow();
    app.mouseMove(0, 0, 5, 5);  // no button held: nothing moves
    EXPECT_EQ(point(1).x, 2);

    press(kKeyUp);
    press(kKeyUp);
    press(kKeyLeft);
    EXPECT_NEAR(point(1).x, 1.5, 1e-12);
    EXPECT_NEAR(point(1).y, 0, 1e-12);
    expectDependentsFollow();

    press(kKeyEsc);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_TRUE(platform.menuEnabled["mnuConstruction"]);
    EXPECT_NEAR(point(1).x, 1.5, 1e-12);
}

TEST_F(Dragging, FourKeysReturnThePointToItsStartAtAnyZoom) {
    placePoints({{0.3, -0.7}});
    for (const char* zoom : {"mnuZoomDefault", "mnuZoomIn", "mnuZoomOut", "mnuZoomOut"}) {
        SCOPED_TRACE(zoom);
        menu(zoom);
        startDragging(1);
        press(kKeyUp);
        EXPECT_NEAR(point(1).y, -0.7 + 10 * app.view.unitsPerPixel, 1e-12);
        press(kKeyRight);
        press(kKeyDown);
        press(kKeyLeft);
        EXPECT_NEAR(point(1).x, 0.3, 1e-12);
        EXPECT_NEAR(point(1).y, -0.7, 1e-12);
        press(kKeyEsc);
    }
}

TEST_F(Dragging, BoundPointsSlideAlongTheirTargets) {
    placePoints({{0, 0}, {2, 0}, {0, 3}, {1, 1}});
    menu("mnuC2P"), enter(2);   // circle centre A through B, radius 2
    menu("mnlL2P"), enter(2);   // line AB
    PointRecord& c = app.doc.point(3);
    c.bindingKind = kOnCircle;
    c.bindingTarget = 1;
    startDragging(3);
    click(0, 5);
    EXPECT_NEAR(point(3).x, 0, 1e-9);
    EXPECT_NEAR(point(3).y, 2, 1e-9);
    // Closer than 0.01 to the centre the direction is undefined: the point stays.
    click(0.005, 0);
    EXPECT_NEAR(point(3).x, 0, 1e-9);
    EXPECT_NEAR(point(3).y, 2, 1e-9);
    // Through the centre it jumps to the opposite side.
    click(0, 0.5);
    click(0, -0.5);
    EXPECT_NEAR(point(3).x, 0, 1e-9);
    EXPECT_NEAR(point(3).y, -2, 1e-9);
    press(kKeyEsc);

    PointRecord& d = app.doc.point(4);
    d.bindingKind = kOnLine;
    d.bindingTarget = 1;
    startDragging(4);
    click(1.5, 7);
    EXPECT_NEAR(point(4).x, 1.5, 1e-9);
    EXPECT_NEAR(point(4).y, 0, 1e-9);
    EXPECT_NEAR(point(4).parameter, 1.5, 1e-9);
    press(kKeyEsc);

    // A point coinciding with another is not moved by the mouse; it follows A.
    d.bindingKind = kOnPoint;
    d.bindingTarget = 1;
    startDragging(4);
    click(5, 5);
    EXPECT_NEAR(point(4).x, point(1).x, 1e-12);
    EXPECT_NEAR(point(4).y, point(1).y, 1e-12);
}

// A drag replays through a plan made for the record as it is: whatever
// changed since an earlier drag (a binding, an undo and a new step of the same
// count) is replayed as a full redraw would.
class DraggingAfterChanges : public Dragging {
protected:
    // Binds point `index` to line `line` through the command and its dialog;
    // dragging that point follows at once.
    void bindToLine(int index, int line) {
        menu("mnuEboundedPt");
        choose(index);
        bindChooseKind(app, kOnLine);
        bindKindChosen(app);
        choose(line);
        ASSERT_EQ(mode(), mode::kDeform);
        ASSERT_EQ(app.drag.draggedPoint, index);
    }
    // Point i lies on line l.
    void expectOnLine(int i, int l) {
        const LineRecord& line = app.doc.line(l);
        const double cross = (point(i).x - line.x1) * line.dirY - (point(i).y - line.y1) * line.dirX;
        EXPECT_NEAR(cross, 0, 1e-9) << "point " << i << " off line " << l;
    }
};

TEST_F(DraggingAfterChanges, APointBoundToASegmentAfterAnEarlierDragStaysOnIt) {
    placePoints({{0, 0}, {4, 0}, {0, 3}, {2, 2}});
    menu("mnuS2P"), choose(1), choose(2);  // segment AB
    startDragging(4);
    click(2, 2.5);
    press(kKeyEsc);
    bindToLine(4, 1);
    platform.beeps = 0;
    click(10, 0);
    EXPECT_NEAR(point(4).x, 4, 1e-9);
    EXPECT_NEAR(point(4).y, 0, 1e-9);
    EXPECT_NEAR(point(4).parameter, 4, 1e-9);
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(DraggingAfterChanges, TheBenchmarkAfterUndoAndANewStepReplaysTheNewStep) {
    triangle();
    menu("mnlL2P"), choose(1), choose(2);  // line AB
    startDragging(1);
    click(0.5, -0.5);
    press(kKeyEsc);
    menu("mnuCundo");
    menu("mnlL2P"), choose(2), choose(3);  // line BC: the record is as long as before
    menu("mnuBench");
    const LineRecord& l = app.doc.line(1);
    EXPECT_NEAR(l.x1, point(2).x, 1e-12);
    EXPECT_NEAR(l.y1, point(2).y, 1e-12);
    EXPECT_NEAR(l.x2, point(3).x, 1e-12);
    EXPECT_NEAR(l.y2, point(3).y, 1e-12);
}

TEST_F(DraggingAfterChanges, APointBoundEarlierStaysOnItsLineWhenAnotherIsBound) {
    placePoints({{0, 0}, {4, 0}, {0, 3}, {2, 2}, {1, 1}});
    menu("mnlL2P"), choose(1), choose(2);  // line AB
    menu("mnlL2P"), choose(3), choose(4);  // line CD
    startDragging(1);
    click(0.5, -0.5);
    press(kKeyEsc);
    bindToLine(5, 2);  // E on CD
    click(1, 2);
    expectOnLine(5, 2);
    press(kKeyEsc);
    bindToLine(4, 1);  // D on AB: CD turns as D slides
    click(3, 1);
    expectOnLine(4, 1);
    expectOnLine(5, 2);
}

// A plan made for an earlier revision is never used: the replay falls back to
// the step-by-step one, which draws the same but slower. So each drag step
// after an edit (a new step, a binding, undo, a load) is asked whether its plan
// is one made for the record as it is now.
TEST_F(DraggingAfterChanges, EveryDragStepAfterAnEditReplaysThroughAPlanOfTheCurrentRevision) {
    const auto dragSteps = [&](const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(mode(), mode::kDeform);
        EXPECT_FALSE(app.drag.plan.isFor(app.doc)) << "the edit left the last plan as it was";
        click(0.5, -0.5);
        EXPECT_TRUE(app.drag.plan.isFor(app.doc)) << "the press";
        app.mouseMove(kButtonLeft, 0, 1, -1);
        EXPECT_TRUE(app.drag.plan.isFor(app.doc)) << "a move";
        press(kKeyUp);
        EXPECT_TRUE(app.drag.plan.isFor(app.doc)) << "an arrow key";
    };
    triangle();
    menu("mnlL2P"), choose(1), choose(2);  // line AB
    startDragging(1);
    dragSteps("the first drag");
    press(kKeyEsc);

    menu("mnlL2P"), choose(2), choose(3);  // line BC
    startDragging(1);
    dragSteps("a new step");

    bindToLine(3, 1);  // C on line AB, dragged at once
    dragSteps("a binding");
    press(kKeyEsc);

    menu("mnuCundo");
    startDragging(1);
    dragSteps("undo");
    press(kKeyEsc);

    ASSERT_TRUE(loadPath(app, std::string(ZYLEN_SOURCE_DIR) + "/examples/euler-line.zyl"));
    startDragging(1);
    dragSteps("a load");
}

std::string stackOf(const App& app) {
    std::string out;
    for (int i = 1; i <= app.modes.top(); ++i) out += std::to_string(app.modes.entry(i)) + " ";
    return out;
}

// The drag mode is left only by Esc or the right button: what works during a
// drag (locus settings and edits, binding, loading from the status bar) comes
// back to it.
TEST_F(DraggingAfterChanges, CommandsDuringADragReturnToIt) {
    triangle();
    menu("mnlL2P"), choose(1), choose(2);
    startDragging(1);
    click(0.5, 0.5);

    menu("mnuLocusSetP");
    enter();  // the point A
    attributeChoose(app, kPoint, AttributeCombo::Locus, 4);
    attributeOk(app, kPoint);
    EXPECT_EQ(stackOf(app), "2 6 ");
    click(1, 1);
    EXPECT_NEAR(point(1).x, 1, 1e-12);

    menu("mnuEbasicLine");
    enter();
    attributeCancel(app, kLine);
    EXPECT_EQ(stackOf(app), "2 6 ");

    bindToLine(3, 1);  // C on line AB: dragged at once, in the same drag mode
    EXPECT_EQ(stackOf(app), "2 6 ");
    click(2, 5);
    expectOnLine(3, 1);

    // A figure loaded from the status bar (after the question, the figure has
    // changed): the point to drag is chosen again.
    platform.openAnswers.push_back(std::string(ZYLEN_SOURCE_DIR) + "/examples/euler-line.zyl");
    app.panelClick(2);
    ASSERT_TRUE(app.newConstruction.visible);
    newConstructionYes(app);
    EXPECT_EQ(stackOf(app), "2 6 13 ");
    EXPECT_EQ(app.drag.draggedPoint, 0);
    press(kKeyEnter);
    EXPECT_EQ(stackOf(app), "2 6 ");
    EXPECT_NE(app.drag.draggedPoint, 0);
    press(kKeyEsc);
    EXPECT_EQ(stackOf(app), "2 ");
}

TEST_F(Dragging, StatusPanelsWaitWhileTheNumberDialogIsOpen) {
    triangle();
    menu("mnuMFsin");  // waits for a number
    ASSERT_TRUE(app.numberDialog.visible);
    const std::string before = stackOf(app);
    platform.openAnswers.push_back(std::string(ZYLEN_SOURCE_DIR) + "/examples/euler-line.zyl");
    app.panelClick(2);
    app.panelClick(3);
    EXPECT_EQ(stackOf(app), before);
    EXPECT_EQ(app.locus.locusOn, kFalse);
    EXPECT_EQ(app.doc.count(kPoint), 3);
}

TEST_F(Dragging, CommandWithoutMovablePointsStaysInTheDragMode) {
    menu("mnuDeform1Pt");
    EXPECT_EQ(mode(), mode::kDeform);
    EXPECT_EQ(app.drag.draggedPoint, 0);
    platform.surf.clearLog();
    click(1, 1);  // only redraws
    EXPECT_FALSE(platform.surf.callsOf("cls").empty());
    rightClick();
    EXPECT_EQ(mode(), mode::kStandard);
}

TEST_F(Dragging, BenchmarkPrintsItsTimeAtTenEight) {
    for (bool withPoints : {false, true}) {
        SCOPED_TRACE(withPoints);
        app.start();
        if (withPoints) triangle();
        platform.clock = 100;
        platform.clockStep = 0.25;
        platform.surf.clearLog();
        menu("mnuBench");
        EXPECT_EQ(app.drag.draggedPoint, 1);
        const auto prints = platform.surf.callsOf("print");
        ASSERT_FALSE(prints.empty());
        EXPECT_EQ(prints.back().a, 10);
        EXPECT_EQ(prints.back().b, 8);
        EXPECT_EQ(prints.back().text, " .25");
        if (withPoints) {
            EXPECT_NEAR(point(1).x, 0, 1e-9);
            EXPECT_NEAR(point(1).y, 0, 1e-9);
        }
    }
}

}  // namespace
}  // namespace zylen
