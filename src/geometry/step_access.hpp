#pragma once
// A step with its references resolved, for the evaluators. Every slot is
// looked up once, when the step is resolved: a slot that names a record in the
// tables points at it, anything else points nowhere. Reading a slot as another
// kind than it names gives an undefined input, and an output slot of another
// kind is not written. No table is ever searched while evaluating.
#include <array>
#include <cstddef>
#include <utility>

#include "geometry/primitives.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

inline bool namesRecord(ObjectRef ref, int16 kind) {
    return ref.kind == kind && ref.index >= 1 && ref.index <= kCapacity;
}

inline bool isStepNumber(int step) { return step >= 1 && step <= kMaxSteps; }

// The kind of a resolved slot that names no record.
constexpr int16 kNoRecord = -1;

class ResolvedStep {
public:
    ResolvedStep() = default;
    // Resolves step `number` of `doc` (a number outside the record resolves to
    // a step with no slots). The pointers stay valid while `doc` stays where it is.
    ResolvedStep(Construction& doc, int number);

    int stepNumber() const { return number_; }
    OpCode op() const { return op_; }
    ConstructionStep& step() const { return *step_; }
    // Indices of the output slots 1..5 (0 where a slot names nothing).
    const std::array<int16, 6>& outputIndices() const { return outputIndices_; }
    // The record output slot `slot` names; no object where it names none.
    ObjectRef outputRecord(int slot) const {
        return outKinds_[at(slot)] == kNoRecord ? kNoObject : ObjectRef{outKinds_[at(slot)], outputIndices_[at(slot)]};
    }

    PointValue point(int slot) const {
        return inKind(slot) == kPoint ? valueOf(*static_cast<const PointRecord*>(in_[at(slot)])) : PointValue{};
    }
    LineValue line(int slot) const {
        return inKind(slot) == kLine ? valueOf(*static_cast<const LineRecord*>(in_[at(slot)])) : LineValue{};
    }
    CircleValue circle(int slot) const {
        return inKind(slot) == kCircle ? valueOf(*static_cast<const CircleRecord*>(in_[at(slot)])) : CircleValue{};
    }
    NumberValue number(int slot) const {
        return inKind(slot) == kNumber ? valueOf(*static_cast<const NumberRecord*>(in_[at(slot)])) : NumberValue{};
    }

    PointRecord* outputPoint(int slot) const { return output<PointRecord>(slot, kPoint); }
    LineRecord* outputLine(int slot) const { return output<LineRecord>(slot, kLine); }
    CircleRecord* outputCircle(int slot) const { return output<CircleRecord>(slot, kCircle); }
    NumberRecord* outputNumber(int slot) const { return output<NumberRecord>(slot, kNumber); }

private:
    static std::size_t at(int slot) { return static_cast<std::size_t>(slot); }
    int16 inKind(int slot) const { return inKinds_[at(slot)]; }
    template <typename Record>
    Record* output(int slot, int16 kind) const {
        return outKinds_[at(slot)] == kind ? static_cast<Record*>(out_[at(slot)]) : nullptr;
    }

    ConstructionStep* step_ = nullptr;
    int number_ = 0;
    OpCode op_ = OpCode::Unknown;
    std::array<int16, 6> inKinds_{kNoRecord, kNoRecord, kNoRecord, kNoRecord, kNoRecord, kNoRecord};
    std::array<int16, 6> outKinds_{kNoRecord, kNoRecord, kNoRecord, kNoRecord, kNoRecord, kNoRecord};
    std::array<int16, 6> outputIndices_{};
    std::array<const void*, 6> in_{};
    std::array<void*, 6> out_{};
};

// Evaluates one resolved step.
using StepEvaluator = void (*)(const ResolvedStep&, Construction&, Alerts&);

inline constexpr std::size_t kOpCodeCount = static_cast<std::size_t>(OpCode::CALC) + 1;

// One evaluator per code, from a family's `template <OpCode> evaluate`: each
// is compiled for its code alone, so evaluating a step never dispatches on it.
template <typename Family>
constexpr std::array<StepEvaluator, kOpCodeCount> evaluatorTable() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<StepEvaluator, kOpCodeCount>{&Family::template evaluate<static_cast<OpCode>(I)>...};
    }(std::make_index_sequence<kOpCodeCount>{});
}

template <typename Family>
StepEvaluator evaluatorOf(OpCode op) {
    static constexpr std::array<StepEvaluator, kOpCodeCount> table = evaluatorTable<Family>();
    const auto i = static_cast<std::size_t>(op);
    return i < table.size() ? table[i] : nullptr;
}

}  // namespace zylen
