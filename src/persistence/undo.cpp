/*
 * Undo and repeat for the construction's list of steps. Undo clears the last step's inputs and
 * deletes each object in its output slots through removeObject. removeObject closes the gap in
 * that kind's table and renumbers every step slot and point binding beyond it. Then the step's
 * code is blanked and the step count drops. The App wrapper also cancels any pending command,
 * closes dialogs of vanished objects and redraws. Repeat restarts the last step's command, new
 * points through newPointBegin.
 */
#include "persistence/undo.hpp"

#include "interaction/commands.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"
#include "shell/attribute_dialogs.hpp"

namespace zylen {

namespace {

// Removes object `index` of `kind` and moves the newer objects of that kind
// down by one, so the numbering stays dense. References to the moved objects
// (step slots, binding targets) follow them.
void removeObject(Construction& doc, int kind, int index) {
    const int count = doc.count(kind);
    if (index < 1 || index > count) return;
    auto moveDown = [&](auto& table) {
        // Tables are indexed from 1: with count 4 and index 2, entries 3 and 4 move to 2 and 3,
        // leaving a stale copy in 4 that the reset below clears.
        for (int j = index; j < count; ++j) table[static_cast<std::size_t>(j)] = table[static_cast<std::size_t>(j) + 1];
    };
    if (index < count) {
        switch (kind) {
            case kNumber: moveDown(doc.current.numbers); break;
            case kPoint: moveDown(doc.current.points); break;
            case kLine: moveDown(doc.current.lines); break;
            case kCircle: moveDown(doc.current.circles); break;
            default: break;
        }
        for (int s = 1; s <= doc.stepCount; ++s) {
            ConstructionStep& step = doc.step(s);
            for (auto* slots : {&step.inputs, &step.outputs}) {
                for (ObjectRef& ref : *slots)
                    if (ref.kind == kind && ref.index > index) --ref.index;
            }
        }
        if (kind != kNumber) {
            for (int p = 1; p <= doc.count(kPoint); ++p) {
                PointRecord& point = doc.point(p);
                if (point.bindingKind == kind && point.bindingTarget > index) --point.bindingTarget;
            }
        }
    }
    --doc.counts[static_cast<std::size_t>(kind)];
    resetObject(doc, {static_cast<int16>(kind), static_cast<int16>(count)});
}

}  // namespace

void removeLastStep(Construction& doc) {
    if (doc.stepCount <= 0) return;
    ConstructionStep& step = doc.step(doc.stepCount);
    step.inputs.fill({});
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        const ObjectRef out = step.outputs[slot];
        // Slots run 1 to 5; if slots 1 and 2 hold points 7 and 8, removing 7 turns slot 2 into
        // point 7, which is then removed in turn.
        if (out.index != 0 && out.kind >= kNumber && out.kind <= kCircle) removeObject(doc, out.kind, out.index);
        // removeObject may have renumbered this step's later slots; read them afresh.
        step.outputs[slot] = {};
    }
    setStepCode(step, "");
    --doc.stepCount;
}

void undoLastStep(App& app) {
    cancelPendingCommand(app);
    // With no steps, undo only cancels the pending command.
    if (app.doc.stepCount == 0) return;
    removeLastStep(app.doc);
    attributeDialogsCloseVanished(app);
    redraw(app);
}

void repeatLastCommand(App& app) {
    cancelPendingCommand(app);
    if (app.doc.stepCount == 0) return;
    const std::string code(app.doc.step(app.doc.stepCount).code.view());
    if (findOperation(code).op == OpCode::PNEW) {
        newPointBegin(app);
        return;
    }
    stepBegin(app, code, {});
}

}  // namespace zylen
