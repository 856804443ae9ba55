/*
 * Tests the number-producing measurement steps: angles at a vertex in unsigned, signed and
 * full-turn forms, distances between points, lines and circles, the angle between two lines,
 * triangle areas, circumference, radius, and sine, cosine and tangent of degrees. Each case runs a
 * step by its code into a fresh number output and checks the value and the check flag, which must
 * be exactly kTrue when defined. Separate tests cover the platform message shown for an angle that
 * cannot be reproduced, and undefined inputs, which clear the flag but leave the old value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "figure.hpp"
#include "geometry/measurements.hpp"

namespace zylen::testing {
namespace {

// Points a, b and c are given as x, y pairs with b as the vertex; value is the expected result in
// degrees.
struct AngleCase {
    const char* name;
    const char* code;
    double a[2], b[2], c[2];
    double value;
};

TEST(Measurements, AnglesAtAVertex) {
    // NA3P and NA3M give unsigned angles, NA3+ a signed one that is negative clockwise, and NA3*
    // the counter-clockwise turn in [0, 360). The almost-straight case must still give 180 within
    // 1e-9, although (-1, 0.0005) is about 0.03° short of straight. A first point on the vertex
    // gives 0.
    const AngleCase cases[] = {
        {"straight angle", "NA3P", {1, 0}, {0, 0}, {-1, 0}, 180},
        {"almost straight", "NA3P", {1, 0}, {0, 0}, {-1, 0.0005}, 180},
        {"right angle", "NA3P", {1, 0}, {0, 0}, {0, 1}, 90},
        {"right angle clockwise, unsigned", "NA3P", {0, 1}, {0, 0}, {1, 0}, 90},
        {"first point on the vertex", "NA3P", {0, 0}, {0, 0}, {0, 1}, 0},
        {"file variant", "NA3M", {0, 1}, {0, 0}, {1, 0}, 90},
        {"signed, counter-clockwise", "NA3+", {1, 0}, {0, 0}, {0, 1}, 90},
        {"signed, clockwise", "NA3+", {0, 1}, {0, 0}, {1, 0}, -90},
        {"signed, straight", "NA3+", {1, 0}, {0, 0}, {-1, 0}, 180},
        {"signed, 135 at another vertex", "NA3+", {3, 1}, {2, 1}, {1, 2}, 135},
        {"full turn, counter-clockwise", "NA3*", {1, 0}, {0, 0}, {0, 1}, 90},
        {"full turn, clockwise", "NA3*", {0, 1}, {0, 0}, {1, 0}, 270},
        {"full turn, zero", "NA3*", {1, 0}, {0, 0}, {2, 0}, 0},
    };
    for (const AngleCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a fresh Figure, so the message check sees only that case's run.
        Figure f;
        const ObjectRef a = f.point(k.a[0], k.a[1]), b = f.point(k.b[0], k.b[1]), c = f.point(k.c[0], k.c[1]);
        const ObjectRef out = f.output(kNumber);
        f.run(k.code, {a, b, c}, {out});
        EXPECT_EQ(f.n(out).check, kTrue);
        EXPECT_NEAR(f.n(out).value, k.value, 1e-9);
        EXPECT_TRUE(f.platform.messages.empty());
    }
}

TEST(Measurements, AnAngleNeitherTurnReproducesShowsTheMessage) {
    // So far from the origin that a unit step along a side is lost in rounding.
    Figure f;
    // The sides (600, 0) and (600, 800) form a counter-clockwise angle of about 53.13°, yet the
    // step posts one message and stores a negative value.
    const ObjectRef a = f.point(1e16 + 600, 0), b = f.point(1e16, 0), c = f.point(1e16 + 600, 800);
    const ObjectRef out = f.output(kNumber);
    f.run("NA3+", {a, b, c}, {out});
    ASSERT_EQ(f.platform.messages.size(), 1u);
    EXPECT_EQ(f.platform.messages[0], "Error in Angle");
    EXPECT_EQ(f.n(out).check, kTrue);
    EXPECT_LT(f.n(out).value, 0);  // the computation goes on with the negative angle
}

TEST(Measurements, DistancesAreasAndLengths) {
    Figure f;
    // p is 5 from o, 4 above the x axis and 3 outside the radius-2 circle k. above and aboveBack
    // are both y = 2, drawn in opposite directions, and lineB points 120° from lineA.
    const ObjectRef o = f.point(0, 0), p = f.point(3, 4), e1 = f.point(1, 0), e2 = f.point(0, 1);
    const ObjectRef xAxis = f.line(0, 0, 1, 0), above = f.line(5, 2, 6, 2), aboveBack = f.line(6, 2, 5, 2);
    const ObjectRef diagonal = f.line(0, 0, 1, 1), through = f.line(-5, 0, 5, 0);
    const ObjectRef k = f.circle(0, 0, 2), k2 = f.circle(10, 0, 3), k3 = f.circle(3, 0, 2), unit = f.circle(1, 1, 1);
    const ObjectRef lineA = f.line(0, 0, 1, 0), lineB = f.line(0, 0, -0.5, 0.8660254037844386);
    const ObjectRef lineBack = f.line(0, 0, -1, 0);
    struct Case { const char* name; const char* code; std::vector<ObjectRef> in; double value; };
    // ND2L gives 2 only for parallels drawn the same way and 0 otherwise. NDLC is the distance
    // minus the radius and can go negative (-2 through the centre), while ND2C gives 0 for circles
    // 3 apart with radii 2 and 2, where 3 - 2 - 2 would be -1. NA2L gives 0 for 180° and 60 for
    // 120°. NAR+ signs the area by orientation; NAR3 does not.
    const Case cases[] = {
        {"two points", "ND2P", {o, p}, 5},
        {"point and line", "NDPL", {p, xAxis}, 4},
        {"point and circle, outside", "NDPC", {p, k}, 3},
        {"point and circle, at the centre", "NDPC", {o, k}, 2},
        {"parallel lines the same way", "ND2L", {xAxis, above}, 2},
        {"parallel lines drawn opposite ways", "ND2L", {xAxis, aboveBack}, 0},
        {"lines that cross", "ND2L", {xAxis, diagonal}, 0},
        {"line touching a circle", "NDLC", {above, unit}, 0},
        {"line through the centre", "NDLC", {through, k}, -2},
        {"circles apart", "ND2C", {k, k2}, 5},
        {"overlapping circles", "ND2C", {k, k3}, 0},
        {"lines opposite ways", "NA2L", {lineA, lineBack}, 0},
        {"lines at 120 degrees", "NA2L", {lineA, lineB}, 60},
        {"area counter-clockwise", "NAR+", {o, e1, e2}, 0.5},
        {"area clockwise", "NAR+", {o, e2, e1}, -0.5},
        {"unsigned area", "NAR3", {o, e1, e2}, 0.5},
        {"unsigned area clockwise", "NAR3", {o, e2, e1}, 0.5},
        {"area of collinear points", "NAR3", {o, e1, f.point(2, 0)}, 0},
        {"circumference", "NLC", {unit}, 6.28318530717958},
        {"radius", "NRC", {k2}, 3},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // All cases share one Figure but each gets its own output.
        const ObjectRef out = f.output(kNumber);
        f.run(t.code, t.in, {out});
        EXPECT_EQ(f.n(out).check, kTrue);
        EXPECT_NEAR(f.n(out).value, t.value, 1e-9);
    }
}

TEST(Measurements, TrigonometricFunctionsOfDegrees) {
    // NTAN is undefined where the angle, rounded to whole degrees with halves to even, is a
    // multiple of 90. So 0.4 fails while 0.6 passes, and 89.6 fails while 89.4 passes.
    struct Case { const char* code; double degrees; bool defined; double value; };
    const Case cases[] = {
        {"NSIN", 30, true, 0.5},      {"NCOS", 60, true, 0.5},      {"NSIN", -90, true, -1},
        {"NTAN", 45, true, 1},        {"NTAN", 89.4, true, 95.48947},
        {"NTAN", 0, false, 0},        {"NTAN", 90, false, 0},       {"NTAN", 180, false, 0},
        {"NTAN", 89.6, false, 0},     {"NTAN", -90, false, 0},      {"NTAN", 0.4, false, 0},
        // Halves round to even: 89.5 and 90.5 both count as 90, 91.5 as 92.
        {"NTAN", 89.5, false, 0},     {"NTAN", 90.5, false, 0},     {"NTAN", 91.5, true, -38.18846},
        {"NTAN", 0.6, true, 0.0104724},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.code << " " << k.degrees);
        Figure f;
        const ObjectRef in = f.number(k.degrees), out = f.output(kNumber);
        // 42 is a sentinel: the value must become 0 even when the tangent is undefined.
        f.n(out).value = 42;
        f.run(k.code, {in}, {out});
        // The flags are compared as booleans, since a defined result only needs a nonzero flag
        // here.
        EXPECT_EQ(f.n(out).check != 0, k.defined);
        EXPECT_NEAR(f.n(out).value, k.value, 1e-4);  // an undefined tangent is also set to 0
    }
}

TEST(Measurements, UndefinedInputsKeepTheLastValue) {
    // a, l, k and n become undefined, and every case below uses at least one of them.
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(1, 0), c = f.point(0, 1);
    const ObjectRef l = f.line(0, 0, 1, 0), k = f.circle(0, 0, 1), n = f.number(30);
    f.undefine(a);
    f.undefine(l);
    f.undefine(k);
    f.undefine(n);
    struct Case { const char* code; std::vector<ObjectRef> in; };
    const Case cases[] = {
        {"ND2P", {a, b}}, {"NDPL", {b, l}},     {"NDPC", {a, k}},     {"ND2L", {l, l}},     {"NDLC", {l, k}},
        {"ND2C", {k, k}}, {"NA3P", {a, b, c}},  {"NA3+", {a, b, c}},  {"NA3*", {b, a, c}},  {"NA3M", {a, b, c}},
        {"NA2L", {l, l}}, {"NAR3", {a, b, c}},  {"NAR+", {a, b, c}},  {"NLC", {k}},         {"NRC", {k}},
        {"NSIN", {n}},    {"NCOS", {n}},        {"NTAN", {n}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.code);
        const ObjectRef out = f.output(kNumber);
        // -7 and kTrue are set before each run, so the checks see the flag cleared and the value
        // untouched.
        f.n(out).value = -7;
        f.n(out).check = kTrue;
        f.run(t.code, t.in, {out});
        EXPECT_EQ(f.n(out).check, 0);
        EXPECT_EQ(f.n(out).value, -7);
    }
}

}  // namespace
}  // namespace zylen::testing
