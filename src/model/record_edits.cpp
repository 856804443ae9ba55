#include "model/record_edits.hpp"

#include <algorithm>

#include "model/formula_operands.hpp"

namespace zylen {

namespace {

void revise(Construction& doc) { ++doc.revision; }

void clearSlots(ConstructionStep& step) {
    step.inputs.fill({});
    step.outputs.fill({});
}

// Formula operands follow the numbers moved down by one; an operand that named
// the removed number names its emptied record at the end of the table, which
// reads as zero, as an operand beyond the count always does.
void renumberFormulas(Construction& doc, int removed, int count) {
    for (int i = 1; i <= count; ++i) {
        NumberRecord& n = doc.number(i);
        if (n.formula.empty()) continue;
        const std::string before = n.formula.str();
        const std::string after = renumberFormulaOperands(before, [&](long index) {
            if (index == removed) return static_cast<long>(count);
            return index > removed && index <= count ? index - 1 : index;
        });
        if (after != before) n.formula = after;
    }
}

// Removes object `index` of `kind` and moves the newer objects of that kind
// down by one, so the numbering stays dense.
void removeObject(Construction& doc, int kind, int index) {
    const int count = doc.count(kind);
    if (index < 1 || index > count) return;
    // A point bound to the object stays where it is, free: bound to nothing,
    // it would follow whatever takes the object's number next.
    if (kind != kNumber) {
        for (int p = 1; p <= doc.count(kPoint); ++p) {
            PointRecord& point = doc.point(p);
            if (point.bindingKind != kind || point.bindingTarget != index) continue;
            point.bindingKind = kFree;
            point.bindingTarget = 0;
        }
    }
    auto moveDown = [&](auto& table) {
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
    if (kind == kNumber) renumberFormulas(doc, index, count);
    --doc.counts[static_cast<std::size_t>(kind)];
    resetObject(doc, {static_cast<int16>(kind), static_cast<int16>(count)});
}

}  // namespace

ConstructionStep& appendStep(Construction& doc, std::string_view code) {
    revise(doc);
    ++doc.stepCount;
    ConstructionStep& step = doc.step(doc.stepCount);
    setStepCode(step, code);
    clearSlots(step);
    return step;
}

ConstructionStep& changeStep(Construction& doc, int step) {
    revise(doc);
    return doc.step(step);
}

void dropLastStep(Construction& doc) {
    if (doc.stepCount <= 0) return;
    revise(doc);
    ConstructionStep& step = doc.step(doc.stepCount);
    clearSlots(step);
    setStepCode(step, "");
    --doc.stepCount;
}

void removeLastStep(Construction& doc) {
    if (doc.stepCount <= 0) return;
    revise(doc);
    ConstructionStep& step = doc.step(doc.stepCount);
    step.inputs.fill({});
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        const ObjectRef out = step.outputs[slot];
        if (out.index != 0 && out.kind >= kNumber && out.kind <= kCircle) removeObject(doc, out.kind, out.index);
        // removeObject may have renumbered this step's later slots; read them afresh.
        step.outputs[slot] = {};
    }
    setStepCode(step, "");
    --doc.stepCount;
}

int16 addObject(Construction& doc, int kind) {
    revise(doc);
    ++doc.counts[static_cast<std::size_t>(kind)];
    return doc.count(kind);
}

void dropNewestObject(Construction& doc, int kind) {
    if (doc.count(kind) <= 0) return;
    revise(doc);
    --doc.counts[static_cast<std::size_t>(kind)];
}

void setBinding(Construction& doc, int point, int16 kind, int16 target) {
    revise(doc);
    PointRecord& p = doc.point(point);
    p.bindingKind = kind;
    p.bindingTarget = target;
}

void setLineKind(Construction& doc, int line, int16 kind) {
    revise(doc);
    doc.line(line).lineKind = kind;
}

void setIndependence(Construction& doc, int point, int16 independence) {
    revise(doc);
    doc.point(point).independence = independence;
}

void replaceConstruction(Construction& doc, const Construction& fresh) {
    const std::uint64_t next = std::max(doc.revision, fresh.revision) + 1;
    doc = fresh;
    doc.revision = next;
    // The reasons came with the objects and the checks they explain (undo
    // shows a figure as it was drawn, without a replay).
    if (fresh.reasons.revision == fresh.revision) doc.reasons.revision = next;
}

}  // namespace zylen
