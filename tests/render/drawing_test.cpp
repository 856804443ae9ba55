/*
 * Checks how single records turn into surface calls: palette lookup, point markers, line kinds,
 * circles, labels and the list of measured numbers. Each test builds a record or adds objects to
 * the fixture's document, calls a drawing function on `app.figure()`, and compares the calls
 * logged by `surf()` with expected rows. Between rows `clearLog` empties that log so that each row
 * is judged alone. Labels and the number list also depend on the mode stack and on `settings`,
 * which the tests push, pop and set around each draw.
 */
#include <gtest/gtest.h>

#include "model/number_text.hpp"
#include "render/drawing.hpp"
#include "render_fixture.hpp"

namespace zylen::testing {
namespace {

using DrawingTest = AppFixture;

// The expected colour of every record given colour code 4 below, so a wrong palette lookup shows
// up as a colour mismatch.
constexpr Rgb kRed = 0x800000;  // colour code 4

// Compares all sixteen codes against one literal table; entry 0 is 0xC0C0C0 and entry 7 is
// 0x000000.
TEST(Palette, SixteenEntriesWithBackgroundAndBlackExchanged) {
    const Rgb expected[16] = {0xC0C0C0, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x000000,
                              0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int code = 0; code < 16; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(paletteEntry(code), expected[code]);
    }
}

// `paletteColour` with a code outside 0..15 returns black and posts exactly one message holding
// the code as text. `paletteEntry` with the same code also returns black, but posts nothing, since
// the count stays at one.
TEST_F(DrawingTest, PaletteCodeOutsideTheTableIsReportedAndBlack) {
    EXPECT_EQ(paletteColour(app.figure(), 3), 0x008080u);
    EXPECT_TRUE(platform.messages.empty());
    for (int code : {16, -1, 99}) {
        SCOPED_TRACE(code);
        platform.messages.clear();
        EXPECT_EQ(paletteColour(app.figure(), code), kBlackRgb);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], std::to_string(code));
        EXPECT_EQ(paletteEntry(code), kBlackRgb);
        EXPECT_EQ(platform.messages.size(), 1u);
    }
    // Drawing goes on in black.
    PointRecord p;
    p.check = kTrue;
    p.color = 20;
    drawPointRecord(app.figure(), p);
    ASSERT_EQ(surf().calls.size(), 1u);
    EXPECT_EQ(surf().calls[0].colour, kBlackRgb);
}

