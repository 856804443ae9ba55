// Placing free points and choosing objects with clicks and keys.
#include "render/drawing.hpp"
#include "session.hpp"

namespace zylen {
namespace {

using FreePoints = Session;

TEST_F(FreePoints, ThreeClicksPlaceABC) {
    menu("mnuPnewFreeP");
    EXPECT_EQ(mode(), mode::kPlacePoint);
    EXPECT_EQ(platform.panels[1], "点の追加");
    click(0, 0);
    click(4, 0);
    click(0, 3);
    // The next point is pending at once.
    EXPECT_EQ(app.doc.count(kPoint), 4);
    EXPECT_EQ(app.doc.stepCount, 4);
    EXPECT_EQ(point(4).marker, 2);
    press(kKeyEsc);

    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.modes.top(), 1);
    ASSERT_EQ(app.doc.count(kPoint), 3);
    ASSERT_EQ(app.doc.stepCount, 3);
    const double xs[] = {0, 4, 0}, ys[] = {0, 0, 3};
    const char* names[] = {"A", "B", "C"};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(code(i), "PNEW");
        EXPECT_EQ(app.doc.step(i).outputs[1], (ObjectRef{kPoint, static_cast<int16>(i)}));
        EXPECT_EQ(point(i).x, xs[i - 1]);
        EXPECT_EQ(point(i).y, ys[i - 1]);
        EXPECT_EQ(point(i).name.str(), names[i - 1]);
        EXPECT_EQ(point(i).marker, 0);
        EXPECT_EQ(point(i).independence, kTrue);
        EXPECT_TRUE(isDefined(point(i).check));
    }
    // The cancelled pending point is gone from the tables.
    EXPECT_EQ(point(4).check, 0);
    EXPECT_EQ(point(4).independence, 0);
}

TEST_F(FreePoints, ArrowsMoveThePendingPointTenPixelsAndEnterPlacesIt) {
    menu("mnuPnewFreeP");
    press(kKeyRight);
    press(kKeyUp);
    press(kKeyUp);
    press(kKeyLeft);
    press(kKeyRight);
    press(kKeyDown);
    EXPECT_DOUBLE_EQ(point(1).x, 0.5);
    EXPECT_DOUBLE_EQ(point(1).y, 0.5);
    press(kKeyEnter);
    EXPECT_EQ(app.doc.count(kPoint), 2);
    EXPECT_DOUBLE_EQ(point(1).x, 0.5);
    EXPECT_EQ(point(1).marker, 0);
    rightClick();  // the right button leaves like Esc
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.doc.count(kPoint), 1);
    EXPECT_EQ(app.doc.stepCount, 1);
}

TEST_F(FreePoints, ThirtyFirstPointIsRefusedWithAMessage) {
    menu("mnuPnewFreeP");
    for (int i = 0; i < 30; ++i) click(i * 0.5, 0);
    EXPECT_EQ(app.doc.count(kPoint), 30);
    EXPECT_EQ(mode(), mode::kStandard);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "「新しい点を取る」は作れません。点・直線・円・数はそれぞれ30個,作図手順は60までです。");
    menu("mnuPnewFreeP");
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(app.doc.count(kPoint), 30);
    EXPECT_EQ(app.doc.stepCount, 30);
}

using Picking = Session;

TEST_F(Picking, CircumcentreByEnter) {
    triangle();
    menu("mnuPgaishin");
    EXPECT_EQ(mode(), mode::kPickInput);
    EXPECT_EQ(app.modes.entry(app.modes.top() - 1), mode::kConstruct);
    EXPECT_EQ(platform.panels[4], "点A");
    enter();
    // The next highlight starts on the first point not yet used.
    EXPECT_EQ(platform.panels[4], "点B");
    enter(2);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.modes.top(), 1);
    ASSERT_EQ(app.doc.stepCount, 4);
    EXPECT_EQ(stepText(4), "P1 in:1,1 1,2 1,3 out:1,4 ");
    EXPECT_EQ(app.doc.count(kPoint), 4);
    EXPECT_EQ(point(4).marker, 1);
    EXPECT_EQ(point(4).independence, 0);
    // Computed by the kernel at the redraw.
    EXPECT_NEAR(point(4).x, 2, 1e-9);
    EXPECT_NEAR(point(4).y, 1.5, 1e-9);
}

