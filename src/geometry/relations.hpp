#pragma once
// Relations between the objects of a figure, for checking a conjecture: each
// is tested on the records as they stand, with a tolerance relative to the
// figure's size.
#include <cstdint>
#include <span>

#include "model/construction.hpp"

namespace zylen {

enum class Relation : std::uint8_t {
    Collinear,      // three points on one line
    Concurrent,     // three lines through one point
    Concyclic,      // four points on one circle
    Parallel,       // two lines
    Perpendicular,  // two lines
    PointOnLine,    // a point, a line (taken whole)
    PointOnCircle,  // a point, a circle
    EqualLengths,   // AB = CD of four points
    EqualAngles,    // the angles ABC and DEF (0 to 180 degrees) of six points
    EqualNumbers,   // two numbers
};

enum class Truth : std::uint8_t { Holds, Fails, Undefined };

// A deviation up to this holds: far above the rounding a replay gathers, far
// below anything drawn.
constexpr double kRelationTolerance = 1e-12;

// The kinds of the objects a relation takes, in order.
std::span<const int16> relationInputs(Relation relation);

// How a relation stands between objects: whether it holds, and how far it is
// from holding, relative to the figure (distances over its size, angles in
// radians, numbers over the larger of the figure's size and themselves).
struct RelationTest {
    Truth truth = Truth::Undefined;
    double deviation = 0;
};

// `relation` between `objects` (of the kinds it takes, in its order) of `doc`;
// Undefined when one of them is undefined or the relation says nothing of
// them (an angle with an arm of no length). `size` is the figure's size in
// world units.
RelationTest testRelation(Relation relation, const Construction& doc, std::span<const ObjectRef> objects, double size);

}  // namespace zylen
