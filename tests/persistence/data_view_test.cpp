// The texts of "作図データの分析" and "call history", byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "persistence_support.hpp"
#include "shell/data_view.hpp"

namespace zylen {
namespace {

using testing::TestApp;

// The separator line; every line of the view text ends in CR LF, so the expected texts are built
// only from this and `line`.
const std::string kRule = "----------\r\n";

// Appends the CR LF ending that the view uses on each line, including empty ones.
std::string line(const std::string& text) { return text + "\r\n"; }

// Builds the block of object counts in the order numbers, points, lines, circles, opened by a rule
// and closed by a blank line and a rule.
std::string countsPart(int numbers, int points, int lines, int circles) {
    return kRule + line("幾何的対象の数") + line("数   :  " + std::to_string(numbers)) +
           line("点   :  " + std::to_string(points)) + line("直線 :  " + std::to_string(lines)) +
           line("円   :  " + std::to_string(circles)) + line("") + kRule;
}

// With no steps and no objects the step list and detail sections hold nothing, so their rules
// follow each other directly: two after the step count, then the rule that opens the counts block.
TEST(DataView, EmptyConstructionHasThreeRulesInARowAndZeroCounts) {
    Construction doc;
    // The construction is allocated before any count or record is read by the view.
    allocateConstruction(doc);
    const std::string expected = line("FileName : untitled") + line("作図手続き数 :  0") + kRule + kRule +
                                 countsPart(0, 0, 0, 0) + kRule + kRule + kRule + kRule + line("以上");
    EXPECT_EQ(constructionText(doc, "untitled"), expected);
}

TEST(DataView, OneFreePointOnANewConstruction) {
    Construction doc;
    allocateConstruction(doc);
    // The step is filled by hand rather than by a command: its code, and output slot 1 holding
    // point 1.
    doc.stepCount = 1;
    setStepCode(doc.step(1), "PNEW");
    // This is the first slot shown on the out line; the other four shown slots stay at kind 0 and
    // number 0.
    doc.step(1).outputs[1] = {kPoint, 1};
    doc.counts[kPoint] = 1;
    PointRecord& a = doc.point(1);
    a.x = 1;
    a.y = 2;
    // Both are printed as given, "-1", with no leading blank because of the sign.
    a.check = -1;
    a.independence = -1;

    // The step line appears twice: once in the step list and once heading the step's detailed
    // block with its in and out lines.
    const std::string stepLine = " 1:PNEW (新しい点を取る)";
    // An unused slot prints as kind 0 and number 0, each right-aligned in a sign column.
    const std::string empty = " 0: 0 , ";
    // The point, never named, shows as A padded to ten characters; positive numbers get a blank
    // for the sign (" 1, 2"), and the fields not set here print their defaults, such as colour 7.
    const std::string expected =
        line("FileName : untitled") + line("作図手続き数 :  1") + kRule + line(stepLine) + kRule + line(stepLine) +
        line("in : " + empty + empty + empty + empty + empty) +
        line("out:  1: 1 , " + empty + empty + empty + empty) + countsPart(0, 1, 0, 0) + kRule +
        line("") + line("名前     : A" + std::string(9, ' ')) + line("座標     :  1, 2") + line("種類     :  0") +
        line("独立/従属: -1") + line("束縛状態 :  0, 0 0") + line("チェック : -1") + line("色       :  7") +
        line("束縛の種類:  0") + line("束縛番号  :  0") + line("パラメータ  :  0") + kRule + kRule + kRule + line("以上");
    // The whole text is compared, so any change to a label, width or line ending fails here.
    EXPECT_EQ(constructionText(doc, "untitled"), expected);
}

// One number, one line and one circle with no steps, to check how names are padded and how values
// are formatted.
TEST(DataView, NumbersLinesAndCirclesWithTheirFullWidthsAndSigns) {
    Construction doc;
    allocateConstruction(doc);
    doc.counts[kNumber] = 1;
    doc.counts[kLine] = 1;
    doc.counts[kCircle] = 1;
    NumberRecord& n = doc.number(1);
    // "∠ABC" is four characters but more bytes, so it gets 36 blanks to reach 40; a byte count
    // would give fewer.
    n.name = "∠ABC";
    // 0.5 prints as ".5": no leading zero, and a blank where the sign would be.
    n.value = 0.5;
    n.independent = 0;
    n.check = -1;
    n.formula = "x1+x2";
    LineRecord& l = doc.line(1);
    l.x1 = -0.25;
    l.y1 = 3;
    // Large and small magnitudes switch to exponent form, with a capital E and a two-digit
    // exponent: 1e20 prints as "1E+20" and -1.5e-5 as "-1.5E-05".
    l.x2 = 1e20;
    l.y2 = -1.5e-5;
    l.dirX = 1;
    l.dirY = 0;
    l.lineKind = 1;
    l.check = -1;
    l.locusColor = 4;
    CircleRecord& c = doc.circle(1);
    c.cx = -1;
    c.cy = 0;
    c.radius = 2.5;
    // "円周" is two characters, so eight blanks pad it to ten; this circle's check is left at 0.
    c.name = "円周";

    const std::string text = constructionText(doc, "/tmp/f.zyl");
    // A name fills 40 characters (not bytes), a formula 70, other names 10.
    EXPECT_NE(text.find("\r\n名前     : ∠ABC" + std::string(36, ' ') + "\r\n値       :  .5\r\n独立/従属:  0\r\n"
                        "チェック : -1\r\n数式表示 : x1+x2" + std::string(65, ' ') + "\r\n" + kRule),
              std::string::npos);
    // The unnamed line shows as "1", padded to ten characters; a negative coordinate fills the
    // sign column, which leaves no blank after the comma or the opening parenthesis.
    EXPECT_NE(text.find("\r\n名前     : 1" + std::string(9, ' ') + "\r\n(-.25, 3) -( 1E+20,-1.5E-05)\r\n方向     :  1, 0\r\n"
                        "種類     :  1\r\nチェック : -1\r\n色       :  7\r\n軌跡の色  :  4\r\n" + kRule),
              std::string::npos);
    // Only the circle, with check 0, gets the extra line saying it has been undefined since
    // loading; the number and the line, with check -1, do not.
    EXPECT_NE(text.find("\r\n名前     : 円周" + std::string(8, ' ') + "\r\n中心 (-1, 0), 半径:  2.5\r\nチェック :  0\r\n"
                        "色       :  7\r\n軌跡の色  :  0\r\n"
                        "未定義   : 読み込んだときから未定義です\r\n" + kRule + "以上\r\n"),
              std::string::npos);
    // The second argument is printed as given, full path included: "FileName : " is 11 bytes,
    // "/tmp/f.zyl" 10, and then the CR makes 22.
    EXPECT_EQ(text.substr(0, 22), "FileName : /tmp/f.zyl\r");
}

// A polygon-vertex step shows empty parentheses where other codes show a caption, and with no
// slots set all five in and out slots print as empty.
TEST(DataView, PolygonVertexStepShowsEmptySlotsAndNoCaption) {
    Construction doc;
    allocateConstruction(doc);
    doc.stepCount = 1;
    setStepCode(doc.step(1), "LPG+");
    const std::string text = constructionText(doc, "untitled");
    const std::string empty = " 0: 0 , ";
    EXPECT_NE(text.find(line(" 1:LPG+ ()") + line("in : " + empty + empty + empty + empty + empty) +
                        line("out: " + empty + empty + empty + empty + empty)),
              std::string::npos);
}

// The mode list prints each mode on its own line with a leading blank, oldest first.
TEST(DataView, ModeList) {
    ModeStack modes;  // as at start-up: 2 over the base entry
    EXPECT_EQ(modeListText(modes), " 2\r\n");
    modes.push(17);
    modes.push(15);
    // Pushed modes follow the start-up mode in the order they were pushed.
    EXPECT_EQ(modeListText(modes), " 2\r\n 17\r\n 15\r\n");
    modes.pop();
    modes.pop();
    modes.pop();
    // After the third pop only the base entry is left, and it is not listed, so the text is empty.
    EXPECT_EQ(modeListText(modes), "");
}

// Showing the data puts the construction text of the document, titled "untitled", into the viewer
// and opens the viewer once.
TEST(DataView, CommandsFillTheViewerAndShowIt) {
    TestApp app;
    showConstructionData(*app);
    EXPECT_TRUE(app->viewer.visible);
    EXPECT_EQ(app->viewer.text, constructionText(app->doc, "untitled"));
    ASSERT_EQ(app.platform.windowLog.size(), 1u);
    EXPECT_EQ(app.platform.windowLog[0], WindowId::TextViewer);
    // The call-history menu item replaces the viewer text with the mode list, and the viewer is
    // opened again, so the window log grows to two.
    app->menu("mnuEcallHis");
    EXPECT_EQ(app->viewer.text, " 2\r\n");
    EXPECT_EQ(app.platform.windowLog.size(), 2u);
}

}  // namespace
}  // namespace zylen
