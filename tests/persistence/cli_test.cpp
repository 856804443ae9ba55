// The headless command line, run in this process.
#include <gtest/gtest.h>

#include <sstream>

#include "model/derived_names.hpp"
#include "persistence/construction_file.hpp"
#include "persistence_support.hpp"
#include "shell/cli.hpp"
#include "shell/data_view.hpp"
#include "shell/file_commands.hpp"
#include "shell/menu_table.hpp"

namespace zylen {
namespace {

// An empty status means runCommandLine left the arguments to the window program.
struct Outcome {
    std::optional<int> status;
    std::string out, err;
};

// Stdout and stderr are captured separately, so tests can check that nothing went to the wrong
// one.
Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    Outcome r;
    r.status = runCommandLine(arguments, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(CommandLine, ArgumentsForTheWindowAreLeftToIt) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> file;
    } cases[] = {
        {{}, std::nullopt},
        {{"figure.zyl"}, "figure.zyl"},
        {{"-platform", "offscreen"}, std::nullopt},
        {{"--platform=offscreen"}, std::nullopt},
        {{"--style", "fusion"}, std::nullopt},
        // Toolkit options before and after the file; their values are no file.
        {{"-style", "fusion", "図形.zyl", "-reverse"}, "図形.zyl"},
        {{"-geometry", "400x300+0+0", "--qwindowtitle=x", "a b.zyl"}, "a b.zyl"},
        {{"-"}, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Outcome r = run(c.args);
        // Window arguments must not be handled here at all: no status and no output.
        EXPECT_FALSE(r.status.has_value());
        EXPECT_TRUE(r.out.empty() && r.err.empty()) << r.err;
        // The file is found among toolkit options, skipping their values such as "fusion" and
        // "400x300+0+0". A lone "-" counts as a file name.
        EXPECT_EQ(fileToOpen(c.args), c.file);
    }
}

TEST(CommandLine, VersionAndHelp) {
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, kExitOk);
    EXPECT_EQ(version.out, "Zylen / Win 0.2.8\n");
    EXPECT_TRUE(version.err.empty());

