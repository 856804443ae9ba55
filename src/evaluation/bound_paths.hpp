#pragma once
// The paths of points bound to a line or a circle, as ranges of their
// `parameter`: where an animation runs them and where a random figure puts
// them.
#include "model/construction.hpp"

namespace zylen {

// An axis-parallel rectangle of the world: the part of the figure in view.
struct WorldBox {
    double left = 0, right = 0, bottom = 0, top = 0;
};

struct ParameterRange {
    double low = 0, high = 0;
};

// The parameters a point bound to `line` takes: a segment whole; the part of
// a ray or a line that lies in `box`. Of a ray or line that misses the box,
// the part within half the box's diagonal of the point nearest the box's
// centre (of a ray pointing away, its end).
ParameterRange lineParameterRange(const LineRecord& line, const WorldBox& box);

// The length of a circle's path: a parameter runs from 0 to it and round again.
double circlePathLength(const CircleRecord& circle);

// The parameter at `fraction` (0 to 1) of the path of point `point`, a point
// bound to a line or a circle of `doc` (its present records); the parameter
// the point has when it is bound otherwise.
double parameterAlongPath(const Construction& doc, int point, double fraction, const WorldBox& box);

}  // namespace zylen
