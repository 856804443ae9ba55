// Construction commands: refusals, completion, composite expansions, cancels.
#include <functional>

#include "session.hpp"

namespace zylen {
namespace {

const std::string kTooFew = "の元にするものが足りません。まず,それを作ってください。";

using Commands = Session;

// Each case starts from a figure that lacks the inputs its command takes. Choosing the item must
// show exactly one message, leave the record unchanged and return to the standard mode with one
// entry on the mode stack.
TEST_F(Commands, RefusesWhenTheFigureLacksWhatTheCommandNeeds) {
    struct Case {
        const char* item;
        const char* caption;
        std::function<void()> setup;
    };
    // A single point at the origin, which the first two cases refuse.
    auto onePoint = [this] { placePoints({{0, 0}}); };
    // The triangle plus two lines made by mnlL2P. The following test shows such lines have
    // lineKind 0, so commands that take a segment or a circle find no input here.
    auto twoLines = [this] {
        triangle();
        // The comma operator runs the menu item and then enter(2), which accepts the two
        // highlighted points for each line.
        for (int i = 0; i < 2; ++i) menu("mnlL2P"), enter(2);
    };
    const Case cases[] = {
        {"mnuS2P", "２点を結ぶ", onePoint},
        {"mnuPgaishin", "三角形の外心", onePoint},
        {"mnuLperpendicular", "垂直二等分線", twoLines},
        {"mnuCdiameter", "円（直径）", twoLines},
        {"mnuPcrossLC", "交点（直線と円）", twoLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // start() clears the document between cases, so each setup builds on an empty figure.
        app.start();
        // Cleared after start so that the size check counts only this command's message.
        platform.messages.clear();
        c.setup();
        // The whole record as text, compared after the refusal to prove nothing was added.
        const std::string before = record();
        menu(c.item);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], std::string("「") + c.caption + "」" + kTooFew);
        EXPECT_EQ(record(), before);
        EXPECT_EQ(mode(), mode::kStandard);
        EXPECT_EQ(app.modes.top(), 1);
    }
}

// With a line, a segment and a ray present, commands taking a segment highlight only the segment
// and the arrow keys cannot move off it.
TEST_F(Commands, SegmentInputsOfferOnlySegments) {
    triangle();
    menu("mnlL2P"), enter(2);  // line AB
    menu("mnuS2P"), enter(2);  // segment AB
    menu("mnuH2P"), enter(2);  // ray AB
    // lineKind 0 is the line, 1 the segment and 2 the ray, matching the three commands above.
    EXPECT_EQ(app.doc.line(1).lineKind, 0);
    EXPECT_EQ(app.doc.line(2).lineKind, 1);
    EXPECT_EQ(app.doc.line(3).lineKind, 2);
    for (const char* item : {"mnuLperpendicular", "mnuCdiameter"}) {
        SCOPED_TRACE(item);
        menu(item);
        EXPECT_EQ(app.pick.current.index, 2);
        press(kKeyUp);
        press(kKeyDown);
        EXPECT_EQ(app.pick.current.index, 2);
        enter();
        // stepCount is the number of the newest step, so this reads the step just completed.
        EXPECT_EQ(app.doc.step(app.doc.stepCount).inputs[1], (ObjectRef{kLine, 2}));
    }
    EXPECT_TRUE(platform.messages.empty());
}

// stepText shows the code, then inputs and outputs as kind,index pairs: 0 number, 1 point, 2 line,
// 3 circle.
TEST_F(Commands, CompletionNumbersOutputsAndAppliesForms) {
    triangle();
    menu("mnlL2P"), enter(2);
    menu("mnuC2P"), enter(2);  // circle centre A through B
    menu("mnuPcrossLC"), enter(2);
    EXPECT_EQ(stepText(6), "PC2 in:2,1 3,1 out:1,4 1,5 ");
    EXPECT_EQ(point(4).marker, 1);
    EXPECT_EQ(point(5).marker, 1);
    menu("mnuSPLperpendicular"), enter(2);  // perpendicular from A on line AB and its foot
    EXPECT_EQ(stepText(7), "L3 in:2,1 1,1 out:2,2 1,6 ");
    menu("mnuMdis2P"), enter(2);
    EXPECT_EQ(stepText(8), "ND2P in:1,1 1,2 out:0,1 ");
    // Derived names: the line through A and B and the distance AB.
    EXPECT_EQ(app.doc.line(1).name.str(), "AB");
    EXPECT_EQ(app.doc.number(1).name.str(), "AB");
    // A measured number depends on its points, unlike typed numbers, which are marked kTrue.
    EXPECT_EQ(app.doc.number(1).independent, 0);
}

// mnuMFsin asks for its number at once, before any pick. Cancelling the dialog adds no step and
// closes the window.
TEST_F(Commands, MeasurementWithANumberAsksForItInTheDialog) {
    menu("mnuMFsin");
    ASSERT_TRUE(app.numberDialog.visible);
    EXPECT_FALSE(app.numberDialog.newHalf);
    EXPECT_TRUE(app.numberDialog.entries.empty());
    EXPECT_EQ(mode(), mode::kPickInput);
    numberDialogCancel(app);
    EXPECT_EQ(app.doc.stepCount, 0);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_FALSE(platform.shown(WindowId::NumberDialog));

    menu("mnuMFsin");
    typeNumber("30");
    // The typed 30 becomes independent number 1, the step's input; the sine is number 2.
    EXPECT_EQ(stepText(1), "NSIN in:0,1 out:0,2 ");
    EXPECT_EQ(app.doc.number(1).value, 30);
    EXPECT_EQ(app.doc.number(1).independent, kTrue);
    EXPECT_EQ(app.doc.number(2).name.str(), "SIN()");
}

// Starting mnlL2P while the circumcentre still waits for inputs drops that step: step 4 becomes
// the line. The stack holds three entries until the line's two points are accepted.
TEST_F(Commands, AStepWaitingForInputEndsWhenAnotherCommandStarts) {
    triangle();
    menu("mnuPgaishin");
    enter();
    menu("mnlL2P");
    EXPECT_EQ(app.doc.stepCount, 4);
    EXPECT_EQ(code(4), "L1");
    EXPECT_EQ(app.modes.top(), 3);
    enter(2);
    EXPECT_EQ(stepText(4), "L1 in:1,1 1,2 out:2,1 ");
    EXPECT_EQ(app.modes.top(), 1);
}

// Esc, the right button and the dialog's cancel at every stage leave the
// record as it was; numbers typed for the step stay.
TEST_F(Commands, CancelAtEachStageLeavesTheRecordAsBefore) {
    struct Case {
        const char* item;
        std::vector<std::string> inputs;  // "" accepts the highlighted object, else a number to type
    };
    const Case cases[] = {
        {"mnuPgaishin", {"", "", ""}},
        {"mnuPnaibun", {"", "", "1", "2"}},
        {"mnuCPN", {"", "2"}},
        {"mnuSpolygon", {"3", "", "", ""}},
        {"mnuPtoubun", {"", "", "3"}},
    };
    enum Way { Esc, RightButton };
    for (const Case& c : cases) {
        // stage is how many inputs are given before cancelling; stage 0 cancels right after the
        // menu item.
        for (std::size_t stage = 0; stage < c.inputs.size(); ++stage) {
            for (Way way : {Esc, RightButton}) {
                SCOPED_TRACE(std::string(c.item) + " stage " + std::to_string(stage) + (way == Esc ? " Esc" : " right"));
                app.start();
                triangle();
                const std::string before = record();
                // Numbers typed for the step stay in the document, so the expected count after
                // cancelling is this plus typed.
                const int numbers = app.doc.count(kNumber);
                int typed = 0;
                menu(c.item);
                for (std::size_t i = 0; i < stage; ++i) {
                    if (c.inputs[i].empty()) {
                        enter();
                    } else {
                        typeNumber(c.inputs[i]);
                        ++typed;
                    }
                }
                if (app.numberDialog.visible) {
                    // The window ignores both while the dialog is open; its cancel ends the step.
                    way == Esc ? press(kKeyEsc) : rightClick();
                    // Esc and the right button did not close the dialog; only its cancel below
                    // does.
                    EXPECT_TRUE(app.numberDialog.visible);
                    numberDialogCancel(app);
                } else {
                    way == Esc ? press(kKeyEsc) : rightClick();
                }
                EXPECT_EQ(record(), before);
                EXPECT_EQ(app.doc.count(kNumber), numbers + typed);
                EXPECT_EQ(mode(), mode::kStandard);
                EXPECT_EQ(app.modes.top(), 1);
            }
        }
    }
}

// The dialog opens with 2 filled in, so OK alone divides AB into two.
TEST_F(Commands, DivisionIntoTwoMakesTheMidpoint) {
    placePoints({{0, 0}, {4, 2}});
    menu("mnuPtoubun");
    enter(2);
    ASSERT_TRUE(app.numberDialog.visible);
    EXPECT_TRUE(app.numberDialog.newHalf);
    EXPECT_EQ(app.numberDialog.text, "2");
    EXPECT_EQ(numberDialogEcho(app.numberDialog), "2");
    numberDialogNewOk(app);
    ASSERT_EQ(app.doc.stepCount, 5);
    // Step 3 opens the composite with A, B and n. Step 4 places the point at ratio numbers 2 and
    // 3, both 1. Step 5 closes it with no inputs.
    EXPECT_EQ(stepText(3), "PNEQ in:1,1 1,2 0,1 out:");
    EXPECT_EQ(stepText(4), "PN in:1,1 1,2 0,2 0,3 out:1,3 ");
    EXPECT_EQ(stepText(5), "PNEQ in:out:");
    EXPECT_EQ(app.doc.number(2).value, 1);
    EXPECT_EQ(app.doc.number(3).value, 1);
    EXPECT_EQ(app.doc.number(3).independent, kTrue);
    EXPECT_EQ(point(3).marker, 1);
    EXPECT_EQ(mode(), mode::kStandard);
    // The midpoint of (0,0) and (4,2) is (2,1).
    EXPECT_NEAR(point(3).x, 2, 1e-9);
    EXPECT_NEAR(point(3).y, 1, 1e-9);
}

TEST_F(Commands, DivisionIntoThree) {
    placePoints({{0, 0}, {3, 0}});
    menu("mnuPtoubun");
    enter(2);
    typeNumber("3");
    ASSERT_EQ(app.doc.stepCount, 6);
    EXPECT_EQ(stepText(4), "PN in:1,1 1,2 0,2 0,3 out:1,3 ");
    EXPECT_EQ(stepText(5), "PN in:1,1 1,2 0,4 0,5 out:1,4 ");
    // n is 3, then the ratio pairs (1,2) and (2,1) for steps 4 and 5. The two division points of
    // (0,0)–(3,0) are therefore at x = 1 and x = 2.
    const double values[] = {3, 1, 2, 2, 1};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(app.doc.number(i).value, values[i - 1]) << i;
}

TEST_F(Commands, RegularSquareOnTwoPoints) {
    placePoints({{0, 0}, {1, 0}});
    // The regular polygon asks for n before its two points, with 3 filled in.
    menu("mnuSRegularPolygon");
    ASSERT_TRUE(app.numberDialog.visible);
    EXPECT_EQ(app.numberDialog.text, "3");
    typeNumber("4");
    enter(2);
    const char* expected[] = {
        "LRGN in:0,1 1,1 1,2 out:",
        "PT1 in:1,1 1,2 0,2 out:1,3 ",
        "PT1 in:1,2 1,3 0,3 out:1,4 ",
        "L1 in:1,1 1,2 out:2,1 ",
        "L1 in:1,2 1,3 out:2,2 ",
        "L1 in:1,3 1,4 out:2,3 ",
        "L1 in:1,4 1,1 out:2,4 ",
        "LRGN in:out:",
    };
    // Two placed points plus eight composite steps; the opening step and the closing step bracket
    // them.
    ASSERT_EQ(app.doc.stepCount, 10);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(stepText(i + 3), expected[i]);
    // Each rotation turns by 360/4 = 90, held in numbers 2 and 3.
    EXPECT_EQ(app.doc.number(2).value, 90);
    EXPECT_EQ(app.doc.number(3).value, 90);
    EXPECT_EQ(point(3).marker, 0);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(app.doc.line(i).lineKind, 1);
    EXPECT_EQ(mode(), mode::kStandard);
    // A turned about B by +90 degrees, then B about C: the square lies below AB.
    EXPECT_NEAR(point(3).x, 1, 1e-9);
    EXPECT_NEAR(point(3).y, -1, 1e-9);
    EXPECT_NEAR(point(4).x, 0, 1e-9);
    EXPECT_NEAR(point(4).y, -1, 1e-9);
}

// enter(3) accepts three points for the angle, then OK keeps the preset n of 3.
TEST_F(Commands, AngleDivisionIntoThree) {
    triangle();
    menu("mnuHNsector");
    enter(3);
    EXPECT_EQ(app.numberDialog.text, "3");
    numberDialogNewOk(app);
    ASSERT_EQ(app.doc.stepCount, 7);
    EXPECT_EQ(stepText(4), "LH2+ in:1,1 1,2 1,3 0,1 out:");
    EXPECT_EQ(stepText(5), "LH2 in:1,1 1,2 1,3 0,2 0,3 out:2,1 ");
    EXPECT_EQ(stepText(6), "LH2 in:1,1 1,2 1,3 0,4 0,5 out:2,2 ");
    EXPECT_EQ(stepText(7), "LH2+ in:out:");
    // n is 3, followed by the ratio pairs (3,1) and (3,2), one for each ray step.
    const double values[] = {3, 3, 1, 3, 2};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(app.doc.number(i).value, values[i - 1]) << i;
    EXPECT_EQ(app.doc.line(1).lineKind, 2);
    EXPECT_EQ(app.doc.line(2).lineKind, 2);
}

TEST_F(Commands, TrianglePolygon) {
    triangle();
    menu("mnuSpolygon");
    EXPECT_EQ(app.numberDialog.text, "3");
    numberDialogNewOk(app);
    // Step 4 opens the polygon with n and step 5 waits for the vertices; panel 4 shows the
    // highlighted candidate.
    EXPECT_EQ(code(5), "LPG+");
    EXPECT_EQ(platform.panels[4], "点A");
    enter();
    EXPECT_EQ(platform.panels[4], "点B");  // the first point not yet a vertex
    enter();
    // An edge is drawn as soon as two vertices are chosen; the third vertex also closes the
    // polygon back to A.
    EXPECT_EQ(stepText(6), "L1 in:1,1 1,2 out:2,1 ");
    enter();
    const char* expected[] = {
        "LPGN in:0,1 out:", "LPG+ in:out:", "L1 in:1,1 1,2 out:2,1 ", "L1 in:1,2 1,3 out:2,2 ",
        "L1 in:1,3 1,1 out:2,3 ", "LPGN in:out:",
    };
    ASSERT_EQ(app.doc.stepCount, 9);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(stepText(i + 4), expected[i]);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(app.doc.line(i).lineKind, 1);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.modes.top(), 1);
}

