// "アニメーション": a point bound to a line or a circle runs along it, one drag
// step per tick of the frame clock, which the tests hand in by hand.
#include <cmath>
#include <fstream>
#include <iterator>

#include "frame_comparison.hpp"
#include "geometry/tolerances.hpp"
#include "persistence/construction_file.hpp"
#include "session.hpp"
#include "shell/attribute_dialogs.hpp"

namespace zylen {
namespace {

constexpr double kTick = 0.05;  // seconds between the ticks handed in
// At the standard speed (100 pixels a second) and scale (0.05 units a pixel).
constexpr double kStepPerTick = 100 * 0.05 * kTick;

class Animation : public Session {
protected:
    double clock = 0;

    // A point on a circle about A(0, 0) through B(3, 0): point 3 at (0, 3).
    void pointOnCircle() {
        placePoints({{0, 0}, {3, 0}});
        menu("mnuC2P"), choose(1), choose(2);
        menu("mnuPboundC");
        enter();
        click(0, 5);
        ASSERT_EQ(app.doc.count(kPoint), 3);
        ASSERT_EQ(point(3).bindingKind, kOnCircle);
    }
    // A segment, ray or line (by `item`) from A(-4, 0) through B(4, 0) with
    // point 3 on it at (0, 0).
    void pointOnLine(const char* item) {
        placePoints({{-4, 0}, {4, 0}});
        menu(item), choose(1), choose(2);
        menu("mnuPboundL");
        enter();
        click(0, 1);
        ASSERT_EQ(app.doc.count(kPoint), 3);
        ASSERT_EQ(point(3).bindingKind, kOnLine);
    }
    // "アニメーション", the first point offered taken, the clock's first tick.
    void start() {
        menu("mnuAnimate");
        ASSERT_EQ(mode(), mode::kPickAnimated);
        press(kKeyEnter);
        ASSERT_EQ(mode(), mode::kAnimate);
        app.frameTick(clock);
    }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) app.frameTick(clock += kTick);
    }
};

TEST_F(Animation, NeedsAPointOnALineOrCircle) {
    placePoints({{0, 0}, {3, 0}});
    menu("mnuAnimate");
    EXPECT_EQ(mode(), mode::kStandard);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "「アニメーション」の元にするものが足りません。まず,それを作ってください。");
    EXPECT_FALSE(platform.frameClockRunning);
}

TEST_F(Animation, OnlyBoundPointsAreOfferedAndEscCancelsTheChoice) {
    pointOnCircle();
    menu("mnuAnimate");
    EXPECT_EQ(platform.panels[1], "選択(アニメーション)");
    EXPECT_EQ(app.pick.candidateCount, 1);
    EXPECT_EQ(app.pick.current, (ObjectRef{kPoint, 3}));
    EXPECT_EQ(platform.toolTips[1], "アニメーション: 点");
    press(kKeyDown);  // the only candidate stays the current one
    EXPECT_EQ(app.pick.current, (ObjectRef{kPoint, 3}));
    press(kKeyEsc);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.modes.top(), 1);
    EXPECT_EQ(platform.frameClockStarts, 0);
}

TEST_F(Animation, RunsRoundTheCircleAtItsSpeed) {
    pointOnCircle();
    const double startParameter = point(3).parameter;
    start();
    EXPECT_TRUE(platform.frameClockRunning);
    EXPECT_EQ(platform.panels[1], "アニメーション");
    EXPECT_EQ(platform.toolTips[1], "アニメーション: 毎秒 100 ピクセル (↑→ 速く ↓← 遅く Enter 一時停止 Esc 終わる)");
    const double length = TwoPi * 3;
    // Past a whole turn and a half: counter-clockwise, on the circle, the parameter within one turn.
    for (int k = 1; k <= 120; ++k) {
        tick();
        SCOPED_TRACE(k);
        const double expected = std::fmod(startParameter + k * kStepPerTick, length);
        ASSERT_NEAR(point(3).parameter, expected, 1e-9);
        const double theta = TwoPi * expected / length;
        ASSERT_NEAR(point(3).x, 3 * std::cos(theta), 1e-9);
        ASSERT_NEAR(point(3).y, 3 * std::sin(theta), 1e-9);
    }
}

