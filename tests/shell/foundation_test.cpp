/*
 * Tests the shell's basic parts against a RecordingPlatform, which records drawing calls,
 * messages, prompts, panels and menu states instead of showing them. It covers how the viewport
 * maps the client area and draws its grid, the zoom limit, the bounds of the mode stack and its
 * status texts, the caption, panels and menu states at start and in a pushed mode, the clamping of
 * numbers typed into input boxes, and the menu table's links and exact captions. Each test builds
 * its own platform and App, so no test depends on the state another leaves.
 */
#include <gtest/gtest.h>

#include "recording_platform.hpp"
#include "render/viewport.hpp"
#include "shell/app.hpp"
#include "shell/data_view.hpp"
#include "shell/menu_table.hpp"
#include "shell/mode_stack.hpp"

namespace zylen {
namespace {

using testing::RecordingPlatform;

// Units per pixel start at 0.05, so 401 pixels span 400 × 0.05 = 20 units and give a half width of
// 10; 301 pixels give 7.5. The negative map height makes y grow upward.
TEST(Viewport, MapsTheClientAreaAroundTheOrigin) {
    RecordingPlatform platform;
    platform.surf.width = 401;
    platform.surf.height = 301;
    Viewport view;
    setScreen(view, platform.surf);
    EXPECT_DOUBLE_EQ(view.halfWidth, 10);
    EXPECT_DOUBLE_EQ(view.halfHeight, 7.5);
    EXPECT_DOUBLE_EQ(platform.surf.mapLeft, -10);
    EXPECT_DOUBLE_EQ(platform.surf.mapTop, 7.5);
    EXPECT_DOUBLE_EQ(platform.surf.mapHeight, -15);

    // Grid lines fall on whole units: x from -10 to 10 gives 21 lines, and y from -7 to 7 gives
    // 15, because 7.5 is cut to 7. Index 21 is the first horizontal line, at -7.
    drawAxis(view, platform.surf);
    // 21 vertical and 15 horizontal dotted grid lines, then the two solid axes.
    const auto lines = platform.surf.callsOf("line");
    ASSERT_EQ(lines.size(), 21u + 15u + 2u);
    EXPECT_DOUBLE_EQ(lines.front().a, -10);
    EXPECT_DOUBLE_EQ(lines[21].b, -7);
    EXPECT_EQ(lines.front().style, LineStyle::Dotted);
    EXPECT_EQ(lines.back().style, LineStyle::Solid);
    EXPECT_EQ(lines.front().colour, rgb(190, 190, 190));
}

// Each zoomIn halves the units per pixel, so eight give 0.05 / 256 with no message. The ninth
// returns to 0.05 and tells the user.
TEST(Viewport, NinthZoomInReturnsToTheStandardScale) {
    RecordingPlatform platform;
    Viewport view;
    for (int i = 0; i < 8; ++i) zoomIn(view, platform);
    EXPECT_DOUBLE_EQ(view.unitsPerPixel, 0.05 / 256);
    EXPECT_TRUE(platform.messages.empty());
    zoomIn(view, platform);
    EXPECT_DOUBLE_EQ(view.unitsPerPixel, 0.05);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "そろそろ限界ですので,元の画面に戻します");
}

// The stack starts with its top at 1 and current mode 2. Extra pops stop at index 0 and keep the
// base mode 2, and a push beyond kTopmost returns false and leaves the top where it was.
TEST(ModeStack, StartsWithTwoAndNeverPopsTheBase) {
    ModeStack modes;
    EXPECT_EQ(modes.top(), 1);
    EXPECT_EQ(modes.current(), 2);
    modes.push(6);
    modes.push(13);
    for (int i = 0; i < 5; ++i) modes.pop();
    EXPECT_EQ(modes.current(), 2);
    EXPECT_EQ(modes.top(), 0);
    for (int i = 0; i < ModeStack::kTopmost; ++i) modes.push(6);
    EXPECT_FALSE(modes.push(6));
    EXPECT_EQ(modes.top(), ModeStack::kTopmost);
}

// A mode with no text gives a blank placeholder and clears the optional known flag.
TEST(ModeStack, StatusTexts) {
    bool known = true;
    EXPECT_EQ(modeStatusText(51), "点の動きの束縛)");
    EXPECT_EQ(modeStatusText(8), "例__読込");
    EXPECT_EQ(modeStatusText(41, &known), "________");
    EXPECT_FALSE(known);
}

// Panel 1 shows the mode, panel 2 the file name and panel 3 the locus state.
TEST(Status, StartUpCaptionPanelsAndMenus) {
    RecordingPlatform platform;
    App app(platform);
    app.start();
    EXPECT_EQ(platform.caption, "[untitled] Zylen / Win 0.2.8");
    EXPECT_EQ(platform.panels[1], "標準");
    EXPECT_EQ(platform.panels[2], "untitled");
    EXPECT_EQ(platform.panels[3], "×軌");
    EXPECT_TRUE(platform.menuEnabled["mnuFile"]);
    EXPECT_TRUE(platform.menuChecked["mnuLocusOff"]);
    EXPECT_FALSE(platform.menuChecked["mnuLocusOn"]);

    // In deform mode the file and construction menus are disabled while zoom and locus stay on; a
    // click on panel 3 switches the locus display.
    app.pushMode(mode::kDeform);
    app.panelClick(3);
    EXPECT_EQ(platform.panels[1], "変形");
    EXPECT_EQ(platform.panels[3], "軌");
    EXPECT_FALSE(platform.menuEnabled["mnuFile"]);
    EXPECT_FALSE(platform.menuEnabled["mnuConstruction"]);
    EXPECT_TRUE(platform.menuEnabled["mnuZom"]);
    EXPECT_TRUE(platform.menuEnabled["mnuLocus"]);
}

struct AnswerCase {
    const char* menu;
    const char* answer;
    double expected;
};

// Answers are read as numbers, cut toward zero and clamped: width to 1..10, font to 6..100, digits
// to 0..20. For example, "12.7" gives 10 and "3.9" gives 3, while non-numeric or empty text ends
// at the width's lower bound 1.
TEST(DisplaySettings, InputBoxesClampTheNumericValueOfTheAnswer) {
    const AnswerCase cases[] = {
        {"mnuWidth", "abc", 1}, {"mnuWidth", "12.7", 10}, {"mnuWidth", "3.9", 3}, {"mnuWidth", "", 1},
        {"mnuFont", "5.5", 6}, {"mnuFont", "200", 100}, {"mnuFont", "12.5", 12},
        {"mnuKeta", "25", 20}, {"mnuKeta", "-3", 0}, {"mnuKeta", "2.9", 2},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.answer);
        RecordingPlatform platform;
        App app(platform);
        app.start();
        // The queued answer is taken by the next input box that the menu command opens.
        platform.inputAnswers.push_back(c.answer);
        app.menu(c.menu);
        const std::string item = c.menu;
        const double value = item == "mnuWidth" ? platform.surf.drawWidth()
                             : item == "mnuFont" ? platform.surf.fontSize()
                                                 : app.settings.digits;
        EXPECT_DOUBLE_EQ(value, c.expected);
    }
}

