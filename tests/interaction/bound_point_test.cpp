// "図形上の新しい点": "直線上" and "円上" make a free point bound to a line or
// circle where the user clicks.
#include <gtest/gtest.h>

#include "evaluation/recompute.hpp"
#include "geometry/primitives.hpp"
#include "session.hpp"

namespace zylen {
namespace {

class BoundPoint : public Session {
protected:
    // Line 1 through A(0,0) and B(4,0): the x axis; circle 1 centre A through B: radius 4.
    void lineAndCircle() {
        // These become points 1 and 2, named A and B, so any later point is point 3.
        placePoints({{0, 0}, {4, 0}});
        menu("mnlL2P");
        choose(1);
        choose(2);
        // The first point chosen is the centre: circle 1 is about A with radius |AB| = 4.
        menu("mnuC2P");
        choose(1);
        choose(2);
    }
};

// On a line the parameter is the signed distance from A along AB, so a click at x = -1.5 gives
// -1.5. On a circle it is the arc length counter-clockwise from B: a click at (0, 1) lands on (0,
// 4), a quarter turn, so 4 × π/2.
struct Placement {
    const char* name;
    const char* item;
    double clickX, clickY;
    int16 bindingKind;
    double x, y, parameter;
};
void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class BoundPointPlacement : public BoundPoint, public ::testing::WithParamInterface<Placement> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundPointPlacement,
    ::testing::Values(Placement{"line: foot of the perpendicular", "mnuPboundL", 2.5, 3, kOnLine, 2.5, 0, 2.5},
                      Placement{"line: behind the first point", "mnuPboundL", -1.5, -2, kOnLine, -1.5, 0, -1.5},
                      Placement{"circle: nearest point", "mnuPboundC", 0, 1, kOnCircle, 0, 4, 4 * Pi / 2},
                      Placement{"circle: from outside", "mnuPboundC", 10, 0, kOnCircle, 4, 0, 0}));

TEST_P(BoundPointPlacement, LandsAtTheNearestPointAndIsBoundThere) {
    const Placement& c = GetParam();
    {
        lineAndCircle();
        // Counted before the command, so the test can check that exactly one step and one point
        // were added.
        const int steps = app.doc.stepCount, points = app.doc.count(kPoint);
        menu(c.item);
        EXPECT_EQ(mode(), mode::kPickBindTarget);
        enter();  // the first line (circle)
        EXPECT_EQ(mode(), mode::kPlacePoint);
        click(c.clickX, c.clickY);
        EXPECT_EQ(mode(), mode::kStandard);
        ASSERT_EQ(app.doc.stepCount, steps + 1);
        ASSERT_EQ(app.doc.count(kPoint), points + 1);
        // The construction record must hold this exact text for the new step.
        EXPECT_EQ(stepText(steps + 1), "PNEW in:out:1,3 ");
        const PointRecord& p = point(3);
        EXPECT_EQ(p.bindingKind, c.bindingKind);
        EXPECT_EQ(p.bindingTarget, 1);
        EXPECT_EQ(p.independence, kTrue);
        // The new point follows A and B, so it is named C.
        EXPECT_EQ(p.name.str(), "C");
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        EXPECT_NEAR(p.parameter, c.parameter, 1e-9);
        EXPECT_TRUE(isDefined(p.check));
    }
}

TEST_F(BoundPoint, FollowsItsLineWhenTheFigureMoves) {
    lineAndCircle();
    menu("mnuPboundL");
    enter();
    click(2, 1);  // C at (2, 0), parameter 2
    // B moves up: the line turns and C stays 2 units from A along it.
    app.doc.point(2).x = 0;
    app.doc.point(2).y = 4;
    menu("mnuZoomDefault");  // a full redraw replays the record
    // Line AB now runs up the y axis, and parameter 2 puts C at (0, 2).
    EXPECT_NEAR(point(3).x, 0, 1e-9);
    EXPECT_NEAR(point(3).y, 2, 1e-9);
}

TEST_F(BoundPoint, EscAtEveryStageLeavesTheRecordAsItWas) {
    lineAndCircle();
    const std::string before = record();
    struct Stage {
        const char* name;
        const char* item;
        int enters;  // 0: cancel while choosing; 1: cancel while placing
        bool rightButton;
    } stages[] = {
        {"choosing the line, Esc", "mnuPboundL", 0, false},
        {"choosing the circle, right button", "mnuPboundC", 0, true},
        {"placing on the line, Esc", "mnuPboundL", 1, false},
        {"placing on the circle, right button", "mnuPboundC", 1, true},
    };
    // Every stage runs in the same session, so anything one stage left behind would fail the
    // checks of a later stage.
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        menu(s.item);
        // With no Enter the cancel happens while the target is still being chosen; with one Enter
        // it happens while the point is being placed.
        enter(s.enters);
        if (s.enters == 1) press(kKeyLeft);  // the pending point moved: still nothing kept
        if (s.rightButton) {
            rightClick();
        } else {
            press(kKeyEsc);
        }
        EXPECT_EQ(mode(), mode::kStandard);
        EXPECT_EQ(app.modes.top(), 1);
        EXPECT_EQ(record(), before);
        // The chosen target must be cleared as well, not only the mode.
        EXPECT_EQ(app.command.boundTarget.index, 0);
    }
}

TEST_F(BoundPoint, RefusedWithoutALineOrCircle) {
    placePoints({{0, 0}, {4, 0}});
    const std::string before = record();
    // With only points in the figure the command is refused with a message, and it never enters
    // choosing.
    menu("mnuPboundC");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "「円上」の元にするものが足りません。まず,それを作ってください。");
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(record(), before);
}

TEST_F(BoundPoint, UndoneLikeAFreePoint) {
    lineAndCircle();
    const std::string before = record();
    menu("mnuPboundC");
    enter();
    click(1, 1);
    // The bound point is taken back by the same undo item used for free points, returning the
    // record to just the line and circle.
    menu("mnuCundo");
    EXPECT_EQ(record(), before);
}

}  // namespace
}  // namespace zylen