    const Outcome help = run({"--help"});
    ASSERT_EQ(help.status, kExitOk);
    EXPECT_TRUE(help.err.empty());
    // Every form, with its operands, and every shortcut of the window with its caption.
    EXPECT_NE(help.out.find("zylen [FILE]\n"), std::string::npos);
    // For each request, its usage line ("zylen", the option, then its operands if any) and its
    // summary must each appear as a full line.
    for (const CommandLineRequest& request : commandLineRequests()) {
        std::string usage = "zylen ";
        usage += request.option;
        if (!request.operands.empty()) {
            usage += ' ';
            usage += request.operands;
        }
        EXPECT_NE(help.out.find(usage + "\n"), std::string::npos) << usage;
        EXPECT_NE(help.out.find(std::string(request.summary) + "\n"), std::string::npos) << usage;
    }
    int shortcuts = 0;
    for (const MenuItem& item : menuTable()) {
        if (item.shortcut.empty()) continue;
        ++shortcuts;
        // The shortcut, blanks that line the captions up, the caption.
        const std::size_t at = help.out.find("  " + std::string(item.shortcut) + " ");
        ASSERT_NE(at, std::string::npos) << item.shortcut;
        // After the two blanks, the shortcut and at least one blank, the padding blanks are
        // skipped, and the caption must end the line.
        const std::size_t caption = help.out.find_first_not_of(' ', at + 2 + item.shortcut.size());
        EXPECT_EQ(help.out.substr(caption, item.caption.size() + 1), std::string(item.caption) + "\n") << item.shortcut;
    }
    EXPECT_GE(shortcuts, 8);
    // Menu items without a shortcut and the mouse's view commands are named too.
    for (const char* item : {"画像として保存", "直線上", "円上", "数式", "使い方", "wheel", "middle button"})
        EXPECT_NE(help.out.find(item), std::string::npos) << item;
    for (const char* form : {"--dump", "--export", "--version", "--size", "--scale", "--axes"})
        EXPECT_NE(help.out.find(form), std::string::npos) << form;
}

TEST(CommandLine, DumpPrintsTheDataViewOfTheRecomputedFile) {
    const std::string path = testing::examplePath("triangle-centres.zyl");
    const Outcome r = run({"--dump", path});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_TRUE(r.err.empty());
    testing::TestApp app;
    ASSERT_TRUE(loadPath(*app, path));
    // The dump must equal the data view of the same file loaded into an app, so the dump
    // recomputes the figure as a load does.
    EXPECT_EQ(r.out, constructionText(app->doc, path));
    EXPECT_EQ(r.out.rfind("FileName : " + path + "\r\n", 0), 0u);
    // Lines end in CRLF. The last 10 bytes are CRLF, the six UTF-8 bytes of "以上", then CRLF.
    EXPECT_EQ(r.out.substr(r.out.size() - 10), "\r\n以上\r\n");
}

// Without the window program the drag steps and replays still run, on a
// surface that draws nothing (the WebAssembly build has only this one).
TEST(CommandLine, BenchDragsWithoutPixels) {
    const Outcome r = run({"--bench", testing::examplePath("triangle-centres.zyl"), "--steps", "30", "--runs", "2"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    // The benchmark writes exactly one line, ending in its only newline.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
    // The expected counts are those of this example file: 20 steps and 9 points, among others.
    for (const char* field : {"\"point\":1", "\"constructionSteps\":20", "\"passCount\":1",
                              "\"objects\":{\"numbers\":3,\"points\":9,\"lines\":6,\"circles\":4}",
                              "\"replayMicroseconds\":{\"median\":", "\"dragStepMicroseconds\":{"})
        EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
}

// Usage errors give kExitUsage and file errors give kExitFailed. Each case writes nothing to
// stdout and exactly one line to stderr, with no ESC or CR even when the arguments contain them.
TEST(CommandLine, FailuresGiveOneLineOnStandardErrorAndAStatus) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--dump", "/no/such/file.zyl"}, kExitFailed, "ファイルを読み込めませんでした。ファイルが見つかりません。"},
        {{"--dump", "/dev/zero"}, kExitFailed, "普通のファイルではない（装置,パイプなど）ので読み込めません。"},
        {{"--dump", "/dev/null"}, kExitFailed, "普通のファイルではない（装置,パイプなど）ので読み込めません。"},
        {{"--dump", "/no/\x1B[2J.zyl"}, kExitFailed, "/no/\\x1B[2J.zyl: "},
        {{"--dump", "/no/a\rb\n.zyl"}, kExitFailed, "/no/a\\x0Db\\x0A.zyl: "},
        {{"--dump"}, kExitUsage, "usage"},
        {{"--dump", "a.zyl", "b.zyl"}, kExitUsage, "usage"},
        {{"--no-such-option"}, kExitUsage, "--no-such-option"},
        {{"-x"}, kExitUsage, "unknown option -x"},
        {{"figure.zyl", "--no-such-option"}, kExitUsage, "unknown option --no-such-option"},
        {{"a.zyl", "b.zyl"}, kExitUsage, "only one FILE"},
        {{"a.zyl", "--dump", "b.zyl"}, kExitUsage, "--dump must be the first argument"},
        {{"a.zyl", "-style"}, kExitUsage, "-style needs a value"},
        {{"--version", "x"}, kExitUsage, "--version takes no arguments"},
        {{"--help", "--dump"}, kExitUsage, "--help takes no arguments"},
        {{"--bench", "/no/such/file.zyl"}, kExitFailed, "/no/such/file.zyl"},
        // Arguments in the line are shown as the names of a file are.
        {{"--bench", "/no/a\rb.zyl"}, kExitFailed, "zylen: /no/a\\x0Db.zyl: "},
        {{"--bench", "a.zyl", "--steps", "1\r2"}, kExitUsage, "bad value for --steps: 1\\x0D2"},
        {{"--no\rsuch"}, kExitUsage, "unknown option --no\\x0Dsuch"},
        {{"a.zyl", "-\x1B[2J"}, kExitUsage, "unknown option -\\x1B[2J"},
        {{"--bench"}, kExitUsage, "FILE is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
        EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
        EXPECT_EQ(r.err.find('\r'), std::string::npos);
    }
}

// A crafted file must not drive the terminal of whoever dumps it; the names
// keep their bytes in the figure and in a file saved again.
TEST(CommandLine, DumpShowsControlCharactersOfNamesAsEscapes) {
    testing::ScratchDir dir;
    const std::string path = dir.file("crafted.zyl");
    testing::TestApp app;
    ASSERT_TRUE(loadPath(*app, testing::examplePath("triangle-centres.zyl")));
    // Control characters are put into point names, and the figure is saved so that the dump reads
    // them back from a file.
    app->doc.point(1).name = "A\x1B[2J";
    app->doc.point(2).name = "B\xC2\x9B" "31m";
    app->doc.point(3).name = "C\r\nFAKE";      // a line of its own
    app->doc.point(4).name = "\xE2\x80\xAE" "DCB";  // right to left from here
    // Line names are derived from the edited point names, so the saved file holds what a load
    // would compute.
    refreshDerivedNames(app->doc);  // the lines' names from them, as a load gives them
    ASSERT_TRUE(saveConstructionFile(app->doc, path).ok);
    const std::string saved = testing::readBytes(path);

    const Outcome r = run({"--dump", path});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(r.out.find("\xC2\x9B"), std::string::npos);
    // The dump shows each name escaped and followed by its padding blank.
    EXPECT_NE(r.out.find("名前     : A\\x1B[2J "), std::string::npos);
    EXPECT_NE(r.out.find("名前     : B\\u009B31m "), std::string::npos);
    EXPECT_EQ(r.out.find("\r\nFAKE"), std::string::npos);
    EXPECT_EQ(r.out.find("\xE2\x80\xAE"), std::string::npos);
    EXPECT_NE(r.out.find("名前     : C\\x0D\\x0AFAKE "), std::string::npos);
    EXPECT_NE(r.out.find("名前     : \\u202EDCB "), std::string::npos);

    testing::TestApp again;
    ASSERT_TRUE(loadPath(*again, path));
    EXPECT_EQ(again->doc.point(1).name.view(), "A\x1B[2J");
    again->menu("mnuEditFigDataView");
    // The data view in the window shows the same escaped text as the dump.
    EXPECT_EQ(again->viewer.text, r.out);
    ASSERT_TRUE(saveConstructionFile(again->doc, path).ok);
    // Saving again reproduces the file byte for byte, so escaping affects only what is shown and
    // not the stored names.
    EXPECT_EQ(testing::readBytes(path), saved);
}

TEST(CommandLine, EveryRequestHasItsUsage) {
    for (const CommandLineRequest& request : commandLineRequests()) {
        // Every request's option starts with "--" and has a summary and a function to run.
        EXPECT_EQ(request.option.rfind("--", 0), 0u);
        EXPECT_FALSE(request.summary.empty());
        EXPECT_NE(request.run, nullptr);
    }
}

}  // namespace
}  // namespace zylen
