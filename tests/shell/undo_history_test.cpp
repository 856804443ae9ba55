// "元に戻す" and "やり直し": each action of the user undone and redone as a
// whole, byte for byte; "最後抹消" keeps removing the last step.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

#include "../interaction/session.hpp"
#include "persistence/construction_file.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/display_memory.hpp"
#include "shell/file_commands.hpp"
#include "shell/formula_dialog.hpp"
#include "shell/new_construction.hpp"
#include "shell/status.hpp"

namespace zylen {
namespace {

// Equality ignores whether the axes are shown: a copy of this display takes `axesShown` from
// `other`, so two looks differing only there compare equal.
struct Look {
    RememberedDisplay display;
    bool operator==(const Look& other) const {
        RememberedDisplay a = display;
        a.axesShown = other.display.axesShown;
        return a == other.display;
    }
};

// Fixture whose helpers take snapshots for comparison: `text()` is the construction as the file
// would hold it, `look()` the remembered display, and `actions()` the count the history reports as
// pushed.
class UndoHistory : public Session {
protected:
    std::string text() const { return constructionFileText(app.doc); }
    Look look() { return {rememberedDisplay(app)}; }
    // The count grows by one per recorded action, which the table test checks against its value
    // before each action.
    std::uint64_t actions() const { return app.history.pushed(); }

public:
    // Queue of answers for input prompts; a case pushes its answer before the menu that asks, as
    // the line width and digits cases do.
    std::deque<std::string>& platformAnswers() { return platform.inputAnswers; }
};

// One table row: `setUp` must end in the standard mode (checked before acting), and `act` is
// expected to change the file text or the look and to push exactly one history entry.
struct ActionCase {
    const char* name;
    std::function<void(UndoHistory&, App&)> setUp;  // ends with nothing in progress
    std::function<void(UndoHistory&, App&)> act;    // one action of the user
};

// Reaching protected helpers of the fixture from the table.
struct Steps : UndoHistory {
    // Empty body so that `Steps` can be created directly in the table test; it adds only
    // using-declarations, no data.
    void TestBody() override {}
    using Session::SetUp;
    using UndoHistory::actions;
    using UndoHistory::look;
    using UndoHistory::text;
    using Session::app;
    using Session::choose;
    using Session::enter;
    using Session::placePoints;
    using Session::press;
    using Session::triangle;
    using Session::typeNumber;
};
// The downcast is sound only because the table test builds each case on a real `Steps` object and
// hands it over as `UndoHistory&`.
Steps& steps(UndoHistory& s) { return static_cast<Steps&>(s); }

// Triangle, then the line through the first two points, both accepted from the keyboard; used as
// the starting figure for binding and for "最後抹消".
void withLineAB(UndoHistory& s, App& app) {
    steps(s).triangle();
    app.menu("mnlL2P");
    steps(s).enter(2);
}

// Each row is run on its own fresh fixture, so one row's history never reaches the next.
const ActionCase kActions[] = {
    {"a drag of the drag mode: presses, moves and keys until Esc", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory& s, App& app) {
         // The whole drag-mode session, from the menu through the press, the move and the arrow
         // key up to Esc, must be recorded as one action.
         app.menu("mnuDeform1Pt");
         steps(s).enter();  // A
         app.mouseDown(kButtonLeft, 0, 1, 1);
         app.mouseMove(kButtonLeft, 0, 2, 1.5);
         steps(s).press(kKeyUp);
         steps(s).press(kKeyEsc);
     }},
    {"a press on a point, moves with the button held and the release", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory&, App& app) {
         // A plain press on a point followed by moves and a release, with no menu, is also one
         // action as a whole.
         app.mouseDown(kButtonLeft, 0, 4, 0);  // B
         app.mouseMove(kButtonLeft, 0, 4.5, 0.5);
         app.mouseMove(kButtonLeft, 0, 5, 1);
         app.mouseUp(kButtonLeft, 0, 5, 1);
     }},
    {"動かせる点の表示", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory&, App& app) { app.menu("mnuOmovablePt"); }},
    {"an attribute edit", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory& s, App& app) {
         app.menu("mnuEbasicPt");
         steps(s).enter();
         // Name and colour are both changed in one dialog, and the single OK must yield a single
         // entry for both.
         attributeSetName(app, kPoint, "P");
         attributeChoose(app, kPoint, AttributeCombo::Colour, 4);
         attributeOk(app, kPoint);
     }},
    {"a locus setting", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory& s, App& app) {
         app.menu("mnuLocusSetP");
         steps(s).enter();
         attributeChoose(app, kPoint, AttributeCombo::Locus, 2);
         attributeOk(app, kPoint);
     }},
    {"a binding", withLineAB,
     [](UndoHistory& s, App& app) {
         // Binding the third point: choose it, pick "on a line", then accept the line offered.
         app.menu("mnuEboundedPt");
         steps(s).choose(3);
         bindChooseKind(app, kOnLine);
         bindKindChosen(app);
         steps(s).enter();            // onto the line
         // The drag mode entered after binding is left at once; binding and drag together stay one
         // entry.
         steps(s).press(kKeyEsc);     // the drag that follows moved nothing
     }},
    {"the line width", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory& s, App& app) {
         // The answer is queued first because the menu asks for the width at once.
         s.platformAnswers().push_back("4");
         app.menu("mnuWidth");
     }},
    {"the labels hidden", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory&, App& app) { app.menu("mnuOchrDisp"); }},
    {"the digits of measured numbers", [](UndoHistory& s, App& app) {
         steps(s).triangle();
         app.menu("mnuMdis2P");
         steps(s).enter(2);
     },
     [](UndoHistory& s, App& app) {
         s.platformAnswers().push_back("5");
         app.menu("mnuKeta");
     }},
    {"a polygon: six steps", [](UndoHistory& s, App&) { steps(s).placePoints({{0, 0}, {4, 0}, {4, 3}, {0, 3}}); },
     [](UndoHistory& s, App& app) {
         // Four vertices and the count typed make several steps, yet one undo must remove the
         // polygon whole.
         app.menu("mnuSpolygon");
         steps(s).typeNumber("4");
         for (int v = 1; v <= 4; ++v) steps(s).choose(v);
     }},
    {"a circle with a radius typed", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory& s, App& app) {
         app.menu("mnuCPN");
         steps(s).enter();
         steps(s).typeNumber("1.5");
     }},
    {"a formula", [](UndoHistory& s, App& app) {
         steps(s).triangle();
         app.menu("mnuMdis2P");
         steps(s).enter(2);
     },
     [](UndoHistory&, App& app) {
         app.menu("mnuMcalc");
         formulaDialogTextChanged(app, "x1*x1");
         formulaDialogOk(app);
     }},
    {"最後抹消", withLineAB, [](UndoHistory&, App& app) { app.menu("mnuCundo"); }},
    {"a free point", [](UndoHistory& s, App&) { steps(s).triangle(); },
     [](UndoHistory& s, App& app) {
         // A press in free-point mode places the point; Esc then leaves the mode so the row ends
         // in the standard mode.
         app.menu("mnuPnewFreeP");
         app.mouseDown(kButtonLeft, 0, 2, 2);
         steps(s).press(kKeyEsc);
     }},
};

