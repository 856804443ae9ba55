#include "geometry/step_access.hpp"

namespace zylen {

namespace {

// Points a slot at the record its reference names, or nowhere. Written to
// compile without jumps: which slots are empty and which kinds they name
// changes from slot to slot, and mispredicted jumps cost more than the lookup.
template <typename Pointer>
void resolveSlot(Construction& doc, ObjectRef ref, Pointer& record, int16& kind) {
    static_assert(kNumber == 0 && kPoint == 1 && kLine == 2 && kCircle == 3);
    const bool names = (ref.index >= 1) & (ref.index <= kCapacity) & (ref.kind >= kNumber) & (ref.kind <= kCircle);
    const auto i = static_cast<std::size_t>(names ? ref.index : 0);
    ObjectTables& t = doc.current;
    void* const candidates[] = {&t.numbers[i], &t.points[i], &t.lines[i], &t.circles[i]};
    record = names ? candidates[static_cast<std::size_t>(ref.kind) & 3] : nullptr;
    kind = names ? ref.kind : kNoRecord;
}

}  // namespace

ResolvedStep::ResolvedStep(Construction& doc, int number) {
    if (!isStepNumber(number)) return;  // no slots
    step_ = &doc.step(number);
    number_ = number;
    op_ = step_->op;
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        resolveSlot(doc, step_->inputs[slot], in_[slot], inKinds_[slot]);
        resolveSlot(doc, step_->outputs[slot], out_[slot], outKinds_[slot]);
        outputIndices_[slot] = step_->outputs[slot].index;
    }
}

}  // namespace zylen