TEST(DisplaySettings, InputBoxPromptsAreExact) {
    RecordingPlatform platform;
    App app(platform);
    app.start();
    app.menu("mnuWidth");
    app.menu("mnuFont");
    app.menu("mnuKeta");
    // With no answers queued, each box still records its prompt.
    ASSERT_EQ(platform.inputPrompts.size(), 3u);
    EXPECT_EQ(platform.inputPrompts[0], "1から10までの数値を入力してください");
    EXPECT_EQ(platform.inputPrompts[1], "フォントの大きさを入力してください");
    EXPECT_EQ(platform.inputPrompts[2], "測定値の小数点以下の表示桁数を入力してください");
}

TEST(MenuTable, NamesAreUniqueAndParentsExist) {
    for (const MenuItem& item : menuTable()) {
        SCOPED_TRACE(std::string(item.name));
        // Finding every name back at its own entry shows that names are unique; each parent must
        // also be in the table.
        EXPECT_EQ(findMenuItem(item.name), &item);
        if (!item.parent.empty()) {
            EXPECT_NE(findMenuItem(item.parent), nullptr);
        }
    }
}

// Captions are the program's own texts, half-width katakana, full-width signs
// and blanks included; both front ends show them from this table.
TEST(MenuTable, CaptionsAreExact) {
    const struct {
        const char* name;
        const char* caption;
        const char* parent;
    } rows[] = {
        {"mnuFile", "ﾌｧｲﾙ", ""},
        {"mnuLoad", "例の読み込み", "mnuFile"},
        {"mnuConstruction", "作図(継続)", ""},
        {"mnuPcrossLL", "2直線の交点", "mnuPcross"},
        {"mnuLLP1", "直線に平行,1点を通る", "mnuConstLine"},
        {"mnuCMPpower", "  ＾  （べき）", "mnuConstImaginary"},
        {"mnuCundo", "最後抹消(undo)", "mnuConstruction"},
        {"mnuMundo", "最後抹消(Undo)", "mnuMeasure"},
        {"mnuMangle2L", "2直線 (0 - 90)", "mnuMangle"},
        {"mnuZoomIn", "* 2", "mnuZom"},
        {"mnuBench", "ベンチマーク(100回変形)", "mnuEdit"},
        {"mnuVersion", "ﾊﾞｰｼﾞｮﾝ", "mnuHelp"},
    };
    // Each listed row must match both caption and parent exactly, including half-width and
    // full-width characters and blanks.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MenuItem* item = findMenuItem(row.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->caption, row.caption);
        EXPECT_EQ(item->parent, row.parent);
    }
}

}  // namespace
}  // namespace zylen
