/*
 * Turns a construction into a ReplayPlan in one walk over its steps. evaluatorFor maps each step's
 * code to its family's evaluator. build keeps, in record order, every step that has an evaluator
 * and is not in state 2, the state the last dependency analysis skipped. For each kept step it
 * resolves the step's records once and compiles the formula of a formula step. Last, it lists the
 * bound independent points to place after each pass.
 */
#include "evaluation/replay_plan.hpp"

#include <algorithm>

#include "formulas/formula.hpp"
#include "geometry/circles.hpp"
#include "geometry/lines.hpp"
#include "geometry/measurements.hpp"
#include "geometry/points.hpp"

namespace zylen {

namespace {

void evaluateFormulaStep(const ResolvedStep& r, Construction& doc, Alerts&) { evaluateFormula(doc, r.stepNumber()); }

}  // namespace

StepEvaluator evaluatorFor(OpCode op) {
    // A code past the catalogue's end gets no evaluator before operationInfo is read for it.
    if (static_cast<std::size_t>(op) >= operationCatalogue().size()) return nullptr;
    switch (operationInfo(op).family) {
        case Family::Point: return pointEvaluator(op);
        case Family::Line: return lineEvaluator(op);
        case Family::Circle: return circleEvaluator(op);
        case Family::Number: return numberEvaluator(op);
        case Family::Formula: return evaluateFormulaStep;
        case Family::None: break;
    }
    return nullptr;
}

void ReplayPlan::build(Construction& doc) {
    doc_ = &doc;
    // The revision kept here is what isFor compares, so any later change to the record forces a
    // rebuild.
    revision_ = doc.revision;
    count_ = 0;
    formulaCount_ = 0;
    const int steps = std::clamp<int>(doc.stepCount, 0, kMaxSteps);
    for (int s = 1; s <= steps; ++s) {
        const StepEvaluator evaluate = evaluatorFor(doc.step(s).op);
        if (doc.step(s).state == 2 || !evaluate) continue;
        PlannedStep& planned = steps_[static_cast<std::size_t>(count_++)];
        planned.evaluate = evaluate;
        planned.step = ResolvedStep(doc, s);
        planned.formula = -1;
        const NumberRecord* out = planned.step.outputNumber(1);
        // A formula step with no output number, or with the formula table full, keeps formula -1.
        if (operationInfo(doc.step(s).op).family == Family::Formula && out && formulaCount_ < kCapacity) {
            formulas_[static_cast<std::size_t>(formulaCount_)] = CompiledFormula(doc, out->formula.view());
            planned.formula = formulaCount_++;
        }
    }
    boundCount_ = 0;
    const int points = std::clamp<int>(doc.count(kPoint), 0, kCapacity);
    for (int i = 1; i <= points; ++i)
        if (isBoundIndependent(doc.point(i))) boundPoints_[static_cast<std::size_t>(boundCount_++)] = static_cast<int16>(i);
}

}  // namespace zylen