TEST_F(UndoHistory, EachActionIsUndoneAndRedoneWholeByteForByte) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.name);
        // `SetUp` is called by hand because this object is not run by the test framework itself.
        auto w = std::make_unique<Steps>();
        w->SetUp();
        App& a = w->app;
        c.setUp(*w, a);
        ASSERT_EQ(a.currentMode(), mode::kStandard);
        const std::string before = w->text();
        const Look lookBefore = w->look();
        const std::uint64_t pushed = w->actions();
        c.act(*w, a);
        ASSERT_EQ(a.currentMode(), mode::kStandard);
        const std::string after = w->text();
        const Look lookAfter = w->look();
        // Guards the undo checks below: if the action changed nothing, restoring "before" would
        // pass without proving anything.
        ASSERT_TRUE(after != before || !(lookAfter == lookBefore)) << "the action changed nothing";
        // Exactly one entry: an action split across several entries would need several undos to be
        // taken back.
        EXPECT_EQ(w->actions(), pushed + 1);
        a.menu("mnuEundo");
        EXPECT_EQ(w->text(), before);
        EXPECT_TRUE(w->look() == lookBefore);
        a.menu("mnuEredo");
        EXPECT_EQ(w->text(), after);
        EXPECT_TRUE(w->look() == lookAfter);
    }
}

