#pragma once
// Reading a step's inputs and reaching its output records, for the evaluators.
// Every reference is checked against its expected kind and the table range:
// a slot that names no record of that kind reads as an undefined input, and an
// output slot that names none is not written. No table is ever searched.
#include "geometry/primitives.hpp"
#include "model/construction.hpp"

namespace zylen {

inline bool namesRecord(ObjectRef ref, int16 kind) {
    return ref.kind == kind && ref.index >= 1 && ref.index <= kCapacity;
}

inline bool isStepNumber(int step) { return step >= 1 && step <= kMaxSteps; }

inline PointValue inputPoint(const Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.inputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kPoint) ? inputValue(doc.point(ref.index)) : PointValue{};
}
inline LineValue inputLine(const Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.inputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kLine) ? inputValue(doc.line(ref.index)) : LineValue{};
}
inline CircleValue inputCircle(const Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.inputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kCircle) ? inputValue(doc.circle(ref.index)) : CircleValue{};
}
inline NumberValue inputNumber(const Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.inputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kNumber) ? inputValue(doc.number(ref.index)) : NumberValue{};
}

inline PointRecord* outputPoint(Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.outputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kPoint) ? &doc.point(ref.index) : nullptr;
}
inline LineRecord* outputLine(Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.outputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kLine) ? &doc.line(ref.index) : nullptr;
}
inline CircleRecord* outputCircle(Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.outputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kCircle) ? &doc.circle(ref.index) : nullptr;
}
inline NumberRecord* outputNumber(Construction& doc, const ConstructionStep& s, int slot) {
    const ObjectRef ref = s.outputs[static_cast<std::size_t>(slot)];
    return namesRecord(ref, kNumber) ? &doc.number(ref.index) : nullptr;
}

}  // namespace zylen
