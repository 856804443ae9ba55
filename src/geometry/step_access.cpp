#include "geometry/step_access.hpp"

namespace zylen {

namespace {

// The record a reference names, or nullptr outside the tables.
void* recordOf(Construction& doc, ObjectRef ref) {
    if (ref.index < 1 || ref.index > kCapacity) return nullptr;
    switch (ref.kind) {
        case kNumber: return &doc.number(ref.index);
        case kPoint: return &doc.point(ref.index);
        case kLine: return &doc.line(ref.index);
        case kCircle: return &doc.circle(ref.index);
        default: return nullptr;
    }
}

}  // namespace

void ResolvedStep::resolve(Construction& doc, int number) {
    *this = ResolvedStep{};
    if (!isStepNumber(number)) return;
    ConstructionStep& s = doc.step(number);
    step_ = &s;
    number_ = number;
    op_ = s.op;
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        if (void* record = recordOf(doc, s.inputs[slot])) {
            in_[slot] = record;
            inKinds_[slot] = s.inputs[slot].kind;
        }
        if (void* record = recordOf(doc, s.outputs[slot])) {
            out_[slot] = record;
            outKinds_[slot] = s.outputs[slot].kind;
        }
        outputIndices_[slot] = s.outputs[slot].index;
    }
}

}  // namespace zylen
