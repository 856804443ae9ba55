/*
 * Exercises the line-producing steps through a Figure. Each test creates input points, lines,
 * circles or numbers, allocates output records, runs a step by its code and checks the stored
 * defining points, unit direction and check flag. expectLine requires a defined line and compares
 * all six numbers within kNear, so a reversed direction fails it. offLine crosses the vector from
 * the line's first point with its direction; for a unit direction that is a signed distance whose
 * sign tells the side. The cases cover lines from points, parallels, perpendiculars with their
 * foot, tangents, polars, angle sections and how undefined inputs spread to the outputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "figure.hpp"
#include "geometry/lines.hpp"

namespace zylen::testing {
namespace {

// The check field only has to be nonzero, but every other field must match, including the sign of
// the direction.
void expectLine(const LineRecord& l, double x1, double y1, double x2, double y2, double dx, double dy) {
    EXPECT_NE(l.check, 0);
    EXPECT_NEAR(l.x1, x1, kNear);
    EXPECT_NEAR(l.y1, y1, kNear);
    EXPECT_NEAR(l.x2, x2, kNear);
    EXPECT_NEAR(l.y2, y2, kNear);
    EXPECT_NEAR(l.dirX, dx, kNear);
    EXPECT_NEAR(l.dirY, dy, kNear);
}

// Distance from (x, y) to the line's carrier.
double offLine(const LineRecord& l, double x, double y) { return (x - l.x1) * l.dirY - (y - l.y1) * l.dirX; }

TEST(LineSteps, ThroughTwoPointsParallelPerpendicularAndBisector) {
    Figure f;
    // onAB is the midpoint of a and b, so it lies on their line.
    const ObjectRef a = f.point(1, 1), b = f.point(4, 5), p = f.point(0, 3), onAB = f.point(2.5, 3);
    const ObjectRef ab = f.output(kLine), par = f.output(kLine), perp = f.output(kLine), foot = f.output(kPoint);
    const ObjectRef perpOn = f.output(kLine), footOn = f.output(kPoint), bis = f.output(kLine);
    f.run("L1", {a, b}, {ab});
    // The direction (3, 4) from a to b, divided by its length 5, gives (0.6, 0.8), and the second
    // defining point is b itself.
    expectLine(f.l(ab), 1, 1, 4, 5, 0.6, 0.8);
    // The parallel starts at p, and its second point is p plus the unit direction: (0, 3) + (0.6,
    // 0.8) = (0.6, 3.8).
    f.run("L2", {ab, p}, {par});
    expectLine(f.l(par), 0, 3, 0.6, 3.8, 0.6, 0.8);  // the input's own direction, not its opposite
    f.run("L3", {ab, p}, {perp, foot});
    EXPECT_NEAR(f.l(perp).x1, 0, kNear);
    EXPECT_NEAR(f.l(perp).y1, 3, kNear);
    // The perpendicular's direction is the input direction turned a quarter turn
    // counter-clockwise, so (0.6, 0.8) becomes (-0.8, 0.6).
    EXPECT_NEAR(f.l(perp).dirX, -0.8, kNear);
    EXPECT_NEAR(f.l(perp).dirY, 0.6, kNear);
    // Its second point is the foot on ab. Projecting p - a = (-1, 2) on (0.6, 0.8) gives 1, so the
    // foot is (1.6, 1.8), and the foot output must equal it.
    EXPECT_NEAR(offLine(f.l(ab), f.l(perp).x2, f.l(perp).y2), 0, kNear);
    EXPECT_POINT_AT(f.p(foot), f.l(perp).x2, f.l(perp).y2);
    // With the point on the line everything sits at that point.
    f.run("L3", {ab, onAB}, {perpOn, footOn});
    expectLine(f.l(perpOn), 2.5, 3, 2.5, 3, -0.8, 0.6);
    EXPECT_POINT_AT(f.p(footOn), 2.5, 3);
    // The segment (0, 0)-(2, 0) has its midpoint at (1, 0); the bisector puts both defining points
    // there with direction (0, 1).
    const ObjectRef seg = f.line(0, 0, 2, 0, kSegment);
    f.run("L4", {seg}, {bis});
    expectLine(f.l(bis), 1, 0, 1, 0, 0, 1);
}

TEST(LineSteps, TwoPointsTooCloseGiveAnUndefinedLineThroughThem) {
    Figure f;
    // The points are 0.005 apart, too close to form a direction. The step still writes both
    // points, and they are compared exactly because they are copied unchanged.
    const ObjectRef a = f.point(1, 1), b = f.point(1.005, 1), out = f.output(kLine);
    f.run("L1", {a, b}, {out});
    EXPECT_EQ(f.l(out).check, 0);
    EXPECT_EQ(f.l(out).x1, 1);
    EXPECT_EQ(f.l(out).x2, 1.005);
}

TEST(LineSteps, UndefinedInputsMakeEveryOutputUndefined) {
    Figure f;
    // a, l and k become undefined while b, c, n and m stay defined, so every case below has at
    // least one undefined input.
    const ObjectRef a = f.point(0, 0), b = f.point(3, 0), c = f.point(0, 3), k = f.circle(10, 0, 2);
    const ObjectRef l = f.line(0, 0, 1, 0), n = f.number(3), m = f.number(1);
    f.undefine(a);
    f.undefine(l);
    f.undefine(k);
    // lines is the number of line outputs and foot marks a point output after the line; together
    // they choose the output list passed to run.
    struct Case { const char* code; std::vector<ObjectRef> inputs; int lines; bool foot; };
    const Case cases[] = {
        {"L1", {a, b}, 1, false},     {"L2", {l, b}, 1, false},       {"L3", {l, b}, 1, true},
        {"L4", {l}, 1, false},        {"L5", {b, k}, 2, false},       {"L6", {k, k}, 2, false},
        {"L7", {k, k}, 2, false},     {"L8", {b, k}, 1, false},       {"LH1", {a, b, c}, 1, false},
        {"LH2", {a, b, c, n, m}, 1, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.code);
        // Each case gets fresh outputs preset to kTrue, so a zero afterwards shows that the step
        // cleared the flag rather than leaving a default.
        const ObjectRef o1 = f.output(kLine), o2 = f.output(kLine), foot = f.output(kPoint);
        f.l(o1).check = kTrue;
        f.l(o2).check = kTrue;
        f.p(foot).check = kTrue;
        if (t.lines == 2) f.run(t.code, t.inputs, {o1, o2});
        else if (t.foot) f.run(t.code, t.inputs, {o1, foot});
        else f.run(t.code, t.inputs, {o1});
        EXPECT_EQ(f.l(o1).check, 0);
        if (t.lines == 2) {
            EXPECT_EQ(f.l(o2).check, 0);
        }
        if (t.foot) {
    EXPECT_EQ(f.p(foot).check, 0);
}
    }
}

TEST(Tangents, FromAPointToACircle) {
    Figure f;
    // The point is 10 from the centre of a radius-6 circle, so each tangent has length 8 and meets
    // the circle at (6.4, ±4.8).
    const ObjectRef p = f.point(0, 0), k = f.circle(10, 0, 6), t1 = f.output(kLine), t2 = f.output(kLine);
    f.run("L5", {p, k}, {t1, t2});
    // The first output touches above the centre line and the second below. Both start at p and
    // point away from the circle: 8·(0.8, 0.6) = (6.4, 4.8) is the reverse of t1's direction.
    expectLine(f.l(t1), 0, 0, -0.8, -0.6, -0.8, -0.6);
    expectLine(f.l(t2), 0, 0, -0.8, 0.6, -0.8, 0.6);
    // They touch at (6.4, ±4.8): the contact is on the carrier, at the radius.
    EXPECT_NEAR(offLine(f.l(t1), 6.4, 4.8), 0, kNear);
    EXPECT_NEAR(offLine(f.l(t2), 6.4, -4.8), 0, kNear);
}

TEST(Tangents, PointsInsideOrAlmostOnTheCircle) {
    Figure f;
    const ObjectRef k = f.circle(0, 0, 1);
    const ObjectRef inside = f.point(0.95, 0), almostOn = f.point(0.999, 0);
    const ObjectRef a1 = f.output(kLine), a2 = f.output(kLine), b1 = f.output(kLine), b2 = f.output(kLine);
    f.run("L5", {inside, k}, {a1, a2});  // power -0.0975
    // A point clearly inside gives no tangents, and both outputs are undefined.
    EXPECT_EQ(f.l(a1).check, 0);
    EXPECT_EQ(f.l(a2).check, 0);
    f.run("L5", {almostOn, k}, {b1, b2});  // power about -0.002: one tangent, both ways
    // A slightly negative power is accepted as a point on the circle, and both outputs are the
    // vertical tangent with opposite directions. ASSERT keeps the direction checks from running on
    // undefined lines.
    ASSERT_NE(f.l(b1).check, 0);
    ASSERT_NE(f.l(b2).check, 0);
    EXPECT_NEAR(f.l(b1).dirX, 0, kNear);
    EXPECT_NEAR(f.l(b1).dirY, 1, kNear);
    EXPECT_NEAR(f.l(b2).dirY, -1, kNear);
}

TEST(Tangents, CommonTangentsOfTwoCircles) {
    Figure f;
    // The centres are 10 apart with radii 1 and 2. Each first defining point is the contact on the
    // first circle: where the cosine is (1 - 2)/10 = -0.1 for outer tangents and (1 + 2)/10 = 0.3
    // for inner ones, with y1 = ±√(1 - x1²).
    const ObjectRef k1 = f.circle(0, 0, 1), k2 = f.circle(10, 0, 2);
    const ObjectRef o1 = f.output(kLine), o2 = f.output(kLine), i1 = f.output(kLine), i2 = f.output(kLine);
    f.run("L6", {k1, k2}, {o1, o2});
    f.run("L7", {k1, k2}, {i1, i2});
    const double r99 = std::sqrt(99.0) / 10, r91 = std::sqrt(91.0) / 10;
    EXPECT_NEAR(f.l(o1).x1, -0.1, kNear);
    EXPECT_NEAR(f.l(o1).y1, r99, kNear);
    EXPECT_NEAR(f.l(o2).x1, -0.1, kNear);
    EXPECT_NEAR(f.l(o2).y1, -r99, kNear);
    EXPECT_NEAR(f.l(i1).x1, 0.3, kNear);
    EXPECT_NEAR(f.l(i1).y1, r91, kNear);
    EXPECT_NEAR(f.l(i2).x1, 0.3, kNear);
    EXPECT_NEAR(f.l(i2).y1, -r91, kNear);
    // Every tangent runs towards the second circle and lies at each radius from its centre.
    for (ObjectRef t : {o1, o2, i1, i2}) {
        EXPECT_GT(f.l(t).dirX, 0);
        // With unit directions offLine is the distance, so its size must equal each radius
        // whichever side the centre is on.
        EXPECT_NEAR(std::fabs(offLine(f.l(t), 0, 0)), 1, kNear);
        EXPECT_NEAR(std::fabs(offLine(f.l(t), 10, 0)), 2, kNear);
    }
    // Outer tangents keep both circles on one side, inner ones separate them.
    EXPECT_GT(offLine(f.l(o1), 0, 0) * offLine(f.l(o1), 10, 0), 0);
    // The same sign at both centres means both circles lie on one side (o1); opposite signs, as
    // for i1, mean the line runs between them.
    EXPECT_LT(offLine(f.l(i1), 0, 0) * offLine(f.l(i1), 10, 0), 0);
}

TEST(Tangents, OverlappingOrConcentricCirclesHaveNone) {
    Figure f;
    // k1 and k2 have centres 4 apart, less than 3 + 2, so they overlap; k3 lies inside k1 with the
    // same centre.
    const ObjectRef k1 = f.circle(0, 0, 3), k2 = f.circle(4, 0, 2), k3 = f.circle(0, 0, 1);
    const ObjectRef a = f.output(kLine), b = f.output(kLine), c = f.output(kLine), d = f.output(kLine);
    f.run("L7", {k1, k2}, {a, b});
    EXPECT_EQ(f.l(a).check, 0);
    EXPECT_EQ(f.l(b).check, 0);
    f.run("L6", {k1, k3}, {c, d});
    EXPECT_EQ(f.l(c).check, 0);
    EXPECT_EQ(f.l(d).check, 0);
    const ObjectRef e = f.output(kLine), g = f.output(kLine);
    f.run("L6", {k1, k2}, {e, g});  // overlapping circles still have outer tangents
    EXPECT_NE(f.l(e).check, 0);
}

TEST(LineSteps, PolarOfAPoint) {
    Figure f;
    // The polar of (2, 0) in the unit circle is the vertical line x = r²/d = 1/2; the point 0.005
    // from the centre gives no polar.
    const ObjectRef k = f.circle(0, 0, 1), p = f.point(2, 0), centre = f.point(0.005, 0);
    const ObjectRef polar = f.output(kLine), none = f.output(kLine);
    f.run("L8", {p, k}, {polar});
    ASSERT_NE(f.l(polar).check, 0);
    EXPECT_NEAR(f.l(polar).x1, 0.5, kNear);
    EXPECT_NEAR(std::fabs(f.l(polar).dirY), 1, kNear);
    f.run("L8", {centre, k}, {none});
    EXPECT_EQ(f.l(none).check, 0);
}

TEST(LineSteps, AngleBisectorAndNSection) {
    Figure f;
    const ObjectRef a = f.point(1, 0), b = f.point(0, 0), c = f.point(0, 1);
    const ObjectRef three = f.number(3), one = f.number(1), zero = f.number(0);
    const ObjectRef bis = f.output(kLine), third = f.output(kLine), byZero = f.output(kLine);
    // The angle at b runs from a on the x axis to c on the y axis, so the bisector starts at b
    // with direction (√½, √½).
    f.run("LH1", {a, b, c}, {bis});
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(f.l(bis).x1, 0, kNear);
    EXPECT_NEAR(f.l(bis).dirX, h, kNear);
    EXPECT_NEAR(f.l(bis).dirY, h, kNear);
    // With numbers 3 and 1 the section lies a third of the way into the 90° angle, at 30°, and its
    // second point is one unit from b: (√3/2, 1/2).
    f.run("LH2", {a, b, c, three, one}, {third});
    EXPECT_NEAR(f.l(third).x1, 0, kNear);
    EXPECT_NEAR(f.l(third).x2, std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(f.l(third).y2, 0.5, 1e-12);
    f.run("LH2", {a, b, c, zero, one}, {byZero});  // n = 0
    EXPECT_EQ(f.l(byZero).check, 0);
    // The other way round the angle is negative and so is the section.
    const ObjectRef back = f.output(kLine);
    // Reversed, the angle from c to a is -90°, so a third of it taken from c's direction at 90°
    // lands at 60°: (1/2, √3/2).
    f.run("LH2", {c, b, a, three, one}, {back});
    EXPECT_NEAR(f.l(back).x2, 0.5, 1e-12);
    EXPECT_NEAR(f.l(back).y2, std::sqrt(3.0) / 2, 1e-12);
    // None of the runs in this test may post a platform message.
    EXPECT_TRUE(f.platform.messages.empty());
}

}  // namespace
}  // namespace zylen::testing
