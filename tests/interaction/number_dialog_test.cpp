// The number selection dialog "数値の選択".
#include "session.hpp"

namespace zylen {
namespace {

using NumberDialog = Session;

// Each case restarts, builds the triangle, opens the menu item and gives picks inputs by Enter
// before checking the dialog: mnuPtoubun after two points opens on the new-number half with "2"
// filled in, while mnuCPN after one point opens on the existing half with an empty text.
TEST_F(NumberDialog, OpensInTheHalfAndWithTheTextOfTheStep) {
    struct Case {
        const char* item;
        int picks;
        const char* text;
        bool newHalf;
    };
    const Case cases[] = {
        {"mnuPtoubun", 2, "2", true},  {"mnuPnaibun", 2, "", true},       {"mnuSpolygon", 0, "3", true},
        {"mnuHNsector", 3, "3", true}, {"mnuSRegularPolygon", 0, "3", true}, {"mnuCPN", 1, "", false},
        {"mnuMFcos", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Restarting first keeps one case's steps and open dialog from carrying into the next
        // case.
        app.start();
        triangle();
        menu(c.item);
        enter(c.picks);
        ASSERT_TRUE(app.numberDialog.visible);
        EXPECT_TRUE(platform.shown(WindowId::NumberDialog));
        EXPECT_EQ(app.numberDialog.text, c.text);
        EXPECT_EQ(app.numberDialog.newHalf, c.newHalf);
        EXPECT_EQ(mode(), mode::kPickInput);
        numberDialogCancel(app);
        EXPECT_FALSE(platform.shown(WindowId::NumberDialog));
    }
}

// The ratio takes two numbers, so the dialog reopens empty after the first. With A at (0, 0), B at
// (3, 0) and 1:2, the new point lies a third of the way along, at x = 1. The typed numbers appear
// in the step text as 0,1 and 0,2.
TEST_F(NumberDialog, InternalDivisionAsksForEachNumberWithAnEmptyText) {
    placePoints({{0, 0}, {3, 0}});
    menu("mnuPnaibun");
    enter(2);
    typeNumber("1");
    ASSERT_TRUE(app.numberDialog.visible);
    EXPECT_EQ(app.numberDialog.text, "");
    EXPECT_TRUE(app.numberDialog.newHalf);
    typeNumber("2");
    EXPECT_EQ(stepText(3), "PN in:1,1 1,2 0,1 0,2 out:1,3 ");
    EXPECT_NEAR(point(3).x, 1, 1e-9);
}

// Each pair is the typed text and its echo: a leading number is read and trailing letters dropped,
// no number reads as 0, and " 0.25" echoes without its leading zero.
TEST_F(NumberDialog, EchoShowsHowTheTextIsRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.5cm", "2.5"}, {"abc", "0"}, {"", "0"}, {"-1.5", "-1.5"}, {" 0.25", ".25"}, {"1e3", "1000"},
    };
    for (const auto& [text, echo] : cases) {
        NumberDialogState state;
        state.text = text;
        EXPECT_EQ(numberDialogEcho(state), echo) << '"' << text << '"';
    }
}

// Opening the list twice must still give three entries, not six. The number with name AB and value
// 2.5 shows as " 3:AB =  2.5 " with two digits set.
TEST_F(NumberDialog, ListsEveryNumberOnceWithItsValue) {
    placePoints({{0, 0}});
    app.doc.counts[kNumber] = 3;
    app.doc.number(3).name = "AB";
    app.doc.number(3).value = 2.5;
    app.doc.number(1).value = -1;
    app.settings.digits = 2;
    for (int open = 0; open < 2; ++open) {
        menu("mnuCPN");
        enter();
        ASSERT_EQ(app.numberDialog.entries.size(), 3u);
        EXPECT_EQ(app.numberDialog.entries[2], " 3:AB =  2.5 ");
        EXPECT_EQ(app.numberDialog.entries[0], " 1: = -1");
        numberDialogCancel(app);
    }
}

// With nothing selected, Ok cancels the step, so only the placed point's step remains.
TEST_F(NumberDialog, OkPassesTheSelectedNumberOrCancels) {
    placePoints({{0, 0}});
    app.doc.counts[kNumber] = 2;
    app.doc.number(2).value = 4;
    menu("mnuCPN");
    enter();
    numberDialogOk(app);  // nothing selected: the step is cancelled
    EXPECT_EQ(app.doc.stepCount, 1);
    EXPECT_EQ(mode(), mode::kStandard);

    menu("mnuCPN");
    enter();
    // The selection is zero-based: 1 picks number 2, seen as 0,2 in the step text.
    app.numberDialog.selected = 1;
    numberDialogOk(app);
    EXPECT_EQ(stepText(2), "C1 in:1,1 0,2 out:3,1 ");
    EXPECT_FALSE(app.numberDialog.visible);
}

// The typed number becomes an independent, unnamed record. Cancelling the step leaves it in place
// and adds no step beyond the two placed points.
TEST_F(NumberDialog, NewNumberIsIndependentAndStaysWhenTheStepIsCancelled) {
    placePoints({{0, 0}, {1, 0}});
    menu("mnuPnaibun");
    enter(2);
    numberDialogTextChanged(app, "1.5");
    numberDialogNewOk(app);  // Enter in the text box does the same
    EXPECT_EQ(app.doc.count(kNumber), 1);
    EXPECT_EQ(app.doc.number(1).value, 1.5);
    EXPECT_EQ(app.doc.number(1).independent, kTrue);
    EXPECT_EQ(app.doc.number(1).check, kTrue);
    EXPECT_TRUE(app.doc.number(1).name.empty());
    numberDialogCancel(app);
    EXPECT_EQ(app.doc.stepCount, 2);
    EXPECT_EQ(app.doc.count(kNumber), 1);
}

// While the dialog is open, clicks, keys and menu items change neither the record nor the current
// candidate. Typing 2 afterwards still finishes the step as step 4, after the triangle's three.
TEST_F(NumberDialog, MainWindowIgnoresInputWhileItIsOpen) {
    triangle();
    menu("mnuCPN");
    enter();
    ASSERT_TRUE(app.numberDialog.visible);
    const std::string before = record();
    const PickState pick = app.pick;
    click(4, 0);
    click(4, 0);
    press(kKeyDown);
    press(kKeyEnter);
    press(kKeyEsc);
    rightClick();
    menu("mnuCundo");
    menu("mnuPgaishin");
    EXPECT_EQ(record(), before);
    EXPECT_EQ(app.pick.current, pick.current);
    EXPECT_TRUE(app.numberDialog.visible);
    EXPECT_EQ(mode(), mode::kPickInput);
    typeNumber("2");
    EXPECT_EQ(stepText(4), "C1 in:1,1 0,1 out:3,1 ");
}

// Thirty numbers fill the table, so a typed new one is refused with a message and the dialog stays
// open. Selecting 29 on the existing half then picks number 30.
TEST_F(NumberDialog, ThirtyFirstNumberIsRefusedAndTheDialogStaysOpen) {
    placePoints({{0, 0}});
    app.doc.counts[kNumber] = 30;
    menu("mnuCPN");
    enter();
    typeNumber("7");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "「円（中心と半径）」は作れません。点・直線・円・数はそれぞれ30個,作図手順は60までです。");
    EXPECT_TRUE(app.numberDialog.visible);
    EXPECT_EQ(app.doc.count(kNumber), 30);
    numberDialogExistingHalf(app);
    app.numberDialog.selected = 29;
    numberDialogOk(app);
    EXPECT_EQ(stepText(2), "C1 in:1,1 0,30 out:3,1 ");

    // The step's own number output counts too: SIN of a typed 30th number
    // would make a 31st.
    app.start();
    platform.messages.clear();
    app.doc.counts[kNumber] = 29;
    menu("mnuMFsin");
    typeNumber("1");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(app.doc.count(kNumber), 29);
    // Choosing existing number 1 instead adds only the output, which becomes number 30.
    app.numberDialog.selected = 0;
    numberDialogOk(app);
    EXPECT_EQ(stepText(1), "NSIN in:0,1 out:0,30 ");
}

}  // namespace
}  // namespace zylen
