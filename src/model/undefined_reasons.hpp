#pragma once
// Why an object is undefined. The replay notes a one-byte code for every
// output an evaluator leaves undefined and for every bound point it cannot
// place (no text and no allocation while replaying, nothing at all for what
// it defines); a formula's reason is found only when asked for, and the words
// are made only when a reason is shown (shell/undefined_text.hpp).
#include <array>
#include <cstdint>

#include "model/records.hpp"

namespace zylen {

enum class Why : std::uint8_t {
    None,             // defined, or nothing noted
    Input,            // an input of the step that makes it is undefined
    BoundTarget,      // the point, line or circle a bound point is on is undefined
    NoCrossing,       // a line and a circle, or two circles, do not meet
    Parallel,         // two lines are parallel
    Coincide,         // two points coincide: a length of zero
    Collinear,        // three points lie on one line: no triangle, no angle
    AtCentre,         // a point lies at the centre of its circle
    Inside,           // a point lies inside its circle: no tangent through it
    NoCommonTangent,  // one circle lies inside the other, or they overlap
    DivisionByZero,
    NegativeRadius,
    RightAngle,       // the tangent of a multiple of 90 degrees
    ZeroRadius,       // a point bound to a circle of radius 0
    OutOfRange,       // the result lies beyond the range of numbers
    FormulaNoValue,   // a formula has no real value (a root of a negative)
    FormulaUnreadable,  // a formula names no number or has too many operands
    Stored,           // no step computes the object: it was read undefined
};

// The codes the replay noted, by kind and index. They are valid for the
// revision of the replay that noted them (`revision`): a record edit may give
// an index to another object. A code is read only while its object is
// undefined, so a replay notes failures and never clears what succeeded.
struct UndefinedReasons {
    std::uint64_t revision = 0;
    std::array<std::array<Why, kCapacity + 1>, 4> codes{};

    // Out of the tables: nothing.
    void note(ObjectRef ref, Why why) {
        if (ref.kind < kNumber || ref.kind > kCircle || ref.index < 1 || ref.index > kCapacity) return;
        codes[static_cast<std::size_t>(ref.kind)][static_cast<std::size_t>(ref.index)] = why;
    }
    Why at(ObjectRef ref) const {
        if (ref.kind < kNumber || ref.kind > kCircle || ref.index < 1 || ref.index > kCapacity) return Why::None;
        return codes[static_cast<std::size_t>(ref.kind)][static_cast<std::size_t>(ref.index)];
    }
};

}  // namespace zylen
