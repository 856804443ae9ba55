#include "evaluation/recompute.hpp"

#include <algorithm>
#include <cmath>

#include "formulas/formula.hpp"
#include "geometry/elementary_functions.hpp"
#include "geometry/primitives.hpp"
#include "geometry/step_access.hpp"

namespace zylen {

namespace {

int stepTotal(const Construction& doc) { return std::clamp<int>(doc.stepCount, 0, kMaxSteps); }
int pointTotal(const Construction& doc) { return std::clamp<int>(doc.count(kPoint), 0, kCapacity); }
bool isTableIndex(int index) { return index >= 1 && index <= kCapacity; }

// The `check` of what a bound point is bound to; a target outside the table
// counts as undefined.
int16 targetCheck(const Construction& doc, const PointRecord& p) {
    if (!isTableIndex(p.bindingTarget)) return 0;
    switch (p.bindingKind) {
        case kOnPoint: return doc.point(p.bindingTarget).check;
        case kOnLine: return doc.line(p.bindingTarget).check;
        case kOnCircle: return doc.circle(p.bindingTarget).check;
        default: return p.check;
    }
}

// The `check` field a reference designates, or nullptr outside the tables
// (the same references getCheck and setCheck accept).
template <typename Doc>
auto checkField(Doc& doc, ObjectRef ref) -> decltype(&doc.number(0).check) {
    if (ref.index < 0 || ref.index > kCapacity) return nullptr;
    switch (ref.kind) {
        case kNumber: return &doc.number(ref.index).check;
        case kPoint: return &doc.point(ref.index).check;
        case kLine: return &doc.line(ref.index).check;
        case kCircle: return &doc.circle(ref.index).check;
        default: return nullptr;
    }
}

// Notes why bound point `i` has no place: its target is undefined, a circle
// of radius 0, or the place is no number.
[[gnu::cold]] void noteNotPlaced(Construction& doc, int i, int16 target) {
    const PointRecord& p = doc.point(i);
    Why why = Why::OutOfRange;
    if (target == 0) why = Why::BoundTarget;
    else if (p.bindingKind == kOnCircle && doc.circle(p.bindingTarget).radius == 0) why = Why::ZeroRadius;
    doc.reasons.note({kPoint, static_cast<int16>(i)}, why);
}

// Places a bound independent point and lowers its `check` to its target's
// when that is smaller.
void placeBoundPoint(Construction& doc, int i, Alerts& alerts) {
    updateBoundPoint(doc, i, alerts);
    PointRecord& p = doc.point(i);
    const int16 t = targetCheck(doc, p);
    if (p.check > t) p.check = t;
    if (p.check == 0) [[unlikely]]
        noteNotPlaced(doc, i, t);
}

// Reasons noted at another revision may belong to other objects: a replay
// of this revision starts from none.
void startNotingReasons(Construction& doc) {
    if (doc.reasons.revision != doc.revision) [[unlikely]]
        doc.reasons = UndefinedReasons{doc.revision, {}};
}

// After each pass of the replay: every bound independent point (free ones
// stay where the user put them).
void placeIndependentPoints(Construction& doc, Alerts& alerts) {
    const int points = pointTotal(doc);
    for (int i = 1; i <= points; ++i)
        if (isBoundIndependent(doc.point(i))) placeBoundPoint(doc, i, alerts);
}

void runStep(const ReplayPlan& plan, const PlannedStep& planned, Construction& doc, Alerts& alerts) {
    doc.currentStep = static_cast<int16>(planned.step.stepNumber());
    doc.currentOutputs = planned.step.outputIndices();
    if (planned.formula >= 0) {
        evaluateFormula(plan.formula(planned.formula), *planned.step.outputNumber(1));
        return;
    }
    planned.evaluate(planned.step, doc, alerts);
}

// Passes a replay needs for every object to be computed from placed bound
// points: an object's level is the number of bound-point placements on its
// way (a step's outputs take the highest level of its inputs, a bound point
// one more than its target); a step's outputs are right in pass level + 1, a
// bound point after the placement of pass level. A loop of bindings stops
// rising after steps + 2 rounds, as the sweeps do.
int16 passesForBoundChains(const Construction& doc) {
    std::array<std::array<int16, kCapacity + 1>, 4> level{};
    const auto levelOf = [&](ObjectRef ref) -> int16& {
        static_assert(kCircle == 3);
        return level[static_cast<std::size_t>(ref.kind)][static_cast<std::size_t>(ref.index)];
    };
    const int steps = stepTotal(doc);
    const int points = pointTotal(doc);
    int16 passes = 1;
    bool changed = true;
    for (int round = 0; changed && round < steps + 2; ++round) {
        changed = false;
        passes = 1;
        for (int s = 1; s <= steps; ++s) {
            const ConstructionStep& step = doc.step(s);
            int16 highest = 0;
            for (std::size_t slot = 1; slot <= 5; ++slot)
                if (isTableRef(step.inputs[slot]) && step.inputs[slot].index > 0)
                    highest = std::max(highest, levelOf(step.inputs[slot]));
            for (std::size_t slot = 1; slot <= 5; ++slot) {
                const ObjectRef out = step.outputs[slot];
                if (!isTableRef(out) || out.index == 0) continue;
                // A bound independent point keeps the level its binding gives it.
                if (out.kind == kPoint && isBoundIndependent(doc.point(out.index))) continue;
                if (levelOf(out) != highest) changed = true;
                levelOf(out) = highest;
            }
            passes = std::max<int16>(passes, static_cast<int16>(highest + 1));
        }
        for (int i = 1; i <= points; ++i) {
            const PointRecord& p = doc.point(i);
            if (!isBoundIndependent(p) || !isTableIndex(p.bindingTarget)) continue;
            const int16 placed = static_cast<int16>(levelOf({p.bindingKind, p.bindingTarget}) + 1);
            int16& own = levelOf({kPoint, static_cast<int16>(i)});
            if (own != placed) changed = true;
            own = placed;
            passes = std::max(passes, placed);
        }
    }
    // A loop never settles: no more passes than the sweeps allow.
    return std::min(passes, static_cast<int16>(steps + 2));
}

}  // namespace

void recomputeFigure(Construction& doc, Alerts& alerts) {
    startNotingReasons(doc);
    const int steps = stepTotal(doc);
    for (int pass = 0; pass < doc.passCount; ++pass) {
        for (int s = 1; s <= steps; ++s)
            if (doc.step(s).state != 2) evaluateStep(doc, s, alerts);
        placeIndependentPoints(doc, alerts);
    }
}

void recomputeFigure(Construction& doc, const ReplayPlan& plan, Alerts& alerts) {
    if (!plan.isFor(doc)) {
        recomputeFigure(doc, alerts);
        return;
    }
    startNotingReasons(doc);
    for (int pass = 0; pass < doc.passCount; ++pass) {
        for (const PlannedStep& planned : plan) runStep(plan, planned, doc, alerts);
        for (int16 point : plan.boundPoints()) placeBoundPoint(doc, point, alerts);
    }
}

void replayStepsUpTo(Construction& doc, const ReplayPlan& plan, int lastStep, Alerts& alerts) {
    if (!plan.isFor(doc)) return;
    for (const PlannedStep& planned : plan) {
        if (planned.step.stepNumber() > lastStep) break;
        runStep(plan, planned, doc, alerts);
    }
}

void evaluateStep(Construction& doc, int step, Alerts& alerts) {
    if (!isStepNumber(step)) return;
    const ConstructionStep& s = doc.step(step);
    const StepEvaluator evaluate = evaluatorFor(s.op);
    if (!evaluate) return;
    // The output indices come from the step itself, not from the resolved
    // copy made just before: reading that copy back stalls on its stores.
    doc.currentStep = static_cast<int16>(step);
    for (std::size_t k = 1; k <= 5; ++k) doc.currentOutputs[k] = s.outputs[k].index;
    evaluate(ResolvedStep(doc, step), doc, alerts);
}

int16 stepMark(const Construction& doc, int step) {
    if (!isStepNumber(step)) return 0;
    const ConstructionStep& s = doc.step(step);
    int16 m = 2;
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        const ObjectRef in = s.inputs[slot];
        const bool emptyKind = in.kind == kNumber || in.kind == kNumberToChoose || in.kind == kParameterToGive;
        if (emptyKind && in.index == 0) {
            if (slot == 1) m = -1;  // a step without inputs
            break;
        }
        const int16* field = checkField(doc, in);
        const int16 c = field ? *field : int16{0};
        if (c == 0) return 0;
        if (c < m) m = c;
    }
    return m;
}

