#pragma once
// A replay decided once: the steps to evaluate, in order, each with its
// evaluator and its records already looked up, so replaying runs straight
// through without dispatching on codes or checking references.
#include <array>
#include <span>

#include "formulas/formula.hpp"
#include "geometry/step_access.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

// The evaluator of a code's family; nullptr for codes nothing evaluates.
StepEvaluator evaluatorFor(OpCode op);

struct PlannedStep {
    StepEvaluator evaluate = nullptr;
    ResolvedStep step;
    // A "CALC" step: its formula, read when the plan was made (index into the
    // plan's formulas), and the number it computes; -1 for other steps.
    int formula = -1;
};

class ReplayPlan {
public:
    // Plans the steps the last dependency analysis did not skip. The plan
    // holds pointers into `doc`: it serves that construction at the revision
    // it was made for, and no other.
    void build(Construction& doc);
    bool isFor(const Construction& doc) const { return doc_ == &doc && revision_ == doc.revision; }
    // Builds the plan anew unless it is for `doc` as it is now.
    void refresh(Construction& doc) {
        if (!isFor(doc)) build(doc);
    }

    const PlannedStep* begin() const { return steps_.data(); }
    const PlannedStep* end() const { return steps_.data() + count_; }
    const CompiledFormula& formula(int index) const { return formulas_[static_cast<std::size_t>(index)]; }
    // The bound independent points, placed after each pass.
    std::span<const int16> boundPoints() const { return {boundPoints_.data(), static_cast<std::size_t>(boundCount_)}; }

private:
    std::array<PlannedStep, kMaxSteps> steps_{};
    int count_ = 0;
    // A formula's number is one of the table's: no more formulas than numbers.
    std::array<CompiledFormula, kCapacity> formulas_{};
    int formulaCount_ = 0;
    std::array<int16, kCapacity> boundPoints_{};
    int boundCount_ = 0;
    const Construction* doc_ = nullptr;
    std::uint64_t revision_ = 0;
};

}  // namespace zylen
