/*
 * Checks the basics of Construction: allocateConstruction zeroes every count and gives default
 * names and colours, and resetObject clears some fields while keeping others. It also checks that
 * names are trimmed when set and cut to a width depending on kind when read, and the decimal forms
 * that numberText writes and leadingNumber reads. Each test builds its own document, so no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include "model/construction.hpp"
#include "model/derived_names.hpp"
#include "model/number_text.hpp"

namespace zylen {
namespace {

TEST(Allocation, EmptiesCountsAndGivesDefaultNames) {
    Construction doc;
    allocateConstruction(doc);
    for (int k = 0; k < kCountSlots; ++k) EXPECT_EQ(doc.counts[k], 0);
    EXPECT_EQ(doc.point(1).name.str(), "A");
    EXPECT_EQ(doc.point(26).name.str(), "Z");
    // Point names go on past Z in character order, so point 27 is '['.
    EXPECT_EQ(doc.point(27).name.str(), "[");
    EXPECT_EQ(doc.point(28).name.str(), "\\");
    EXPECT_EQ(doc.point(29).name.str(), "]");
    EXPECT_EQ(doc.point(30).name.str(), "^");
    EXPECT_EQ(doc.line(1).name.str(), "1");
    EXPECT_EQ(doc.circle(30).name.str(), "30");
    EXPECT_TRUE(doc.number(5).name.empty());
    EXPECT_EQ(doc.point(3).color, 7);
}

TEST(Clearing, KeepsTheUnchangedFields) {
    Construction doc;
    allocateConstruction(doc);
    PointRecord& p = doc.point(2);
    p.x = 4; p.marker = 3; p.independence = -1; p.locusColor = 5; p.bindingTarget = 2; p.bindingKind = 2;
    p.parameter = 1.5; p.color = 4; p.name = "Q";
    doc.line(1).locusColor = 6; doc.line(1).lineKind = 1;
    doc.circle(1).locusColor = 2; doc.circle(1).radius = 3;
    // Coordinates, radius, parameter, binding kind and line kind are zeroed, and colour and name
    // go back to their defaults. Marker, independence, locus colour and binding target are kept.
    resetObject(doc, {kPoint, 2});
    resetObject(doc, {kLine, 1});
    resetObject(doc, {kCircle, 1});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.marker, 3);
    EXPECT_EQ(p.independence, -1);
    EXPECT_EQ(p.locusColor, 5);
    EXPECT_EQ(p.bindingTarget, 2);
    EXPECT_EQ(p.bindingKind, 0);
    EXPECT_EQ(p.parameter, 0);
    EXPECT_EQ(p.color, 7);
    EXPECT_EQ(p.name.str(), "B");
    EXPECT_EQ(doc.line(1).locusColor, 6);
    EXPECT_EQ(doc.line(1).lineKind, 0);
    EXPECT_EQ(doc.circle(1).locusColor, 2);
    EXPECT_EQ(doc.circle(1).radius, 0);
}

TEST(Names, SetNameTrimsAndGetNameDropsPadding) {
    Construction doc;
    allocateConstruction(doc);
    setName(doc, {kPoint, 1}, "  AB");
    EXPECT_EQ(getName(doc, {kPoint, 1}), "AB");
    // The stored name is padded with blanks to ten characters.
    EXPECT_EQ(doc.point(1).name.padded(), "AB        ");
    // Widths count characters: a 10-character Japanese name is kept whole.
    setName(doc, {kLine, 1}, "距離(直線1, 直線2)");
    EXPECT_EQ(getName(doc, {kLine, 1}), "距離(直線1, 直線");
    setName(doc, {kNumber, 1}, "距離(直線1, 直線2)");
    EXPECT_EQ(getName(doc, {kNumber, 1}), "距離(直線1, 直線2)");
    // A kind index of 7 gives 0 rather than failing.
    EXPECT_EQ(getCheck(doc, {7, 1}), 0);
}

struct TextCase {
    double value;
    const char* text;
};

TEST(NumberText, WritesTheDecimalForms) {
    const TextCase cases[] = {
        {0, " 0"}, {1, " 1"}, {-1, "-1"}, {0.5, " .5"}, {-0.25, "-.25"}, {1e20, " 1E+20"},
        {1.5e-5, " 1.5E-05"}, {2.5, " 2.5"}, {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"}, {0.001, " .001"}, {1.0 / 3.0, " .333333333333333"}, {-1234.5, "-1234.5"},
        {6.28318530717958, " 6.28318530717958"},
        // Where the exponent form begins: below 1E-04, and from 1E+15 on.
        {1e-4, " .0001"}, {-1e-4, "-.0001"}, {9.99999999999999e-5, " 9.99999999999999E-05"}, {1e-5, " 1E-05"},
        {1e14, " 100000000000000"}, {1e15, " 1E+15"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(c.value), c.text);
    }
    EXPECT_EQ(numberText(3), " 3");
    EXPECT_EQ(numberText(-2), "-2");
}

TEST(LeadingNumber, ReadsTheLongestNumericPrefix) {
    // Leading blanks are skipped and inner blanks ignored ("1 000" reads 1000). No number, and an
    // overflowing exponent, both give 0.
    EXPECT_DOUBLE_EQ(leadingNumber("2.5cm"), 2.5);
    EXPECT_DOUBLE_EQ(leadingNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(""), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(" 12.7"), 12.7);
    EXPECT_DOUBLE_EQ(leadingNumber("-3e2x"), -300);
    EXPECT_DOUBLE_EQ(leadingNumber("1 000"), 1000);
    EXPECT_DOUBLE_EQ(leadingNumber("1e999"), 0);
}

}  // namespace
}  // namespace zylen
