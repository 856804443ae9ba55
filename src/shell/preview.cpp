#include "shell/preview.hpp"

#include <array>
#include <memory>

#include "evaluation/recompute.hpp"
#include "shell/commands.hpp"
#include "model/record_edits.hpp"
#include "shell/app.hpp"

namespace zylen {

namespace {

// A preview is no command: what the replay would say about it goes unsaid.
class Unsaid : public Alerts {
public:
    void beep() override {}
    void messageBox(std::string_view) override {}
};

// The records of the objects that steps first..last of `doc` made.
FigurePreview madeBy(Construction& doc, int first, int last) {
    Unsaid unsaid;
    FigurePreview preview;
    for (int s = first; s <= last; ++s) {
        evaluateStep(doc, s, unsaid);
        for (const ObjectRef& out : doc.step(s).outputs) {
            if (out.index < 1 || out.index > kCapacity) continue;
            if (out.kind == kPoint) preview.add(doc.point(out.index));
            if (out.kind == kLine) preview.add(doc.line(out.index));
            if (out.kind == kCircle) preview.add(doc.circle(out.index));
        }
    }
    return preview;
}

// The vertex being chosen: the edge from the vertex before it, and from the
// last vertex also the closing edge.
FigurePreview polygonPreview(const App& app, Construction& doc, ObjectRef candidate) {
    const CommandState& command = app.command;
    const int k = command.vertexNumber, n = command.vertexCount;
    if (k < 1 || k > n || k >= static_cast<int>(command.vertices.size())) return {};
    const int first = doc.stepCount;
    if (doc.count(kLine) >= kCapacity) return {};
    if (k > 1) makePolygonEdge(doc, changeStep(doc, first), command.vertices[static_cast<std::size_t>(k - 1)], candidate.index);
    if (k == n && doc.stepCount < kMaxSteps && doc.count(kLine) < kCapacity)
        makePolygonEdge(doc, appendStep(doc, "L1"), candidate.index, command.vertices[1]);
    return madeBy(doc, k > 1 ? first : first + 1, doc.stepCount);
}

}  // namespace

FigurePreview previewOfStep(const App& app, ObjectRef candidate) {
    if (app.currentMode() != mode::kPickInput || app.doc.stepCount == 0 || candidate.index == 0) return {};
    if (candidate.kind < kPoint || candidate.kind > kCircle) return {};
    // On a copy: the figure itself changes only when the input is given.
    auto copy = std::make_unique<Construction>(app.doc);
    Construction& doc = *copy;
    const int stepNumber = doc.stepCount;
    if (doc.step(stepNumber).op == OpCode::LPGVertex) return polygonPreview(app, doc, candidate);

    ConstructionStep& step = changeStep(doc, stepNumber);
    const int slot = slotToChoose(step);
    if (slot == 0 || step.inputs[static_cast<std::size_t>(slot)].kind != candidate.kind) return {};
    step.inputs[static_cast<std::size_t>(slot)].index = candidate.index;
    if (slotToChoose(step) != 0) return {};  // more inputs to come
    for (const ObjectRef& in : step.inputs) {
        if (in.kind != kParameterToGive) continue;
        // Of the composite commands only "正多角形" takes an object last.
        if (step.op != OpCode::LRGN) return {};
        const ConstructionStep regular = step;
        if (appendRegularPolygon(doc, regular) != CompositeOutcome::Made) return {};
        return madeBy(doc, stepNumber + 1, doc.stepCount);
    }
    std::array<int, 4> needed{};
    for (const ObjectRef& out : step.outputs)
        if (out.kind != 0 && out.kind % 100 <= kCircle) ++needed[static_cast<std::size_t>(out.kind % 100)];
    for (int k = kNumber; k <= kCircle; ++k)
        if (doc.count(k) + needed[static_cast<std::size_t>(k)] > kCapacity) return {};  // the step will be refused
    makeStepOutputs(doc, app.command);
    return madeBy(doc, stepNumber, stepNumber);
}

}  // namespace zylen
