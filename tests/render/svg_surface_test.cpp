/*
 * Tests the SVG drawing surface, both alone and behind a full redraw of the application through a
 * platform whose surface is an SvgSurface. wellFormed checks the produced text by a single pass
 * with a stack of open tag names, and count counts substring hits, so the tests can assert element
 * totals, mapped coordinates, escaping, and colours. Further tests cover xmlEscape on markup,
 * UTF-8 and control characters, bounded output for far and non-finite shapes, and how continued
 * prints merge into one text element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/redraw.hpp"
#include "render/svg_surface.hpp"
#include "render_fixture.hpp"

namespace zylen::testing {
namespace {

// Redraw writes into svg through surface(), and the tests read the result back with
// svg.document().
class SvgPlatform : public RecordingPlatform {
public:
    SvgSurface svg{401, 301};
    DrawingSurface& surface() override { return svg; }
};

using SvgTest = AppFixtureOf<SvgPlatform>;

// A small well-formedness check: one declaration, tags balanced and properly
// nested, attribute values quoted, '&' only in the five predefined entities,
// no markup character loose in the text.
::testing::AssertionResult wellFormed(const std::string& xml) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A prefix test: the exact declaration, newline included, must open the document.
    if (xml.rfind(declaration, 0) != 0) return ::testing::AssertionFailure() << "no XML declaration";
    std::vector<std::string> open;
    bool rootSeen = false;
    std::size_t i = declaration.size();
    // True when one of the five entities starts at k; compare clamps at the end of the string, so
    // a '&' near the end simply fails to match.
    auto entityAt = [&](std::size_t k) {
        for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
            if (xml.compare(k, std::char_traits<char>::length(e), e) == 0) return true;
        return false;
    };
    while (i < xml.size()) {
        if (xml[i] == '&' && !entityAt(i)) return ::testing::AssertionFailure() << "bare & at " << i;
        // A '>' outside a tag is refused even in text, which is stricter than XML itself.
        if (xml[i] == '>') return ::testing::AssertionFailure() << "bare > at " << i;
        if (xml[i] != '<') {
            // Outside the root element only newlines may appear.
            if (open.empty() && xml[i] != '\n') return ::testing::AssertionFailure() << "text outside the root at " << i;
            ++i;
            continue;
        }
        // A tag: read to its closing '>' outside quoted values.
        std::size_t k = i + 1;
        // Holds the quote character that opened the current value, so the other kind of quote may
        // appear inside it.
        char quote = 0;
        for (; k < xml.size(); ++k) {
            if (quote) {
                if (xml[k] == quote) quote = 0;
                else if (xml[k] == '<') return ::testing::AssertionFailure() << "< in a value at " << k;
                else if (xml[k] == '&' && !entityAt(k)) return ::testing::AssertionFailure() << "bare & in a value";
            } else if (xml[k] == '"' || xml[k] == '\'') {
                quote = xml[k];
            } else if (xml[k] == '>') {
                break;
            } else if (xml[k] == '<') {
                return ::testing::AssertionFailure() << "< inside a tag at " << k;
            }
        }
        // The scan ran off the end without finding a '>' outside quotes.
        if (k >= xml.size()) return ::testing::AssertionFailure() << "unterminated tag at " << i;
        const std::string tag = xml.substr(i + 1, k - i - 1);
        const bool closing = tag[0] == '/';
        // A trailing '/' marks a self-closing tag such as <line .../>, which is never pushed.
        const bool selfClosing = tag.back() == '/';
        // The name runs to the first space or '/' after the optional leading '/'; when there is
        // none, find_first_of gives npos and substr takes the rest, so "/text" yields "text".
        const std::string name = tag.substr(closing ? 1 : 0, tag.find_first_of(" /", closing ? 1 : 0) - (closing ? 1 : 0));
        if (closing) {
            // A closing tag must match the innermost open one, which is what catches misnesting.
            if (open.empty() || open.back() != name)
                return ::testing::AssertionFailure() << "</" << name << "> does not close " << (open.empty() ? "-" : open.back());
            open.pop_back();
        } else {
            if (open.empty()) {
                // A second top-level element is refused.
                if (rootSeen) return ::testing::AssertionFailure() << "second root <" << name << ">";
                rootSeen = true;
            }
            if (!selfClosing) open.push_back(name);
        }
        i = k + 1;
    }
    if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> never closed";
    if (!rootSeen) return ::testing::AssertionFailure() << "no root element";
    return ::testing::AssertionSuccess();
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Each search resumes one past the last hit, so overlapping matches are counted too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SvgCheck, RejectsBrokenDocuments) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    EXPECT_TRUE(wellFormed(head + "<svg><text>a &amp; b</text><line x=\"1\"/></svg>\n"));
    // Each broken body breaks one rule: a bare '&', misnesting, an unclosed tag, '<' in a value,
    // two roots and a bare '>'.
    for (const std::string body : {"<svg><text>a & b</text></svg>", "<svg><text>a</svg></text>", "<svg><text>",
                                    "<svg x=\"<\"/>", "<svg/><svg/>", "<svg>1 > 0</svg>"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(wellFormed(head + body));
    }
}

TEST(XmlEscape, MarkupUtf8AndControlCharacters) {
    EXPECT_EQ(xmlEscape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
    EXPECT_EQ(xmlEscape("角度ABC ｽﾞｰﾑ"), "角度ABC ｽﾞｰﾑ");
    // The control character and the newline are dropped while the tab is kept.
    EXPECT_EQ(xmlEscape("x\x01y\tz\n"), "xy\tz");
    // As these cases show, each byte of a malformed UTF-8 sequence becomes its own U+FFFD
    // replacement.
    EXPECT_EQ(xmlEscape("\xE8\xA7"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // a cut character
    EXPECT_EQ(xmlEscape("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong '/'
    EXPECT_EQ(xmlEscape("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
}

TEST_F(SvgTest, SmallFigureGivesOneElementPerDrawing) {
    addPoint(0, 0, 0, 7, "A");
    addPoint(2, 1, 1, 4, "B<&>");
    addLine(0, 0, 2, 1);
    addCircle(0, 0, 2, 2);
    addNumber("距離AB", 2.23606797749979);
    // Three digits give the "2.236" that the list line is checked for below.
    app.settings.digits = 3;
    redraw(app);

    const std::string svg = platform.svg.document();
    EXPECT_TRUE(wellFormed(svg)) << svg;
    EXPECT_EQ(count(svg, "<line "), 3u);    // the cross of B and the segment
    EXPECT_EQ(count(svg, "<circle "), 2u);  // the dot of A and the circle
    EXPECT_EQ(count(svg, "<rect "), 1u);    // the background
    EXPECT_EQ(count(svg, "<text "), 3u);    // two names and the list line
    EXPECT_EQ(platform.svg.elementCount(), 8u);

    // World (0, 0) is the centre of the 401 x 301 picture.
    EXPECT_NE(svg.find("<circle cx=\"200.5\" cy=\"150.5\" r=\"0.5\" fill=\"#000000\"/>"), std::string::npos) << svg;
    // The name of B appears in the text only in escaped form.
    EXPECT_NE(svg.find(">B&lt;&amp;&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find("> 1:距離AB =  2.236</text>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#008000\""), std::string::npos);  // the circle in code 2
    EXPECT_NE(svg.find("fill=\"#c0c0c0\""), std::string::npos);
    // Non-finite coordinates must not leak into the output as "nan" or "inf".
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST_F(SvgTest, GridIsDottedAndClsStartsAgain) {
    app.view.axesShown = kTrue;
    redraw(app);
    std::string svg = platform.svg.document();
    EXPECT_TRUE(wellFormed(svg));
    // With the axes shown, 21 + 15 dotted grid lines and two axes are drawn, all in the same grey,
    // and only the grid lines are dashed.
    EXPECT_EQ(count(svg, "<line "), 21u + 15 + 2);
    EXPECT_EQ(count(svg, "stroke-dasharray=\"1 2\""), 21u + 15);
    EXPECT_EQ(count(svg, "stroke=\"#aaaaaa\""), 21u + 15 + 2);

    app.view.axesShown = kFalse;
    // A redraw with nothing shown leaves no elements, so each redraw starts the document over
    // instead of appending.
    redraw(app);
    EXPECT_EQ(platform.svg.elementCount(), 0u);
    EXPECT_EQ(count(platform.svg.document(), "<line "), 0u);
}

TEST(SvgSurfaceAlone, FarAndNonFiniteShapesStayBounded) {
    SvgSurface s(100, 80);
    // With this mapping the world origin lands on pixel (50, 40), as the line check below shows.
    s.setMapping(-5, 4, 10, -8);  // 10 pixels per unit, y upward
    // The far end is cut to x 1000100 instead of being written out at about 1e201.
    s.line(0, 0, 1e200, 0, 0);
    // This shape and the following far or non-finite circles, the point and the print at a NaN
    // position all produce no element.
    s.line(0, 0, std::nan(""), 1, 0);
    s.circle(1e300, 0, 1, 0);
    s.circle(0, 0, HUGE_VAL, 0);
    s.pset(-HUGE_VAL, 0, 0);
    s.box(-1, -1, 1e250, 1, 0xFF0000, true);
    s.setTextPosition(std::nan(""), 0);
    s.print("lost", false);
    const std::string svg = s.document();
    EXPECT_TRUE(wellFormed(svg)) << svg;
    EXPECT_EQ(s.elementCount(), 2u);  // the cut line and the cut box
    EXPECT_NE(svg.find("<line x1=\"50\" y1=\"40\" x2=\"1000100\" y2=\"40\""), std::string::npos) << svg;
    // The cutting keeps the whole document small despite the huge inputs.
    EXPECT_LT(svg.size(), 1000u);
}

TEST(SvgSurfaceAlone, ContinuedPrintStaysInOneTextElement) {
    SvgSurface s(100, 80);
    s.setMapping(-5, 4, 10, -8);
    s.setForeColor(0x000000);
    s.setTextPosition(-5, 0);
    // true continues the text: the next print joins this text element, and a change of colour in
    // between becomes a tspan.
    s.print(" 1:", true);
    s.setForeColor(0xC0C0C0);
    s.print("a = 1", false);
    // The repositioned print starts a second text element, and the line after it makes "y" a third
    // one.
    s.setTextPosition(-5, 0);
    s.print("x", true);
    s.line(0, 0, 1, 1, 0);  // a shape in between ends the continuation
    s.print("y", false);
    const std::string svg = s.document();
    EXPECT_TRUE(wellFormed(svg)) << svg;
    EXPECT_NE(svg.find("> 1:<tspan fill=\"#c0c0c0\">a = 1</tspan></text>"), std::string::npos) << svg;
    EXPECT_EQ(count(svg, "<text "), 3u);
    // Preserved spacing keeps leading blanks such as the one in " 1:".
    EXPECT_NE(svg.find("xml:space=\"preserve\""), std::string::npos);
}

}  // namespace
}  // namespace zylen::testing
