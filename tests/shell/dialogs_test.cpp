// Attribute dialogs, point binding and the new-construction confirmation,
// driven through the application object as the window drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/recompute.hpp"
#include "recording_platform.hpp"
#include "shell/app.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/new_construction.hpp"

namespace zylen {
namespace {

using testing::RecordingPlatform;

// Lists the mode stack from entry 1 up to the top, bottom first, so a test can compare the whole
// stack with one literal such as {2, 43, 40}.
std::vector<int> modeList(const App& app) {
    std::vector<int> out;
    for (int i = 1; i <= app.modes.top(); ++i) out.push_back(app.modes.entry(i));
    return out;
}

// The stack at rest holds the single entry 2; each command or dialog that ends is expected to
// return to exactly this.
const std::vector<int> kBase{2};

// A session in a 401 x 301 window (10 x 7.5 world units each side of the origin).
class Session : public ::testing::Test {
protected:
    // The app is built from the platform, so the platform must be declared first: members are
    // initialised in declaration order.
    RecordingPlatform platform;
    App app{platform};

    // Each test gets a fresh App, started and then resized; resize is also used in the tests below
    // to force a full redraw into the cleared draw log.
    void SetUp() override {
        app.start();
        app.resize();
    }

    // Enters the free-point mode, places one point per left click at those world coordinates, then
    // leaves with Esc. Points are numbered in the order given, and the stack must be back at the
    // base.
    void placePoints(std::initializer_list<std::pair<double, double>> points) {
        app.menu("mnuPnewFreeP");
        for (auto [x, y] : points) app.mouseDown(kButtonLeft, 0, x, y);
        app.keyDown(kKeyEsc, 0);
        ASSERT_EQ(modeList(app), kBase);
    }

    // Moves the highlight of the running pick to object `index` with the arrow
    // keys and accepts it with Enter.
    void choose(int index) {
        // At most kCapacity + 1 Down presses, so an index that is never highlighted cannot loop
        // forever; the ASSERT after the loop then reports it instead of Enter accepting the wrong
        // object.
        for (int i = 0; i <= kCapacity && app.pick.current.index != index; ++i) app.keyDown(kKeyDown, 0);
        ASSERT_EQ(app.pick.current.index, index);
        app.keyDown(kKeyEnter, 0);
    }

    // Runs a menu command and answers each of its inputs by object number in order. The command
    // must have ended by then, with the stack back at the base; otherwise the failure names the
    // item.
    void command(std::string_view item, std::initializer_list<int> inputs) {
        app.menu(item);
        for (int index : inputs) choose(index);
        ASSERT_EQ(modeList(app), kBase) << item;
    }

    // Points A(0,0), B(4,0), C(0,3), D(2,2); line 1 = AB (straight), circle 1 = centre A through B.
    void standardFigure() {
        placePoints({{0, 0}, {4, 0}, {0, 3}, {2, 2}});
        command("mnlL2P", {1, 2});
        command("mnuC2P", {1, 2});
    }

    // For the attribute items, choosing the object opens that object's modeless dialog; the pick
    // itself ends.
    void openEditor(std::string_view item, int index) {
        app.menu(item);
        choose(index);
    }