TEST_F(Picking, CircumcentreByClicks) {
    placePoints({{0, 0}, {2, 0}, {0, 3}});
    menu("mnuPgaishin");
    // Equally near A and B: the lower index wins, and A being current it is accepted.
    click(1, 0);
    EXPECT_EQ(app.doc.step(4).inputs[1], (ObjectRef{kPoint, 1}));
    EXPECT_EQ(app.pick.current.index, 2);
    // A first click on C only highlights it.
    click(0.1, 2.9);
    EXPECT_EQ(app.doc.step(4).inputs[2].index, 0);
    EXPECT_EQ(app.pick.current.index, 3);
    EXPECT_EQ(platform.panels[4], "点C");
    click(0.1, 2.9);
    EXPECT_EQ(app.doc.step(4).inputs[2], (ObjectRef{kPoint, 3}));
    // A click far from everything keeps the current candidate and accepts nothing.
    EXPECT_EQ(app.pick.current.index, 2);
    click(20000, 0);
    EXPECT_EQ(app.pick.current.index, 2);
    EXPECT_EQ(mode(), mode::kPickInput);
    click(1.9, 0.1);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(stepText(4), "P1 in:1,1 1,3 1,2 out:1,4 ");
}

TEST_F(Picking, UpAndDownWrapAroundTheCandidates) {
    placePoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    menu("mnuDeform1Pt");
    ASSERT_EQ(mode(), mode::kPickDrag);
    EXPECT_EQ(app.pick.currentPosition, 1);
    press(kKeyUp);
    EXPECT_EQ(app.pick.currentPosition, 4);
    EXPECT_EQ(platform.panels[4], "点D");
    press(kKeyDown);
    EXPECT_EQ(app.pick.currentPosition, 1);
    press(kKeyDown);
    EXPECT_EQ(app.pick.currentPosition, 2);
    press(kKeyEnter);
    EXPECT_EQ(app.drag.draggedPoint, 2);
    EXPECT_EQ(mode(), mode::kDeform);
}

TEST_F(Picking, SecondLineOfAnIntersectionSkipsTheChosenOne) {
    triangle();
    triangleSides();
    ASSERT_EQ(app.doc.count(kLine), 3);
    menu("mnuPcrossLL");
    EXPECT_EQ(platform.panels[4], "直線AB");
    platform.surf.clearLog();
    enter();
    EXPECT_EQ(app.pick.current.index, 2);
    // The accepted line is drawn blue, the next candidate red.
    bool blue = false, red = false;
    for (const auto& call : platform.surf.callsOf("line")) {
        blue = blue || (call.colour == paletteEntry(1) && call.b == 0 && call.d == 0);
        red = red || (call.colour == paletteEntry(4) && call.a == 0 && call.c == 0);
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
    const int upThenDown[] = {kKeyUp, kKeyUp, kKeyDown, kKeyDown};
    const int expected[] = {3, 2, 3, 2};
    for (int i = 0; i < 4; ++i) {
        press(upThenDown[i]);
        EXPECT_EQ(app.pick.current.index, expected[i]) << "key " << i;
    }
    enter();
    EXPECT_EQ(stepText(7), "PC1 in:2,1 2,2 out:1,4 ");
    EXPECT_EQ(point(4).marker, 1);
}

TEST_F(Picking, AClickOnTheChosenLineHighlightsTheNearestOtherLine) {
    triangle();
    triangleSides();
    menu("mnuPcrossLL");
    enter();
    // (2, 0) lies on AB; of the others BC (1.2 away) is nearer than AC (2 away).
    click(2, 0);
    EXPECT_EQ(app.pick.current.index, 3);
    // Lines count as whole lines: beyond the end of segment BC it is still found.
    click(8.1, -3);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(stepText(7), "PC1 in:2,1 2,3 out:1,4 ");
    EXPECT_NEAR(point(4).x, 4, 1e-9);
    EXPECT_NEAR(point(4).y, 0, 1e-9);
}

TEST_F(Picking, DragPickOffersOnlyMovablePoints) {
    triangle();
    menu("mnuPgaishin");
    enter(3);
    platform.surf.clearLog();
    menu("mnuDeform1Pt");
    EXPECT_EQ(app.pick.candidateCount, 3);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(app.pick.candidates[s], (ObjectRef{kPoint, static_cast<int16>(s)}));
    EXPECT_EQ(platform.bevels[4], Bevel::Raised);
    // Esc ends the selection and the drag mode under it.
    press(kKeyEsc);
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.drag.draggedPoint, 0);
}