// Undo while a command waits for its inputs only abandons that command: the figure and the
// undoable count stay as they were, and the prompt in panel 4 is cleared.
TEST_F(UndoHistory, UndoWhileACommandWaitsOnlyEndsItAndClearsPanel4) {
    triangle();
    const std::string before = text();
    const std::size_t undoable = app.history.undoable();
    menu("mnuS2P");
    enter();  // A chosen, B offered
    ASSERT_EQ(platform.panels[4], "点B");
    menu("mnuEundo");
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(platform.panels[4], "");
    EXPECT_EQ(text(), before);
    EXPECT_EQ(app.history.undoable(), undoable);
    // Choosing the point to drag is waiting too.
    menu("mnuDeform1Pt");
    menu("mnuEundo");
    EXPECT_EQ(mode(), mode::kStandard);
    EXPECT_EQ(app.doc.count(kPoint), 3);
}

// Placing three points gives three entries; one undo removes only the last point and its step.
TEST_F(UndoHistory, EachPointPlacedIsOneAction) {
    triangle();
    EXPECT_EQ(app.history.undoable(), 3u);
    menu("mnuEundo");
    EXPECT_EQ(app.doc.count(kPoint), 2);
    EXPECT_EQ(app.doc.stepCount, 2);
}

// 120 toggles of the labels overflow a depth of 100: a hundred undos go without a beep, the points
// (older than all of those toggles) survive, the 101st undo beeps, and the menus show that undo is
// exhausted while redo is possible.
TEST_F(UndoHistory, AHundredActionsDeepAndNoDeeper) {
    triangle();
    for (int i = 0; i < 120; ++i) menu("mnuOchrDisp");
    platform.beeps = 0;
    for (int i = 0; i < 100; ++i) menu("mnuEundo");
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(app.doc.count(kPoint), 3);  // the points are further back than a hundred
    menu("mnuEundo");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(platform.menuEnabled["mnuEundo"], false);
    EXPECT_EQ(platform.menuEnabled["mnuEredo"], true);
}

// A new action after an undo drops the redo branch; loading a file drops the whole history, so
// undo only beeps and leaves the loaded text untouched; "新規" leaves nothing to undo or redo.
TEST_F(UndoHistory, ANewActionEndsRedoAndLoadOrNewEndsEverything) {
    triangle();
    menu("mnuEundo");
    EXPECT_TRUE(app.history.canRedo());
    placePoints({{5, 5}});
    EXPECT_FALSE(app.history.canRedo());
    ASSERT_TRUE(loadPath(app, std::string(ZYLEN_SOURCE_DIR) + "/examples/euler-line.zyl"));
    EXPECT_FALSE(app.history.canUndo());
    const std::string loaded = text();
    platform.beeps = 0;
    menu("mnuEundo");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(text(), loaded);
    menu("mnuCundo");
    menu("mnuNew");
    newConstructionYes(app);
    press(kKeyEsc);
    EXPECT_FALSE(app.history.canUndo());
    EXPECT_FALSE(app.history.canRedo());
}

// The asterisk in the caption follows whether the figure differs from what its file holds: saving
// removes it, a change of look alone adds none, and undoing back to the saved state removes it
// again.
TEST_F(UndoHistory, TheTitleMarksAChangedFigure) {
    EXPECT_EQ(platform.caption, "[untitled] Zylen / Win 0.2.8");
    EXPECT_FALSE(platform.captionChanged);
    triangle();
    EXPECT_EQ(platform.caption, "*[untitled] Zylen / Win 0.2.8");
    EXPECT_TRUE(platform.captionChanged);
    // The process id in the name keeps concurrent test runs from sharing one temporary file.
    const std::string path = ::testing::TempDir() + "zylen-title-" + std::to_string(::getpid()) + ".zyl";
    platform.saveAnswers.push_back(path);
    menu("mnuSaveAs");
    EXPECT_EQ(platform.caption, captionText(fileNamePart(path), false));
    EXPECT_EQ(captionText("a.zyl", true), "*[a.zyl] Zylen / Win 0.2.8");
    EXPECT_FALSE(platform.captionChanged);
    menu("mnuOchrDisp");  // the look only: the file is the same
    EXPECT_FALSE(platform.captionChanged);
    placePoints({{1, 1}});
    EXPECT_TRUE(platform.captionChanged);
    menu("mnuEundo");  // back to what the file holds
    EXPECT_FALSE(platform.captionChanged);
    std::filesystem::remove(path);
}

