// "最後抹消" and "繰り返し" on the construction record.
#include <cstdio>
#include <functional>
#include <set>

#include "model/record_edits.hpp"
#include "persistence/construction_file.hpp"
#include "shell/undo_commands.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/file_commands.hpp"
#include "shell/menu_table.hpp"
#include "render/redraw.hpp"
#include "session.hpp"

namespace zylen {
namespace {

using Undo = Session;

TEST_F(Undo, WithNoStepsDoesNothing) {
    const std::string before = record();
    menu("mnuCundo");
    menu("mnuMundo");
    EXPECT_EQ(app.doc.stepCount, 0);
    EXPECT_EQ(record(), before);
    menu("mnuCredo");
    EXPECT_EQ(app.doc.stepCount, 0);
    EXPECT_EQ(mode(), mode::kStandard);
}

TEST_F(Undo, RemovesTheLastStepAndItsObjects) {
    triangle();
    menu("mnlL2P"), enter(2);
    menu("mnuC2P"), enter(2);
    const std::string beforeIntersection = record();
    menu("mnuPcrossLC"), enter(2);
    ASSERT_EQ(app.doc.count(kPoint), 5);
    menu("mnuCundo");
    EXPECT_EQ(record(), beforeIntersection);
    EXPECT_EQ(app.doc.count(kLine), 1);
    EXPECT_EQ(app.doc.count(kCircle), 1);
    EXPECT_EQ(point(4).name.str(), "D");
    EXPECT_EQ(point(5).check, 0);
    EXPECT_TRUE(app.doc.step(6).code.empty());

    // Two undos undo two steps.
    menu("mnuMundo");
    menu("mnuMundo");
    EXPECT_EQ(app.doc.stepCount, 3);
    EXPECT_EQ(app.doc.count(kLine), 0);
    EXPECT_EQ(app.doc.line(1).name.str(), "1");
}

TEST_F(Undo, MeasurementAndFreePoint) {
    triangle();
    menu("mnuMdis2P"), enter(2);
    EXPECT_EQ(app.doc.number(1).name.str(), "AB");
    menu("mnuCundo");
    EXPECT_EQ(app.doc.count(kNumber), 0);
    EXPECT_TRUE(app.doc.number(1).name.empty());
    EXPECT_EQ(app.doc.number(1).check, 0);

    menu("mnuCundo");  // the free point C
    EXPECT_EQ(app.doc.count(kPoint), 2);
    EXPECT_EQ(point(3).independence, kTrue);  // clearing keeps it
    EXPECT_EQ(point(3).marker, 0);
    // A point a step makes at that index later is still a computed one.
    menu("mnuPPsym"), enter(2);
    EXPECT_EQ(point(3).independence, 0);
    menu("mnuDeform1Pt");
    EXPECT_EQ(app.pick.candidateCount, 2);
}

TEST_F(Undo, NumberThatIsNotTheNewestKeepsTheNumberingDense) {
    triangle();
    menu("mnuMdis2P"), enter(2);  // number 1 = AB
    menu("mnuCPN"), enter();       // circle at A ...
    typeNumber("1.5");             // ... radius: new number 2
    ASSERT_EQ(app.doc.count(kNumber), 2);
    menu("mnuCundo");              // the circle; its radius number stays
    EXPECT_EQ(app.doc.count(kNumber), 2);
    menu("mnuCundo");              // the distance: number 1 goes, 2 moves down
    EXPECT_EQ(app.doc.count(kNumber), 1);
    EXPECT_EQ(app.doc.number(1).value, 1.5);
    EXPECT_EQ(app.doc.number(1).independent, kTrue);
    EXPECT_TRUE(app.doc.number(1).name.empty());
    EXPECT_EQ(app.doc.number(2).check, 0);
    EXPECT_EQ(app.doc.number(2).independent, 0);
}

TEST_F(Undo, RenumberingFollowsReferencesOfLaterObjects) {
    // A record as a file can hold it: step 1 makes number 1 while number 2,
    // made before by hand, is used by step 2's circle... which comes first here.
    Construction& doc = app.doc;
    doc.counts[kNumber] = 2;
    doc.counts[kPoint] = 1;
    doc.counts[kCircle] = 1;
    doc.number(2).value = 3;
    doc.number(2).independent = kTrue;
    doc.stepCount = 3;
    setStepCode(doc.step(1), "PNEW");
    doc.step(1).outputs[1] = {kPoint, 1};
    setStepCode(doc.step(2), "C1");
    doc.step(2).inputs[1] = {kPoint, 1};
    doc.step(2).inputs[2] = {kNumber, 2};
    doc.step(2).outputs[1] = {kCircle, 1};
    setStepCode(doc.step(3), "NRC");
    doc.step(3).inputs[1] = {kCircle, 1};
    doc.step(3).outputs[1] = {kNumber, 1};
    removeLastStep(doc);
    EXPECT_EQ(doc.count(kNumber), 1);
    EXPECT_EQ(doc.number(1).value, 3);
    EXPECT_EQ(doc.step(2).inputs[2], (ObjectRef{kNumber, 1}));
    EXPECT_EQ(doc.stepCount, 2);
}

// Formula operands follow the numbers undo moves down; one that named the
// removed number reads its emptied record, and the figure still saves.
TEST_F(Undo, FormulasFollowTheNumbersItRenumbers) {
    Construction& doc = app.doc;
    doc.counts[kNumber] = 3;
    doc.counts[kPoint] = 2;
    doc.stepCount = 4;
    setStepCode(doc.step(1), "PNEW");
    doc.step(1).outputs[1] = {kPoint, 1};
    setStepCode(doc.step(2), "PNEW");
    doc.step(2).outputs[1] = {kPoint, 2};
    doc.point(2).x = 3;
    setStepCode(doc.step(3), "CALC");
    doc.step(3).outputs[1] = {kNumber, 1};
    doc.number(1).formula = "x3+x2";
    setStepCode(doc.step(4), "ND2P");
    doc.step(4).inputs[1] = {kPoint, 1};
    doc.step(4).inputs[2] = {kPoint, 2};
    doc.step(4).outputs[1] = {kNumber, 2};
    doc.number(2).value = 3;  // the formula comes first and reads the last distance
    doc.number(3).value = 7;  // typed into the number dialog after the distance
    doc.number(3).independent = kTrue;
    for (int i = 1; i <= 3; ++i) doc.number(i).check = kTrue;
    redraw(app);
    ASSERT_EQ(doc.number(1).value, 10);

    menu("mnuCundo");
    EXPECT_EQ(doc.number(1).formula.str(), "x2+x3");
    EXPECT_EQ(doc.number(1).value, 7);
    EXPECT_EQ(doc.number(2).value, 7);

    const std::string path = ::testing::TempDir() + "zylen-undo-formula.zyl";
    platform.saveAnswers.push_back(path);
    menu("mnuSave");
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
    EXPECT_EQ(app.currentFile, path);
    std::remove(path.c_str());
}

// Undo is the exact inverse of a step: for every command that makes one step,
// the file after the step and one undo is the file before it.
TEST_F(Undo, IsTheInverseOfEveryOneStepCommand) {
    triangle();
    menu("mnlL2P"), choose(1), choose(2);   // line AB
    menu("mnuS2P"), choose(2), choose(3);   // segment BC
    menu("mnuC2P"), choose(1), choose(2);   // circle about A through B
    menu("mnuC2P"), choose(3), choose(1);   // circle about C through A
    menu("mnuMdis2P"), choose(1), choose(2);  // a number
    const std::set<std::string_view> composites = {"mnuPtoubun", "mnuHNsector", "mnuSpolygon", "mnuSRegularPolygon"};
    int tried = 0;
    for (const MenuItem& item : menuTable()) {
        const bool command = item.parent.rfind("mnuP", 0) == 0 || item.parent.rfind("mnuCon", 0) == 0 ||
                             item.parent.rfind("mnuCOnst", 0) == 0 || item.parent.rfind("mnuM", 0) == 0;
        if (!command || item.alwaysDisabled || composites.count(item.name) || item.name == "mnuPnewFreeP") continue;
        if (item.name.find("undo") != std::string_view::npos || item.name.find("redo") != std::string_view::npos) continue;
        SCOPED_TRACE(std::string(item.name));
        const std::string before = constructionFileText(app.doc);
        const int steps = app.doc.stepCount;
        menu(item.name);
        // Every input: the highlighted candidate, or the first number offered.
        for (int i = 0; i < 10 && mode() == mode::kPickInput; ++i) {
            if (app.numberDialog.visible) {
                app.numberDialog.selected = 0;
                numberDialogOk(app);
            } else {
                press(kKeyEnter);
            }
        }
        if (app.doc.stepCount != steps + 1 || mode() != mode::kStandard) {
            press(kKeyEsc);
            continue;
        }
        ++tried;
        menu("mnuCundo");
        EXPECT_EQ(constructionFileText(app.doc), before);
    }
    EXPECT_GT(tried, 40);  // nearly every command made its step
}

TEST_F(Undo, AfterACompositeEachGeneratedStepNeedsItsOwnUndo) {
    placePoints({{0, 0}, {4, 0}});
    menu("mnuPtoubun"), enter(2);
    numberDialogNewOk(app);  // n = 2
    ASSERT_EQ(app.doc.stepCount, 5);
    menu("mnuCundo");  // the closing step only
    EXPECT_EQ(app.doc.stepCount, 4);
    EXPECT_EQ(app.doc.count(kPoint), 3);
    menu("mnuCundo");  // the midpoint
    EXPECT_EQ(app.doc.count(kPoint), 2);
    EXPECT_EQ(app.doc.count(kNumber), 3);  // n and the two ratios stay
    menu("mnuCundo");
    EXPECT_EQ(app.doc.stepCount, 2);
    EXPECT_EQ(code(2), "PNEW");
}

// While a command waits for input, undo only ends it: the half-made step
// goes, the steps before it stay (numbers typed for it stay too).
TEST_F(Undo, DuringAPendingCommandOnlyEndsIt) {
    const struct {
        const char* name;
        std::function<void()> start;
    } rows[] = {
        {"step inputs", [this] { menu("mnuPgaishin"), enter(); }},
        {"polygon vertices", [this] { menu("mnuSpolygon"), typeNumber("3"), enter(2); }},
        {"a free point being placed", [this] { menu("mnuPnewFreeP"), press(kKeyLeft); }},
        {"the point to drag", [this] { menu("mnuDeform1Pt"); }},
        {"the point to bind", [this] { menu("mnuEboundedPt"); }},
        {"where to bind it", [this] {
             menu("mnuEboundedPt"), enter();
             bindChooseKind(app, kOnLine);
             bindKindChosen(app);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app.start();
        triangle();
        menu("mnlL2P"), enter(2);
        menu("mnuMdis2P"), enter(2);
        const std::string before = record();
        const int numbers = app.doc.count(kNumber);
        row.start();
        ASSERT_NE(app.modes.top(), 1);
        const int typed = app.doc.count(kNumber) - numbers;
        menu("mnuCundo");
        EXPECT_EQ(app.modes.top(), 1);
        EXPECT_EQ(mode(), mode::kStandard);
        EXPECT_EQ(record(), before);
        EXPECT_FALSE(app.numberDialog.visible);
        EXPECT_FALSE(app.bind.visible);
        menu("mnuCundo");  // and then the measurement, as always
        EXPECT_EQ(app.doc.stepCount, 4);
        EXPECT_EQ(app.doc.count(kNumber), numbers - 1 + typed);
    }
}

// A point bound to what undo removes is left free where it stands; before, it
// stayed bound to the empty number and jumped to whatever took it next.
TEST_F(Undo, APointBoundToWhatGoesIsLeftFreeWhereItStands) {
    triangle();
    menu("mnlL2P"), enter(2);  // the line AB
    menu("mnuEboundedPt");
    choose(3);
    bindChooseKind(app, kOnLine);
    bindKindChosen(app);
    enter();  // the line
    if (mode() != mode::kStandard) press(kKeyEsc);  // binding goes on to dragging the point
    ASSERT_EQ(point(3).bindingKind, kOnLine);
    const PointRecord bound = point(3);
    const std::string withBinding = constructionFileText(app.doc);

    menu("mnuCundo");
    EXPECT_EQ(point(3).bindingKind, kFree);
    EXPECT_EQ(point(3).bindingTarget, 0);
    EXPECT_EQ(point(3).x, bound.x);
    EXPECT_EQ(point(3).y, bound.y);
    menu("mnuEundo");  // "元に戻す" of the removal: the line, and the binding with it
    EXPECT_EQ(constructionFileText(app.doc), withBinding);

    menu("mnuCundo");
    placePoints({{5, 5}});  // nothing follows the new point
    EXPECT_EQ(point(3).x, bound.x);
    EXPECT_EQ(point(3).y, bound.y);
}

// The fault this mends: with "3点(外接円)" waiting, undo took the area
// measurement with it.
TEST_F(Undo, AWaitingCommandOfALoadedFigureTakesNothingWithIt) {
    ASSERT_TRUE(loadPath(app, std::string(ZYLEN_SOURCE_DIR) + "/examples/triangle-centres.zyl"));
    const std::string before = constructionFileText(app.doc);
    menu("mnuCgaisetsu");
    menu("mnuCundo");
    EXPECT_EQ(constructionFileText(app.doc), before);
}

using Repeat = Session;

TEST_F(Repeat, StartsTheLastCommandAgainWithItsCodeOnly) {
    triangle();
    menu("mnuH2P"), enter(2);  // a ray
    EXPECT_EQ(app.doc.line(1).lineKind, 2);
    menu("mnuCredo");
    EXPECT_EQ(mode(), mode::kPickInput);
    EXPECT_EQ(app.doc.stepCount, 5);
    EXPECT_EQ(code(5), "L1");
    EXPECT_EQ(platform.panels[4], "点A");
    enter(2);
    EXPECT_EQ(app.doc.line(2).lineKind, 0);

    // Repeating a diameter does not ask for a segment.
    menu("mnuCdiameter");
    EXPECT_EQ(platform.messages.size(), 1u);
    menu("mnuS2P"), enter(2);
    menu("mnuCdiameter"), enter();
    menu("mnuMredo");
    EXPECT_EQ(mode(), mode::kPickInput);
    EXPECT_EQ(app.pick.current, (ObjectRef{kLine, 1}));
    press(kKeyEsc);
}

TEST_F(Repeat, AfterAFreePointStartsPlacingAnother) {
    triangle();
    menu("mnuCredo");
    EXPECT_EQ(mode(), mode::kPlacePoint);
    EXPECT_EQ(app.doc.count(kPoint), 4);
    // Repeat again while placing: the pending point ends first.
    menu("mnuCredo");
    EXPECT_EQ(mode(), mode::kPlacePoint);
    EXPECT_EQ(app.modes.top(), 2);
    EXPECT_EQ(app.doc.count(kPoint), 4);
    EXPECT_EQ(app.doc.stepCount, 4);
    click(1, 1);
    press(kKeyEsc);
    EXPECT_EQ(app.doc.count(kPoint), 4);
    EXPECT_EQ(point(4).x, 1);
}

TEST_F(Repeat, AfterACompositeRepeatsItsClosingCode) {
    placePoints({{0, 0}, {4, 0}});
    menu("mnuPtoubun"), enter(2);
    numberDialogNewOk(app);
    menu("mnuCredo");
    EXPECT_EQ(code(6), "PNEQ");
    EXPECT_EQ(mode(), mode::kPickInput);
    enter(2);
    EXPECT_EQ(app.numberDialog.text, "2");
    numberDialogCancel(app);
    EXPECT_EQ(app.doc.stepCount, 5);
}

}  // namespace
}  // namespace zylen
