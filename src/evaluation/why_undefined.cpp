#include "evaluation/why_undefined.hpp"

#include <algorithm>

#include "formulas/formula.hpp"

namespace zylen {

namespace {

bool isObject(const Construction& doc, ObjectRef ref) {
    return ref.kind >= kNumber && ref.kind <= kCircle && ref.index >= 1 && ref.index <= kCapacity &&
           ref.index <= doc.count(ref.kind);
}

bool isUndefinedObject(const Construction& doc, ObjectRef ref) {
    return isObject(doc, ref) && !isDefined(getCheck(doc, ref));
}

// The first input of step `s`, in slot order, that is undefined; none.
ObjectRef firstUndefinedInput(const Construction& doc, int s) {
    const ConstructionStep& step = doc.step(s);
    for (std::size_t slot = 1; slot <= 5; ++slot)
        if (isUndefinedObject(doc, step.inputs[slot])) return step.inputs[slot];
    return kNoObject;
}

}  // namespace

int makingStep(const Construction& doc, ObjectRef ref) {
    if (!isObject(doc, ref)) return 0;
    for (int s = std::clamp<int>(doc.stepCount, 0, kMaxSteps); s >= 1; --s)
        for (std::size_t slot = 1; slot <= 5; ++slot)
            if (doc.step(s).outputs[slot] == ref) return s;
    return 0;
}

Why whyUndefined(const Construction& doc, ObjectRef ref) {
    if (!isUndefinedObject(doc, ref)) return Why::None;
    const int s = makingStep(doc, ref);
    // A formula reads its numbers' last values, defined or not: only the
    // formula itself tells why it has none.
    if (s != 0 && doc.step(s).op == OpCode::CALC && ref.kind == kNumber)
        return CompiledFormula(doc, doc.number(ref.index).formula.view()).failure();
    if (doc.reasons.revision == doc.revision) {
        const Why noted = doc.reasons.at(ref);
        if (noted != Why::None) return noted;
    }
    // Nothing noted for this object at this revision: the figure tells what it can.
    if (s != 0 && firstUndefinedInput(doc, s) != kNoObject) return Why::Input;
    if (ref.kind == kPoint && isBoundIndependent(doc.point(ref.index))) {
        const PointRecord& p = doc.point(ref.index);
        const ObjectRef target{p.bindingKind, p.bindingTarget};
        if (!isObject(doc, target) || !isDefined(getCheck(doc, target))) return Why::BoundTarget;
    }
    return s == 0 ? Why::Stored : Why::None;
}

ObjectRef undefinedOrigin(const Construction& doc, ObjectRef ref) {
    ObjectRef at = ref;
    // A record read from a file may lead round in a loop: no longer than
    // every object once.
    for (int guard = 0; guard < 4 * kCapacity; ++guard) {
        if (whyUndefined(doc, at) != Why::Input) return at;
        const int s = makingStep(doc, at);
        const ObjectRef next = s != 0 ? firstUndefinedInput(doc, s) : kNoObject;
        if (next == kNoObject) return at;
        at = next;
    }
    return at;
}

}  // namespace zylen
