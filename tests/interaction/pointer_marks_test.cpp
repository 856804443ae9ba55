// What the frame shows about the pointer and the running command: a glow
// under the object a click would take (or a press would drag), the points
// that can be dragged as discs, the prompt next to the pointer, what a step
// would build with the object under the pointer (dashed), and the point being
// placed where the pointer is.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "render/drawing.hpp"
#include "session.hpp"
#include "shell/number_dialog.hpp"

namespace zylen {
namespace {

constexpr Rgb kGlow = 0xFFFF00;
constexpr Rgb kBlack = 0x000000;
constexpr double kUnitsPerPixel = 0.05;

struct Marks : CaseSession {
    const std::vector<testing::DrawCall>& frame() const { return platform.surf.frameCalls(); }
    std::vector<testing::DrawCall> callsIn(Rgb colour) const {
        std::vector<testing::DrawCall> out;
        for (const testing::DrawCall& c : frame())
            if (c.colour == colour) out.push_back(c);
        return out;
    }
    std::vector<testing::DrawCall> dashed() const {
        std::vector<testing::DrawCall> out;
        for (const testing::DrawCall& c : frame())
            if (c.style == LineStyle::Dashed) out.push_back(c);
        return out;
    }
    // The triangle and the line AB.
    void triangleAndSide() {
        triangle();
        menu("mnlL2P");
        choose(1);
        choose(2);
    }
};

// ---- What the pointer is over.

TEST(PointerOver, TheObjectAClickWouldTakeGlowsInEveryChoosingMode) {
    const struct {
        const char* way;
        std::function<void(Marks&)> arrive;
        ModeCode mode;
        ObjectRef object;
        double x, y;  // where the pointer rests: within reach of the object
    } ways[] = {
        {"標準: the point a press would drag", [](Marks&) {}, mode::kStandard, {kPoint, 3}, 0.1, 2.9},
        {"the point to drag", [](Marks& s) { s.menu("mnuDeform1Pt"); }, mode::kPickDrag, {kPoint, 2}, 4.2, 0},
        {"a step's input", [](Marks& s) { s.menu("mnuCgaisetsu"); }, mode::kPickInput, {kPoint, 3}, 0, 3.3},
        {"a line for a step", [](Marks& s) { s.menu("mnuLLP2"); }, mode::kPickInput, {kLine, 1}, 9, 0.3},
        {"the object to edit", [](Marks& s) { s.menu("mnuEbasicPt"); }, mode::kPickEdit, {kPoint, 2}, 4, 0.2},
        {"the point to bind", [](Marks& s) { s.menu("mnuEboundedPt"); }, mode::kPickBindPoint, {kPoint, 3}, 0, 3},
        {"the line of a new point on it", [](Marks& s) { s.menu("mnuPboundL"); }, mode::kPickBindTarget,
         {kLine, 1}, -5, -0.2},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Marks s;
        s.SetUp();
        s.triangleAndSide();
        w.arrive(s);
        ASSERT_EQ(s.mode(), w.mode);
        s.hover(w.x, w.y);
        EXPECT_EQ(s.app.drawnMarks.hovered, w.object);
        const std::vector<testing::DrawCall> glow = s.callsIn(kGlow);
        ASSERT_EQ(glow.size(), 1u);
        if (w.object.kind == kPoint) {
            const PointRecord& p = s.app.doc.point(w.object.index);
            EXPECT_EQ(glow[0].op, "pset");
            EXPECT_EQ(glow[0].a, p.x);
            EXPECT_EQ(glow[0].b, p.y);
            EXPECT_GT(glow[0].width, 7);  // wider than a point's disc
        } else {
            EXPECT_EQ(glow[0].op, "line");
            EXPECT_GT(glow[0].width, 1);
        }
        // Farther than the reach (8 pixels) from every candidate: nothing glows.
        s.hover(6, 5);
        EXPECT_EQ(s.app.drawnMarks.hovered, kNoObject);
        EXPECT_TRUE(s.callsIn(kGlow).empty());
        // A click there still takes the nearest candidate, as before.
    }
}

TEST(PointerOver, AnInputChosenAlreadyDoesNotGlowAgain) {
    Marks s;
    s.SetUp();
    s.triangle();
    s.menu("mnlL2P");
    s.enter();  // A
    s.hover(0, 0);
    EXPECT_EQ(s.app.drawnMarks.hovered, kNoObject);
    s.hover(4, 0);
    EXPECT_EQ(s.app.drawnMarks.hovered, (ObjectRef{kPoint, 2}));
}

TEST(PointerOver, TheGlowGoesWithThePointer) {
    Marks s;
    s.SetUp();
    s.triangle();
    s.hover(0, 0);
    ASSERT_FALSE(s.callsIn(kGlow).empty());
    s.app.mouseLeave();
    EXPECT_TRUE(s.callsIn(kGlow).empty());
}

// ---- The points that can be dragged.

TEST(MovablePoints, ShowADiscUnlessTurnedOffInPicturesToo) {
    Marks s;
    s.SetUp();
    s.triangle();
    s.menu("mnuPgaishin");
    s.enter(3);  // D, computed
    const auto discs = [&s](const std::vector<testing::DrawCall>& calls) {
        std::vector<std::pair<double, double>> at;
        for (const testing::DrawCall& c : calls)
            if (c.op == "pset" && c.width == kMovablePointPixels && c.colour == kBlack) at.emplace_back(c.a, c.b);
        return at;
    };
    EXPECT_TRUE(s.platform.menuChecked["mnuOmovablePt"]);
    EXPECT_EQ(discs(s.frame()), (std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {0, 3}}));
    const std::vector<testing::DrawCall> on = s.frame();
    s.menu("mnuCopyPicture");
    ASSERT_EQ(s.platform.pictures.size(), 1u);
    EXPECT_EQ(discs(s.platform.pictures[0].calls).size(), 3u);