    // Looks for a pset or line call in the draw log that is not in grey (192, 192, 192) and whose
    // first coordinate pair lies within 0.3 of (x, y). A test must clear the log first, or older
    // calls also count.
    bool drewAt(double x, double y) const {
        for (const auto& c : platform.surf.calls)
            if ((c.op == "pset" || c.op == "line") && c.colour != rgb(192, 192, 192) &&
                std::hypot(c.a - x, c.b - y) < 0.3)
                return true;
        return false;
    }
};

// ---- Attribute dialogs ----

TEST_F(Session, PointDialogLoadsTheRecordAndStoresTheTrimmedName) {
    standardFigure();
    openEditor("mnuEbasicPt", 1);
    EXPECT_EQ(modeList(app), kBase);  // the dialog holds no mode
    EXPECT_TRUE(platform.shown(WindowId::PointAttribute));
    const AttributeDialogState& d = app.attributes.point;
    // The name box shows the record's name padded with blanks to 10 characters: "A" plus nine
    // blanks.
    EXPECT_EQ(d.textName, "A         ");
    EXPECT_EQ(d.comboClr, 7);
    EXPECT_EQ(d.comboKind, 0);
    EXPECT_TRUE(d.independentVisible);
    EXPECT_EQ(d.comboIndependent, 0);

    // Two blanks and 26 letters go in; the box keeps 20 characters, so the two blanks plus A to R
    // remain.
    attributeSetName(app, kPoint, "  ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(d.textName, "  ABCDEFGHIJKLMNOPQR");  // the box takes 20 characters
    attributeChoose(app, kPoint, AttributeCombo::Colour, 4);
    attributeChoose(app, kPoint, AttributeCombo::Locus, 2);
    attributeChoose(app, kPoint, AttributeCombo::Kind, 5);
    // Clearing the log before OK means any cls found afterwards comes from the repaint that OK
    // triggers.
    platform.surf.clearLog();
    attributeOk(app, kPoint);
    EXPECT_FALSE(platform.shown(WindowId::PointAttribute));
    EXPECT_FALSE(platform.surf.callsOf("cls").empty());
    const PointRecord& a = app.doc.point(1);
    // Stored as ten characters once the leading blanks are trimmed: "  ABCDEFGHIJKLMNOPQR" becomes
    // "ABCDEFGHIJ".
    EXPECT_EQ(a.name.str(), "ABCDEFGHIJ");
    EXPECT_EQ(a.color, 4);
    EXPECT_EQ(a.locusColor, 2);
    EXPECT_EQ(a.marker, 5);
    // Entry 0 of the draggable combo is stored as kTrue.
    EXPECT_EQ(a.independence, kTrue);
}

// OK with the padded name untouched stores "A": the blanks the box added are not kept.
TEST_F(Session, OkWithoutChangesStoresTheNameWithoutItsBlanks) {
    standardFigure();
    openEditor("mnuEbasicPt", 1);
    attributeOk(app, kPoint);
    EXPECT_EQ(app.doc.point(1).name.str(), "A");
    EXPECT_EQ(app.doc.point(1).color, 7);
}

TEST_F(Session, NotDraggableRemovesThePointFromTheDragCandidates) {
    standardFigure();
    openEditor("mnuEbasicPt", 2);
    // Entry 1 of the draggable combo is stored as the value 1.
    attributeChoose(app, kPoint, AttributeCombo::Independent, 1);
    attributeOk(app, kPoint);
    EXPECT_EQ(app.doc.point(2).independence, 1);

    app.menu("mnuDeform1Pt");
    ASSERT_EQ(app.currentMode(), mode::kPickDrag);
    // Of the four free points, only three remain drag candidates, and none of them is point 2.
    EXPECT_EQ(app.pick.candidateCount, 3);
    for (int s = 1; s <= app.pick.candidateCount; ++s) EXPECT_NE(app.pick.candidates[s].index, 2);
    app.keyDown(kKeyEsc, 0);

    // Back to "可能" makes it a candidate again.
    openEditor("mnuEbasicPt", 2);
    // Reopening shows the stored value 1 as the selected entry, so the choice survives the round
    // trip through the record.
    EXPECT_EQ(app.attributes.point.comboIndependent, 1);
    attributeChoose(app, kPoint, AttributeCombo::Independent, 0);
    attributeOk(app, kPoint);
    EXPECT_EQ(app.doc.point(2).independence, kTrue);
}

// Colour entry 0 stops the point being drawn. The first drewAt proves that the check can see C at
// (0, 3) before the change.
TEST_F(Session, DoNotDrawHidesTheObjectAtTheNextRedraw) {
    standardFigure();
    platform.surf.clearLog();
    app.resize();
    ASSERT_TRUE(drewAt(0, 3));  // C
    openEditor("mnuEbasicPt", 3);
    attributeChoose(app, kPoint, AttributeCombo::Colour, 0);
    platform.surf.clearLog();
    attributeOk(app, kPoint);
    EXPECT_EQ(app.doc.point(3).color, 0);
    EXPECT_FALSE(drewAt(0, 3));
}

TEST_F(Session, ConstructedPointOpensWithoutTheDragChoice) {
    standardFigure();
    // The centroid of points 1, 2 and 3 becomes point 5, a constructed point, which cannot be
    // dragged.
    command("mnuPjushin", {1, 2, 3});  // centroid E
    ASSERT_EQ(app.doc.count(kPoint), 5);
    openEditor("mnuEbasicPt", 5);
    EXPECT_FALSE(app.attributes.point.independentVisible);
    // The draggable combo is hidden for a constructed point, so a choice made in it is ignored and
    // independence stays 0.
    attributeChoose(app, kPoint, AttributeCombo::Independent, 1);  // not on screen: no effect
    attributeOk(app, kPoint);
    EXPECT_EQ(app.doc.point(5).independence, 0);
}

TEST_F(Session, SegmentChangedToLineIsNoLongerOfferedAsSegment) {
    placePoints({{0, 0}, {4, 0}});
    command("mnuS2P", {1, 2});
    ASSERT_EQ(app.doc.line(1).lineKind, kSegment);
    openEditor("mnuEbasicLine", 1);
    EXPECT_EQ(app.attributes.line.textName.size(), 10u);
    EXPECT_EQ(app.attributes.line.comboKind, kSegment);
    // Kind entry 0 turns the segment into a straight line. After that the figure has no segment,
    // so the perpendicular command reports a lack of inputs and never leaves the base.
    attributeChoose(app, kLine, AttributeCombo::Kind, 0);  // "直線"
    attributeOk(app, kLine);
    EXPECT_EQ(app.doc.line(1).lineKind, kStraight);

    platform.messages.clear();
    app.menu("mnuLperpendicular");
    EXPECT_EQ(modeList(app), kBase);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("の元にするものが足りません"), std::string::npos);
}

TEST_F(Session, LocusMenuOpensTheSameDialogsForTheLocusColour) {
    standardFigure();
    openEditor("mnuLocusSetC", 1);
    EXPECT_TRUE(platform.shown(WindowId::CircleAttribute));
    // The circle dialog has no kind list, so its kind combo shows -1.
    EXPECT_EQ(app.attributes.circle.comboKind, -1);
    attributeChoose(app, kCircle, AttributeCombo::Locus, 3);
    attributeSetName(app, kCircle, "k");
    attributeOk(app, kCircle);
    EXPECT_EQ(app.doc.circle(1).locusColor, 3);
    EXPECT_EQ(app.doc.circle(1).name.str(), "k");
}

TEST_F(Session, ValuesOutsideTheListsShowNoSelectionAndAreKept) {
    standardFigure();
    // These values lie outside the combos' lists. The dialog shows them as -1, and a combo left at
    // -1 keeps the stored value on OK.
    app.doc.point(4).color = 12;
    app.doc.point(4).locusColor = 9;
    app.doc.point(4).marker = 7;
    app.doc.line(1).lineKind = 6;
    openEditor("mnuEbasicPt", 4);
    const AttributeDialogState& d = app.attributes.point;
    EXPECT_EQ(d.comboClr, -1);
    EXPECT_EQ(d.comboLocus, -1);
    EXPECT_EQ(d.comboKind, -1);
    attributeChoose(app, kPoint, AttributeCombo::Locus, 6);  // only this one chosen
    attributeOk(app, kPoint);
    EXPECT_EQ(app.doc.point(4).color, 12);
    EXPECT_EQ(app.doc.point(4).locusColor, 6);
    EXPECT_EQ(app.doc.point(4).marker, 7);

    openEditor("mnuEbasicLine", 1);
    EXPECT_EQ(app.attributes.line.comboKind, -1);
    attributeOk(app, kLine);
    EXPECT_EQ(app.doc.line(1).lineKind, 6);
}

TEST_F(Session, CancelLeavesTheRecordAndRedraws) {
    standardFigure();
    const std::string name = app.doc.line(1).name.str();
    openEditor("mnuEbasicLine", 1);
    attributeSetName(app, kLine, "zz");
    attributeChoose(app, kLine, AttributeCombo::Colour, 2);
    platform.surf.clearLog();
    attributeCancel(app, kLine);
    EXPECT_FALSE(platform.shown(WindowId::LineAttribute));
    EXPECT_FALSE(platform.surf.callsOf("cls").empty());
    EXPECT_EQ(app.doc.line(1).name.str(), name);
    EXPECT_EQ(app.doc.line(1).color, 7);
}

TEST_F(Session, OkAfterTheObjectWasUndoneWritesNothing) {
    standardFigure();
    openEditor("mnuEbasicCircle", 1);
    attributeSetName(app, kCircle, "gone");
    // The attribute dialog does not block the menu, so undo can remove circle 1 while it is open.
    // OK then only closes the dialog.
    app.menu("mnuCundo");  // the dialog is modeless: the circle goes meanwhile
    ASSERT_EQ(app.doc.count(kCircle), 0);
    attributeOk(app, kCircle);
    EXPECT_FALSE(platform.shown(WindowId::CircleAttribute));
    // Record 1 is still readable after the count falls to 0, and its name is "1", not the edited
    // "gone".
    EXPECT_EQ(app.doc.circle(1).name.str(), "1");
}

TEST_F(Session, EachDialogWritesTheObjectItWasOpenedFor) {
    standardFigure();
    openEditor("mnuEbasicPt", 2);
    // Two dialogs are open at once; each holds its own object number, and each OK writes only that
    // object.
    openEditor("mnuEbasicLine", 1);  // a second dialog while the first is open
    attributeSetName(app, kPoint, "P");
    attributeSetName(app, kLine, "g");
    attributeOk(app, kPoint);
    EXPECT_EQ(app.doc.point(2).name.str(), "P");
    EXPECT_EQ(app.doc.point(1).name.str(), "A");
    EXPECT_EQ(app.doc.line(1).name.str(), "AB");
    attributeOk(app, kLine);
    EXPECT_EQ(app.doc.line(1).name.str(), "g");
    EXPECT_EQ(app.doc.point(1).name.str(), "A");
}

TEST_F(Session, EditModesAndTheirEndings) {
    standardFigure();
    app.menu("mnuEbasicLine");
    // While a line is being picked for editing, two modes sit above the base. Both Esc and the
    // right button pop back to the base and close nothing else.
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 43, 40}));
    app.keyDown(kKeyEsc, 0);
    EXPECT_EQ(modeList(app), kBase);
    EXPECT_FALSE(platform.shown(WindowId::LineAttribute));
    app.menu("mnuEbasicPt");
    app.mouseDown(kButtonRight, 0, 0, 0);
    EXPECT_EQ(modeList(app), kBase);
}