// Forth and back between the ends of the path: a segment whole, a ray and a
// line within the view (x from -10 to 10 in the test's window).
struct LinePath {
    const char* name;
    const char* item;
    double low, high;  // in parameters: the distance from A(-4, 0) along AB
};

void PrintTo(const LinePath& p, std::ostream* out) { *out << p.name; }

class AnimationAlongLines : public Animation, public ::testing::WithParamInterface<LinePath> {};

TEST_P(AnimationAlongLines, GoesForthAndBackWithinItsPath) {
    const LinePath& path = GetParam();
    pointOnLine(path.item);
    ASSERT_NEAR(app.view.left(), -10, 1e-12);
    ASSERT_NEAR(app.view.right(), 10, 1e-12);
    start();
    // The oracle: a triangle wave of the distance run, starting at 4 going forth.
    const double width = path.high - path.low;
    for (int k = 1; k <= 200; ++k) {
        tick();
        SCOPED_TRACE(k);
        const double m = std::fmod(4 - path.low + k * kStepPerTick, 2 * width);
        const double expected = path.low + (m <= width ? m : 2 * width - m);
        ASSERT_NEAR(point(3).parameter, expected, 1e-9);
        ASSERT_NEAR(point(3).x, -4 + expected, 1e-9);
        ASSERT_EQ(point(3).y, 0);
    }
    EXPECT_EQ(platform.beeps, 0);  // never clamped at an end
}