    s.menu("mnuOmovablePt");
    EXPECT_FALSE(s.platform.menuChecked["mnuOmovablePt"]);
    EXPECT_TRUE(discs(s.frame()).empty());
    // Off is the figure as it was: the same calls without the discs.
    std::vector<testing::DrawCall> withoutDiscs;
    for (const testing::DrawCall& c : on)
        if (!(c.op == "pset" && c.width == kMovablePointPixels)) withoutDiscs.push_back(c);
    ASSERT_EQ(s.frame().size(), withoutDiscs.size());
    for (std::size_t i = 0; i < withoutDiscs.size(); ++i) {
        EXPECT_EQ(s.frame()[i].op, withoutDiscs[i].op) << i;
        EXPECT_EQ(s.frame()[i].width, withoutDiscs[i].width) << i;
        EXPECT_EQ(s.frame()[i].a, withoutDiscs[i].a) << i;
    }
    s.menu("mnuCopyPicture");
    EXPECT_TRUE(discs(s.platform.pictures[1].calls).empty());
}

// ---- The prompt.

struct PromptBox {
    bool found = false;
    double left = 0, top = 0, right = 0, bottom = 0;
};

PromptBox promptOf(const Marks& s, const std::string& text) {
    PromptBox box;
    const std::vector<testing::DrawCall>& calls = s.frame();
    for (std::size_t i = 0; i + 2 < calls.size(); ++i) {
        if (calls[i].op != "fillbox" || calls[i + 2].op != "print" || calls[i + 2].text != text) continue;
        box.found = true;
        box.left = std::min(calls[i].a, calls[i].c);
        box.right = std::max(calls[i].a, calls[i].c);
        box.top = std::max(calls[i].b, calls[i].d);
        box.bottom = std::min(calls[i].b, calls[i].d);
    }
    return box;
}

TEST(Prompt, StandsNextToThePointerOrInTheCornerWithoutOne) {
    Marks s;
    s.SetUp();
    s.triangle();
    s.app.mouseLeave();
    s.menu("mnuCgaisetsu");
    // No pointer over the drawing: the top left corner.
    PromptBox box = promptOf(s, "円（３点）: 点 (1/3)");
    ASSERT_TRUE(box.found);
    EXPECT_NEAR(box.left, s.app.view.left(), 10 * kUnitsPerPixel);
    EXPECT_NEAR(box.top, s.app.view.top(), 10 * kUnitsPerPixel);

    // Right of and above the pointer.
    s.hover(2, 2);
    box = promptOf(s, "円（３点）: 点 (1/3)");
    ASSERT_TRUE(box.found);
    EXPECT_GT(box.left, 2);
    EXPECT_GT(box.bottom, 2);
    EXPECT_LT(box.left - 2, 1.5);
    EXPECT_LT(box.bottom - 2, 1.5);
    // The whole text fits: a whole em for each of "円（３点）点", half a one for ": (1/3)" and the blank.
    const double em = s.app.surface().fontSize() * 96 / 72 * kUnitsPerPixel;
    EXPECT_GE(box.right - box.left, (6 + 8 * 0.5) * em);

    // Near the right and top edges: left of and below it, inside the drawing.
    s.hover(9.5, 7);
    box = promptOf(s, "円（３点）: 点 (1/3)");
    ASSERT_TRUE(box.found);
    EXPECT_LT(box.right, 9.5);
    EXPECT_LT(box.top, 7);
    EXPECT_GE(box.left, s.app.view.left());

    // The next input, then none: the prompt goes with the command.
    s.enter();
    EXPECT_TRUE(promptOf(s, "円（３点）: 点 (2/3)").found);
    s.enter(2);
    for (const testing::DrawCall& c : s.frame()) EXPECT_NE(c.op, "fillbox");
}

TEST(Prompt, TheNumberDialogSaysWhatThePolygonsNumberCounts) {
    const struct {
        const char* item;
        const char* purpose;
    } cases[] = {
        {"mnuSpolygon", "多角形の頂点の数を入力してください"},
        {"mnuSRegularPolygon", "正多角形の頂点の数を入力してください"},
        {"mnuPtoubun", "線分を何等分するかを入力してください"},
        {"mnuHNsector", "角を何等分するかを入力してください"},
        {"mnuCPN", ""},
        {"mnuPnaibun", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Marks s;
        s.SetUp();
        s.triangle();
        s.menu(c.item);
        while (!s.app.numberDialog.visible && s.mode() == mode::kPickInput) s.enter();
        ASSERT_TRUE(s.app.numberDialog.visible);
        EXPECT_EQ(s.app.numberDialog.purpose, c.purpose);
    }
}

// ---- What a step would build.

struct Built {
    std::vector<CircleRecord> circles;
    std::vector<LineRecord> lines;
    std::vector<PointRecord> points;
};

// The dashed calls of the frame match the objects: circles by centre and
// radius, lines by their ends (segments) or their direction (lines), points
// by a cross about them.
void expectPreviewOf(const Marks& s, const Built& built) {
    const std::vector<testing::DrawCall> d = s.dashed();
    std::size_t circles = 0, lines = 0;
    for (const testing::DrawCall& c : d) {
        if (c.op == "circle") ++circles;
        if (c.op == "line") ++lines;
    }
    EXPECT_EQ(circles, built.circles.size());
    EXPECT_EQ(lines, built.lines.size() + 2 * built.points.size());  // a cross is two lines
    for (const CircleRecord& k : built.circles) {
        const bool found = std::any_of(d.begin(), d.end(), [&](const testing::DrawCall& c) {
            return c.op == "circle" && near(c.a, k.cx) && near(c.b, k.cy) && near(c.c, k.radius);
        });
        EXPECT_TRUE(found) << "circle about " << k.cx << ", " << k.cy;
    }
    for (const LineRecord& l : built.lines) {
        const bool found = std::any_of(d.begin(), d.end(), [&](const testing::DrawCall& c) {
            if (c.op != "line") return false;
            if (l.lineKind == kSegment)
                return (near(c.a, l.x1) && near(c.b, l.y1) && near(c.c, l.x2) && near(c.d, l.y2)) ||
                       (near(c.a, l.x2) && near(c.b, l.y2) && near(c.c, l.x1) && near(c.d, l.y1));
            const double cross = (c.c - c.a) * l.dirY - (c.d - c.b) * l.dirX;
            return near(cross, 0, 1e-6) && near((c.a - l.x1) * l.dirY - (c.b - l.y1) * l.dirX, 0, 1e-6);
        });
        EXPECT_TRUE(found) << "line from " << l.x1 << ", " << l.y1;
    }
    for (const PointRecord& p : built.points) {
        const bool found = std::any_of(d.begin(), d.end(), [&](const testing::DrawCall& c) {
            return c.op == "line" && near((c.a + c.c) / 2, p.x) && near((c.b + c.d) / 2, p.y);
        });
        EXPECT_TRUE(found) << "point at " << p.x << ", " << p.y;
    }
}

TEST(Preview, TheLastInputUnderThePointerShowsWhatTheStepBuildsDashed) {
    const struct {
        const char* name;
        std::function<void(Marks&)> before;  // the command up to its last input
        double x, y;                         // the last input under the pointer
    } cases[] = {
        {"3点(外接円)", [](Marks& s) { s.menu("mnuCgaisetsu"); s.enter(2); }, 0, 3},
        {"2点を結ぶ線分", [](Marks& s) { s.menu("mnuS2P"); s.enter(); }, 4, 0},
        {"垂線の足: a line and a point",
         [](Marks& s) { s.menu("mnlL2P"), s.choose(1), s.choose(2); s.menu("mnuSPLperpendicular"), s.choose(1); },
         0, 3},
        {"2直線の交点: a line last",
         [](Marks& s) {
             s.menu("mnlL2P"), s.choose(1), s.choose(2);
             s.menu("mnlL2P"), s.choose(1), s.choose(3);
             s.menu("mnuPcrossLL");
             s.enter();
         },
         0.1, 2},
        {"2円の交点 (two points)",
         [](Marks& s) {
             s.menu("mnuC2P"), s.choose(1), s.choose(2);
             s.menu("mnuC2P"), s.choose(2), s.choose(1);
             s.menu("mnuPcrossCC");
             s.enter();
         },
         4, 4},
        {"多角形, its last vertex: two edges",
         [](Marks& s) {
             s.menu("mnuSpolygon");
             s.typeNumber("3");
             s.enter(2);
         },
         0, 3},
        {"正多角形: all its edges and corners",
         [](Marks& s) {
             s.menu("mnuSRegularPolygon");
             s.typeNumber("4");
             s.enter();
         },
         4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Marks s;
        s.SetUp();
        s.triangle();
        c.before(s);
        ASSERT_EQ(s.mode(), mode::kPickInput);
        const int steps = s.app.doc.stepCount;
        const std::array<int16, 4> counts{s.app.doc.count(0), s.app.doc.count(1), s.app.doc.count(2), s.app.doc.count(3)};
        s.hover(c.x, c.y);
        // The figure itself is untouched until the input is given.
        EXPECT_EQ(s.app.doc.stepCount, steps);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(s.app.doc.count(k), counts[static_cast<std::size_t>(k)]);
        const std::vector<testing::DrawCall> shown = s.dashed();
        ASSERT_FALSE(shown.empty());

        // The oracle: what the step builds once the input is taken.
        s.app.mouseDown(kButtonLeft, 0, c.x, c.y);
        if (s.mode() == mode::kPickInput) s.app.mouseDown(kButtonLeft, 0, c.x, c.y);
        ASSERT_EQ(s.mode(), mode::kStandard);
        Built built;
        for (int k = counts[kCircle] + 1; k <= s.app.doc.count(kCircle); ++k) built.circles.push_back(s.app.doc.circle(k));
        for (int k = counts[kLine] + 1; k <= s.app.doc.count(kLine); ++k) built.lines.push_back(s.app.doc.line(k));
        for (int k = counts[kPoint] + 1; k <= s.app.doc.count(kPoint); ++k) built.points.push_back(s.app.doc.point(k));
        // (the polygon's first edge exists already: only the two new ones are previewed)
        if (std::string(c.name).rfind("多角形", 0) == 0) built.lines.erase(built.lines.begin(), built.lines.end() - 2);
        Marks replay;
        replay.SetUp();
        replay.triangle();
        c.before(replay);
        replay.hover(c.x, c.y);
        expectPreviewOf(replay, built);
    }
}

TEST(Preview, NoneBeforeTheLastInputNorAwayFromTheCandidates) {
    Marks s;
    s.SetUp();
    s.triangle();
    s.menu("mnuCgaisetsu");
    s.hover(4, 0);  // the second of three points
    EXPECT_TRUE(s.dashed().empty());
    s.enter(2);
    s.hover(6, 5);
    EXPECT_TRUE(s.dashed().empty());
    s.hover(0, 3);
    EXPECT_FALSE(s.dashed().empty());
}

// ---- The point being placed.

TEST(Placing, ThePointFollowsThePointerAndTheArrowsStillMoveIt) {
    Marks s;
    s.SetUp();
    s.menu("mnuPnewFreeP");
    s.hover(2, 3);
    const PointRecord& a = s.app.doc.point(1);
    EXPECT_EQ(a.x, 2);
    EXPECT_EQ(a.y, 3);
    const auto placingMark = [&s](double x, double y) {
        for (const testing::DrawCall& c : s.frame())
            if (c.op == "circle" && c.colour == kBlack && c.a == x && c.b == y) return true;
        return false;
    };
    EXPECT_TRUE(placingMark(2, 3));
    s.press(kKeyRight);
    EXPECT_NEAR(a.x, 2.5, 1e-12);
    s.press(kKeyEnter);  // placed where it stands
    EXPECT_NEAR(s.app.doc.point(1).x, 2.5, 1e-12);
    // The next one starts at the pointer.
    EXPECT_EQ(s.app.doc.point(2).x, 2);
    EXPECT_EQ(s.app.doc.point(2).y, 3);
}

TEST(Placing, APointOnALineOrCircleFollowsThePointerAlongIt) {
    Marks s;
    s.SetUp();
    s.triangleAndSide();  // line AB: y = 0
    s.menu("mnuC2P");
    s.choose(1);
    s.choose(3);  // circle about A through C: radius 3
    s.menu("mnuPboundL");
    s.enter();
    s.hover(1, 2);
    const PointRecord& d = s.app.doc.point(4);
    EXPECT_NEAR(d.x, 1, 1e-12);
    EXPECT_NEAR(d.y, 0, 1e-12);
    s.press(kKeyUp);  // moved off the line, brought back onto it
    EXPECT_NEAR(d.y, 0, 1e-12);
    s.press(kKeyRight);
    EXPECT_NEAR(d.x, 1.5, 1e-12);
    s.app.mouseDown(kButtonLeft, 0, 3, -1);
    EXPECT_EQ(s.mode(), mode::kStandard);
    EXPECT_NEAR(s.app.doc.point(4).x, 3, 1e-12);
    EXPECT_NEAR(s.app.doc.point(4).y, 0, 1e-12);

    s.menu("mnuPboundC");
    s.enter();
    s.hover(0, -6);
    const PointRecord& e = s.app.doc.point(5);
    EXPECT_NEAR(e.x, 0, 1e-12);
    EXPECT_NEAR(e.y, -3, 1e-12);
    s.hover(0.001, 0);  // the centre: it stays
    EXPECT_NEAR(e.y, -3, 1e-12);
    s.press(kKeyEnter);
    // Without a pointer over the drawing a new record (at the origin, the
    // circle's centre) starts on the circle too.
    s.app.mouseLeave();
    s.menu("mnuPboundC");
    s.enter();
    const PointRecord& f = s.app.doc.point(6);
    EXPECT_NEAR(f.x, 3, 1e-12);
    EXPECT_NEAR(f.y, 0, 1e-12);
}

}  // namespace
}  // namespace zylen
