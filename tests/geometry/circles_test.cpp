/*
 * Runs single circle steps on small hand-made figures and checks the output circle. Each case
 * builds a fresh Figure, runs one step by its code and compares centre and radius within kNear.
 * Where no circle exists (collinear or coinciding points, a negative radius, an undefined input),
 * the output must turn undefined and keep its last centre and radius. A formula step naming a
 * circle as its output must leave that circle as it was.
 */
#include <gtest/gtest.h>

#include "figure.hpp"
#include "geometry/circles.hpp"

namespace zylen::testing {
namespace {

// Defined only means a non-zero check, not exactly kTrue; centre and radius may each miss by up to
// kNear.
void expectCircle(const CircleRecord& k, double cx, double cy, double r) {
    EXPECT_NE(k.check, 0);
    EXPECT_NEAR(k.cx, cx, kNear);
    EXPECT_NEAR(k.cy, cy, kNear);
    EXPECT_NEAR(k.radius, r, kNear);
}

// Worked on the 3-4-5 triangle (0,0), (4,0), (0,3). The hypotenuse is 5, so the circumcentre is
// its midpoint (2, 1.5) with radius 2.5. The inradius is (3+4-5)/2 = 1 at (1, 1). The exradius
// opposite (0,0) is area/(s-a) = 6/(6-5) = 6 at (6, 6). The nine-point centre is halfway between
// the circumcentre and the orthocentre (0,0), at (1, 0.75), with half the circumradius, 1.25.
TEST(CircleSteps, OnTheRightTriangle) {
    struct Case { const char* code; double cx, cy, r; };
    const Case cases[] = {
        {"C3", 2, 1.5, 2.5},  // through the three points
        {"C5", 1, 1, 1},      // inscribed
        {"C6", 6, 6, 6},      // escribed, opposite the first point
        {"C7", 1, 0.75, 1.25},  // nine-point circle
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        Figure f;
        const ObjectRef a = f.point(0, 0), b = f.point(4, 0), c = f.point(0, 3), out = f.output(kCircle);
        f.run(k.code, {a, b, c}, {out});
        expectCircle(f.c(out), k.cx, k.cy, k.r);
    }
}

TEST(CircleSteps, CentreWithRadiusOrPointAndDiameter) {
    Figure f;
    // From (1,2) through (4,6) the radius is hypot(3,4) = 5. A zero radius, and a point through
    // itself, still give a defined circle; only the negative radius is refused.
    const ObjectRef z = f.point(1, 2), q = f.point(4, 6), minus = f.number(-1), zero = f.number(0);
    const ObjectRef r = f.number(2.5);
    const ObjectRef c1 = f.output(kCircle), c1neg = f.output(kCircle), c1zero = f.output(kCircle);
    const ObjectRef c2 = f.output(kCircle), c2same = f.output(kCircle), c4 = f.output(kCircle);
    f.run("C1", {z, r}, {c1});
    expectCircle(f.c(c1), 1, 2, 2.5);
    f.run("C1", {z, minus}, {c1neg});
    EXPECT_EQ(f.c(c1neg).check, 0);
    f.run("C1", {z, zero}, {c1zero});
    expectCircle(f.c(c1zero), 1, 2, 0);
    f.run("C2", {z, q}, {c2});
    expectCircle(f.c(c2), 1, 2, 5);
    f.run("C2", {z, z}, {c2same});
    expectCircle(f.c(c2same), 1, 2, 0);
    // The diameter circle of the segment from (0,0) to (4,0) has its centre at (2,0) and radius 2.
    const ObjectRef seg = f.line(0, 0, 4, 0, kSegment);
    f.run("C4", {seg}, {c4});
    expectCircle(f.c(c4), 2, 0, 2);
}

// Points 0.005 apart count as together for these steps. The output is preset to a recognisable
// defined circle (cx 7, radius 3), so that a failed step can be seen to clear only its check.
TEST(CircleSteps, ImpossibleCirclesAreUndefinedAndKeepTheirLastValues) {
    struct Case { const char* name; const char* code; double pts[6]; };
    const Case cases[] = {
        {"C3 through collinear points", "C3", {0, 0, 1, 1, 2, 2}},
        {"C3 with two points together", "C3", {0, 0, 0.005, 0, 2, 3}},
        {"C5 with the first two points together", "C5", {0, 0, 0.005, 0, 2, 3}},
        {"C6 on a degenerate triangle", "C6", {0, 0, 1, 0, 2, 0}},
        {"C6 with the last two points together", "C6", {0, 0, 3, 3, 3.005, 3}},
        {"C7 through collinear points", "C7", {0, 0, 1, 1, 2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Figure f;
        const ObjectRef a = f.point(k.pts[0], k.pts[1]), b = f.point(k.pts[2], k.pts[3]), c = f.point(k.pts[4], k.pts[5]);
        const ObjectRef out = f.output(kCircle);
        f.c(out) = CircleRecord{};
        f.c(out).cx = 7;
        f.c(out).radius = 3;
        f.c(out).check = kTrue;
        f.run(k.code, {a, b, c}, {out});
        EXPECT_EQ(f.c(out).check, 0);
        EXPECT_EQ(f.c(out).cx, 7);
        EXPECT_EQ(f.c(out).radius, 3);
    }
    // An undefined input undefines the output of every triangle step. The check is set back to
    // kTrue before each code, so that each code is tested on its own.
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(4, 0), c = f.point(0, 3), out = f.output(kCircle);
    f.undefine(c);
    for (const char* code : {"C3", "C5", "C6", "C7"}) {
        SCOPED_TRACE(code);
        f.c(out).check = kTrue;
        f.run(code, {a, b, c}, {out});
        EXPECT_EQ(f.c(out).check, 0);
    }
}

TEST(CircleSteps, CalcStepsAndOtherCodesLeaveCirclesAlone) {
    Figure f;
    const ObjectRef out = f.output(kCircle);
    f.c(out).radius = 4;
    f.c(out).check = kTrue;
    f.run("CALC", {}, {out});  // a formula step whose output slot names a circle: nothing happens
    EXPECT_EQ(f.c(out).radius, 4);
    EXPECT_EQ(f.c(out).check, kTrue);
}

}  // namespace
}  // namespace zylen::testing
