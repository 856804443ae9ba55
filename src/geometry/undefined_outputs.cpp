#include "geometry/undefined_outputs.hpp"

namespace zylen {

namespace {

// Whether an input the step's code reads is undefined (a slot that names no
// record of its kind reads as undefined too).
bool anInputUndefined(const ResolvedStep& r) {
    const OperationInfo& info = operationInfo(r.op());
    for (int slot = 1; slot <= 5; ++slot) {
        int16 check = kTrue;
        switch (info.inputs[static_cast<std::size_t>(slot - 1)]) {
            case kPoint: check = r.point(slot).check; break;
            case kLine: check = r.line(slot).check; break;
            case kCircle: check = r.circle(slot).check; break;
            case kNumberToChoose: check = r.number(slot).check; break;
            default: break;
        }
        if (!isDefined(check)) return true;
    }
    return false;
}

}  // namespace

Why whyStepFailed(const ResolvedStep& r) {
    if (anInputUndefined(r)) return Why::Input;
    switch (r.op()) {
        case OpCode::PC1: return Why::Parallel;
        case OpCode::PC2:
        case OpCode::PC3: return Why::NoCrossing;
        // Triangle centres and circles, and the bisector's incentre: the
        // points coincide or lie on one line (within the tolerances).
        case OpCode::P1:
        case OpCode::P3:
        case OpCode::P5:
        case OpCode::P6:
        case OpCode::C3:
        case OpCode::C6:
        case OpCode::C7:
        case OpCode::LH1: return Why::Collinear;
        case OpCode::L1:
        case OpCode::C5: return Why::Coincide;  // the first two points
        case OpCode::PT4:
        case OpCode::L8: return Why::AtCentre;
        case OpCode::L5: return Why::Inside;
        case OpCode::L6:
        case OpCode::L7: return Why::NoCommonTangent;
        case OpCode::PN:
        case OpCode::PEXT:
        case OpCode::PODivide:
        case OpCode::POInverse:
        case OpCode::POPower: return Why::DivisionByZero;
        // n equal parts of no parts, or an angle whose first side has no length.
        case OpCode::LH2: return r.number(4).value == 0 ? Why::DivisionByZero : Why::Coincide;
        case OpCode::C1: return Why::NegativeRadius;
        case OpCode::NTAN: return Why::RightAngle;
        default: return Why::OutOfRange;  // nothing else makes these fail
    }
}

void noteUndefinedOutput(Construction& doc, const ResolvedStep& r, int slot, bool computed) {
    doc.reasons.note(r.outputRecord(slot), computed ? Why::OutOfRange : whyStepFailed(r));
}

}  // namespace zylen
