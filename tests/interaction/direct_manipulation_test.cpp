// The figure in hand: a press on a point that can be dragged and a move with
// the button held drag it at once, exactly as "1点を動かす" drags it, and the
// release returns to "標準"; a click without a move keeps choosing as before.
#include <functional>
#include <string>
#include <vector>

#include "persistence/construction_file.hpp"
#include "session.hpp"

namespace zylen {
namespace {

struct Xy {
    double x, y;
};

struct Hand : CaseSession {
    void pressAt(Xy p) { click(p.x, p.y); }
    void moveHeld(Xy p) { CaseSession::moveHeld(p.x, p.y); }
    void release(Xy p) { CaseSession::release(p.x, p.y); }
    void hover(Xy p) { CaseSession::hover(p.x, p.y); }
    std::vector<int> stack() const {
        std::vector<int> out;
        for (int i = 1; i <= app.modes.top(); ++i) out.push_back(app.modes.entry(i));
        return out;
    }
    Xy at(int i) const { return {app.doc.point(i).x, app.doc.point(i).y}; }
};

// A triangle with its circumcircle, tracing on: A leaves red traces, the
// circle green ones.
void tracedTriangle(Hand& s) {
    s.triangle();
    s.menu("mnuCgaisetsu");
    s.enter(3);
    s.app.doc.point(1).locusColor = 4;
    s.app.doc.circle(1).locusColor = 2;
    s.menu("mnuLocusOn");
}

// A circle about A through B (radius 4) with E on it, placed by "円上", and
// F on the segment AB, placed by "直線上".
void boundPoints(Hand& s) {
    s.triangle();
    s.menu("mnuC2P");
    s.enter(2);
    s.menu("mnuS2P");
    s.choose(1);
    s.choose(2);
    s.menu("mnuPboundC");
    s.enter();
    s.hover({0, 5});
    s.press(kKeyEnter);  // E where it stands: (0, 4)
    s.menu("mnuPboundL");
    s.enter();
    s.hover({3, 1});
    s.press(kKeyEnter);  // F at (3, 0)
    ASSERT_EQ(s.app.doc.point(4).bindingKind, kOnCircle);
    ASSERT_EQ(s.app.doc.point(5).bindingKind, kOnLine);
}

struct DragCase {
    const char* name;
    std::function<void(Hand&)> figure;
    int point;
    std::vector<Xy> path;  // the moves after the press, the last one where the button is released
};

// What a drag leaves: the file, the traces, what the window shows, the beeps.
struct Left {
    std::string file;
    std::vector<PointRecord> pointTraces;
    std::vector<CircleRecord> circleTraces;
    std::vector<std::string> shown;
    int beeps = 0;
};

Left leftBy(Hand& s) {
    Left l;
    l.file = constructionFileText(s.app.doc);
    l.pointTraces.assign(s.app.locus.pointTraces.begin() + 1,
                         s.app.locus.pointTraces.begin() + 1 + s.app.locus.counts[kPoint]);
    l.circleTraces.assign(s.app.locus.circleTraces.begin() + 1,
                          s.app.locus.circleTraces.begin() + 1 + s.app.locus.counts[kCircle]);
    for (const testing::DrawCall& c : s.platform.surf.shown())
        l.shown.push_back(c.op + " " + std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.c) +
                          " " + std::to_string(c.d) + " " + std::to_string(c.colour) + " " + c.text);
    l.beeps = s.platform.beeps;
    return l;
}

TEST(DirectDrag, LeavesWhatOnePointDragCommandLeavesAndReturnsToStandard) {
    const DragCase cases[] = {
        {"a free point with traces", tracedTriangle, 1, {{0.5, 0.5}, {1, 2}, {-1, 1.5}, {-2, -1}}},
        {"a point on a circle, across its centre", boundPoints, 4, {{1, 1.5}, {0, 1}, {0, -1}, {-3, -0.2}}},
        {"a point on a segment, beyond its end", boundPoints, 5, {{2.5, 1}, {3, -1}, {9, 0}, {6, 2}}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Hand direct, command;
        direct.SetUp();
        command.SetUp();
        c.figure(direct);
        c.figure(command);

        direct.pressAt(direct.at(c.point));
        EXPECT_EQ(direct.stack(), (std::vector<int>{2, 6, 13}));
        for (const Xy& p : c.path) direct.moveHeld(p);
        EXPECT_EQ(direct.stack(), (std::vector<int>{2, 6}));
        EXPECT_EQ(direct.app.drag.draggedPoint, c.point);
        direct.release(c.path.back());
        EXPECT_EQ(direct.stack(), (std::vector<int>{2}));
        EXPECT_EQ(direct.platform.panels[1], "標準");
        EXPECT_TRUE(direct.platform.menuEnabled["mnuConstruction"]);

        command.menu("mnuDeform1Pt");
        command.choose(c.point);
        for (const Xy& p : c.path) command.moveHeld(p);
        command.press(kKeyEsc);

        const Left a = leftBy(direct), b = leftBy(command);
        EXPECT_EQ(a.file, b.file);
        EXPECT_EQ(a.pointTraces, b.pointTraces);
        EXPECT_EQ(a.circleTraces, b.circleTraces);
        EXPECT_EQ(a.shown, b.shown);
        EXPECT_EQ(a.beeps, b.beeps);
    }
    // The figures moved at all (a drag that did nothing would pass the above).
    Hand s;
    s.SetUp();
    tracedTriangle(s);
    s.pressAt({0, 0});
    s.moveHeld({1, 2});
    EXPECT_EQ(s.at(1).x, 1);
    EXPECT_EQ(s.at(1).y, 2);
    EXPECT_GT(s.app.locus.counts[kPoint], 0);
}

TEST(DirectDrag, AClickWithoutAMoveStartsTheDragCommandAsBefore) {
    Hand s;
    s.SetUp();
    s.triangle();
    s.pressAt({4, 0});
    s.moveHeld({4.05, 0.05});  // within a click's jitter
    s.release({4.05, 0.05});
    EXPECT_EQ(s.stack(), (std::vector<int>{2, 6, 13}));
    EXPECT_EQ(s.at(2).x, 4);
    EXPECT_EQ(s.app.drawnMarks.candidateCount, 3);
    EXPECT_EQ(s.app.pick.current.index, 1);  // the first is highlighted, nothing is chosen
}

TEST(DirectDrag, APressAwayFromThePointsDragsNothing) {
    Hand s;
    s.SetUp();
    s.triangle();
    const std::string before = constructionFileText(s.app.doc);
    s.pressAt({6, 5});
    s.moveHeld({7, 6});
    s.release({7, 6});
    EXPECT_EQ(s.stack(), (std::vector<int>{2, 6, 13}));
    EXPECT_EQ(constructionFileText(s.app.doc), before);
}

TEST(DirectDrag, WhileThePointToDragIsChosenAPressOnAnyOfThemDragsIt) {
    Hand s;
    s.SetUp();
    s.triangle();
    s.menu("mnuDeform1Pt");
    ASSERT_EQ(s.app.pick.current.index, 1);
    s.pressAt({0, 3});  // C, not the highlighted A
    s.moveHeld({1, 3});
    EXPECT_EQ(s.app.drag.draggedPoint, 3);
    EXPECT_EQ(s.at(3).x, 1);
    s.release({1, 3});
    EXPECT_EQ(s.stack(), (std::vector<int>{2}));
}

TEST(DirectDrag, OnePointDragCommandKeepsItsModeAfterARelease) {
    Hand s;
    s.SetUp();
    s.triangle();
    s.menu("mnuDeform1Pt");
    s.press(kKeyEnter);
    s.pressAt({1, 1});
    s.moveHeld({2, 1});
    s.release({2, 1});
    EXPECT_EQ(s.stack(), (std::vector<int>{2, 6}));
    EXPECT_EQ(s.at(1).x, 2);
}

TEST(DirectDrag, EscEndsTheDragAndTheReleaseChangesNothingMore) {
    Hand s;
    s.SetUp();
    s.triangle();
    s.pressAt({0, 0});
    s.moveHeld({1, 1});
    s.press(kKeyEsc);
    EXPECT_EQ(s.stack(), (std::vector<int>{2}));
    s.menu("mnuPnewFreeP");
    s.release({1, 1});
    EXPECT_EQ(s.stack(), (std::vector<int>{2, 28}));
}

// The pointer's shape tells what a press would do.
TEST(PointerShape, AnOpenHandOverWhatAPressDragsAClosedOneWhileDragging) {
    Hand s;
    s.SetUp();
    s.triangle();
    s.menu("mnuPgaishin");
    s.enter(3);  // D, the circumcentre, is computed: it cannot be dragged
    const Xy d = s.at(4);
    const struct {
        const char* what;
        std::function<void()> act;
        PointerShape expected;
    } steps[] = {
        {"over A in 標準", [&] { s.hover({0.1, 0.1}); }, PointerShape::OpenHand},
        {"over the computed D", [&] { s.hover(d); }, PointerShape::Arrow},
        {"away from every point", [&] { s.hover({6, 5}); }, PointerShape::Arrow},
        {"the press on B", [&] { s.pressAt({4, 0}); }, PointerShape::OpenHand},
        {"dragging B", [&] { s.moveHeld({5, 1}); }, PointerShape::ClosedHand},
        {"B released under the pointer", [&] { s.release({5, 1}); }, PointerShape::OpenHand},
        {"the pointer gone", [&] { s.app.mouseLeave(); }, PointerShape::Arrow},
        {"a construction command over a point", [&] { s.menu("mnlL2P"); s.hover({0, 0}); }, PointerShape::Arrow},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(s.platform.pointerShape, step.expected);
    }
}

}  // namespace
}  // namespace zylen