TEST_F(Session, EditEndsAtOnceWhenThereIsNothingOfTheKind) {
    placePoints({{1, 1}});
    // With no circle the edit command ends at once: panel 1 shows the base mode again, and a click
    // starts a drag pick just as it does in the base mode.
    app.menu("mnuEbasicCircle");
    EXPECT_EQ(modeList(app), kBase);
    EXPECT_FALSE(platform.shown(WindowId::CircleAttribute));
    EXPECT_EQ(platform.panels[1], "標準");
    app.mouseDown(kButtonLeft, 0, 1, 1);  // a click drags again, as in the base mode
    EXPECT_EQ(app.currentMode(), mode::kPickDrag);
}

// ---- Binding ----

TEST_F(Session, BindingToALineJumpsToItsFirstPointAndDragsAlongIt) {
    standardFigure();
    app.menu("mnuEboundedPt");
    // The binding command pushes 51 and then 52 for the point pick. Choosing D pops 52 and opens
    // the kind dialog with D's current kind, free, as entry 0.
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 51, 52}));
    choose(4);
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 51}));
    EXPECT_TRUE(platform.shown(WindowId::BindKind));
    EXPECT_EQ(app.bind.comboKind, 0);
    bindChooseKind(app, 2);  // "直線上に取る"
    bindKindChosen(app);
    EXPECT_FALSE(platform.shown(WindowId::BindKind));
    // Kind entry 2 is binding to a line, and its target pick runs as mode 53 twice.
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 53, 53}));
    choose(1);

    const PointRecord& d = app.doc.point(4);
    EXPECT_EQ(d.bindingKind, kOnLine);
    EXPECT_EQ(d.bindingTarget, 1);
    // Binding to AB moves D to A, AB's first point. Dragging starts at once (stack {2, 6}) and the
    // File menu is disabled meanwhile.
    EXPECT_NEAR(d.x, 0, 1e-9);
    EXPECT_NEAR(d.y, 0, 1e-9);
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 6}));
    EXPECT_EQ(app.drag.draggedPoint, 4);
    EXPECT_EQ(platform.menuEnabled["mnuFile"], false);

    // The click at (3, 5) projects onto AB at (3, 0); the move to (-2, -1) lands at (-2, 0).
    app.mouseDown(kButtonLeft, 0, 3, 5);
    EXPECT_NEAR(d.x, 3, 1e-9);
    EXPECT_NEAR(d.y, 0, 1e-9);
    app.mouseMove(kButtonLeft, 0, -2, -1);
    EXPECT_NEAR(d.x, -2, 1e-9);
    EXPECT_NEAR(d.y, 0, 1e-9);
    app.keyDown(kKeyEsc, 0);
    EXPECT_EQ(modeList(app), kBase);
}