INSTANTIATE_TEST_SUITE_P(Paths, AnimationAlongLines,
                         ::testing::Values(LinePath{"segment", "mnuS2P", 0, 8}, LinePath{"ray", "mnuH2P", 0, 14},
                                           LinePath{"line", "mnlL2P", -6, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Animation, SpeedFollowsTheKeysAndTheMenu) {
    pointOnLine("mnlL2P");
    start();
    const auto stepOfOneTick = [&] {
        const double before = point(3).parameter;
        tick();
        return point(3).parameter - before;
    };
    EXPECT_NEAR(stepOfOneTick(), kStepPerTick, 1e-12);
    press(kKeyUp);
    EXPECT_NEAR(stepOfOneTick(), 2 * kStepPerTick, 1e-12);
    menu("mnuAnimFaster");
    EXPECT_EQ(mode(), mode::kAnimate);  // a speed control does not stop it
    EXPECT_NEAR(stepOfOneTick(), 4 * kStepPerTick, 1e-12);
    press(kKeyDown), press(kKeyLeft), menu("mnuAnimSlower");
    EXPECT_NEAR(stepOfOneTick(), kStepPerTick / 2, 1e-12);
    EXPECT_EQ(platform.toolTips[1], "アニメーション: 毎秒 50 ピクセル (↑→ 速く ↓← 遅く Enter 一時停止 Esc 終わる)");
    // Beyond the slowest speed: a beep, the speed stays.
    for (int i = 0; i < 3; ++i) press(kKeyDown);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_NEAR(stepOfOneTick(), kStepPerTick / 8, 1e-12);
}

TEST_F(Animation, PauseStopsTheClockAndResumesWithoutAJump) {
    pointOnLine("mnlL2P");
    start();
    tick(3);
    press(kKeyEnter);
    EXPECT_FALSE(platform.frameClockRunning);
    EXPECT_EQ(mode(), mode::kAnimate);
    EXPECT_TRUE(platform.menuChecked["mnuAnimPause"]);
    EXPECT_EQ(platform.toolTips[1], "アニメーション: 一時停止中 (Enter 再開 Esc 終わる)");
    const double paused = point(3).parameter;
    clock += 10;  // a long pause
    tick(2);
    EXPECT_EQ(point(3).parameter, paused);
    menu("mnuAnimPause");
    EXPECT_TRUE(platform.frameClockRunning);
    EXPECT_FALSE(platform.menuChecked["mnuAnimPause"]);
    clock += 10;
    tick();  // the first tick after the pause starts the time again
    EXPECT_EQ(point(3).parameter, paused);
    tick();
    EXPECT_NEAR(point(3).parameter, paused + kStepPerTick, 1e-12);
}

TEST_F(Animation, AStalledFrameMovesNoFurtherThanALongFrame) {
    pointOnLine("mnlL2P");
    start();
    const double before = point(3).parameter;
    app.frameTick(clock += 3);
    EXPECT_NEAR(point(3).parameter - before, 100 * 0.05 * kLongestFrameSeconds, 1e-12);
}

// Esc, a click or any command stops it where it is.
struct Stopper {
    const char* name;
    void (*stop)(App&);
};

void PrintTo(const Stopper& s, std::ostream* out) { *out << s.name; }

class AnimationStops : public Animation, public ::testing::WithParamInterface<Stopper> {};

TEST_P(AnimationStops, WhereItIs) {
    pointOnCircle();
    start();
    tick(7);
    const PointRecord before = point(3);
    GetParam().stop(app);
    EXPECT_FALSE(platform.frameClockRunning);
    EXPECT_NE(mode(), mode::kAnimate);
    EXPECT_EQ(app.animation.point, 0);
    EXPECT_NEAR(point(3).x, before.x, 1e-12);
    EXPECT_NEAR(point(3).y, before.y, 1e-12);
    tick(3);  // no ticks come any more; one that did would move nothing
    EXPECT_NEAR(point(3).x, before.x, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Events, AnimationStops,
    ::testing::Values(Stopper{"Esc", [](App& app) { app.keyDown(kKeyEsc, 0); }},
                      Stopper{"click", [](App& app) { app.mouseDown(kButtonLeft, 0, 5, 5); }},
                      Stopper{"right_button", [](App& app) { app.mouseDown(kButtonRight, 0, 5, 5); }},
                      Stopper{"zoom", [](App& app) { app.menu("mnuZoomIn"); }},
                      Stopper{"drag_command", [](App& app) { app.menu("mnuDeform1Pt"); }},
                      Stopper{"data_view", [](App& app) { app.menu("mnuEditFigDataView"); }},
                      Stopper{"load_from_the_status_bar", [](App& app) { app.panelClick(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Animation, UndoPutsThePointBackAsOneAction) {
    pointOnCircle();
    const std::string before = constructionFileText(app.doc);
    const std::size_t undoable = app.history.undoable();
    start();
    tick(25);
    press(kKeyEsc);
    const std::string after = constructionFileText(app.doc);
    ASSERT_NE(after, before);
    EXPECT_EQ(app.history.undoable(), undoable + 1);
    menu("mnuEundo");
    EXPECT_EQ(constructionFileText(app.doc), before);
    menu("mnuEredo");
    EXPECT_EQ(constructionFileText(app.doc), after);
}

TEST_F(Animation, UndoWhileItRunsStopsItAndTakesItBack) {
    pointOnCircle();
    const std::string before = constructionFileText(app.doc);
    start();
    tick(25);
    menu("mnuEundo");
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_FALSE(platform.frameClockRunning);
    EXPECT_EQ(constructionFileText(app.doc), before);
}

TEST_F(Animation, SavingWhileItRunsSavesTheFigureAsItStands) {
    pointOnCircle();
    start();
    tick(11);
    const PointRecord now = point(3);
    const std::string path = ::testing::TempDir() + "animation-save.zyl";
    platform.saveAnswers.push_back(path);
    menu("mnuSave");
    Construction saved;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(readConstructionText(text, saved).ok);
    EXPECT_NEAR(saved.point(3).x, now.x, 1e-12);
    EXPECT_NEAR(saved.point(3).y, now.y, 1e-12);
    EXPECT_NEAR(saved.point(3).parameter, now.parameter, 1e-12);
}

TEST_F(Animation, FramesWithTracesShowWhatAFullRedrawShows) {
    pointOnCircle();
    // Point 3 leaves a trace, tracing on.
    menu("mnuLocusSetP"), choose(3);
    attributeChoose(app, kPoint, AttributeCombo::Locus, 4);
    attributeOk(app, kPoint);
    menu("mnuLocusOn");
    start();
    for (int k = 0; k < 40; ++k) {
        tick();
        if (k % 10 != 9) continue;
        SCOPED_TRACE(k);
        EXPECT_EQ(testing::shownDiffersFromRepaint(app, platform), std::nullopt);
    }
    // The locus draws itself: a trace per frame.
    EXPECT_GE(app.locus.counts[kPoint], 40);
}

}  // namespace
}  // namespace zylen