// Reads the whole file as raw bytes so that line ends are compared exactly against the
// construction text.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(UndoHistory, SaveWritesTheFileItCameFromAndAsksWhenSomeoneElseChangedIt) {
    const std::string path = ::testing::TempDir() + "zylen-over-" + std::to_string(::getpid()) + ".zyl";
    // Without a file "保存" asks as "名前を付けて保存" does.
    triangle();
    platform.saveAnswers.push_back(path);
    menu("mnuSave");
    ASSERT_EQ(app.currentFile, path);
    EXPECT_EQ(readBytes(path), text());

    // With one it writes it again without a dialog.
    placePoints({{1, 1}});
    menu("mnuSave");
    EXPECT_TRUE(platform.saveAnswers.empty());
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(readBytes(path), text());

    // Changed by someone else: asked first; each answer.
    const auto changeOnDisk = [&] { std::ofstream(path, std::ios::binary) << "someone else's\r\n"; };
    // Each answer is an index into the buttons checked below: 0 overwrites, 1 saves under another
    // name, 2 cancels.
    const struct {
        const char* name;
        int answer;
        bool overwritten;
        bool savedAs;
    } answers[] = {{"キャンセル", 2, false, false}, {"上書きする", 0, true, false}, {"名前を付けて保存", 1, false, true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        changeOnDisk();
        placePoints({{2, 2}});
        // Cleared so that the size check sees only the question asked by this save.
        platform.questions.clear();
        platform.questionAnswers.push_back(a.answer);
        const std::string other = path + ".other.zyl";
        if (a.savedAs) platform.saveAnswers.push_back(other);
        menu("mnuSave");
        ASSERT_EQ(platform.questions.size(), 1u);
        EXPECT_EQ(platform.questions[0].title, "上書きの確認");
        EXPECT_EQ(platform.questions[0].text, changedFileQuestion(path));
        EXPECT_EQ(platform.questions[0].buttons, (std::vector<std::string>{"上書きする", "名前を付けて保存", "キャンセル"}));
        EXPECT_EQ(platform.questions[0].accelerators, "OAC");
        // Index 2 is "キャンセル", so pressing Enter alone keeps the other program's bytes.
        EXPECT_EQ(platform.questions[0].defaultButton, 2);  // Enter alone overwrites nothing
        EXPECT_EQ(readBytes(path) == text(), a.overwritten);
        EXPECT_EQ(readBytes(path) == "someone else's\r\n", !a.overwritten);
        if (a.savedAs) {
            EXPECT_EQ(app.currentFile, other);
            EXPECT_EQ(readBytes(other), text());
            std::filesystem::remove(other);
            // Points the app back to the first file and records the bytes now on disk as the ones
            // it last saw there.
            app.currentFile = path;  // back to the first file for the next answer
            app.fileOnDisk = readBytes(path);
        }
    }
    // A file that is gone is written anew without a question.
    std::filesystem::remove(path);
    platform.questions.clear();
    placePoints({{3, 3}});
    menu("mnuSave");
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(readBytes(path), text());
    std::filesystem::remove(path);
}

// The picture dialog opens in the figure's folder with the figure's name and a png extension;
// after a picture has been saved, the folder follows that picture while the name still comes from
// the figure; after "新規" the name is "untitled.png".
TEST_F(UndoHistory, APictureStartsInItsFolderWithTheFiguresName) {
    ASSERT_TRUE(loadPath(app, std::string(ZYLEN_SOURCE_DIR) + "/examples/euler-line.zyl"));
    // An empty answer chooses no file, so only the dialog's starting folder and name are recorded.
    platform.saveAnswers.push_back(std::nullopt);
    menu("mnuSavePicture");
    EXPECT_EQ(platform.lastFileDialog.folder, std::string(ZYLEN_SOURCE_DIR) + "/examples/");
    EXPECT_EQ(platform.lastFileDialog.name, "euler-line.png");
    const std::string picture = ::testing::TempDir() + "zylen-picture-" + std::to_string(::getpid()) + ".svg";
    platform.saveAnswers.push_back(picture);
    menu("mnuSavePicture");
    platform.saveAnswers.push_back(std::nullopt);
    menu("mnuSavePicture");
    EXPECT_EQ(platform.lastFileDialog.folder, directoryPart(picture));
    EXPECT_EQ(platform.lastFileDialog.name, "euler-line.png");
    std::filesystem::remove(picture);
    menu("mnuNew");
    newConstructionYes(app);
    platform.saveAnswers.push_back(std::nullopt);
    menu("mnuSavePicture");
    EXPECT_EQ(platform.lastFileDialog.name, "untitled.png");
}

}  // namespace
}  // namespace zylen
