#pragma once
// Point constructions: the evaluator of the "P" codes, the two-solution
// intersections with the rule that keeps their points from swapping, and the
// reflections and inversion that other constructions reuse.
#include "geometry/primitives.hpp"
#include "geometry/step_access.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

struct TwoSolutions {
    Vec2 s1, s2;
    bool exist = false;
};

// Recomputes the output point(s) of one "P" step; other codes change nothing.
// The evaluator of a code of this family; nullptr for a code with nothing to compute.
StepEvaluator pointEvaluator(OpCode op);
struct PointSteps {
    template <OpCode Op>
    static void evaluate(const ResolvedStep& r, Construction& doc, Alerts& alerts);
};

// S1 is the crossing farther along the line's direction.
TwoSolutions intersectLineCircle(const LineValue& l, const CircleValue& k);
// S1 lies on the left of the directed line from the first centre to the second.
TwoSolutions intersectCircles(const CircleValue& k1, const CircleValue& k2);
// Stores S1 and S2 into output slots 1 and 2 of the step in the order its
// swapSolutions gives, after flipping that flag when the solutions are found
// crosswise at the positions the outputs had in the snapshot. A solution beyond
// the range of numbers leaves its output undefined.
void keepSolutionOrder(Construction& doc, const ResolvedStep& r, const TwoSolutions& solutions);

void reflectInLine(const PointValue& p, const LineValue& l, PointValue& out);
// Undefined when P is closer than kShortestVector to the centre.
void invertInCircle(const PointValue& p, const CircleValue& k, PointValue& out);

}  // namespace zylen
