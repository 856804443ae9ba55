/*
 * Tests the point-producing steps: triangle centres, division and extension, rotation and
 * reflection, inversion in a circle, points treated as complex numbers, coordinates from numbers,
 * and crossings of lines and circles. Most tests build a Figure per case, run a step by its code
 * and check the position and check flag. Output coordinates are often preset to show that a failed
 * step leaves the last position in place. The CrossingCircles fixture keeps one circle-circle step
 * and evaluates it repeatedly, so its tests can set the step's swapSolutions flag and the document
 * snapshot of earlier positions, and check how the two outputs stay matched to them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "figure.hpp"
#include "geometry/points.hpp"

namespace zylen::testing {
namespace {

// A step code and the point it must produce.
struct CentreCase {
    const char* code;
    double x, y;
};

TEST(TriangleCentres, OnTheRightTriangleZeroZeroFourZeroZeroThree) {
    const CentreCase cases[] = {
        {"P1", 2, 1.5},      // circumcentre: the middle of the hypotenuse
        {"P2", 1, 1},        // incentre
        {"P3", 0, 0},        // orthocentre: the right-angle vertex
        {"P4", 4.0 / 3, 1},  // centroid
        {"P5", 6, 6},        // excentre opposite the first point
        {"P6", 1, 0.75},     // nine-point centre
    };
    for (const CentreCase& k : cases) {
        SCOPED_TRACE(k.code);
        Figure f;
        // The 3-4-5 triangle has area 6 and semiperimeter 6. The inradius 6/6 = 1 gives (1, 1),
        // and the exradius opposite (0, 0), across the side of length 5, is 6/(6 - 5) = 6, giving
        // (6, 6).
        const ObjectRef a = f.point(0, 0), b = f.point(4, 0), c = f.point(0, 3), out = f.output(kPoint);
        f.run(k.code, {a, b, c}, {out});
        EXPECT_POINT_AT(f.p(out), k.x, k.y);
    }
}

TEST(TriangleCentres, DegenerateTriangles) {
    struct Case {
        const char* code;
        bool collinearDefined, coincidentDefined;
    };
    // Only P2 and P4 stay defined, both for the collinear points (0, 0), (1, 1), (2, 2) and for
    // three copies of (3, 5), where they return that point.
    const Case cases[] = {{"P1", false, false}, {"P2", true, true}, {"P3", false, false},
                          {"P4", true, true},   {"P5", false, false}, {"P6", false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        Figure f;
        const ObjectRef a = f.point(0, 0), b = f.point(1, 1), c = f.point(2, 2);
        const ObjectRef same = f.point(3, 5);
        const ObjectRef out1 = f.output(kPoint), out2 = f.output(kPoint);
        f.run(k.code, {a, b, c}, {out1});
        EXPECT_EQ(f.p(out1).check != 0, k.collinearDefined);
        f.run(k.code, {same, same, same}, {out2});
        EXPECT_EQ(f.p(out2).check != 0, k.coincidentDefined);
        if (k.coincidentDefined) {
            EXPECT_POINT_AT(f.p(out2), 3, 5);
        }
    }
}

TEST(PointSteps, AnUndefinedInputMakesEveryOutputUndefinedAndKeepsItsPosition) {
    const char* codes[] = {"P1", "P2", "P3", "P4", "P5", "P6", "PN", "PEXT", "PT1", "PT3", "PO+", "PO-", "PO*", "PO/"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        Figure f;
        const ObjectRef a = f.point(0, 0), b = f.point(4, 0), c = f.point(0, 3);
        // The output is preset to (8, 9), and b is then made undefined, so each code below sees an
        // undefined input.
        const ObjectRef n = f.number(1), out = f.output(kPoint);
        f.p(out).x = 8;
        f.p(out).y = 9;
        f.undefine(b);
        // PN takes two points and two numbers, PEXT and PT1 two points and one number, and the
        // rest are given three points.
        const bool numbers = std::string_view(code) == "PN" || std::string_view(code) == "PEXT" ||
                             std::string_view(code) == "PT1";
        if (std::string_view(code) == "PN") f.run(code, {a, b, n, n}, {out});
        else if (numbers) f.run(code, {a, b, n}, {out});
        else f.run(code, {a, b, c}, {out});
        EXPECT_EQ(f.p(out).check, 0);
        EXPECT_EQ(f.p(out).x, 8);
        EXPECT_EQ(f.p(out).y, 9);
    }
}

TEST(PointSteps, DivisionRotationReflectionAndCoordinates) {
    struct Case {
        const char* name;
        const char* code;
        double inputs[6];  // point1, point2 (or line first point and angle), numbers
        double x, y;
        bool defined;
    };
    // PN with weights 2 and 1 gives (2·(3, 3) + 1·(0, 0))/3 = (2, 2), and with 3 and -1 on (0, 0),
    // (2, 0) it gives (6, 0)/2 = (3, 0). PEXT moves from the second point by the number times
    // (second - first): (1, 0) + 2·(1, 0) = (3, 0). PT1 turns the first point about the second by
    // degrees counter-clockwise. PT3 reflects the first point through the second: 2·(3, 3) - (1,
    // 2) = (5, 4).
    const Case cases[] = {
        {"PN two to one", "PN", {0, 0, 3, 3, 2, 1}, 2, 2, true},
        {"PN weights summing to 0", "PN", {0, 0, 3, 3, 1, -1}, 0, 0, false},
        {"PN outside beyond the second point", "PN", {0, 0, 2, 0, 3, -1}, 3, 0, true},
        {"PEXT twice beyond", "PEXT", {0, 0, 1, 0, 2, 0}, 3, 0, true},
        {"PT1 quarter turn", "PT1", {1, 0, 0, 0, 90, 0}, 0, 1, true},
        {"PT1 about another centre", "PT1", {3, 1, 1, 1, 180, 0}, -1, 1, true},
        {"PT3 through a point", "PT3", {1, 2, 3, 3, 0, 0}, 5, 4, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Figure f;
        const ObjectRef p = f.point(k.inputs[0], k.inputs[1]), q = f.point(k.inputs[2], k.inputs[3]);
        const ObjectRef m = f.number(k.inputs[4]), n = f.number(k.inputs[5]), out = f.output(kPoint);
        const std::string_view code = k.code;
        if (code == "PN") f.run(code, {p, q, m, n}, {out});
        else if (code == "PT3") f.run(code, {p, q}, {out});
        else f.run(code, {p, q, m}, {out});
        EXPECT_EQ(f.p(out).check != 0, k.defined);
        if (k.defined) {
            EXPECT_POINT_AT(f.p(out), k.x, k.y);
        }
    }
}

TEST(PointSteps, IntersectionOfTwoLinesAndReflectionInALine) {
    Figure f;
    // l1 is y = 1, l2 is x = 3, and l3 is y = 2, parallel to l1; reflecting (1, 3) in y = 1 gives
    // (1, -1).
    const ObjectRef l1 = f.line(0, 1, 1, 1), l2 = f.line(3, 0, 3, 5), l3 = f.line(0, 2, 5, 2);
    const ObjectRef p = f.point(1, 3), cross = f.output(kPoint), parallel = f.output(kPoint), mirror = f.output(kPoint);
    f.run("PC1", {l1, l2}, {cross});
    EXPECT_POINT_AT(f.p(cross), 3, 1);
    f.run("PC1", {l1, l3}, {parallel});
    EXPECT_EQ(f.p(parallel).check, 0);
    f.run("PT2", {p, l1}, {mirror});
    EXPECT_POINT_AT(f.p(mirror), 1, -1);
}

TEST(PointSteps, InversionInACircle) {
    Figure f;
    // Radius 2 gives r² = 4, so a point at offset w from the centre maps to the centre plus
    // 4w/|w|². For example (5, 1), with w = (4, 0), goes to (2, 1), and (2, 2), with |w|² = 2,
    // goes to (3, 3). All cases share this Figure.
    const ObjectRef k = f.circle(1, 1, 2);
    struct Case { double x, y; bool defined; double ex, ey; };
    const Case cases[] = {
        {3, 1, true, 3, 1},                 // on the circle: itself
        {1, 1, false, 0, 0},                // the centre
        {1.005, 1, false, 0, 0},            // within 0.01 of the centre
        {5, 1, true, 2, 1},                 // distance 4 -> distance 1
        {1, -3, true, 1, 0},
        {5, 1 + 1e-15, true, 2, 1},         // almost level with the centre: no loss of precision
        {2, 2, true, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        const ObjectRef p = f.point(c.x, c.y), out = f.output(kPoint);
        f.run("PT4", {p, k}, {out});
        EXPECT_EQ(f.p(out).check != 0, c.defined);
        if (c.defined) {
            EXPECT_POINT_AT(f.p(out), c.ex, c.ey);
        }
    }
}

TEST(PointSteps, ComplexOperations) {
    struct Case {
        const char* name;
        const char* code;
        double ax, ay, bx, by;
        bool defined;
        double x, y;
    };
    // Points act as complex numbers: (1 + 2i)(3 + 4i) = -5 + 10i, and dividing that by 3 + 4i
    // gives back 1 + 2i. The zero test on a divisor is not on its modulus: (0.009, 0.009), with
    // modulus about 0.0127, still counts as zero, while (0.009, 0.011) does not. PO^ raises to a
    // real power, so the square root of -4 is 2i, and components of 1e200 overflow the product,
    // leaving it undefined.
    const Case cases[] = {
        {"sum", "PO+", 1, 2, 3, 4, true, 4, 6},
        {"difference", "PO-", 1, 2, 3, 5, true, -2, -3},
        {"product", "PO*", 1, 2, 3, 4, true, -5, 10},
        {"quotient", "PO/", -5, 10, 3, 4, true, 1, 2},
        {"quotient by (0.005, 0.005)", "PO/", 1, 1, 0.005, 0.005, false, 0, 0},
        {"quotient by (0.009, 0.009)", "PO/", 1, 1, 0.009, 0.009, false, 0, 0},
        {"quotient by (0.009, 0.011): not zero", "PO/", 0.009, 0.011, 0.009, 0.011, true, 1, 0},
        {"inverse of (0, 2)", "PO-1", 0, 2, 0, 0, true, 0, -0.5},
        {"inverse of (0.005, 0)", "PO-1", 0.005, 0, 0, 0, false, 0, 0},
        {"square of i", "PO^", 0, 1, 2, 0, true, -1, 0},
        {"square root of -4", "PO^", -4, 0, 0.5, 0, true, 0, 2},
        {"zero squared", "PO^", 0, 0, 2, 0, true, 0, 0},
        {"zero to a negative power", "PO^", 0, 0, -1, 0, false, 0, 0},
        {"product overflowing", "PO*", 1e200, 1e200, 1e200, 1e200, false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Figure f;
        // n is built from bx and is used only as the PO^ exponent.
        const ObjectRef a = f.point(k.ax, k.ay), b = f.point(k.bx, k.by), n = f.number(k.bx);
        const ObjectRef out = f.output(kPoint);
        // x = 7 shows that a failed operation leaves the earlier position.
        f.p(out).x = 7;
        const std::string_view code = k.code;
        if (code == "PO^") f.run(code, {a, n}, {out});
        else if (code == "PO-1") f.run(code, {a}, {out});
        else f.run(code, {a, b}, {out});
        EXPECT_EQ(f.p(out).check != 0, k.defined);
        if (k.defined) {
            EXPECT_NEAR(f.p(out).x, k.x, 1e-12);
            EXPECT_NEAR(f.p(out).y, k.y, 1e-12);
        } else {
            EXPECT_EQ(f.p(out).x, 7);
        }
    }
}

TEST(PointSteps, CoordinatesFromNumbersAndCodesWithoutEffect) {
    Figure f;
    const ObjectRef x = f.number(2.5), y = f.number(-1), out = f.output(kPoint);
    f.run("PXY", {x, y}, {out});
    EXPECT_POINT_AT(f.p(out), 2.5, -1);
    f.undefine(y);
    f.run("PXY", {x, y}, {out});
    EXPECT_EQ(f.p(out).check, 0);

    // PNEW, PBND and PNEQ are run only for their effect, and the free point's mark and position
    // must survive them.
    const ObjectRef free = f.point(4, 4);
    f.p(free).check = -3;  // an analysis mark stays
    f.run("PNEW", {}, {free});
    f.run("PBND", {}, {});
    f.run("PNEQ", {free, free, x, x}, {});
    EXPECT_EQ(f.p(free).check, -3);
    EXPECT_EQ(f.p(free).x, 4);
}

// Two circles of radii 3 and 4 with centres (0, 0) and (5, 0) cross at (1.8, ±2.4).
struct CrossingCircles : ::testing::Test {
    Figure f;
    ObjectRef k1 = f.circle(0, 0, 3), k2 = f.circle(5, 0, 4);
    ObjectRef out1 = f.output(kPoint), out2 = f.output(kPoint);
    // The step index is kept so tests can read and set its swapSolutions flag; evaluate runs the
    // step through evaluateStep with the figure's platform.
    int step = f.step("PC3", {k1, k2}, {out1, out2});
    void evaluate() { evaluateStep(f.doc, step, f.platform); }
};

TEST_F(CrossingCircles, FirstOutputIsOnTheLeftOfTheCentreLine) {
    evaluate();
    // Unswapped, the first output is the crossing on the left going from k1's centre to k2's,
    // which is the +y side here.
    EXPECT_POINT_AT(f.p(out1), 1.8, 2.4);
    EXPECT_POINT_AT(f.p(out2), 1.8, -2.4);
    EXPECT_EQ(f.doc.step(step).swapSolutions, 0);
}

TEST_F(CrossingCircles, SwappedSolutionsPutTheRightPointFirst) {
    // Setting the flag before evaluation exchanges the two outputs, and the flag itself stays set.
    f.doc.step(step).swapSolutions = kTrue;
    evaluate();
    EXPECT_POINT_AT(f.p(out1), 1.8, -2.4);
    EXPECT_POINT_AT(f.p(out2), 1.8, 2.4);
    EXPECT_EQ(f.doc.step(step).swapSolutions, kTrue);
}

TEST_F(CrossingCircles, RecomputingWithoutMovingChangesNothing) {
    for (int16 swap : {kFalse, kTrue}) {
        SCOPED_TRACE(swap);
        // Clearing the snapshot and taking a new one after the first evaluation means later runs
        // compare against the positions just drawn. Two more runs must then keep the flag and
        // coordinates exactly.
        f.doc.snapshot = ObjectTables{};  // nothing drawn yet
        f.doc.step(step).swapSolutions = swap;
        evaluate();
        takeSnapshot(f.doc);
        const PointRecord first = f.p(out1), second = f.p(out2);
        evaluate();
        evaluate();
        EXPECT_EQ(f.doc.step(step).swapSolutions, swap);
        EXPECT_EQ(f.p(out1).x, first.x);
        EXPECT_EQ(f.p(out1).y, first.y);
        EXPECT_EQ(f.p(out2).y, second.y);
    }
}

TEST_F(CrossingCircles, SolutionsFoundCrosswiseAtTheOldPositionsFlipTheFlag) {
    // The outputs were last drawn crosswise to the raw order.
    f.doc.snapshot.points[out1.index].x = 1.8;
    f.doc.snapshot.points[out1.index].y = -2.4;
    f.doc.snapshot.points[out2.index].x = 1.8;
    f.doc.snapshot.points[out2.index].y = 2.4;
    // Evaluation finds the raw solutions crosswise to the snapshot and sets the flag, so each
    // output stays where it was last drawn.
    evaluate();
    EXPECT_EQ(f.doc.step(step).swapSolutions, kTrue);
    EXPECT_POINT_AT(f.p(out1), 1.8, -2.4);
    EXPECT_POINT_AT(f.p(out2), 1.8, 2.4);
}

TEST_F(CrossingCircles, NoCrossingMakesBothOutputsUndefinedAndLeavesTheFlag) {
    evaluate();
    f.doc.step(step).swapSolutions = kTrue;
    // Concentric circles do not cross: both outputs become undefined and keep their last
    // positions, and the flag stays as it was set.
    f.c(k2).cx = 0;  // concentric
    f.c(k2).radius = 3;
    evaluate();
    EXPECT_EQ(f.p(out1).check, 0);
    EXPECT_EQ(f.p(out2).check, 0);
    EXPECT_EQ(f.p(out1).y, 2.4);  // last positions stay
    EXPECT_EQ(f.doc.step(step).swapSolutions, kTrue);
    f.c(k2).cx = 8;  // apart
    f.c(k2).radius = 4;
    evaluate();
    EXPECT_EQ(f.p(out1).check, 0);
    // Radii 3 and 4 with centres 7 apart touch at (3, 0), and both outputs take that point.
    f.c(k2).cx = 7;  // touching from outside: one point twice
    evaluate();
    EXPECT_POINT_AT(f.p(out1), 3, 0);
    EXPECT_POINT_AT(f.p(out2), 3, 0);
}

TEST(LineCircleIntersection, OrderTangencyAndMiss) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool defined;
        double ax, ay, bx, by;
    };
    // The circle has radius 2 at the origin. The first output is the crossing farther along the
    // line's direction, so reversing the line exchanges the two. At y = 2.00001 the discriminant 4
    // - 2.00001² ≈ -0.00004 is still accepted as a tangent, and both outputs sit at the foot (0,
    // 2.00001), just off the circle. At y = 2.01 the line misses.
    const Case cases[] = {
        {"through the centre, first is farther along", 0, 0, 1, 0, true, 2, 0, -2, 0},
        {"direction reversed", 1, 0, 0, 0, true, -2, 0, 2, 0},
        {"touching within the tolerance (D = -0.00004)", 0, 2.00001, 1, 2.00001, true, 0, 2.00001, 0, 2.00001},
        {"missing", 0, 2.01, 1, 2.01, false, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Figure f;
        const ObjectRef l = f.line(k.x1, k.y1, k.x2, k.y2), c = f.circle(0, 0, 2);
        const ObjectRef out1 = f.output(kPoint), out2 = f.output(kPoint);
        f.run("PC2", {l, c}, {out1, out2});
        EXPECT_EQ(f.p(out1).check != 0, k.defined);
        EXPECT_EQ(f.p(out2).check != 0, k.defined);
        if (k.defined) {
            EXPECT_POINT_AT(f.p(out1), k.ax, k.ay);
            EXPECT_POINT_AT(f.p(out2), k.bx, k.by);
        }
    }
}

TEST(PointSteps, IntersectionsLieOnBothCurves) {
    // Property check over a few configurations of line-circle and circle-circle crossings.
    for (double angle = 5; angle < 360; angle += 37) {
        SCOPED_TRACE(angle);
        Figure f;
        const double a = angle * Pi / 180;
        const ObjectRef l = f.line(0.3, -0.2, 0.3 + std::cos(a), -0.2 + std::sin(a));
        const ObjectRef k1 = f.circle(1, 0.5, 2.5), k2 = f.circle(1 + 3 * std::cos(a), 0.5 + 3 * std::sin(a), 1.5);
        const ObjectRef p1 = f.output(kPoint), p2 = f.output(kPoint), q1 = f.output(kPoint), q2 = f.output(kPoint);
        f.run("PC2", {l, k1}, {p1, p2});
        f.run("PC3", {k1, k2}, {q1, q2});
        for (ObjectRef p : {p1, p2, q1, q2}) {
            ASSERT_NE(f.p(p).check, 0);
            EXPECT_NEAR(std::hypot(f.p(p).x - 1, f.p(p).y - 0.5), 2.5, 1e-9);
        }
        // A point on the line through (0.3, -0.2) has a zero cross product with the unit direction
        // (cos a, sin a).
        for (ObjectRef p : {p1, p2})
            EXPECT_NEAR((f.p(p).x - 0.3) * std::sin(a) - (f.p(p).y + 0.2) * std::cos(a), 0, 1e-9);
        for (ObjectRef p : {q1, q2}) EXPECT_NEAR(std::hypot(f.p(p).x - f.c(k2).cx, f.p(p).y - f.c(k2).cy), 1.5, 1e-9);
    }
}

}  // namespace
}  // namespace zylen::testing
