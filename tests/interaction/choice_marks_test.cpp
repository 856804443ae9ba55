// The marks of a choice in progress are part of every frame: however the user
// arrives at choosing the point to drag (or to bind), every candidate shows
// its mark and the current one its highlight, and moving the highlight takes
// nothing else off the screen.
#include <functional>

#include "render/drawing.hpp"
#include "session.hpp"
#include "shell/file_commands.hpp"

namespace zylen {
namespace {

using ChoiceMarks = Session;

// A session of its own for each way of arriving somewhere.
using Way = CaseSession;

constexpr Rgb kBlack = 0x000000, kRed = 0x800000;

// A circle mark in black about (x, y) in the frame on the screen.
bool candidateMarkAt(const testing::RecordingSurface& s, double x, double y) {
    for (const testing::DrawCall& c : s.frameCalls())
        if (c.op == "circle" && c.colour == kBlack && c.a == x && c.b == y) return true;
    return false;
}

// A red cross and a red name at (x, y).
bool highlightAt(const testing::RecordingSurface& s, double x, double y, const std::string& name) {
    bool cross = false, label = false;
    for (const testing::DrawCall& c : s.frameCalls()) {
        if (c.op == "line" && c.colour == kRed && (c.a + c.c) / 2 == x && (c.b + c.d) / 2 == y) cross = true;
        if (c.op == "print" && c.colour == kRed && c.a == x && c.b == y && c.text == name) label = true;
    }
    return cross && label;
}

bool nameAt(const testing::RecordingSurface& s, double x, double y, const std::string& name) {
    for (const testing::DrawCall& c : s.frameCalls())
        if (c.op == "print" && c.a == x && c.b == y && c.text == name) return true;
    return false;
}

TEST_F(ChoiceMarks, EveryWayIntoChoosingTheDraggedPointShowsAllCandidates) {
    const std::string file = std::string(ZYLEN_SOURCE_DIR) + "/examples/triangle-centres.zyl";
    const struct {
        const char* way;
        std::function<void(Way&)> arrive;
    } ways[] = {
        {"the menu after points placed by mouse", [](Way& s) { s.triangle(); s.menu("mnuDeform1Pt"); }},
        {"a click after points placed by Enter",
         [](Way& s) {
             s.menu("mnuPnewFreeP");
             for (int i = 0; i < 3; ++i) {
                 s.press(kKeyRight);
                 s.press(kKeyEnter);
             }
             s.press(kKeyEsc);
             s.click(0, 0);
         }},
        {"the menu after a load",
         [&file](Way& s) {
             ASSERT_TRUE(loadPath(s.app, file));
             s.menu("mnuDeform1Pt");
         }},
        {"a click after a drag left with Esc",
         [](Way& s) {
             s.triangle();
             s.menu("mnuDeform1Pt");
             s.press(kKeyEnter);
             s.click(1, 1);
             s.press(kKeyEsc);
             s.click(0, 0);
         }},
        {"the menu after a right click ended a command",
         [](Way& s) {
             s.triangle();
             s.menu("mnlL2P");
             s.rightClick();
             s.menu("mnuDeform1Pt");
         }},
        {"the menu after a zoom", [](Way& s) { s.triangle(); s.menu("mnuZoomIn"); s.menu("mnuDeform1Pt"); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Way s;
        s.SetUp();
        w.arrive(s);
        ASSERT_EQ(s.app.currentMode(), mode::kPickDrag);
        const testing::RecordingSurface& surf = s.platform.surf;
        int free = 0;
        for (int i = 1; i <= s.app.doc.count(kPoint); ++i) {
            const PointRecord& p = s.app.doc.point(i);
            if (p.independence != kTrue) continue;
            ++free;
            EXPECT_TRUE(candidateMarkAt(surf, p.x, p.y)) << p.name.str();
        }
        EXPECT_GE(free, 3);
        const PointRecord& first = s.app.doc.point(s.app.pick.current.index);
        EXPECT_TRUE(highlightAt(surf, first.x, first.y, first.name.str()));

        // Down moves the highlight: the first point keeps its mark and its name.
        s.press(kKeyDown);
        const PointRecord& second = s.app.doc.point(s.app.pick.current.index);
        EXPECT_TRUE(highlightAt(surf, second.x, second.y, second.name.str()));
        EXPECT_FALSE(highlightAt(surf, first.x, first.y, first.name.str()));
        EXPECT_TRUE(candidateMarkAt(surf, first.x, first.y));
        EXPECT_TRUE(nameAt(surf, first.x, first.y, first.name.str()));

        // Chosen: the marks go.
        s.press(kKeyEnter);
        EXPECT_EQ(s.app.currentMode(), mode::kDeform);
        EXPECT_FALSE(candidateMarkAt(surf, first.x, first.y));
    }
}

TEST_F(ChoiceMarks, ThePointToBindShowsItsCandidatesAndEscTakesThemAway) {
    triangle();
    menu("mnuEboundedPt");
    ASSERT_EQ(mode(), mode::kPickBindPoint);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(candidateMarkAt(platform.surf, point(i).x, point(i).y)) << i;
    EXPECT_TRUE(highlightAt(platform.surf, 0, 0, "A"));
    press(kKeyEsc);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_FALSE(candidateMarkAt(platform.surf, 0, 0));
    EXPECT_FALSE(highlightAt(platform.surf, 0, 0, "A"));
}

// The inputs chosen so far stay blue while the next one is chosen.
TEST_F(ChoiceMarks, ChosenInputsStayMarkedUntilTheStepIsDone) {
    triangle();
    menu("mnuCgaisetsu");
    press(kKeyEnter);
    bool blueA = false;
    for (const testing::DrawCall& c : platform.surf.frameCalls())
        if (c.op == "print" && c.text == "A" && c.colour == 0x000080) blueA = true;
    EXPECT_TRUE(blueA);
    EXPECT_TRUE(highlightAt(platform.surf, 4, 0, "B"));
    enter(2);
    EXPECT_EQ(mode(), mode::kStandard);
    for (const testing::DrawCall& c : platform.surf.frameCalls()) EXPECT_NE(c.colour, kRed) << c.op;
}

}  // namespace
}  // namespace zylen