TEST_F(Session, ThePointsBindingIsPreselected) {
    standardFigure();
    app.doc.point(4).bindingKind = kOnCircle;
    app.doc.point(4).bindingTarget = 1;
    app.menu("mnuEboundedPt");
    choose(4);
    // A point already bound to a circle opens the dialog at entry 3, and cancelling leaves kind
    // and target as they were.
    EXPECT_EQ(app.bind.comboKind, 3);  // "円上に取る"
    bindCancel(app);
    EXPECT_EQ(modeList(app), kBase);
    EXPECT_FALSE(platform.shown(WindowId::BindKind));
    EXPECT_EQ(app.doc.point(4).bindingKind, kOnCircle);
    EXPECT_EQ(app.doc.point(4).bindingTarget, 1);
}

TEST_F(Session, FreeingKeepsThePointWhereItIs) {
    standardFigure();
    app.doc.point(4).bindingKind = kOnCircle;
    app.doc.point(4).bindingTarget = 1;
    app.resize();
    const double x = app.doc.point(4).x, y = app.doc.point(4).y;
    app.menu("mnuEboundedPt");
    choose(4);
    // Entry 0 frees the point: the kind becomes kFree, the target 0, and no target pick follows.
    // The resize recomputes the figure, and the position taken while bound is kept.
    bindChooseKind(app, 0);
    bindKindChosen(app);
    EXPECT_EQ(modeList(app), kBase);
    EXPECT_EQ(app.doc.point(4).bindingKind, kFree);
    EXPECT_EQ(app.doc.point(4).bindingTarget, 0);
    app.resize();
    EXPECT_DOUBLE_EQ(app.doc.point(4).x, x);
    EXPECT_DOUBLE_EQ(app.doc.point(4).y, y);
}