// Asking for four vertices with only three points adds no step and no message; only the typed
// number remains.
TEST_F(Commands, PolygonWithMoreVerticesThanPointsGoesSilently) {
    triangle();
    const std::string before = record();
    menu("mnuSpolygon");
    typeNumber("4");
    EXPECT_EQ(record(), before);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(app.doc.count(kNumber), 1);
    EXPECT_EQ(mode(), mode::kStandard);
}

TEST_F(Commands, CompositesRefuseACountThatMakesNoSense) {
    struct Case {
        const char* item;
        int picks;  // points picked before the number (the regular polygon asks after)
        const char* n;
        const char* message;
    };
    const Case cases[] = {
        {"mnuPtoubun", 2, "1", "「ｎ等分」は n が2以上のときだけ作れます。"},
        {"mnuHNsector", 3, "1.5", "「角のn等分」は n が2以上のときだけ作れます。"},
        {"mnuSRegularPolygon", 0, "2", "「正多角形(一辺とする2点)」は n が3以上の整数のときだけ作れます。"},
        {"mnuSRegularPolygon", 0, "4.5", "「正多角形(一辺とする2点)」は n が3以上の整数のときだけ作れます。"},
        {"mnuSpolygon", 0, "2.5", "「多角形」は n が3以上のときだけ作れます。"},  // rounds to 2
        {"mnuSpolygon", 0, "-3", "「多角形」は n が3以上のときだけ作れます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " n=" + c.n);
        app.start();
        triangle();
        platform.messages.clear();
        const std::string before = record();
        menu(c.item);
        enter(c.picks);
        typeNumber(c.n);
        // The regular polygon takes its two points after the number, and the refusal comes only
        // then.
        if (std::string(c.item) == "mnuSRegularPolygon") enter(2);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], c.message);
        EXPECT_EQ(record(), before);
        EXPECT_EQ(mode(), mode::kStandard);
    }
}

