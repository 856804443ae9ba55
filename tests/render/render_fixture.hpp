/*
 * Gives the rendering tests a started App on a chosen platform, plus builders that write a point,
 * line, circle or number straight into the document tables and mirror it into the snapshot at the
 * same index. SetUp starts the app and then clears the surface log, so a test sees only what it
 * draws itself. expectCalls then compares that log call by call against Expected values. The
 * fixture is a template on the platform type, so a platform that overrides surface() can send
 * drawing to another surface, as NullPlatform does.
 */
#pragma once
// Shared set-up of the rendering tests: an started application on the
// recording platform (401 x 301 pixels: half-width 10, half-height 7.5) and
// small builders for objects placed straight into the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "recording_platform.hpp"
#include "shell/app.hpp"
#include "shell/headless_platform.hpp"

namespace zylen::testing {

// gtest prints a DrawCall with this overload in failure messages; the colour is written in hex and
// the stream is set back to decimal so later output is unaffected.
inline void PrintTo(const DrawCall& c, std::ostream* os) {
    *os << c.op << "(" << c.a << ", " << c.b << ", " << c.c << ", " << c.d << ") #" << std::hex << c.colour
        << std::dec;
    // Text is shown only when the call has some, which in practice means prints.
    if (!c.text.empty()) *os << " \"" << c.text << "\"";
}

// What a test expects of one call; text only for prints.
struct Expected {
    // Every operand defaults to zero, so an expected call lists only the leading values it needs.
    Expected(std::string o, double a0 = 0, double b0 = 0, double c0 = 0, double d0 = 0, Rgb rgb0 = 0,
             std::string t = {})
        : op(std::move(o)), a(a0), b(b0), c(c0), d(d0), colour(rgb0), text(std::move(t)) {}
    std::string op;
    double a = 0, b = 0, c = 0, d = 0;
    Rgb colour = 0;
    std::string text;
};

inline void expectCalls(const std::vector<DrawCall>& actual, const std::vector<Expected>& expected) {
    // ASSERT rather than EXPECT: a size mismatch stops here, before the loop indexes past the
    // shorter log, and prints the whole actual log.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Labels every mismatch below with the call's index and its full printed form.
        SCOPED_TRACE("call " + std::to_string(i) + ": " + ::testing::PrintToString(actual[i]));
        const DrawCall& a = actual[i];
        const Expected& e = expected[i];
        EXPECT_EQ(a.op, e.op);
        // Coordinates match within an absolute 1e-9, which allows for rounding in the mapping but
        // not for a pixel's difference.
        EXPECT_NEAR(a.a, e.a, 1e-9);
        EXPECT_NEAR(a.b, e.b, 1e-9);
        EXPECT_NEAR(a.c, e.c, 1e-9);
        EXPECT_NEAR(a.d, e.d, 1e-9);
        EXPECT_EQ(a.colour, e.colour);
        // Text is compared only for print calls; any text on other calls is ignored.
        if (a.op == "print") {
            EXPECT_EQ(a.text, e.text);
        }
    }
}

// The recording platform on the headless surface that draws nothing
// (allocation counts, long loops).
class NullPlatform : public RecordingPlatform {
public:
    // Same 401 x 301 size as the recording set-up, so the mapping does not change when this
    // platform is used.
    NullSurface null{401, 301};
    DrawingSurface& surface() override { return null; }
};

// Background grey and black, as the expected call lists use them.
constexpr Rgb kBackground = 0xC0C0C0;
constexpr Rgb kBlackRgb = 0x000000;

template <typename PlatformType>
class AppFixtureOf : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up drawing happens here and is then thrown away by clearing the log.
        app.start();
        surf().clearLog();
    }
    RecordingSurface& surf() { return platform.surf; }

    // A defined point appended to the tables; the snapshot holds the same record.
    PointRecord& addPoint(double x, double y, int marker = 0, int colour = 7, std::string_view name = {}) {
        // The count is raised first and the new count is the index, so the first point added to an
        // empty table gets index 1.
        const int i = ++app.doc.counts[kPoint];
        PointRecord& p = app.doc.point(i);
        p.x = x;
        p.y = y;
        p.check = kTrue;
        p.marker = static_cast<int16>(marker);
        p.color = static_cast<int16>(colour);
        if (!name.empty()) p.name = name;
        // The snapshot entry at the same index is set to the finished record.
        app.doc.snapshot.points[static_cast<std::size_t>(i)] = p;
        return p;
    }
    LineRecord& addLine(double x1, double y1, double x2, double y2, int kind = kSegment, int colour = 7) {
        const int i = ++app.doc.counts[kLine];
        LineRecord& l = app.doc.line(i);
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
        // The direction is the unit vector from the first end to the second; for (0, 0) to (2, 1)
        // the length is √5 and the direction is (0.894, 0.447).
        const double len = std::hypot(x2 - x1, y2 - y1);
        l.dirX = (x2 - x1) / len;
        l.dirY = (y2 - y1) / len;
        l.check = kTrue;
        l.lineKind = static_cast<int16>(kind);
        l.color = static_cast<int16>(colour);
        app.doc.snapshot.lines[static_cast<std::size_t>(i)] = l;
        return l;
    }
    CircleRecord& addCircle(double cx, double cy, double r, int colour = 7) {
        const int i = ++app.doc.counts[kCircle];
        CircleRecord& c = app.doc.circle(i);
        c.cx = cx;
        c.cy = cy;
        c.radius = r;
        c.check = kTrue;
        c.color = static_cast<int16>(colour);
        app.doc.snapshot.circles[static_cast<std::size_t>(i)] = c;
        return c;
    }
    NumberRecord& addNumber(std::string_view name, double value, int independent = 0) {
        const int i = ++app.doc.counts[kNumber];
        NumberRecord& n = app.doc.number(i);
        n.name = name;
        n.value = value;
        n.check = kTrue;
        n.independent = static_cast<int16>(independent);
        app.doc.snapshot.numbers[static_cast<std::size_t>(i)] = n;
        return n;
    }

    // Declared before app so that it is constructed first; App takes it by reference in its
    // initializer.
    PlatformType platform;
    App app{platform};
};

using AppFixture = AppFixtureOf<RecordingPlatform>;

}  // namespace zylen::testing