TEST_F(Session, CancellingTheTargetPickRestoresThePreviousBinding) {
    struct Case {
        const char* name;
        int button;  // 0: the Esc key
    };
    standardFigure();
    for (const Case& c : {Case{"Esc", 0}, Case{"right button", kButtonRight}}) {
        SCOPED_TRACE(c.name);
        app.doc.point(4).bindingKind = kOnCircle;
        app.doc.point(4).bindingTarget = 1;
        app.menu("mnuEboundedPt");
        choose(4);
        // Entry 1 only chooses a kind; nothing is written until the target pick ends. Cancelling
        // that pick by either route leaves the earlier circle binding.
        bindChooseKind(app, 1);  // "他の点と一致させる"
        bindKindChosen(app);
        ASSERT_EQ(app.currentMode(), mode::kPickBindTarget);
        if (c.button == 0) app.keyDown(kKeyEsc, 0);
        else app.mouseDown(c.button, 0, 0, 0);
        EXPECT_EQ(modeList(app), kBase);
        EXPECT_EQ(app.doc.point(4).bindingKind, kOnCircle);
        EXPECT_EQ(app.doc.point(4).bindingTarget, 1);
    }
}

TEST_F(Session, TheMouseContinuesTheBindingLikeEnter) {
    standardFigure();
    app.menu("mnuEboundedPt");
    // Two clicks on C: the first moves the highlight, the second accepts.
    app.mouseDown(kButtonLeft, 0, 0, 3);
    app.mouseDown(kButtonLeft, 0, 0, 3);
    ASSERT_TRUE(platform.shown(WindowId::BindKind));
    EXPECT_EQ(app.bind.bindPoint, (ObjectRef{kPoint, 3}));
    bindChooseKind(app, 3);
    bindKindChosen(app);
    // (4, 0.1) is near B on circle 1, which is already highlighted, so one click accepts it; C
    // goes to the circle's angle-0 point, (4, 0).
    app.mouseDown(kButtonLeft, 0, 4, 0.1);  // the circle is current already: accepted
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 6}));
    EXPECT_EQ(app.doc.point(3).bindingTarget, 1);
    // The angle-0 point of the circle about A through B.
    EXPECT_NEAR(app.doc.point(3).x, 4, 1e-9);
    EXPECT_NEAR(app.doc.point(3).y, 0, 1e-9);
}

