// "画像として保存" and copying the figure: the window's view drawn as
// `--export` draws a file, written by extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "persistence/construction_file.hpp"
#include "shell/file_commands.hpp"
#include "session.hpp"
#include "shell/cli.hpp"
#include "shell/picture_export.hpp"

namespace zylen {
namespace {

// Reads the whole file as bytes. A file that was never written gives an empty string, which is why
// the tests assert non-empty before comparing.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own folder under the gtest temporary directory, named after the test, so the
// pictures of different tests never overwrite each other. The example figure is loaded into the
// app before every test.
class WindowPicture : public Session {
protected:
    std::string folder;
    void SetUp() override {
        Session::SetUp();
        folder = ::testing::TempDir() + "zylen-window-picture-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::create_directories(folder);
        // The window and the command-line export must start from the same example figure, so a
        // failed load stops the test here.
        ASSERT_TRUE(loadPath(app, ZYLEN_SOURCE_DIR "/examples/triangle-centres.zyl"));
    }
    // Runs `--export` on the same example at 401x301 (the size the raster test expects of the
    // window's picture), followed by any extra options, and returns the SVG bytes. The output name
    // is fixed, so each call overwrites the previous export.
    std::string exported(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--export", ZYLEN_SOURCE_DIR "/examples/triangle-centres.zyl",
                                      folder + "export.svg", "--size", "401x301"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        // A status equal to kExitOk shows the arguments were run as a command and not left to the
        // window program. The error text is printed when they differ.
        EXPECT_EQ(runCommandLine(args, out, err, {}), std::optional<int>(kExitOk)) << err.str();
        return readAll(folder + "export.svg");
    }
};

TEST_F(WindowPicture, SvgIsTheDrawingOfExport) {
    // The save dialog takes its answer from this queue, so the answer is pushed before the menu
    // command that asks for it.
    platform.saveAnswers.push_back(folder + "window.svg");
    menu("mnuSavePicture");
    EXPECT_TRUE(platform.messages.empty());
    const std::string window = readAll(folder + "window.svg");
    ASSERT_FALSE(window.empty());
    // Byte equality: at its initial view the window's picture is exactly what `--export` writes
    // with no `--scale` or `--axes`.
    EXPECT_EQ(window, exported({}));
    // The window's scale and grid are the picture's, as --scale and --axes give them.
    menu("mnuZoomIn");
    menu("mnuOAxis");
    // The upper-case extension still selects SVG.
    platform.saveAnswers.push_back(folder + "zoomed.SVG");
    menu("mnuSavePicture");
    // Per this expectation, one zoom-in gives the same picture as `--scale 0.025`, and the axes
    // menu item gives the same as `--axes`.
    EXPECT_EQ(readAll(folder + "zoomed.SVG"), exported({"--scale", "0.025", "--axes"}));
}

TEST_F(WindowPicture, PannedViewIsWhatIsSaved) {
    // Panning alone has to change the saved picture, so the save must draw the current view and
    // not a default one.
    app.panBy(100, 0);
    platform.saveAnswers.push_back(folder + "panned.svg");
    menu("mnuSavePicture");
    EXPECT_NE(readAll(folder + "panned.svg"), exported({}));
    // Drawn again on a recording surface: the same mapping as the window's.
    testing::RecordingSurface s;
    drawWindowFigure(s, app);
    // The surface records the mapping it was given; after the pan it equals the view's left and
    // top.
    EXPECT_DOUBLE_EQ(s.mapLeft, app.view.left());
    EXPECT_DOUBLE_EQ(s.mapTop, app.view.top());
}

TEST_F(WindowPicture, RasterPicturesAndTheClipboardGoToThePlatform) {
    struct Case {
        const char* file;
        bool pdf;
    } cases[] = {{"figure.png", false}, {"figure.PDF", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared on each pass so that the size check counts only this save.
        platform.pictures.clear();
        platform.saveAnswers.push_back(folder + c.file);
        menu("mnuSavePicture");
        ASSERT_EQ(platform.pictures.size(), 1u);
        EXPECT_EQ(platform.pictures[0].path, folder + c.file);
        EXPECT_EQ(platform.pictures[0].pdf, c.pdf);
        // The raster size is the window's, the same 401x301 the fixture passes to the export.
        EXPECT_EQ(platform.pictures[0].width, 401);
        EXPECT_EQ(platform.pictures[0].height, 301);
        // The figure was drawn for it: its names are printed.
        bool named = false;
        // A picture with no calls would pass the path and size checks, so the recorded calls are
        // searched for the printing of point A's name.
        for (const auto& call : platform.pictures[0].calls) named = named || (call.op == "print" && call.text == "A");
        EXPECT_TRUE(named);
    }
    platform.pictures.clear();
    menu("mnuCopyPicture");
    ASSERT_EQ(platform.pictures.size(), 1u);
    // An empty path means the picture went to the clipboard and not to a file.
    EXPECT_EQ(platform.pictures[0].path, "");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(WindowPicture, RefusalsSayWhy) {
    // Every refusal must leave the figure's record unchanged and the mode standard; this snapshot
    // is the baseline for those checks.
    const std::string before = record();
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        bool raster;
        // Messages are matched as prefixes with `rfind(..., 0)`, because the reason after the
        // colon depends on the platform.
        const char* message;  // "" for none
    } cases[] = {
        {"cancelled", std::nullopt, true, ""},
        {"unknown extension", "figure.jpg", true, "画像の種類はファイル名の拡張子 .svg .png .pdf で選んでください。"},
        {"no raster drawing", "figure.png", false, "画像を保存できませんでした: "},
        {"folder that does not exist", "no-such-folder/figure.svg", true, "画像を保存できませんでした: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        // With raster drawing turned off, a .png answer cannot be drawn and must be refused with
        // the save-failed message.
        platform.rasterPictures = c.raster;
        // A missing answer is a cancelled dialog, which must produce no message at all.
        platform.saveAnswers.push_back(c.answer ? std::optional<std::string>(folder + *c.answer) : std::nullopt);
        menu("mnuSavePicture");
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].rfind(c.message, 0), 0u) << platform.messages[0];
        }
        EXPECT_EQ(record(), before);
        EXPECT_EQ(mode(), mode::kStandard);
    }
    // With raster drawing off, copying to the clipboard is refused with its own message.
    platform.rasterPictures = false;
    platform.messages.clear();
    menu("mnuCopyPicture");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "この画面では図を画像としてコピーできません。");
}

}  // namespace
}  // namespace zylen
