#include <gtest/gtest.h>

#include <cmath>

#include "../geometry/figure.hpp"
#include "evaluation/recompute.hpp"
#include "geometry/points.hpp"
#include "geometry/tolerances.hpp"

namespace zylen::testing {
namespace {

// The example record: A and B free, the line AB, a free point P and the distance AP.
struct DependencyExample : ::testing::Test {
    Figure f;
    ObjectRef a = f.point(0, 0), b = f.point(4, 0), p = f.point(1, 2);
    ObjectRef ab = f.output(kLine), ap = f.output(kNumber);
    void SetUp() override {
        f.step("PNEW", {}, {a});
        f.step("PNEW", {}, {b});
        f.step("L1", {a, b}, {ab});
        f.step("PNEW", {}, {p});
        f.step("ND2P", {a, p}, {ap});
    }
    void analyse() { analyseDependencies(f.doc, f.platform); }
    void expectStates(std::initializer_list<int> states) {
        int s = 0;
        for (int expected : states) {
            ++s;
            EXPECT_EQ(f.doc.step(s).state, expected) << "step " << s;
        }
    }
};

TEST_F(DependencyExample, WithoutABoundPointOneReplayIsEnough) {
    analyse();
    EXPECT_EQ(f.doc.passCount, 1);
    expectStates({-1, -1, -2, -1, -4});
    EXPECT_EQ(f.p(a).check, -1);
    EXPECT_EQ(f.p(b).check, -2);
    EXPECT_EQ(f.l(ab).check, -3);
    EXPECT_EQ(f.p(p).check, -4);
    EXPECT_EQ(f.n(ap).check, -5);
    recomputeFigure(f.doc, f.platform);
    EXPECT_EQ(f.l(ab).check, kTrue);  // the evaluators overwrite the marks of what they compute
    EXPECT_NEAR(f.n(ap).value, std::sqrt(5.0), kNear);
    EXPECT_EQ(f.p(p).check, -4);  // a free point keeps its mark
}

TEST_F(DependencyExample, APointBoundToTheLineNeedsASecondReplay) {
    f.p(p).bindingKind = kOnLine;
    f.p(p).bindingTarget = ab.index;
    f.p(p).parameter = 3;
    f.l(ab) = LineRecord{};  // not computed yet: the analysis places P on whatever the line holds
    analyse();
    EXPECT_EQ(f.doc.passCount, 2);
    expectStates({-1, -1, -2, -1, -4});
    recomputeFigure(f.doc, f.platform);
    EXPECT_POINT_AT(f.p(p), 3, 0);
    EXPECT_NEAR(f.n(ap).value, 3, kNear);
}

TEST_F(DependencyExample, UndefinedInputsMarkTheirStepsZero) {
    f.p(a).check = 0;  // A undefined, and no longer made by its step
    f.doc.step(1).outputs[1] = kNoObject;
    analyse();
    EXPECT_EQ(f.doc.step(3).state, 0);
    EXPECT_EQ(f.doc.step(5).state, 0);
    EXPECT_EQ(f.l(ab).check, 0);
    EXPECT_EQ(f.doc.step(4).state, -1);
}

TEST(Analysis, ARecordWhoseStepsAllGetMarkZeroIsNotReplayed) {
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(3, 0), line = f.output(kLine);
    f.p(a).check = 0;
    f.l(line).x1 = 9;
    f.step("L1", {a, b}, {line});
    analyseDependencies(f.doc, f.platform);
    EXPECT_EQ(f.doc.passCount, 0);
    f.p(a).check = kTrue;
    recomputeFigure(f.doc, f.platform);
    EXPECT_EQ(f.l(line).x1, 9);  // nothing recomputed
}

TEST(Analysis, StepMarks) {
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(1, 0), c = f.point(0, 1), out = f.output(kPoint);
    const int none = f.step("PNEW", {}, {out});
    const int three = f.step("P4", {a, b, c}, {f.output(kPoint)});
    EXPECT_EQ(stepMark(f.doc, none), -1);
    f.p(b).check = -5;
    f.p(c).check = -2;
    EXPECT_EQ(stepMark(f.doc, three), -5);  // the latest step its inputs come from
    f.p(c).check = 0;
    EXPECT_EQ(stepMark(f.doc, three), 0);
    f.p(a).check = 2;
    f.p(b).check = 2;
    f.p(c).check = 2;
    EXPECT_EQ(stepMark(f.doc, three), 2);
    // A reference outside the tables reads as undefined.
    f.doc.step(three).inputs[2] = ObjectRef{kPoint, 31};
    EXPECT_EQ(stepMark(f.doc, three), 0);
    f.doc.step(three).inputs[2] = ObjectRef{7, 1};
    EXPECT_EQ(stepMark(f.doc, three), 0);
}

TEST(Analysis, SkippedStepsAreNotEvaluated) {
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(1, 0), out = f.output(kNumber);
    f.step("ND2P", {a, b}, {out});
    f.p(a).check = 2;
    f.p(b).check = 2;
    f.doc.step(1).state = 2;
    f.doc.passCount = 1;
    recomputeFigure(f.doc, f.platform);
    EXPECT_EQ(f.n(out).check, 0);
    EXPECT_EQ(f.n(out).value, 0);
}

TEST(Analysis, AlwaysEndsForPointsBoundToThemselvesOrToWhatTheyMake) {
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(4, 0), self = f.point(1, 1), line = f.output(kLine);
    f.step("PNEW", {}, {a});
    f.step("PNEW", {}, {b});
    f.step("L1", {a, b}, {line});
    f.step("PNEW", {}, {self});
    // A on the line through A and B, and a point coinciding with itself.
    f.p(a).bindingKind = kOnLine;
    f.p(a).bindingTarget = line.index;
    f.p(self).bindingKind = kOnPoint;
    f.p(self).bindingTarget = self.index;
    analyseDependencies(f.doc, f.platform);
    EXPECT_GE(f.doc.passCount, 1);
    EXPECT_LE(f.doc.passCount, f.doc.stepCount + 2);
    recomputeFigure(f.doc, f.platform);
    EXPECT_POINT_AT(f.p(self), 1, 1);
    // A point without a step of its own, bound to a point that no step makes either.
    Figure g;
    const ObjectRef p = g.point(0, 0), q = g.point(1, 1);
    g.p(p).bindingKind = kOnPoint;
    g.p(p).bindingTarget = q.index;
    g.p(q).bindingKind = kOnPoint;
    g.p(q).bindingTarget = p.index;
    g.step("ND2P", {p, q}, {g.output(kNumber)});
    analyseDependencies(g.doc, g.platform);
    EXPECT_LE(g.doc.passCount, g.doc.stepCount + 2);
}

TEST(Evaluation, PublishesTheCurrentStepAndIgnoresStepsOutsideTheRecord) {
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(2, 0), out = f.output(kNumber);
    const int s = f.run("ND2P", {a, b}, {out});
    EXPECT_EQ(f.doc.currentStep, s);
    EXPECT_EQ(f.doc.currentOutputs[1], out.index);
    EXPECT_EQ(f.doc.currentOutputs[2], 0);
    evaluateStep(f.doc, 0, f.platform);
    evaluateStep(f.doc, 61, f.platform);
    evaluateStep(f.doc, -3, f.platform);
    EXPECT_EQ(f.doc.currentStep, s);
}

TEST(Evaluation, ReferencesOutsideTheTablesAreUndefinedInputsAndUnwrittenOutputs) {
    Figure f;
    const ObjectRef a = f.point(0, 0), b = f.point(2, 0), out = f.output(kPoint);
    const int s = f.step("P4", {a, b, ObjectRef{kPoint, 40}}, {out});
    f.p(out).check = kTrue;
    evaluateStep(f.doc, s, f.platform);
    EXPECT_EQ(f.p(out).check, 0);
    f.doc.step(s).inputs[3] = ObjectRef{kLine, 1};  // the wrong kind
    f.p(out).check = kTrue;
    evaluateStep(f.doc, s, f.platform);
    EXPECT_EQ(f.p(out).check, 0);
    f.doc.step(s).inputs[3] = a;
    f.doc.step(s).outputs[1] = ObjectRef{kPoint, -4};
    evaluateStep(f.doc, s, f.platform);  // nowhere to write: nothing happens
    f.doc.step(s).outputs[1] = ObjectRef{kPoint, 0};
    evaluateStep(f.doc, s, f.platform);
    EXPECT_EQ(f.p(out).check, 0);
}

// ---- bound points -----------------------------------------------------------------

ObjectRef bindPoint(Figure& f, ObjectRef target, double parameter) {
    const ObjectRef p = f.point(99, 99);
    f.p(p).bindingKind = target.kind == kLine ? kOnLine : target.kind == kCircle ? kOnCircle : kOnPoint;
    f.p(p).bindingTarget = target.index;
    f.p(p).parameter = parameter;
    updateBoundPoint(f.doc, p.index, f.platform);
    return p;
}

struct BoundPoint : ::testing::Test {
    Figure f;
    ObjectRef bind(ObjectRef target, double parameter) { return bindPoint(f, target, parameter); }
};

TEST(BoundPoints, ClampingOnSegmentsAndRays) {
    struct Case {
        const char* name;
        int16 kind;
        double parameter;
        double x, y, clamped;
        int beeps;
    };
    // The carrier runs from (1, 1) to (4, 5): length 5, direction (0.6, 0.8).
    const Case cases[] = {
        {"segment, beyond the second endpoint", kSegment, 7, 4, 5, 5, 1},
        {"segment, before the first endpoint", kSegment, -1, 1, 1, 0, 1},
        {"segment, inside", kSegment, 2.5, 2.5, 3, 2.5, 0},
        {"line, behind the first point", kStraight, -2, -0.2, -0.6, -2, 0},
        {"line, far beyond", kStraight, 10, 7, 9, 10, 0},
        {"ray, behind its origin", kRay, -3, 1, 1, 0, 1},
        {"ray, far along", kRay, 10, 7, 9, 10, 0},
        {"reverse ray, beyond the second point", kReverseRay, 7, 4, 5, 5, 1},
        {"reverse ray, behind the first point", kReverseRay, -2, -0.2, -0.6, -2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Figure f;
        const ObjectRef line = f.line(1, 1, 4, 5, k.kind);
        const ObjectRef p = bindPoint(f, line, k.parameter);
        EXPECT_POINT_AT(f.p(p), k.x, k.y);
        EXPECT_NEAR(f.p(p).parameter, k.clamped, kNear);
        EXPECT_EQ(f.platform.beeps, k.beeps);
        // Each clamping beeps again.
        f.p(p).parameter = k.parameter;
        updateBoundPoint(f.doc, p.index, f.platform);
        EXPECT_EQ(f.platform.beeps, 2 * k.beeps);
    }
}

TEST_F(BoundPoint, ASegmentWithCoincidentEndpointsHoldsThePointOnThem) {
    LineRecord& seg = f.l(f.line(2, 3, 3, 3, kSegment));
    seg.x2 = 2;  // both endpoints at (2, 3), the direction left over
    const ObjectRef p = bind({kLine, 1}, 0);
    EXPECT_POINT_AT(f.p(p), 2, 3);
    f.p(p).parameter = 1;
    updateBoundPoint(f.doc, p.index, f.platform);
    EXPECT_POINT_AT(f.p(p), 2, 3);
    EXPECT_EQ(f.p(p).parameter, 0);
    EXPECT_EQ(f.platform.beeps, 1);
}

TEST_F(BoundPoint, AnUndefinedCarrierMakesThePointUndefinedWhereItIs) {
    const ObjectRef line = f.line(0, 0, 1, 0), circle = f.circle(0, 0, 1), flat = f.circle(5, 5, 0);
    f.undefine(line);
    f.undefine(circle);
    for (ObjectRef target : {line, circle, flat}) {
        const ObjectRef p = bind(target, 0.5);
        EXPECT_EQ(f.p(p).check, 0);
        EXPECT_EQ(f.p(p).x, 99);
        EXPECT_EQ(f.p(p).parameter, 0.5);
    }
}

TEST_F(BoundPoint, WrappingOnACircleHappensOnceEachWay) {
    struct Case { double parameter, wrapped, angle; };
    const Case cases[] = {
        {7, 7 - TwoPi, 7 - TwoPi},
        {13, 13 - TwoPi, 13 - TwoPi},  // one subtraction only: lands at about 0.4336 rad
        {-1, TwoPi - 1, TwoPi - 1},
        {1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        const ObjectRef unit = f.circle(1, 2, 1);
        const ObjectRef p = bind(unit, k.parameter);
        EXPECT_NEAR(f.p(p).parameter, k.wrapped, 1e-12);
        EXPECT_POINT_AT(f.p(p), 1 + std::cos(k.angle), 2 + std::sin(k.angle));
        EXPECT_EQ(f.p(p).check, kTrue);
    }
    EXPECT_NEAR(std::fmod(13 - TwoPi, TwoPi), 0.4336, 1e-4);
    // On a circle of radius 2 the parameter is an arc length.
    const ObjectRef two = f.circle(0, 0, 2);
    const ObjectRef q = bind(two, Pi);
    EXPECT_POINT_AT(f.p(q), 0, 2);
    EXPECT_EQ(f.platform.beeps, 0);
}

// On a circle of radius 2 the parameter is an arc length and goes round by the
// circumference 4π: a nudge of 0.5 past it lands 0.4 along, at 0.2 rad (by 2π
// it would land at π + 0.2); and the same backwards past 0.
TEST_F(BoundPoint, ANudgePastTheEndOfACircleOfRadiusTwoWrapsByItsCircumference) {
    struct Case { const char* name; double parameter; int key; double wrapped, angle; };
    const Case cases[] = {
        {"forwards past the circumference", 2 * TwoPi - 0.1, kKeyUp, 0.4, 0.2},
        {"backwards past 0", 0.1, kKeyDown, 2 * TwoPi - 0.4, TwoPi - 0.2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ObjectRef circle = f.circle(1, 2, 2);
        const ObjectRef p = bind(circle, k.parameter);
        nudgePoint(f.doc, p.index, k.key, 10, 0.05, f.platform);  // 0.5 along
        EXPECT_NEAR(f.p(p).parameter, k.wrapped, 1e-12);
        EXPECT_POINT_AT(f.p(p), 1 + 2 * std::cos(k.angle), 2 + 2 * std::sin(k.angle));
    }
}

TEST_F(BoundPoint, CoincidingWithAPoint) {
    const ObjectRef target = f.point(3, 4);
    const ObjectRef p = bind(target, 0);
    EXPECT_POINT_AT(f.p(p), 3, 4);
    // Bound to an undefined point: its last coordinates, and the own check kept.
    f.p(target).x = 5;
    f.undefine(target);
    f.doc.passCount = 1;
    recomputeFigure(f.doc, f.platform);
    EXPECT_EQ(f.p(p).x, 5);
    EXPECT_EQ(f.p(p).check, kTrue);
}

TEST_F(BoundPoint, ParameterFromPosition) {
    const ObjectRef line = f.line(1, 1, 4, 5), circle = f.circle(0, 0, 2);
    const ObjectRef onLine = bind(line, 0), onCircle = bind(circle, 0);
    f.p(onLine).x = -2;  // behind the first point, off the line
    f.p(onLine).y = -3;
    parameterFromPosition(f.doc, onLine.index);
    EXPECT_NEAR(f.p(onLine).parameter, -5, kNear);
    f.p(onLine).x = 4;
    f.p(onLine).y = 1;
    parameterFromPosition(f.doc, onLine.index);
    EXPECT_NEAR(f.p(onLine).parameter, 3, kNear);

    f.p(onCircle).x = 0;  // straight below the centre: a negative parameter
    f.p(onCircle).y = -5;
    parameterFromPosition(f.doc, onCircle.index);
    EXPECT_NEAR(f.p(onCircle).parameter, -Pi, 1e-12);
    EXPECT_EQ(f.p(onCircle).check, kTrue);
    updateBoundPoint(f.doc, onCircle.index, f.platform);
    EXPECT_POINT_AT(f.p(onCircle), 0, -2);
    f.p(onCircle).x = 0.005;  // too near the centre
    f.p(onCircle).y = 0;
    parameterFromPosition(f.doc, onCircle.index);
    EXPECT_EQ(f.p(onCircle).check, 0);
    EXPECT_NEAR(f.p(onCircle).parameter, TwoPi * 2 - Pi, 1e-12);  // as the placement left it
}

TEST_F(BoundPoint, ArrowKeysMoveFreePointsAndParameters) {
    const ObjectRef free = f.point(1, 1);
    struct Case { int key; double x, y; };
    const Case cases[] = {{kKeyUp, 1, 1.5}, {kKeyRight, 1.5, 1.5}, {kKeyDown, 1.5, 1}, {kKeyLeft, 1, 1}, {kKeyEnter, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        nudgePoint(f.doc, free.index, k.key, 10, 0.05, f.platform);
        EXPECT_POINT_AT(f.p(free), k.x, k.y);
    }
    const ObjectRef seg = f.line(0, 0, 1, 0, kSegment);
    const ObjectRef p = bind(seg, 0.25);
    nudgePoint(f.doc, p.index, kKeyRight, 10, 0.05, f.platform);
    EXPECT_POINT_AT(f.p(p), 0.75, 0);
    nudgePoint(f.doc, p.index, kKeyUp, 10, 0.05, f.platform);  // beyond the end: clamped
    EXPECT_POINT_AT(f.p(p), 1, 0);
    EXPECT_EQ(f.platform.beeps, 1);
    nudgePoint(f.doc, p.index, kKeyLeft, 10, 0.05, f.platform);
    nudgePoint(f.doc, p.index, kKeyDown, 10, 0.05, f.platform);
    EXPECT_POINT_AT(f.p(p), 0, 0);
    EXPECT_EQ(f.platform.beeps, 1);
}

// ---- continuity of two-solution intersections while dragging ----------------------

// Circles about Z1(-4, 0) and Z2, both through Q(0, 3), and their crossings,
// drawn once as a full redraw does (analysis, replay, snapshot).
struct CirclesThroughACommonPoint : ::testing::Test {
    Figure f;
    ObjectRef z1 = f.point(-4, 0), z2 = f.point(0, 0), q = f.point(0, 3);
    ObjectRef k1 = f.output(kCircle), k2 = f.output(kCircle);
    ObjectRef first = f.output(kPoint), second = f.output(kPoint);
    int crossing = 0;

    void draw(double z2x, double z2y) {
        f.p(z2).x = z2x;
        f.p(z2).y = z2y;
        f.step("PNEW", {}, {z1});
        f.step("PNEW", {}, {z2});
        f.step("PNEW", {}, {q});
        f.step("C2", {z1, q}, {k1});
        f.step("C2", {z2, q}, {k2});
        crossing = f.step("PC3", {k1, k2}, {first, second});
        analyseDependencies(f.doc, f.platform);
        recomputeFigure(f.doc, f.platform);
        takeSnapshot(f.doc);
    }
    // A drag step of Z2: snapshot, move, replay.
    void dragTo(double x) {
        takeSnapshot(f.doc);
        f.p(z2).x = x;
        recomputeFigure(f.doc, f.platform);
    }
};

// Both circles pass through (0, 3) and (0, -3) while both centres stay on the x axis.
// Dragging the second centre from the right of the first to its left makes the raw
// solutions exchange sides; the outputs must each stay where they are.
TEST_F(CirclesThroughACommonPoint, DraggingACentreAcrossKeepsEachIntersectionOnItsBranch) {
    draw(0, 0);
    EXPECT_POINT_AT(f.p(first), 0, 3);
    EXPECT_POINT_AT(f.p(second), 0, -3);

    int flips = 0;
    int16 last = f.doc.step(crossing).swapSolutions;
    for (double x = -0.3; x > -8.2; x -= 0.3) {
        SCOPED_TRACE(x);
        dragTo(x);
        EXPECT_POINT_AT(f.p(first), 0, 3);
        EXPECT_POINT_AT(f.p(second), 0, -3);
        if (f.doc.step(crossing).swapSolutions != last) ++flips;
        last = f.doc.step(crossing).swapSolutions;
    }
    EXPECT_EQ(flips, 1);
    // The raw order really did change: the first raw solution is now the lower point.
    const TwoSolutions raw = intersectCircles(valueOf(f.c(k1)), valueOf(f.c(k2)));
    ASSERT_TRUE(raw.exist);
    EXPECT_NEAR(raw.s1.y, -3, kNear);
    // And back again: each output still on its own branch.
    for (double x = f.p(z2).x + 0.3; x < 2; x += 0.3) {
        SCOPED_TRACE(x);
        dragTo(x);
        EXPECT_POINT_AT(f.p(first), 0, 3);
        EXPECT_POINT_AT(f.p(second), 0, -3);
    }
    EXPECT_EQ(f.doc.step(crossing).swapSolutions, 0);
}

// Here the second centre moves along y = -1 across the line through the first
// centre and Q, where the circles touch at Q and the raw solutions exchange
// sides. Unlike the figure above, only the output on Q is found crosswise (the
// other crossing moves on): that alone must keep each output on its branch,
// there and back.
TEST_F(CirclesThroughACommonPoint, TheOutputOnTheCommonPointStaysOnItWhileTheOtherCrossingMoves) {
    draw(4, -1);
    // The other crossing is Q reflected in the line of centres.
    const auto expectOnBranches = [&] {
        EXPECT_POINT_AT(f.p(first), 0, 3);
        const double dx = f.p(z2).x + 4, dy = f.p(z2).y, n = dx * dx + dy * dy;
        const double along = (4 * dx + 3 * dy) / n;  // of Q - Z1 on the centre line
        EXPECT_POINT_AT(f.p(second), -4 + 2 * along * dx - 4, 2 * along * dy - 3);
    };
    expectOnBranches();
    for (double x = 3.7; x > -12; x -= 0.3) {
        SCOPED_TRACE(x);
        dragTo(x);
        expectOnBranches();
    }
    EXPECT_NE(f.doc.step(crossing).swapSolutions, 0);
    for (double x = f.p(z2).x + 0.3; x < 4; x += 0.3) {
        SCOPED_TRACE(x);
        dragTo(x);
        expectOnBranches();
    }
    EXPECT_EQ(f.doc.step(crossing).swapSolutions, 0);
}

}  // namespace
}  // namespace zylen::testing