TEST_F(Session, BindingAPointToItselfOrToWhatDependsOnItDoesNotHang) {
    standardFigure();
    command("mnlL2P", {4, 3});  // line 2 through D and C
    struct Case {
        const char* name;
        int kind;
        int target;
    };
    for (const Case& c : {Case{"itself", 1, 4}, Case{"line through it", 2, 2}}) {
        SCOPED_TRACE(c.name);
        app.menu("mnuEboundedPt");
        choose(4);
        bindChooseKind(app, c.kind);
        bindKindChosen(app);
        choose(c.target);
        EXPECT_EQ(modeList(app), (std::vector<int>{2, 6}));
        for (int key : {kKeyUp, kKeyRight, kKeyDown, kKeyLeft}) app.keyDown(key, 0);
        app.mouseDown(kButtonLeft, 0, 1, 1);
        app.keyDown(kKeyEsc, 0);
        EXPECT_EQ(modeList(app), kBase);
        EXPECT_TRUE(std::isfinite(app.doc.point(4).x));
        EXPECT_FALSE(platform.surf.nonFiniteSeen);
    }
}

TEST_F(Session, BindingEndsWhenThereIsNothingToChoose) {
    // No point at all.
    app.menu("mnuEboundedPt");
    EXPECT_EQ(modeList(app), kBase);
    EXPECT_FALSE(platform.shown(WindowId::BindKind));
    // No circle to bind to: the binding stays as it was.
    placePoints({{1, 1}, {2, 2}});
    app.menu("mnuEboundedPt");
    choose(2);
    bindChooseKind(app, 3);
    bindKindChosen(app);
    EXPECT_EQ(modeList(app), kBase);
    EXPECT_EQ(app.doc.point(2).bindingKind, kFree);
}

