#include "geometry/step_access.hpp"

namespace zylen {

namespace {

// The record a reference names, or nullptr outside the tables. Chosen from
// the four candidates by index: a switch on the kind jumps somewhere else at
// nearly every slot and mispredicts.
void* recordOf(Construction& doc, ObjectRef ref) {
    if (ref.index < 1 || ref.index > kCapacity || ref.kind < kNumber || ref.kind > kCircle) return nullptr;
    const auto i = static_cast<std::size_t>(ref.index);
    ObjectTables& t = doc.current;
    void* const candidates[] = {&t.numbers[i], &t.points[i], &t.lines[i], &t.circles[i]};
    static_assert(kNumber == 0 && kPoint == 1 && kLine == 2 && kCircle == 3);
    return candidates[static_cast<std::size_t>(ref.kind)];
}

}  // namespace

ResolvedStep::ResolvedStep(Construction& doc, int number) {
    const bool inRecord = isStepNumber(number);
    step_ = inRecord ? &doc.step(number) : nullptr;
    number_ = inRecord ? number : 0;
    op_ = inRecord ? step_->op : OpCode::Unknown;
    for (std::size_t slot = 0; slot <= 5; ++slot) {
        const ObjectRef input = inRecord && slot > 0 ? step_->inputs[slot] : kNoObject;
        const ObjectRef output = inRecord && slot > 0 ? step_->outputs[slot] : kNoObject;
        in_[slot] = recordOf(doc, input);
        inKinds_[slot] = in_[slot] ? input.kind : kNoRecord;
        out_[slot] = recordOf(doc, output);
        outKinds_[slot] = out_[slot] ? output.kind : kNoRecord;
        outputIndices_[slot] = output.index;
    }
}

}  // namespace zylen