// Marker size m is 5 pixels of 0.05: 0.25; the point stands at (1, 2).
TEST_F(DrawingTest, EachMarkerDrawsItsRow) {
    const double x = 1, y = 2, m = 0.25, px = 0.05;
    struct Row {
        int marker;
        std::vector<Expected> calls;
    };
    // m = 5 × 0.05 = 0.25, so marker 1 is a cross from (1.25, 2.25) to (0.75, 1.75), and marker 2
    // is a circle of radius m − px = 0.2. The rows with an empty list (6, 9, 18, 19, 24, −1) must
    // draw nothing at all.
    const Row rows[] = {
        {0, {{"pset", x, y, 0, 0, kRed}}},
        {1, {{"line", x + m, y + m, x - m, y - m, kRed}, {"line", x + m, y - m, x - m, y + m, kRed}}},
        {2, {{"circle", x, y, m - px, 0, kRed}}},
        {3, {{"box", x + m, y + m, x - m, y - m, kRed}}},
        {4, {{"fillbox", x + m, y + m, x - m, y - m, kRed}}},
        {5,
         {{"line", x, y + m, x - m, y - m, kRed},
          {"line", x, y + m, x + m, y - m, kRed},
          {"line", x + m, y - m, x - m, y - m, kRed}}},
        {20, {{"circle", x, y, m / 2, 0, kRed}, {"circle", x, y, m, 0, kRed}}},
        {21, {{"circle", x, y, m / 2, 0, kRed}}},
        {22,
         {{"circle", x, y, m, 0, kRed}, {"line", x, y + m, x, y - m, kRed}, {"line", x + m, y, x - m, y, kRed}}},
        {23, {{"circle", x, y, m, 0, kRed}, {"line", x + m, y, x - m, y, kRed}}},
        {6, {}}, {9, {}}, {18, {}}, {19, {}}, {24, {}}, {-1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("marker " + std::to_string(row.marker));
        surf().clearLog();
        PointRecord p;
        p.x = x;
        p.y = y;
        p.check = kTrue;
        p.color = 4;
        p.marker = static_cast<int16>(row.marker);
        drawPointRecord(app.figure(), p);
        expectCalls(surf().calls, row.calls);
    }
}

// With 0.2 units per pixel, m = 5 × 0.2 = 1, so the box around the origin runs from (1, 1) to (−1,
// −1).
TEST_F(DrawingTest, MarkerSizeFollowsTheScale) {
    app.view.unitsPerPixel = 0.2;
    PointRecord p;
    p.check = kTrue;
    p.marker = 3;
    drawPointRecord(app.figure(), p);
    expectCalls(surf().calls, {{"box", 1, 1, -1, -1, kBlackRgb}});
}

// Markers 10..17 are dots in a colour that differs from the marker's number.
TEST_F(DrawingTest, HiddenMarkersDrawADotInTheirOwnColour) {
    struct Row {
        int marker, colour, code;
    };
    // The dot colour depends on both marker and colour. Under colour 7, marker 10 gives code 1 and
    // marker 11 gives code 0. Under colour 0, marker 11 gives code 2 instead.
    const Row rows[] = {
        {10, 7, 1}, {11, 7, 0}, {17, 4, 0}, {10, 0, 1}, {11, 0, 2}, {12, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("marker " + std::to_string(row.marker) + " colour " + std::to_string(row.colour));
        surf().clearLog();
        PointRecord p;
        p.x = -3;
        p.y = 0.5;
        p.check = kTrue;
        p.marker = static_cast<int16>(row.marker);
        p.color = static_cast<int16>(row.colour);
        drawPointRecord(app.figure(), p);
        expectCalls(surf().calls, {{"pset", -3, 0.5, 0, 0, paletteEntry(row.code)}});
    }
}

// The limit is inclusive: a coordinate of exactly ±1000 is drawn and one of 1000.5 is not. A
// circle of radius 1000 is drawn while one of radius 1000.1 is skipped.
TEST_F(DrawingTest, PointsAndCirclesBeyondTheLimitAreNotDrawn) {
    struct Row {
        double x, y;
        bool drawn;
    };
    const Row points[] = {
        {1000.5, 0, false}, {1000, 0, true}, {0, -1000.5, false}, {-1000, 1000, true}, {50, 50, true},
    };
    for (const Row& row : points) {
        SCOPED_TRACE(::testing::Message() << "point " << row.x << ", " << row.y);
        surf().clearLog();
        PointRecord p;
        p.x = row.x;
        p.y = row.y;
        p.check = kTrue;
        drawPointRecord(app.figure(), p);
        EXPECT_EQ(surf().calls.size(), row.drawn ? 1u : 0u);
    }
    for (double r : {1000.0, 1000.1}) {
        SCOPED_TRACE(r);
        surf().clearLog();
        CircleRecord c;
        c.radius = r;
        c.check = kTrue;
        c.color = 4;
        drawCircleRecord(app.figure(), c);
        if (r <= 1000) {
            expectCalls(surf().calls, {{"circle", 0, 0, 1000, 0, kRed}});
        } else {
            EXPECT_TRUE(surf().calls.empty());
        }
    }
}

// The line through (1, 1) and (3, 1); half-width 10, so L = 150.
TEST_F(DrawingTest, EachLineKindDrawsItsRow) {
    struct Row {
        int kind;
        std::vector<Expected> calls;
    };
    const Row rows[] = {
        {kStraight, {{"line", -149, 1, 151, 1, kRed}}},
        {kSegment, {{"line", 1, 1, 3, 1, kRed}}},
        {kRay, {{"line", 1, 1, 151, 1, kRed}}},
        {kReverseRay, {{"line", 3, 1, -147, 1, kRed}}},
        {4, {}},
        {-1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        surf().clearLog();
        LineRecord l;
        l.x1 = 1;
        l.y1 = 1;
        l.x2 = 3;
        l.y2 = 1;
        l.dirX = 1;
        l.check = kTrue;
        l.color = 4;
        l.lineKind = static_cast<int16>(row.kind);
        drawLineRecord(app.figure(), l);
        expectCalls(surf().calls, row.calls);
    }
}

// Covers each way a record can be unusable: check 0, a NaN or infinite coordinate, and a NaN
// direction under every line kind. The segment kind gets an infinite x2 instead. `nonFiniteSeen`
// additionally proves that no such value ever reached the surface.
TEST_F(DrawingTest, UndefinedAndNonFiniteObjectsDrawNothing) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    PointRecord p;
    p.check = 0;
    drawPointRecord(app.figure(), p);
    p.check = kTrue;
    p.x = nan;
    drawPointRecord(app.figure(), p);
    p.x = 0;
    p.y = -inf;
    drawPointRecord(app.figure(), p);

    LineRecord l;
    l.dirX = 1;
    drawLineRecord(app.figure(), l);  // check 0
    l.check = 5;             // an analysis mark counts as defined
    l.dirY = nan;
    for (int kind = 0; kind <= 3; ++kind) {
        l.lineKind = static_cast<int16>(kind);
        l.x2 = kind == kSegment ? inf : 1;
        drawLineRecord(app.figure(), l);
    }

    CircleRecord c;
    c.radius = 1;
    drawCircleRecord(app.figure(), c);  // check 0
    c.check = kTrue;
    c.cx = nan;
    drawCircleRecord(app.figure(), c);
    c.cx = 0;
    c.radius = nan;
    drawCircleRecord(app.figure(), c);

    EXPECT_TRUE(surf().calls.empty()) << ::testing::PrintToString(surf().calls);
    EXPECT_FALSE(surf().nonFiniteSeen);

}

// `drawObject` draws a point's marker and then its name in black. `drawObjectAs` swaps marker and
// colour only for the drawing, which the checks on the stored records below confirm.
TEST_F(DrawingTest, DrawObjectAsReplacesMarkerAndColourOfACopy) {
    PointRecord& p = addPoint(1, 2, 0, 4, "P");
    LineRecord& l = addLine(0, 0, 1, 0, kSegment, 4);
    CircleRecord& c = addCircle(0, 0, 2, 4);

    drawObject(app.figure(), {kPoint, 1});
    drawObject(app.figure(), {kLine, 1});
    drawObject(app.figure(), {kCircle, 1});
    expectCalls(surf().calls, {{"pset", 1, 2, 0, 0, kRed},
                               {"print", 1, 2, 0, 0, kBlackRgb, "P"},
                               {"line", 0, 0, 1, 0, kRed},
                               {"circle", 0, 0, 2, 0, kRed}});
    surf().clearLog();
    drawObjectAs(app.figure(), {kPoint, 1}, 2, 5);  // a circle marker in colour 5
    drawObjectAs(app.figure(), {kLine, 1}, 2, 2);
    ASSERT_EQ(surf().calls.size(), 2u);
    EXPECT_EQ(surf().calls[0].op, "circle");
    EXPECT_EQ(surf().calls[0].colour, paletteEntry(5));
    EXPECT_EQ(surf().calls[1].colour, paletteEntry(2));
    // The tables are untouched: drawing works on a copy.
    EXPECT_EQ(p.color, 4);
    EXPECT_EQ(p.marker, 0);
    EXPECT_EQ(l.color, 4);
    EXPECT_EQ(c.color, 4);

    // Numbers, empty and out-of-range references draw nothing.
    surf().clearLog();
    addNumber("n", 1);
    drawObject(app.figure(), {kNumber, 1});
    drawObject(app.figure(), kNoObject);
    drawObject(app.figure(), {kPoint, 31});
    drawObject(app.figure(), {kPoint, -1});
    // Type 7 and indexes −1 and 31 lie outside what was added, so all these references, like the
    // number and `kNoObject`, are skipped without a call.
    drawObject(app.figure(), {7, 1});
    EXPECT_TRUE(surf().calls.empty());
}

// Only the standard, deform and recompute modes honour `labelsHidden`. Every pick and construct
// mode prints the name regardless, in black.
TEST_F(DrawingTest, LabelsHiddenOnlyInStandardDragAndRecomputeModes) {
    addPoint(1, 2, 0, 7, "AB");
    const struct {
        ModeCode mode;
        bool shownWhenHidden;
    } rows[] = {
        {mode::kStandard, false}, {mode::kDeform, false}, {mode::kRecompute, false},
        {mode::kPickDrag, true},  {mode::kPickInput, true}, {mode::kConstruct, true},
        {mode::kPlacePoint, true}, {mode::kPickEdit, true}, {mode::kPickBindTarget, true},
    };
    for (const auto& row : rows) {
        for (int16 hidden : {kFalse, kTrue}) {
            SCOPED_TRACE("mode " + std::to_string(row.mode) + (hidden ? " hidden" : " shown"));
            app.settings.labelsHidden = hidden;
            // Each pushed mode is popped after the draw, so every row starts again from the
            // standard mode.
            if (row.mode != mode::kStandard) app.pushMode(row.mode);
            surf().clearLog();
            drawObject(app.figure(), {kPoint, 1});
            const bool expectLabel = !hidden || row.shownWhenHidden;
            const auto prints = surf().callsOf("print");
            ASSERT_EQ(prints.size(), expectLabel ? 1u : 0u);
            if (expectLabel) {
                EXPECT_EQ(prints[0].text, "AB");
                EXPECT_EQ(prints[0].colour, kBlackRgb);
            }
            if (row.mode != mode::kStandard) app.popMode();
        }
    }
}

// The visible bounds are inclusive: (10, 7.5) and (−10, −7.5) are named, while 10.01 or −7.6 lose
// the name but keep the dot.
TEST_F(DrawingTest, LabelOnlyInsideTheVisibleRectangle) {
    // Half-width 10, half-height 7.5: markers are drawn out there, names are not.
    const struct {
        double x, y;
        bool named;
    } rows[] = {{10, 7.5, true}, {-10, -7.5, true}, {10.01, 0, false}, {0, -7.6, false}, {500, 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << ", " << row.y);
        // Resetting the point count makes each row's point index 1 again.
        app.doc.counts[kPoint] = 0;
        addPoint(row.x, row.y);
        surf().clearLog();
        drawObject(app.figure(), {kPoint, 1});
        EXPECT_EQ(surf().callsOf("pset").size(), 1u);
        EXPECT_EQ(surf().callsOf("print").size(), row.named ? 1u : 0u);
    }
    // An undefined point has no name either.
    app.doc.point(1).check = 0;
    surf().clearLog();
    drawObject(app.figure(), {kPoint, 1});
    EXPECT_TRUE(surf().calls.empty());
}

// Decimals are cut, not rounded (2.999 with 2 gives " 2.99"), and filled with spaces up to the
// digit count (2.5 with 3 gives " 2.5  "). Digits 0 keep the point, and a whole number such as 7
// gets no point. The exponent forms are left whole.
TEST(FormatMeasure, CutsOrFillsTheDecimals) {
    const struct {
        double value;
        int digits;
        const char* shown;
    } rows[] = {
        {2.5, 3, " 2.5  "},   {-0.25, 3, "-.25 "},   {7, 3, " 7"},         {1e20, 3, " 1E+20"},
        {2.5, 0, " 2."},      {2.999, 2, " 2.99"},   {-12.3456, 2, "-12.34"}, {0, 5, " 0"},
        {1.5e-7, 4, " 1.5E-07"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.value << " with " << row.digits);
        EXPECT_EQ(formatMeasure(numberText(row.value), row.digits), row.shown);
    }
    // One decimal plus 19 filling spaces makes 20 places. A negative digit count behaves like 0.
    EXPECT_EQ(formatMeasure(" .5", 20), " .5" + std::string(19, ' '));
    EXPECT_EQ(formatMeasure(" 1.5", -3), " 1.");
}

// Only dependent numbers are listed, each under its own index (1 and 3 here). Every name is padded
// to the width of the longest name, including the unlisted "long var". The first listed line sits
// highest.
TEST_F(DrawingTest, NumberListPrintsMeasuredNumbersBottomLeft) {
    addNumber("AB", 2.5);
    addNumber("long var", 9, kTrue);  // independent: not listed, but its name sets the width
    addNumber("角度ABC", -0.25);
    addNumber("seven", 1, 7);         // 7 is not listed either
    app.settings.digits = 3;
    // The red fore colour left behind must not leak into the list, which prints in black.
    surf().setForeColor(kRed);  // as the last red name leaves it

    drawNumberList(app.figure());
    // Line height 9 pt x 0.05 x 1.2 = 0.54; two lines above 41 pixels from the bottom.
    const double y1 = 41 * 0.05 - 7.5 + 2 * 0.54, y3 = 41 * 0.05 - 7.5 + 0.54;
    expectCalls(surf().calls, {
                                  {"print", -10, y1, 0, 0, kBlackRgb, " 1:AB       =  2.5  "},
                                  {"print", -10, y3, 0, 0, kBlackRgb, " 3:角度ABC    = -.25 "},
                              });
}

// With no numbers, or only independent ones, the list makes no call at all.
TEST_F(DrawingTest, NumberListEmptyWithoutMeasuredNumbers) {
    drawNumberList(app.figure());
    addNumber("a", 1, kTrue);
    drawNumberList(app.figure());
    EXPECT_TRUE(surf().calls.empty());
}

}  // namespace
}  // namespace zylen::testing