TEST_F(Picking, FarClickInTheDragPickKeepsTheCurrentPoint) {
    triangle();
    menu("mnuDeform1Pt");
    click(1e5, 1e5);
    EXPECT_EQ(mode(), mode::kPickDrag);
    EXPECT_EQ(app.pick.current, (ObjectRef{kPoint, 1}));
    enter();
    EXPECT_EQ(app.drag.draggedPoint, 1);
}

TEST_F(Picking, NumberKindOpensTheNumberDialogAndKeepsThePick) {
    triangle();
    menu("mnuDeform1Pt");
    const PickState before = app.pick;
    pickStart(app, {kNumberToChoose, 0});
    EXPECT_TRUE(platform.shown(WindowId::NumberDialog));
    EXPECT_EQ(app.pick.current, before.current);
    EXPECT_EQ(app.pick.candidateCount, before.candidateCount);
}

// The edit and binding picks deliver to their commands, by click and by Enter.
TEST_F(Picking, SelectionModesDeliverTheAcceptedObject) {
    triangle();
    menu("mnlL2P");
    enter(2);
    struct Case {
        const char* name;
        ModeCode below, selection;
        ObjectRef kind;
        bool byEnter;
        int depth;       // entries the receiving command leaves above where it began
                         // (no point waits for the target here: binding ends at once)
        ModeCode after;  // and the mode it leaves current
    };
    const Case cases[] = {
        {"edit by Enter", mode::kEditLine, mode::kPickEdit, {kLine, 0}, true, 0, mode::kStandard},
        {"edit by click", mode::kEditPoint, mode::kPickEdit, {kPoint, 0}, false, 0, mode::kStandard},
        {"point to bind by Enter", mode::kBind, mode::kPickBindPoint, {kPoint, 0}, true, 1, mode::kBind},
        {"point to bind by click", mode::kBind, mode::kPickBindPoint, {kPoint, 0}, false, 1, mode::kBind},
        {"target by Enter", mode::kPickBindTarget, mode::kPickBindTarget, {kLine, 0}, true, 0, mode::kStandard},
        {"target by click", mode::kPickBindTarget, mode::kPickBindTarget, {kLine, 0}, false, 0, mode::kStandard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.attributes.editedObject = {};
        app.bind.bindPoint = {};
        app.bind.bindTarget = {};
        const int top = app.modes.top();
        app.pushMode(c.below);
        app.pushMode(c.selection);
        pickStart(app, c.kind);
        if (c.byEnter) {
            enter();
        } else {
            click(0, 0);  // A, or line AB; both current already
        }
        const ObjectRef expected{c.kind.kind, 1};
        if (c.selection == mode::kPickEdit) {
            EXPECT_EQ(app.attributes.editedObject, expected);
        } else if (c.selection == mode::kPickBindPoint) {
            EXPECT_EQ(app.bind.bindPoint, expected);
        } else {
            EXPECT_EQ(app.bind.bindTarget, expected);
        }
        // The selection entries are gone; the receiving command goes on from there.
        EXPECT_EQ(app.modes.top(), top + c.depth);
        EXPECT_EQ(mode(), c.after);
        cancelPendingCommand(app);
        app.attributes = AttributeDialogs{};
        while (app.modes.top() > top) app.popMode();
        for (WindowId w : {WindowId::PointAttribute, WindowId::LineAttribute, WindowId::BindKind})
            platform.hideWindow(w);
        app.bind.visible = false;
    }
}

TEST_F(Picking, EscInTheBindingTargetPickPopsBothEntries) {
    triangle();
    const int top = app.modes.top();
    app.pushMode(mode::kPickBindTarget);
    app.pushMode(mode::kPickBindTarget);
    pickStart(app, {kPoint, 0});
    press(kKeyEsc);
    EXPECT_EQ(app.modes.top(), top);
    EXPECT_EQ(mode(), mode::kStandard);
}

TEST_F(Picking, ArrowsDoNothingWhenEverySlotIsExcluded) {
    triangle();
    // A step whose three point slots are all taken excludes every candidate.
    app.pushMode(mode::kConstruct);
    app.pushMode(mode::kPickInput);
    ConstructionStep& step = app.doc.step(++app.doc.stepCount);
    setStepCode(step, "P1");
    step.inputs[1] = {kPoint, 1};
    step.inputs[2] = {kPoint, 2};
    step.inputs[3] = {kPoint, 3};
    pickStart(app, {kPoint, 0});
    EXPECT_EQ(app.pick.current.index, 0);
    press(kKeyUp);
    press(kKeyDown);
    EXPECT_EQ(app.pick.current.index, 0);
    EXPECT_EQ(mode(), mode::kPickInput);
}

}  // namespace
}  // namespace zylen
