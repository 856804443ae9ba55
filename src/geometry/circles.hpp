#pragma once
// Circle constructions: the evaluator of the "C" codes. Every circle is a
// centre with either a radius number or a point on the circle.
#include "geometry/primitives.hpp"
#include "geometry/step_access.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

// Recomputes the output circle of one "C" step; other codes change nothing.
// The evaluator of a code of this family; nullptr for a code with nothing to compute.
StepEvaluator circleEvaluator(OpCode op);
struct CircleSteps {
    template <OpCode Op>
    static void evaluate(const ResolvedStep& r, Construction& doc, Alerts& alerts);
};

// Undefined for a negative radius; a radius of 0 is a defined circle.
void circleCentreRadius(const PointValue& centre, const NumberValue& radius, CircleValue& out);
void circleCentrePoint(const PointValue& centre, const PointValue& onCircle, CircleValue& out);

}  // namespace zylen
