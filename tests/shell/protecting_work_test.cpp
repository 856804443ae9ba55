// What keeps the user's work: the question before a changed figure is given
// up and the file dialogs.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <unistd.h>

#include "../interaction/session.hpp"
#include "persistence/construction_file.hpp"
#include "shell/file_commands.hpp"
#include "shell/new_construction.hpp"

namespace zylen {
namespace {

using ProtectingWork = Session;

std::string scratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("zylen-work-") + std::to_string(::getpid()) + name))
        .string();
}

struct Window {
    testing::RecordingPlatform platform;
    App app{platform};
};

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Quit (menu and the close button), load and new, for an unchanged and a
// changed figure and each answer of the question.
TEST(ProtectingWorkQuestion, AChangedFigureIsGivenUpOnlyWhenTheUserSaysSo) {
    const std::string example = std::string(ZYLEN_SOURCE_DIR) + "/examples/euler-line.zyl";
    const std::string other = std::string(ZYLEN_SOURCE_DIR) + "/examples/simson-line.zyl";
    const std::string saved = scratchFile("-saved.zyl");
    enum class Answer { Yes, Save, SaveCancelled, Cancel };
    const struct {
        const char* command;
        std::function<void(Window&)> run;
        std::function<bool(Window&)> wentOn;  // the command did what it is for
    } commands[] = {
        {"終了", [](Window& w) { w.app.menu("mnuExit"); }, [](Window& w) { return w.platform.ended; }},
        {"the close button", [](Window& w) { (void)mayCloseWindow(w.app); },
         [](Window& w) { return w.app.newConstruction.quitConfirmed; }},
        {"例の読み込み",
         [&](Window& w) {
             w.platform.openAnswers.push_back(other);
             w.app.menu("mnuLoad");
         },
         [&](Window& w) { return w.app.currentFile == other; }},
        {"新規作成", [](Window& w) { w.app.menu("mnuNew"); }, [](Window& w) { return w.app.doc.count(kLine) == 0; }},
    };
    for (const auto& c : commands) {
        for (const bool changed : {false, true}) {
            for (const Answer answer : {Answer::Yes, Answer::Save, Answer::SaveCancelled, Answer::Cancel}) {
                SCOPED_TRACE(::testing::Message() << c.command << (changed ? ", changed, answer " : ", unchanged, answer ")
                                                  << static_cast<int>(answer));
                auto w = std::make_unique<Window>();
                w->app.start();
                w->app.resize();
                ASSERT_TRUE(loadPath(w->app, example));
                if (changed) w->app.doc.point(1).color = 4;  // as its attribute dialog leaves it
                const std::string figure = constructionFileText(w->app.doc);
                c.run(*w);
                ASSERT_EQ(w->app.newConstruction.visible, changed);
                if (!changed) {
                    EXPECT_TRUE(c.wentOn(*w));
                    break;  // nothing asked, nothing to answer
                }
                switch (answer) {
                    case Answer::Yes: newConstructionYes(w->app); break;
                    case Answer::Save:
                        w->platform.saveAnswers.push_back(saved);
                        newConstructionSave(w->app);
                        break;
                    case Answer::SaveCancelled: newConstructionSave(w->app); break;
                    case Answer::Cancel: newConstructionCancel(w->app); break;
                }
                const bool goesOn = answer == Answer::Yes || answer == Answer::Save;
                EXPECT_EQ(c.wentOn(*w), goesOn);
                if (answer == Answer::Save) {
                    EXPECT_EQ(readFileBytes(saved), figure);
                }
                if (!goesOn) {
                    EXPECT_EQ(constructionFileText(w->app.doc), figure);
                }
            }
        }
    }
    std::filesystem::remove(saved);
}

// The dialogs offer construction files, start in the right folder, and a
// name typed without an extension gets ".zyl".
TEST_F(ProtectingWork, FileDialogsKnowConstructionFiles) {
    app.examplesFolder = "/usr/share/zylen/examples/";
    platform.openAnswers.push_back(std::nullopt);
    menu("mnuLoad");
    EXPECT_EQ(platform.lastFileDialog.folder, "/usr/share/zylen/examples/");

    triangle();
    const std::string typed = scratchFile("-typed");
    platform.saveAnswers.push_back(typed);
    menu("mnuSave");
    EXPECT_EQ(app.currentFile, typed + ".zyl");
    EXPECT_TRUE(std::filesystem::exists(typed + ".zyl"));
    EXPECT_EQ(platform.lastFileDialog.folder, "");

    // The next save under another name proposes the current file; the next load starts where the last file was.
    platform.saveAnswers.push_back(std::nullopt);
    menu("mnuSaveAs");
    EXPECT_EQ(platform.lastFileDialog.folder, directoryPart(typed));
    EXPECT_EQ(platform.lastFileDialog.name, fileNamePart(typed) + ".zyl");
    platform.openAnswers.push_back(std::nullopt);
    menu("mnuLoad");
    EXPECT_EQ(platform.lastFileDialog.folder, directoryPart(typed));

    // A new figure is "untitled" again: its save proposes no old name.
    menu("mnuNew");
    EXPECT_EQ(app.currentFile, "untitled");
    EXPECT_EQ(platform.panels[2], "untitled");
    std::filesystem::remove(typed + ".zyl");
}

}  // namespace
}  // namespace zylen