void markOutputs(Construction& doc, int step, int16 value) {
    if (!isStepNumber(step)) return;
    const ConstructionStep& s = doc.step(step);
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        if (s.outputs[slot] == kNoObject) break;
        if (int16* field = checkField(doc, s.outputs[slot])) *field = value;
    }
}

void analyseDependencies(Construction& doc, Alerts& alerts) {
    ++doc.revision;  // the step states change
    for (ConstructionStep& s : doc.steps) s.state = 0;
    const int steps = stepTotal(doc);
    const int points = pointTotal(doc);
    int sweeps = 0;
    int bound = 0;
    bool changed = true;
    // Marks that still change after steps + 2 sweeps never settle (a point
    // bound to something built from itself): stop there.
    while (changed && sweeps < steps + 2) {
        ++sweeps;
        changed = false;
        for (int s = 1; s <= steps; ++s) {
            const int16 m = stepMark(doc, s);
            if (m != doc.step(s).state) changed = true;
            doc.step(s).state = m;
            markOutputs(doc, s, m == 0 ? 0 : m == 2 ? 2 : static_cast<int16>(-s));
        }
        for (int i = 1; i <= points; ++i) {
            PointRecord& p = doc.point(i);
            if (p.independence == 0) continue;
            if (p.bindingKind != kFree) bound = 1;
            if (isBoundIndependent(p)) {
                updateBoundPoint(doc, i, alerts);
                p.check = targetCheck(doc, p);
            }
        }
    }
    doc.passCount = static_cast<int16>((sweeps - 1) + bound);
    // The sweeps cannot see a bound point placed on something built from
    // another bound point (free points are marked afresh by their own step in
    // every sweep), and each such link needs one more pass.
    if (bound != 0) doc.passCount = std::max(doc.passCount, passesForBoundChains(doc));

    for (int pass = 0; pass < doc.passCount; ++pass) {
        for (int s = 1; s <= steps; ++s) {
            const int16 m = stepMark(doc, s);
            doc.step(s).state = m;
            if (m == 0) {
                markOutputs(doc, s, 0);
            } else if (m == 2) {
                markOutputs(doc, s, 2);
                if (doc.step(s).op == OpCode::PBND) markOutputs(doc, s, -1);
            } else {
                markOutputs(doc, s, static_cast<int16>(-s));
            }
        }
        placeIndependentPoints(doc, alerts);
    }
}

