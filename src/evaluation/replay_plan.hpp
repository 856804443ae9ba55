#pragma once
// A replay decided once: the steps to evaluate, in order, each with its
// evaluator and its records already looked up, so replaying runs straight
// through without dispatching on codes or checking references.
#include <array>
#include <span>

#include "geometry/step_access.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

// The evaluator of a code's family; nullptr for codes nothing evaluates.
StepEvaluator evaluatorFor(OpCode op);

struct PlannedStep {
    StepEvaluator evaluate = nullptr;
    ResolvedStep step;
};

class ReplayPlan {
public:
    // Plans the steps the last dependency analysis did not skip. The plan
    // holds pointers into `doc`: it serves while the record is unchanged and
    // `doc` stays where it is (a drag plans at its first step, with the analysis).
    void build(Construction& doc);
    // False for another construction or a record of another length.
    bool isFor(const Construction& doc) const { return doc_ == &doc && stepCount_ == doc.stepCount; }

    const PlannedStep* begin() const { return steps_.data(); }
    const PlannedStep* end() const { return steps_.data() + count_; }
    // The bound independent points, placed after each pass.
    std::span<const int16> boundPoints() const { return {boundPoints_.data(), static_cast<std::size_t>(boundCount_)}; }

private:
    std::array<PlannedStep, kMaxSteps> steps_{};
    int count_ = 0;
    std::array<int16, kCapacity> boundPoints_{};
    int boundCount_ = 0;
    const Construction* doc_ = nullptr;
    int16 stepCount_ = 0;
};

}  // namespace zylen
