#pragma once
// Line constructions: the evaluator of the "L" codes and the tangent
// constructions. A line's kind (segment, ray, ...) belongs to the command that
// made it and is never written here.
#include "geometry/primitives.hpp"
#include "geometry/step_access.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

// Recomputes the output line(s) of one "L" step; other codes change nothing.
// "LH2" measures a signed angle, whose "Error in Angle" goes through `alerts`.
// The evaluator of a code of this family; nullptr for a code with nothing to compute.
StepEvaluator lineEvaluator(OpCode op);
struct LineSteps {
    template <OpCode Op>
    static void evaluate(const ResolvedStep& r, Construction& doc, Alerts& alerts);
};

// The two tangents from P to K: out1 touches on the left of the directed line
// from P to the centre, out2 on the right; both run away from the contact.
void tangentsFromPoint(const PointValue& p, const CircleValue& k, LineValue& out1, LineValue& out2);

// The bisector of the angle A-B-C: the line from B through the incentre.
void angleBisector(const PointValue& a, const PointValue& b, const PointValue& c, LineValue& out);

// One common tangent of two circles; mode 1 and 2 give the outer tangents,
// 3 and 0 the inner ones (see the table in lines.cpp).
void commonTangent(const CircleValue& k1, const CircleValue& k2, int mode, LineValue& out);

}  // namespace zylen
