#pragma once
// Measurements: the evaluator of the "N" codes (distances, angles, areas,
// circle lengths, trigonometric functions) and the angle at a vertex.
#include "geometry/primitives.hpp"
#include "geometry/step_access.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

// Recomputes the output number of one "N" step; other codes change nothing.
// The evaluator of a code of this family; nullptr for a code with nothing to compute.
StepEvaluator numberEvaluator(OpCode op);
struct NumberSteps {
    template <OpCode Op>
    static void evaluate(const ResolvedStep& r, Construction& doc, Alerts& alerts);
};

// The angle ABC at B in degrees, 0..180. Angles within the cosine slack of 0°
// or 180° come out as 0; a side shorter than kShortestVector gives 0, defined.
void unsignedAngle(const PointValue& a, const PointValue& b, const PointValue& c, NumberValue& out);
// Area of the triangle ABC from two sides and the angle between them.
void triangleArea(const PointValue& a, const PointValue& b, const PointValue& c, NumberValue& out);
// The angle from ray BA to ray BC in degrees, -180..180, positive when turning
// from the x axis towards the y axis. Shows "Error in Angle" when neither turn
// matches.
void signedAngle(const PointValue& a, const PointValue& b, const PointValue& c, NumberValue& out, Alerts& alerts);

}  // namespace zylen
