// `zylen --export` as the core runs it: SVG pictures and the arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "persistence/construction_file.hpp"
#include "persistence_support.hpp"
#include "shell/cli.hpp"
#include "shell/file_commands.hpp"
#include "shell/picture_export.hpp"

namespace zylen {
namespace {

// What one call of runCommandLine left behind: the status it returned and the whole text it wrote
// to each of the two streams.
struct Outcome {
    std::optional<int> status;
    std::string out, err;
};

// Captures both streams into strings so tests can check them after the call; toolkitRuns is empty
// by default, so the core handles every request itself.
Outcome run(const std::vector<std::string>& arguments, std::span<const ToolkitRun> toolkitRuns = {}) {
    std::ostringstream out, err;
    Outcome r;
    r.status = runCommandLine(arguments, out, err, toolkitRuns);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Counts matches that may overlap, because each search resumes one character past the last hit:
// "aaa" holds "aa" twice.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// triangle-centres.zyl: six lines and four circles; the free points A, B, C
// and the foot I are dots (a filled circle each), D to H crosses (two lines each).
constexpr std::size_t kTriangleLines = 6 + 5 * 2;
// The four circles of the figure, plus one filled circle for each of the dots A, B, C and I.
constexpr std::size_t kTriangleCircles = 4 + 4;

// A default export writes a picture at 800 by 600 pixels and prints nothing on either stream.
TEST(PictureExport, SvgHasTheFigureOfAFullRedraw) {
    testing::ScratchDir dir;
    const std::string svgPath = dir.file("figure.svg");
    const Outcome r = run({"--export", testing::examplePath("triangle-centres.zyl"), svgPath});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_TRUE(r.out.empty() && r.err.empty());
    const std::string svg = testing::readBytes(svgPath);

    // rfind with start 0 can only match at position 0, so this checks that the text begins with
    // the XML header followed by the svg element.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("width=\"800\" height=\"600\""), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(occurrences(svg, "<line "), kTriangleLines);
    EXPECT_EQ(occurrences(svg, "<circle "), kTriangleCircles);
    // Point names and the number list, in the colours of a full redraw.
    for (const char* name : {">A</text>", ">I</text>", "> 1:AB   =  11.</text>", "> 2:∠ABC =  50.</text>"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    // A at (-5, -3) with 20 pixels per unit about the centre (399.5, 299.5).
    EXPECT_NE(svg.find("<circle cx=\"299.87\" cy=\"360.1\""), std::string::npos);
    // Nothing is left beside the picture.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The same figure is exported twice with identical size and scale, once without and once with
// --axes, so any difference between the two files is the grid.
TEST(PictureExport, SizeScaleAndGrid) {
    testing::ScratchDir dir;
    const std::string example = testing::examplePath("triangle-centres.zyl");
    const std::string plain = dir.file("plain.svg"), grid = dir.file("grid.SVG");
    ASSERT_EQ(run({"--export", example, plain, "--size", "401x301", "--scale", "0.1"}).status, kExitOk);
    // --axes comes before the operands, and the picture name ends in an upper-case .SVG; both
    // forms are still accepted.
    ASSERT_EQ(run({"--export", "--axes", example, grid, "--size", "401x301", "--scale", "0.1"}).status, kExitOk);
    const std::string a = testing::readBytes(plain), b = testing::readBytes(grid);
    EXPECT_NE(a.find("width=\"401\" height=\"301\""), std::string::npos);
    // The 40 x 30 units of the window over 401 x 301 pixels: A (-5, -3) at
    // column 15 * 401 / 40 and row 18 * 301 / 30.
    EXPECT_NE(a.find("<circle cx=\"150.38\" cy=\"180.6\""), std::string::npos);
    // The grid: x = -20 .. 20 and y = -15 .. 15 dotted in grey 170, then the two axes.
    EXPECT_EQ(occurrences(b, "<line ") - occurrences(a, "<line "), 41u + 31u + 2u);
    // Only the 41 + 31 grid lines are dashed grey, so the two axes are drawn in another style.
    EXPECT_EQ(occurrences(b, "stroke=\"#aaaaaa\" stroke-width=\"1\" stroke-dasharray"), 72u);
}

// The name reaches the export only through a saved file, so the test covers both the save and the
// SVG text for non-ASCII names and markup characters.
TEST(PictureExport, JapaneseNamesAreUtf8Text) {
    testing::ScratchDir dir;
    testing::TestApp app;
    ASSERT_TRUE(loadPath(*app, testing::examplePath("triangle-centres.zyl")));
    setName(app->doc, {kPoint, 1}, "頂点<&>");
    const std::string file = dir.file("named.zyl");
    ASSERT_TRUE(saveConstructionFile(app->doc, file).ok);
    const std::string svgPath = dir.file("named.svg");
    ASSERT_EQ(run({"--export", file, svgPath}).status, kExitOk);
    const std::string svg = testing::readBytes(svgPath);
    // The Japanese characters stay as they are in UTF-8, while <, & and > are written as entities.
    EXPECT_NE(svg.find(">頂点&lt;&amp;&gt;</text>"), std::string::npos);
}

// Each case is one export request that must fail with its status, and its message must contain the
// given words.
TEST(PictureExport, WrongRequestsGiveAStatusAndNoPicture) {
    testing::ScratchDir dir;
    const std::string example = testing::examplePath("triangle-centres.zyl");
    const std::string out = dir.file("out.svg");
    // Sets up a folder with a picture's name and a file that only its owner may read, so the
    // refusals below have real obstacles.
    std::filesystem::create_directory(dir.file("folder.svg"));
    testing::writeBytes(dir.file("read-only.svg"), "kept");
    std::filesystem::permissions(dir.file("read-only.svg"), std::filesystem::perms::owner_read);
    // The words in says are searched for as a substring of the error text, not compared with the
    // whole of it.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{example}, kExitUsage, "FILE and OUT are needed"},
        {{example, out, "extra.svg"}, kExitUsage, "too many operands"},
        {{example, dir.file("out.jpg")}, kExitUsage, "must end in .svg or .png"},
        {{example, "out\r.jpg"}, kExitUsage, "must end in .svg or .png: out\\x0D.jpg"},
        {{example, out, "--size", "8\n00x600"}, kExitUsage, "bad value for --size: 8\\x0A00x600"},
        {{example, "out\r.png"}, kExitFailed, "out\\x0D.png: PNG"},
        {{example, dir.file("svg")}, kExitUsage, "must end in .svg or .png"},
        {{example, out, "--size"}, kExitUsage, "--size needs a value"},
        {{example, out, "--size", "800"}, kExitUsage, "bad value for --size"},
        {{example, out, "--size", "0x600"}, kExitUsage, "bad value for --size"},
        {{example, out, "--size", "800x9000"}, kExitUsage, "bad value for --size"},
        {{example, out, "--size", "800x600x2"}, kExitUsage, "bad value for --size"},
        {{example, out, "--scale", "0"}, kExitUsage, "bad value for --scale"},
        {{example, out, "--scale", "-0.05"}, kExitUsage, "bad value for --scale"},
        {{example, out, "--scale", "nan"}, kExitUsage, "bad value for --scale"},
        {{example, out, "--scale", "1e300"}, kExitUsage, "bad value for --scale"},
        {{example, out, "--scale", "0,05"}, kExitUsage, "bad value for --scale"},
        {{example, out, "--dpi", "96"}, kExitUsage, "unknown option --dpi"},
        {{example + ".missing", out}, kExitFailed, "ファイルを読み込めませんでした。"},
        {{example, dir.file("no/such/folder/out.svg")}, kExitFailed, "out.svg: 保存先のフォルダがありません。"},
        {{example, dir.file("folder.svg")}, kExitFailed, "folder.svg: 同じ名前のフォルダがあります。"},
        {{example, dir.file("read-only.svg")}, kExitFailed, "read-only.svg: 読み取り専用なので上書できません。"},
        {{example, dir.path().string() + "/.svg"}, kExitOk, ""},
        // The core alone draws no raster picture; the window program does.
        {{example, dir.file("out.png")}, kExitFailed, "PNG"},
    };
    // Control characters in arguments, such as the CR and LF cases above, must come back in the
    // message as \xNN escapes, never raw.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args{"--export"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.empty());
        // A successful case, such as a file named only ".svg", must write nothing to the error
        // stream either.
        if (c.status == kExitOk) {
            EXPECT_TRUE(r.err.empty()) << r.err;
            continue;
        }
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The only newline is the last character, so every error is one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
        // The shared out.svg is checked after every case, so a request that fails or is refused
        // never creates it.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// A failed export leaves what is already at the target untouched, whether the failure comes from
// the input file or from the target.
TEST(PictureExport, AFailedWriteKeepsTheOldPicture) {
    testing::ScratchDir dir;
    const std::string out = dir.file("kept.svg");
    testing::writeBytes(out, "old");
    // A file that does not load writes nothing.
    EXPECT_EQ(run({"--export", dir.file("none.zyl"), out}).status, kExitFailed);
    EXPECT_EQ(testing::readBytes(out), "old");
    // A folder in the way of the picture.
    std::filesystem::create_directory(dir.file("taken.svg"));
    const Outcome r = run({"--export", testing::examplePath("triangle-centres.zyl"), dir.file("taken.svg")});
    EXPECT_EQ(r.status, kExitFailed);
    // The folder that blocks the picture is neither removed nor replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.svg")));
}

// The window program hands in its own run for a request that needs the toolkit.
int answerSeven(const std::vector<std::string>& arguments, std::ostream& out, std::ostream&) {
    // Prints how many arguments it received, so the test can see what the command line handed on;
    // the status 7 marks that this run was used.
    out << arguments.size();
    return 7;
}

TEST(PictureExport, TheWindowProgramsRunTakesThePlaceOfTheCoreRow) {
    const ToolkitRun runs[] = {{"--export", answerSeven}};
    // The output "2" shows that the run receives the two operands without the option itself, and
    // its status is returned unchanged.
    const Outcome r = run({"--export", "a.zyl", "b.png"}, runs);
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(r.out, "2");
    // A request that matches no toolkit row is still handled by the core.
    EXPECT_EQ(run({"--version"}, runs).status, kExitOk);
}

}  // namespace
}  // namespace zylen