void updateBoundPoint(Construction& doc, int point, Alerts& alerts) {
    if (!isTableIndex(point)) return;
    PointRecord& p = doc.point(point);
    switch (p.bindingKind) {
        case kOnPoint:
            if (isTableIndex(p.bindingTarget)) {
                const PointRecord& target = doc.point(p.bindingTarget);
                p.x = target.x;
                p.y = target.y;
            } else {
                p.check = 0;
            }
            break;
        case kOnLine: placeOnLine(doc, point, p.bindingTarget, alerts); break;
        case kOnCircle: placeOnCircle(doc, point, p.bindingTarget); break;
        default: break;
    }
}

void placeOnLine(Construction& doc, int point, int line, Alerts& alerts) {
    if (!isTableIndex(point)) return;
    PointRecord& p = doc.point(point);
    if (!isTableIndex(line) || doc.line(line).check == 0) {
        p.check = 0;
        return;
    }
    const LineRecord& l = doc.line(line);
    const double length = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
    double a = p.parameter;
    double x = 0, y = 0;
    const auto clampAbove = [&](double limit) {
        if (a > limit) {
            a = limit;
            alerts.beep();
        }
    };
    const auto clampBelow = [&](double limit) {
        if (a < limit) {
            a = limit;
            alerts.beep();
        }
    };
    switch (l.lineKind) {
        case kSegment:
            clampAbove(length);
            clampBelow(0);
            if (length == 0) {
                // Both endpoints coincide: the point sits on them.
                x = l.x1;
                y = l.y1;
            } else {
                x = ((length - a) * l.x1 + a * l.x2) / length;
                y = ((length - a) * l.y1 + a * l.y2) / length;
            }
            break;
        case kRay:
            clampBelow(0);
            x = l.x1 + a * l.dirX;
            y = l.y1 + a * l.dirY;
            break;
        case kReverseRay:
            // The ray from the second point against the direction.
            clampAbove(length);
            x = l.x1 + a * l.dirX;
            y = l.y1 + a * l.dirY;
            break;
        default:
            x = l.x1 + a * l.dirX;
            y = l.y1 + a * l.dirY;
            break;
    }
    p.parameter = a;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        p.check = 0;
        return;
    }
    p.x = x;
    p.y = y;
    p.check = kTrue;
}