TEST_F(Session, OkAfterThePointWasUndoneBindsNothing) {
    standardFigure();
    app.menu("mnuEboundedPt");
    choose(4);
    // The dialog is modeless: the point goes meanwhile (the first undo ends the
    // binding command; then C2P, L1 and D's own step go).
    for (int i = 0; i < 4; ++i) app.menu("mnuCundo");
    ASSERT_EQ(app.doc.count(kPoint), 3);
    bindChooseKind(app, 2);
    bindKindChosen(app);
    EXPECT_FALSE(platform.shown(WindowId::BindKind));
    EXPECT_EQ(app.currentMode(), mode::kStandard);
    EXPECT_EQ(app.doc.point(4).bindingKind, kFree);
}

// ---- New construction ----

TEST_F(Session, NewWithoutPointsStartsPlacingAtOnce) {
    // An empty figure is not confirmed: the new figure begins at once, placing points (stack {2,
    // 28}).
    app.menu("mnuNew");
    EXPECT_FALSE(platform.shown(WindowId::NewConstruction));
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 28}));
}

TEST_F(Session, NewAsksFirstAndYesStartsAnEmptyFigure) {
    standardFigure();
    app.menu("mnuNew");
    EXPECT_TRUE(platform.shown(WindowId::NewConstruction));
    EXPECT_EQ(modeList(app), kBase);

    newConstructionCancel(app);
    EXPECT_FALSE(platform.shown(WindowId::NewConstruction));
    EXPECT_EQ(app.doc.count(kPoint), 4);
    // Six steps: four points, the line and the circle; cancelling removes none of them.
    EXPECT_EQ(app.doc.stepCount, 6);

    app.menu("mnuNew");
    platform.surf.clearLog();
    newConstructionYes(app);
    EXPECT_FALSE(platform.shown(WindowId::NewConstruction));
    ASSERT_FALSE(platform.surf.calls.empty());
    // Yes repaints from a cleared surface. The next click places the new figure's first point,
    // named "A", as its only step.
    EXPECT_EQ(platform.surf.calls.front().op, "cls");
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 28}));
    EXPECT_EQ(app.doc.count(kLine), 0);
    EXPECT_EQ(app.doc.count(kCircle), 0);
    app.mouseDown(kButtonLeft, 0, 1, 1);
    app.keyDown(kKeyEsc, 0);
    EXPECT_EQ(app.doc.count(kPoint), 1);
    EXPECT_EQ(app.doc.stepCount, 1);
    EXPECT_EQ(app.doc.point(1).name.str(), "A");
}

TEST_F(Session, YesEndsACommandStillWaitingForInput) {
    standardFigure();
    app.menu("mnuNew");
    // The confirmation does not block the menu, so a command can start while it is open. Yes ends
    // that command and starts the new figure with a single step.
    app.menu("mnuPcrossLC");  // the confirmation is modeless
    ASSERT_EQ(modeList(app), (std::vector<int>{2, 17, 15}));
    newConstructionYes(app);
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 28}));
    EXPECT_EQ(app.doc.stepCount, 1);  // only the pending free point
}

TEST_F(Session, SaveFirstStartsTheNewFigureOnlyAfterASuccessfulSave) {
    standardFigure();
    // Save cancelled: the figure stays.
    app.menu("mnuNew");
    // With no save answer queued, the save is cancelled, so the figure stays and no new one
    // begins.
    newConstructionSave(app);
    EXPECT_FALSE(platform.shown(WindowId::NewConstruction));
    EXPECT_EQ(app.doc.count(kPoint), 4);
    EXPECT_EQ(modeList(app), kBase);

    // Saved: written, then the new figure begins.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zylen_shell_new_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "figure.zyl";
    // Removing any old file first means that exists() proves this save wrote it before the new
    // figure began.
    std::filesystem::remove(file);
    platform.saveAnswers.push_back(file.string());
    app.menu("mnuNew");
    newConstructionSave(app);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(modeList(app), (std::vector<int>{2, 28}));
    EXPECT_EQ(app.doc.count(kLine), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zylen
