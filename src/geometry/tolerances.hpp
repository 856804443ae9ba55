#pragma once
// The angle constants and the fixed tolerances of the geometry kernel, the
// recompute engine and the formulas. Each tolerance has exactly one name here;
// values are absolute, in world units unless the comment says otherwise.

namespace zylen {

// The 15-digit values every angle computation uses (not the closest doubles to π).
constexpr double Pi = 3.14159265358979;
constexpr double TwoPi = 6.28318530717958;
constexpr double FourPi = 12.56637061435916;

// `normalize` fails for vectors shorter than this; a line through two points
// closer than this is undefined.
constexpr double kShortestVector = 0.01;
// `invert2` fails when |det| is below this; for unit directions it is the sine
// of the smallest angle (about 0.57°) at which two lines still cross.
constexpr double kSmallestDeterminant = 0.01;
// `arcCos` treats c as exactly 1 when 1 - c² is below this.
constexpr double kCosineSlack = 0.000001;
// Two points coincide when |dx| + |dy| is below this (solution continuity).
constexpr double kCoincidence = 0.001;
// Line-circle and circle-circle discriminants within this of 0 count as touching.
constexpr double kTangency = 0.0001;
// "PO/" and "PO-1": a point whose two components are both below this is zero.
constexpr double kComplexZero = 0.01;
// Tangents from a point: a power above -this counts as a point on the circle.
constexpr double kTangentPointInside = 0.01;
// "ND2L": unit directions within this per component count as parallel.
constexpr double kParallelDirections = 0.01;
// Signed angle: the rotated unit point must lie within this of the target per coordinate.
constexpr double kAngleMatch = 0.01;
// Signed angle: an angle below this many degrees that matches neither turn is straight.
constexpr double kStraightAngleDegrees = 0.01;
// A point closer than this to the centre of its circle has no angle on it.
constexpr double kCircleCentreClearance = 0.01;
// A line from an equation puts its first point no farther out than this on
// the vertical axis when its crossing of the horizontal one is nearer (points
// beyond it are not drawn).
constexpr double kFarthestFirstPoint = 1000;
// Formulas: dividing by a magnitude below this gives 0.
constexpr double kDivisionGuard = 0.01;

}  // namespace zylen
