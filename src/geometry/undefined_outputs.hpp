#pragma once
// Why a step leaves an output undefined, noted while replaying: an input that
// is undefined, the step's own failure by its code (circles that do not meet,
// parallel lines, a division by zero, ...), or a result beyond the range of
// numbers. Only failures come here: a defined output costs one test.
#include "geometry/primitives.hpp"
#include "geometry/step_access.hpp"
#include "model/construction.hpp"

namespace zylen {

// Why the step's computation gave no value: Why::Input when one of its inputs
// is undefined, otherwise what makes its code fail.
Why whyStepFailed(const ResolvedStep& r);

// Notes why output `slot` of the step is undefined: its value was computed but
// is no number (`computed`), or the computation failed. Out of line, for the
// replay's sake: only failures call it.
[[gnu::cold]] void noteUndefinedOutput(Construction& doc, const ResolvedStep& r, int slot, bool computed);

// Stores a computed output into its record; an output left undefined gets its reason.
template <typename Record, typename Value>
void storeOutput(Construction& doc, const ResolvedStep& r, int slot, Record& out, const Value& v) {
    storeResult(out, v);
    if (out.check == 0) [[unlikely]]
        noteUndefinedOutput(doc, r, slot, isDefined(v.check));
}

// Output `slot` computed by `compute` from a copy of its record and stored
// back (nothing when the slot names no record of its kind).
template <typename Record, typename Compute>
void computeOutput(Construction& doc, const ResolvedStep& r, int slot, Record* out, Compute compute) {
    if (!out) return;
    auto v = valueOf(*out);
    compute(v);
    storeOutput(doc, r, slot, *out, v);
}

}  // namespace zylen
