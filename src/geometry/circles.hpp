#pragma once
// Circle constructions: the evaluator of the "C" codes. Every circle is a
// centre with either a radius number or a point on the circle.
#include "geometry/primitives.hpp"
#include "model/construction.hpp"

namespace zylen {

// Recomputes the output circle of one "C" step; other codes change nothing.
void evaluateCircleStep(Construction& doc, int step);

// Undefined for a negative radius; a radius of 0 is a defined circle.
void circleCentreRadius(const PointValue& centre, const NumberValue& radius, CircleValue& out);
void circleCentrePoint(const PointValue& centre, const PointValue& onCircle, CircleValue& out);

}  // namespace zylen