void placeOnCircle(Construction& doc, int point, int circle) {
    if (!isTableIndex(point)) return;
    PointRecord& p = doc.point(point);
    if (!isTableIndex(circle)) {
        p.check = 0;
        return;
    }
    const CircleRecord& k = doc.circle(circle);
    const double circumference = TwoPi * k.radius;
    if (k.check == 0 || circumference == 0) {
        p.check = 0;
        return;
    }
    // Wrapped once each way only: a parameter further out stays as it is.
    // A circle too large for its circumference to be a number is not wrapped
    // round (the parameter would become infinite): its angle is taken as it is.
    double theta = 0;
    if (std::isfinite(circumference)) {
        if (circumference < p.parameter) p.parameter -= circumference;
        if (p.parameter < 0) p.parameter += circumference;
        theta = TwoPi * p.parameter / circumference;
    } else {
        theta = p.parameter / k.radius;
    }
    const math::SineAndCosine t = math::sinCos(theta);
    const double x = k.cx + k.radius * t.cos;
    const double y = k.cy + k.radius * t.sin;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        p.check = 0;
        return;
    }
    p.x = x;
    p.y = y;
    p.check = kTrue;
}

void parameterFromPosition(Construction& doc, int point) {
    if (!isTableIndex(point)) return;
    PointRecord& p = doc.point(point);
    if (!isTableIndex(p.bindingTarget)) return;
    if (p.bindingKind == kOnLine) {
        const LineRecord& l = doc.line(p.bindingTarget);
        const Vec2 v{p.x - l.x1, p.y - l.y1};
        const double d = vectorLength(v);
        p.parameter = dot(v, {l.x2 - l.x1, l.y2 - l.y1}) >= 0 ? d : -d;
    } else if (p.bindingKind == kOnCircle) {
        const CircleRecord& k = doc.circle(p.bindingTarget);
        const Vec2 v{p.x - k.cx, p.y - k.cy};
        if (!(vectorLength(v) >= kCircleCentreClearance)) {
            p.check = 0;
            return;
        }
        p.check = kTrue;
        p.parameter = k.radius * directionAngle(v);
    }
}

void nudgePoint(Construction& doc, int point, int key, int pixels, double unitsPerPixel, Alerts& alerts) {
    if (!isTableIndex(point)) return;
    PointRecord& p = doc.point(point);
    const double step = pixels * unitsPerPixel;
    if (p.bindingKind != kFree) {
        if (key == kKeyUp || key == kKeyRight) {
            p.parameter += step;
        } else if (key == kKeyDown || key == kKeyLeft) {
            p.parameter -= step;
        } else {
            return;
        }
        updateBoundPoint(doc, point, alerts);
        return;
    }
    switch (key) {
        case kKeyUp: p.y += step; break;
        case kKeyDown: p.y -= step; break;
        case kKeyRight: p.x += step; break;
        case kKeyLeft: p.x -= step; break;
        default: break;
    }
}

}  // namespace zylen
