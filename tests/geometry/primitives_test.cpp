#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/primitives.hpp"

namespace zylen {
namespace {

constexpr double kNear = 1e-9;

// Builds a defined line from (x, y) to one unit along the direction angleDeg, with that unit
// vector as its direction.
LineValue lineAlong(double x, double y, double angleDeg) {
    const double a = angleDeg * Pi / 180;
    return {x, y, x + std::cos(a), y + std::sin(a), std::cos(a), std::sin(a), kTrue};
}

TEST(Normalize, SucceedsFromLengthPointZeroOneAndLeavesShorterVectorsAlone) {
    // A length of exactly 0.01 normalises; (0.005, 0.008), with length about 0.0094, fails and is
    // left unchanged.
    Vec2 v{0.006, 0.008};
    EXPECT_TRUE(normalize(v));
    EXPECT_NEAR(v.x, 0.6, kNear);
    EXPECT_NEAR(v.y, 0.8, kNear);
    Vec2 w{0.005, 0.008};
    EXPECT_FALSE(normalize(w));
    EXPECT_EQ(w.x, 0.005);
    EXPECT_EQ(w.y, 0.008);
}

// The expected results are odd in c: -0.5 gives -π/3 and 0.5 gives π/3, 0 gives π/2, while -1,
// 0.9999999 and 1.5 all give 0.
TEST(ArcCos, IsTheClampedHalfRangeArcCosine) {
    struct Case { double c, expected; };
    const Case cases[] = {{-1, 0}, {-0.5, -1.0471975511966}, {0, Pi / 2}, {0.9999999, 0}, {0.5, 1.0471975511966},
                          {1.5, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        EXPECT_NEAR(arcCos(k.c), k.expected, 1e-12);
    }
    EXPECT_EQ(arcCos(0), Pi / 2);  // exactly the constant, not the closest double to π/2
}

TEST(DirectionAngle, CoversTheQuadrantsAndTheUnreducedDownwardCase) {
    struct Case { Vec2 v; double expected; };
    // Downward vectors do not all land in one range: (0, -1) gives -π/2, but (1, -1) and (-1, -1)
    // give 7π/4 and 5π/4. The short vector (0.001, 0.001) gives 0.
    const Case cases[] = {
        {{1, 0}, 0},        {{0, 1}, Pi / 2},   {{-1, 0}, Pi},           {{0, -1}, -Pi / 2},
        {{1, -1}, 7 * Pi / 4}, {{-1, -1}, 5 * Pi / 4}, {{0.001, 0.001}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.v.x << "," << k.v.y);
        EXPECT_NEAR(directionAngle(k.v), k.expected, 1e-12);
    }
}

TEST(Polar, ToPolarGivesAnglesInZeroToTwoPi) {
    struct Case { Vec2 z; double r, theta; };
    const Case cases[] = {{{0, 0}, 0, 0}, {{-1, 0}, 1, Pi}, {{0, -2}, 2, 3 * Pi / 2}, {{1, 1}, std::sqrt(2.0), Pi / 4},
                          {{1, -1}, std::sqrt(2.0), 7 * Pi / 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.z.x << "," << k.z.y);
        // The origin maps to r = 0 and θ = 0, and every θ must lie in [0, 2π).
        const PolarForm p = toPolar(k.z);
        EXPECT_NEAR(p.r, k.r, 1e-12);
        EXPECT_NEAR(p.theta, k.theta, 1e-12);
        EXPECT_GE(p.theta, 0);
        EXPECT_LT(p.theta, TwoPi);
    }
    const Vec2 back = fromPolar(2, Pi / 2);
    EXPECT_NEAR(back.x, 0, 1e-12);
    EXPECT_NEAR(back.y, 2, 1e-12);
}

TEST(ReduceAngle, BringsAFewTurnsIntoRange) {
    EXPECT_NEAR(reduceAngle(7, TwoPi), 7 - TwoPi, 1e-12);
    EXPECT_NEAR(reduceAngle(-1, TwoPi), TwoPi - 1, 1e-12);
    EXPECT_EQ(reduceAngle(0, TwoPi), 0);
    EXPECT_NEAR(reduceAngle(3 * TwoPi + 0.5, TwoPi), 0.5, 1e-12);
    // -1e-20 + 2π rounds to exactly 2π in double arithmetic, so this checks that the result still
    // stays below the period.
    const double tiny = reduceAngle(-1e-20, TwoPi);
    EXPECT_GE(tiny, 0);
    EXPECT_LT(tiny, TwoPi);
}

TEST(Matrices, InvertOnlyAboveTheDeterminantTolerance) {
    Mat2 inverse{9, 9, 9, 9};
    // A determinant of 0.009 is under the tolerance, so inversion fails and inverse keeps its 9s.
    // {2, 1, 1, 1} has determinant 1, and its inverse maps (3, 2) to (1, 1), since 2 + 1 = 3 and 1
    // + 1 = 2.
    EXPECT_FALSE(invert2({1, 0, 0, 0.009}, inverse));
    EXPECT_EQ(inverse.m11, 9);  // unchanged on failure
    ASSERT_TRUE(invert2({2, 1, 1, 1}, inverse));
    const Vec2 v = apply2(inverse, {3, 2});
    EXPECT_NEAR(v.x, 1, kNear);
    EXPECT_NEAR(v.y, 1, kNear);
    EXPECT_EQ(det2({2, 1, 1, 1}), 1);
}

TEST(IntersectLines, TreatsLinesBelowAboutHalfADegreeAsParallel) {
    PointValue out{7, 7, kTrue};
    intersectLines(lineAlong(0, 0, 0), lineAlong(0, 0, 0.5), out);
    EXPECT_EQ(out.check, 0);
    EXPECT_EQ(out.x, 7);  // keeps its position
    intersectLines(lineAlong(0, 0, 0), lineAlong(0, 0, 0.6), out);
    EXPECT_EQ(out.check, kTrue);
    intersectLines(lineAlong(0, 1, 0), lineAlong(3, 0, 90), out);
    EXPECT_NEAR(out.x, 3, kNear);
    EXPECT_NEAR(out.y, 1, kNear);
    LineValue undefinedLine = lineAlong(0, 0, 90);
    undefinedLine.check = 0;
    intersectLines(lineAlong(0, 0, 0), undefinedLine, out);
    EXPECT_EQ(out.check, 0);
}

TEST(LineThrough, WritesBothPointsEvenWhenTooClose) {
    LineValue out;
    // The points are 0.009 apart, so the line is undefined. Both points are still written, and the
    // direction is left as the raw difference.
    lineThrough(definedPoint(1, 1), definedPoint(1.009, 1), out);
    EXPECT_EQ(out.check, 0);
    EXPECT_EQ(out.x1, 1);
    EXPECT_EQ(out.x2, 1.009);
    EXPECT_NEAR(out.dirX, 0.009, kNear);  // the raw difference
    lineThrough(definedPoint(1, 1), definedPoint(4, 5), out);
    EXPECT_EQ(out.check, kTrue);
    EXPECT_NEAR(out.dirX, 0.6, kNear);
    EXPECT_NEAR(out.dirY, 0.8, kNear);
}

TEST(PerpendicularThrough, APointOnTheLineGivesBothDefiningPointsAtIt) {
    LineValue out;
    // The point 2 along the 30° line lies on it, so both defining points sit there and the
    // direction is (-sin 30°, cos 30°).
    perpendicularThrough(lineAlong(0, 0, 30), definedPoint(std::cos(Pi / 6) * 2, std::sin(Pi / 6) * 2), out);
    EXPECT_EQ(out.check, kTrue);
    EXPECT_NEAR(out.x1, out.x2, kNear);
    EXPECT_NEAR(out.y1, out.y2, kNear);
    EXPECT_NEAR(out.dirX, -0.5, kNear);
    EXPECT_NEAR(out.dirY, std::cos(Pi / 6), kNear);
    // From off the line the second point is the foot.
    perpendicularThrough(lineAlong(0, 0, 0), definedPoint(3, 4), out);
    EXPECT_NEAR(out.x2, 3, kNear);
    EXPECT_NEAR(out.y2, 0, kNear);
}

TEST(PointOperations, DivisionExtensionRotationAndCoincidence) {
    const PointValue p = definedPoint(1, 2), q = definedPoint(4, 6);
    PointValue out{9, 9, kTrue};
    // Weights 1 and -1 sum to 0, so the result is undefined and the position is kept. extendBeyond
    // with -1 returns p and with 0 returns q, consistent with q + k(q - p).
    divisionPoint(p, q, definedNumber(1), definedNumber(-1), out);
    EXPECT_EQ(out.check, 0);
    EXPECT_EQ(out.x, 9);
    extendBeyond(p, q, definedNumber(-1), out);
    EXPECT_NEAR(out.x, 1, kNear);
    EXPECT_NEAR(out.y, 2, kNear);
    extendBeyond(p, q, definedNumber(0), out);
    EXPECT_NEAR(out.x, 4, kNear);
    EXPECT_NEAR(out.y, 6, kNear);
    rotateAbout(definedPoint(1, 0), definedPoint(0, 0), definedNumber(90), out);
    EXPECT_NEAR(out.x, 0, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    // stepToward moves one unit from p towards q: q - p = (3, 4) has length 5, so the result is p
    // + (0.6, 0.8) = (1.6, 2.8). A target only 0.005 away fails.
    stepToward(p, q, out);
    EXPECT_NEAR(out.x, 1.6, kNear);
    EXPECT_NEAR(out.y, 2.8, kNear);
    stepToward(p, definedPoint(1.005, 2), out);
    EXPECT_EQ(out.check, 0);

    EXPECT_FALSE(coincide({0, 0}, {0.0006, 0.0006}));  // the differences add up
    EXPECT_TRUE(coincide({0, 0}, {0.0004, 0.0004}));

    NumberValue d;
    distance(p, q, d);
    EXPECT_NEAR(d.value, 5, kNear);
    // An undefined input gives an undefined distance.
    distance(p, PointValue{4, 6, 0}, d);
    EXPECT_EQ(d.check, 0);
}

TEST(PolarLine, IsPerpendicularToTheCentreLineAndCrossesItAtTheInverse) {
    const CircleValue k{1, 1, 2, kTrue};
    struct Case { double x, y; };
    const Case cases[] = {{5, 1}, {1, 5}, {4, -2}, {1.5, 1.2}, {5, 1 + 1e-15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        LineValue polar;
        // The circle has centre (1, 1) and radius 2; (1.5, 1.2) lies inside it, yet its polar is
        // defined.
        polarLine(definedPoint(c.x, c.y), k, polar);
        ASSERT_EQ(polar.check, kTrue);
        const Vec2 w{c.x - k.cx, c.y - k.cy};
        const double w2 = dot(w, w);
        // The inverse point is the centre plus r² w/|w|², with r² = 4.
        const Vec2 inverse{k.cx + 4 * w.x / w2, k.cy + 4 * w.y / w2};
        EXPECT_NEAR(dot({polar.dirX, polar.dirY}, w), 0, 1e-9);
        // The inverse lies on the line, and the first point is not far out
        // (a polar almost level with the centre would put it at 4e15).
        const double offLine = (inverse.x - polar.x1) * polar.dirY - (inverse.y - polar.y1) * polar.dirX;
        EXPECT_NEAR(offLine, 0, 1e-9);
        EXPECT_LT(std::hypot(polar.x1 - k.cx, polar.y1 - k.cy), 1000);
    }
    // The first point lies on the vertical through the centre whenever that
    // crossing is near, steep polars included.
    for (const Case& c : {Case{5, 2}, Case{-3, 1.5}, Case{1.5, 5}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        LineValue polar;
        polarLine(definedPoint(c.x, c.y), k, polar);
        EXPECT_EQ(polar.x1, k.cx);
        // For (5, 2), y - cy = 1 gives y1 = 1 + 4 = 5; for (-3, 1.5) it gives 1 + 4/0.5 = 9.
        EXPECT_NEAR(polar.y1, k.cy + 4 / (c.y - k.cy), 1e-12);
    }
    LineValue atCentre{3, 3, 4, 4, 1, 0, kTrue};
    // A point 0.005 from the centre has no polar, and the line keeps its old first point.
    polarLine(definedPoint(1.005, 1), k, atCentre);
    EXPECT_EQ(atCentre.check, 0);
    EXPECT_EQ(atCentre.x1, 3);
}

TEST(StoreResult, NeverStoresANonFiniteResult) {
    PointRecord r;
    r.x = 1;
    r.y = 2;
    r.check = kTrue;
    // An infinite coordinate is not stored: the flag goes to 0 and x keeps 1. A finite value is
    // copied with check kTrue, and NaN in a number is refused the same way.
    storeResult(r, definedPoint(std::numeric_limits<double>::infinity(), 0));
    EXPECT_EQ(r.check, 0);
    EXPECT_EQ(r.x, 1);
    storeResult(r, definedPoint(3, 4));
    EXPECT_EQ(r.check, kTrue);
    EXPECT_EQ(r.x, 3);
    NumberRecord n;
    n.value = 5;
    storeResult(n, definedNumber(std::nan("")));
    EXPECT_EQ(n.check, 0);
    EXPECT_EQ(n.value, 5);
}

}  // namespace
}  // namespace zylen
