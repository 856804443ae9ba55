#pragma once
// Why an object is undefined, as the figure tells it: what the last replay
// noted (model/undefined_reasons.hpp) or, where it noted nothing (no replay
// since the record changed, a pass count of 0), an undefined input of the step
// that makes the object or the undefined target of a bound point.
#include "model/construction.hpp"

namespace zylen {

// Why::None for a defined object and for one outside the tables.
Why whyUndefined(const Construction& doc, ObjectRef ref);

// The step whose outputs hold `ref` (the last one, as the replay writes it
// last); 0 when no step makes it.
int makingStep(const Construction& doc, ObjectRef ref);

// Where the chain of undefined inputs that leaves `ref` undefined starts:
// following the first undefined input of each step, the first object whose
// reason is its own (`ref` itself unless its reason is an undefined input).
ObjectRef undefinedOrigin(const Construction& doc, ObjectRef ref);

}  // namespace zylen