// The limits are 30 points and 60 steps. 28 points plus the three new vertices a pentagon needs
// makes 31, so the command is refused before changing anything.
TEST_F(Commands, CapacityIsCheckedBeforeAnythingChanges) {
    // 28 points: a regular pentagon would need three more.
    menu("mnuPnewFreeP");
    for (int i = 0; i < 28; ++i) click(i * 0.5, 0);
    // Esc ends the free point placement started above.
    press(kKeyEsc);
    const std::string before = record();
    menu("mnuSRegularPolygon");
    typeNumber("5");
    enter(2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "「正多角形(一辺とする2点)」は作れません。点・直線・円・数はそれぞれ30個,作図手順は60までです。");
    EXPECT_EQ(record(), before);
    EXPECT_EQ(mode(), mode::kStandard);
    // A square fits exactly.
    menu("mnuSRegularPolygon");
    typeNumber("4");
    enter(2);
    // A square needs only two new points: 28 + 2 = 30, so it is accepted and no second message
    // appears.
    EXPECT_EQ(app.doc.count(kPoint), 30);
    EXPECT_EQ(platform.messages.size(), 1u);

    // 30 points, 30 distances: 60 steps, no room for any further step.
    app.start();
    menu("mnuPnewFreeP");
    for (int i = 0; i < 30; ++i) click(i * 0.5, 1);
    // Each free point is one step, so 30 points and 30 distances fill all 60 steps. The 30
    // distances also reach the limit on numbers.
    for (int i = 0; i < 30; ++i) menu("mnuMdis2P"), enter(2);
    ASSERT_EQ(app.doc.stepCount, 60);
    platform.messages.clear();
    const std::string full = record();
    // The full record is refused at the menu, before any input is asked for.
    menu("mnlL2P");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "「２点を結ぶ」は作れません。点・直線・円・数はそれぞれ30個,作図手順は60までです。");
    EXPECT_EQ(record(), full);
    EXPECT_EQ(mode(), mode::kStandard);
}

}  // namespace
}  // namespace zylen
