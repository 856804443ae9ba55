/*
 * Evaluates the point steps: triangle centres, crossings of lines and circles, transformations,
 * and points treated as complex numbers. Most codes compute into a copy of output 1 through
 * computeOutput. The two crossing codes instead get both solutions from intersectLineCircle or
 * intersectCircles and pass them to placeSolutions. When no solutions exist, placeSolutions clears
 * both outputs; otherwise keepSolutionOrder compares the new solutions with the outputs' positions
 * in doc.snapshot. It toggles the step's swapSolutions flag so that each output keeps the solution
 * it coincides with, and the flag persists in the step from one recompute to the next.
 */
#include "geometry/points.hpp"

#include <cmath>
#include <utility>

#include "geometry/step_access.hpp"
#include "geometry/triangle_centres.hpp"
#include "geometry/undefined_outputs.hpp"

namespace zylen {

// h and t0 are the cross and dot products of the direction with the centre minus (x1, y1). Take a
// line from (0,0) along (1,0) and a circle with centre (3,4) and radius 5: h = -4, d = 25 - 16 =
// 9, t0 = 3, and the root is 3. That gives s1 = (6,0) and s2 = (0,0), and s1 is never behind s2
// along the direction.
TwoSolutions intersectLineCircle(const LineValue& l, const CircleValue& k) {
    TwoSolutions r;
    if (!isDefined(l.check) || !isDefined(k.check)) return r;
    // Signed distance of the centre from the line.
    const double h = (l.y1 - k.cy) * l.dirX - (l.x1 - k.cx) * l.dirY;
    double d = k.radius * k.radius - h * h;
    // A miss by more than kTangency leaves exist false.
    if (d < -kTangency) return r;
    if (std::fabs(d) < kTangency) d = 0;  // touching: both solutions coincide
    // The foot of the centre on the line is (x1, y1) + t0 * direction.
    const double t0 = (k.cy - l.y1) * l.dirY + (k.cx - l.x1) * l.dirX;
    const double root = std::sqrt(d);
    r.s1 = {l.x1 + (t0 + root) * l.dirX, l.y1 + (t0 + root) * l.dirY};
    r.s2 = {l.x1 + (t0 - root) * l.dirX, l.y1 + (t0 - root) * l.dirY};
    r.exist = true;
    return r;
}

// r1 and r2 hold squared radii. Take centres (0,0) and (6,0), both with radius 5: q = 36 and kk =
// 3600 - 1296 = 2304. Then t = 0.5, the chord middle is (3,0), and half = 48·0.5/36 = 2/3. The
// offset half·(-dy, dx) = (0,4), so s1 = (3,4) and s2 = (3,-4); s1 lies to the left of the
// direction from K1's centre to K2's.
TwoSolutions intersectCircles(const CircleValue& k1, const CircleValue& k2) {
    TwoSolutions r;
    if (!isDefined(k1.check) || !isDefined(k2.check)) return r;
    const double dx = k2.cx - k1.cx, dy = k2.cy - k1.cy;
    const double q = dx * dx + dy * dy;
    // Equal centres (q = 0) or a NaN give no solutions.
    if (!(q > 0)) return r;
    const double r1 = k1.radius * k1.radius, r2 = k2.radius * k2.radius;
    // 4q times the square of half the common chord.
    double kk = 2 * q * (r1 + r2) - q * q - (r2 - r1) * (r2 - r1);
    if (kk < -kTangency) return r;
    if (std::fabs(kk) < kTangency) kk = 0;
    // t is the fraction of the way from K1's centre to the chord middle. A larger K2 (r2 > r1)
    // moves it below 0.5, towards K1.
    const double t = 0.5 - (r2 - r1) * 0.5 / q;
    const double mx = k1.cx + t * dx, my = k1.cy + t * dy;  // middle of the common chord
    const double half = std::sqrt(kk) * 0.5 / q;
    r.s1 = {mx - half * dy, my + half * dx};
    r.s2 = {mx + half * dy, my - half * dx};
    r.exist = true;
    return r;
}

namespace {

// A reference that names no point record gives a default Vec2.
Vec2 snapshotPosition(const Construction& doc, ObjectRef ref) {
    if (!namesRecord(ref, kPoint)) return {};
    const PointRecord& p = doc.snapshot.points[static_cast<std::size_t>(ref.index)];
    return {p.x, p.y};
}

// A crossing beyond the range of numbers is not stored, and its reason is noted.
void storeSolution(Construction& doc, const ResolvedStep& r, int slot, Vec2 s) {
    // Slots without an output record are skipped.
    if (PointRecord* out = r.outputPoint(slot)) storeOutput(doc, r, slot, *out, definedPoint(s.x, s.y));
}

}  // namespace

void keepSolutionOrder(Construction& doc, const ResolvedStep& r, const TwoSolutions& solutions) {
    // Without a valid step number, nothing is stored, not even the new solutions.
    if (!isStepNumber(r.stepNumber())) return;
    Vec2 s1 = solutions.s1, s2 = solutions.s2;
    ConstructionStep& s = r.step();
    Vec2 o1 = snapshotPosition(doc, s.outputs[1]);
    Vec2 o2 = snapshotPosition(doc, s.outputs[2]);
    // Undoing the stored swap puts o1 where the unswapped s1 went last time, so each raw solution
    // is compared with its own earlier position.
    if (s.swapSolutions != 0) std::swap(o1, o2);
    const bool m11 = coincide(s1, o1), m12 = coincide(s1, o2);
    const bool m21 = coincide(s2, o1), m22 = coincide(s2, o2);
    // Found crosswise where the outputs were: flip so each output stays put.
    if (!m11 && !m22 && (m12 || m21)) s.swapSolutions = s.swapSolutions != 0 ? kFalse : kTrue;
    if (s.swapSolutions != 0) std::swap(s1, s2);
    storeSolution(doc, r, 1, s1);
    storeSolution(doc, r, 2, s2);
}

void reflectInLine(const PointValue& p, const LineValue& l, PointValue& out) {
    PointValue foot;
    // Without a foot, the reflection is undefined. Otherwise P is reflected in its foot, which
    // mirrors it across the line.
    if (!footOnLine(p, l, foot)) {
        out.check = 0;
        return;
    }
    reflectInPoint(p, foot, out);
}

void invertInCircle(const PointValue& p, const CircleValue& k, PointValue& out) {
    if (!isDefined(p.check) || !isDefined(k.check)) {
        out.check = 0;
        return;
    }
    // The inverse is the foot of the perpendicular from P on its polar.
    LineValue polar, g;
    polarLine(p, k, polar);
    // When polarLine gives no polar, the inverse is undefined too.
    if (!isDefined(polar.check)) {
        out.check = 0;
        return;
    }
    perpendicularThrough(polar, p, g);
    intersectLines(polar, g, out);
}

namespace {

bool bothDefined(const PointValue& a, const PointValue& b) { return isDefined(a.check) && isDefined(b.check); }

void placeSolutions(Construction& doc, const ResolvedStep& r, const TwoSolutions& sol) {
    if (!sol.exist) {
        // Both outputs are marked undefined and their reasons noted. The swap flag is left
        // unchanged for when solutions return.
        for (int slot = 1; slot <= 2; ++slot) {
            if (PointRecord* out = r.outputPoint(slot)) {
                out->check = 0;
                noteUndefinedOutput(doc, r, slot, false);
            }
        }
        return;
    }
    keepSolutionOrder(doc, r, sol);
}

void complexQuotient(const PointValue& a, const PointValue& b, PointValue& out) {
    if (!bothDefined(a, b) || (std::fabs(b.x) < kComplexZero && std::fabs(b.y) < kComplexZero)) {
        out.check = 0;
        return;
    }
    // a/b is computed as a·conj(b)/|b|². For example, a = 1 and b = i give q = 1 and (0, -1),
    // which is -i.
    const double q = b.x * b.x + b.y * b.y;
    out.x = (a.x * b.x + a.y * b.y) / q;
    out.y = (b.x * a.y - a.x * b.y) / q;
    out.check = kTrue;
}

void complexInverse(const PointValue& a, PointValue& out) {
    if (!isDefined(a.check) || (std::fabs(a.x) < kComplexZero && std::fabs(a.y) < kComplexZero)) {
        out.check = 0;
        return;
    }
    // 1/a is conj(a)/|a|², so a = (0,2) gives (0, -0.5).
    const double q = a.x * a.x + a.y * a.y;
    out.x = a.x / q;
    out.y = -a.y / q;
    out.check = kTrue;
}

void complexPowerOf(const PointValue& a, const NumberValue& n, PointValue& out) {
    // Zero to a negative power has no value.
    if (!isDefined(a.check) || !isDefined(n.check) || (a.x == 0 && a.y == 0 && n.value < 0)) {
        out.check = 0;
        return;
    }
    const Vec2 z = complexPower(a.pos(), n.value);
    out = {z.x, z.y, kTrue};
}

}  // namespace

template <OpCode Op>
void PointSteps::evaluate(const ResolvedStep& r, Construction& doc, Alerts&) {
    PointRecord* out = r.outputPoint(1);
    // The output computed from a copy of its record and stored back, with
    // why it is undefined when it is.
    const auto intoPoint = [&](PointRecord* o, auto compute) { computeOutput(doc, r, 1, o, compute); };

    switch (Op) {
        case OpCode::P1:
            intoPoint(out, [&](PointValue& o) { circumcentre(r.point(1), r.point(2), r.point(3), o); });
            break;
        case OpCode::P2: intoPoint(out, [&](PointValue& o) { incentre(r.point(1), r.point(2), r.point(3), o); }); break;
        case OpCode::P3:
            intoPoint(out, [&](PointValue& o) { orthocentre(r.point(1), r.point(2), r.point(3), o); });
            break;
        case OpCode::P4: intoPoint(out, [&](PointValue& o) { centroid(r.point(1), r.point(2), r.point(3), o); }); break;
        case OpCode::P5: intoPoint(out, [&](PointValue& o) { excentre(r.point(1), r.point(2), r.point(3), o); }); break;
        case OpCode::P6:
            intoPoint(out, [&](PointValue& o) { ninePointCentre(r.point(1), r.point(2), r.point(3), o); });
            break;
        case OpCode::PC1:
            intoPoint(out, [&](PointValue& o) { intersectLines(r.line(1), r.line(2), o); });
            break;
        case OpCode::PC2:
            // Both crossing codes write outputs 1 and 2 themselves instead of going through out.
            placeSolutions(doc, r, intersectLineCircle(r.line(1), r.circle(2)));
            break;
        case OpCode::PC3:
            placeSolutions(doc, r, intersectCircles(r.circle(1), r.circle(2)));
            break;
        case OpCode::PN:
            intoPoint(out, [&](PointValue& o) { divisionPoint(r.point(1), r.point(2), r.number(3), r.number(4), o); });
            break;
        case OpCode::PEXT:
            intoPoint(out, [&](PointValue& o) { extendBeyond(r.point(1), r.point(2), r.number(3), o); });
            break;
        case OpCode::PT1:
            intoPoint(out, [&](PointValue& o) { rotateAbout(r.point(1), r.point(2), r.number(3), o); });
            break;
        case OpCode::PT2:
            intoPoint(out, [&](PointValue& o) { reflectInLine(r.point(1), r.line(2), o); });
            break;
        case OpCode::PT3: intoPoint(out, [&](PointValue& o) { reflectInPoint(r.point(1), r.point(2), o); }); break;
        case OpCode::PT4:
            intoPoint(out, [&](PointValue& o) { invertInCircle(r.point(1), r.circle(2), o); });
            break;
        case OpCode::POAdd:
            intoPoint(out, [&](PointValue& o) {
                const PointValue a = r.point(1), b = r.point(2);
                if (bothDefined(a, b)) o = {a.x + b.x, a.y + b.y, kTrue};
                else o.check = 0;
            });
            break;
        case OpCode::POSubtract:
            intoPoint(out, [&](PointValue& o) {
                const PointValue a = r.point(1), b = r.point(2);
                if (bothDefined(a, b)) o = {a.x - b.x, a.y - b.y, kTrue};
                else o.check = 0;
            });
            break;
        case OpCode::POMultiply:
            intoPoint(out, [&](PointValue& o) {
                const PointValue a = r.point(1), b = r.point(2);
                // This is the complex product: i·i = (0·0 - 1·1, 0·1 + 0·1) = (-1, 0).
                if (bothDefined(a, b)) o = {a.x * b.x - a.y * b.y, a.x * b.y + b.x * a.y, kTrue};
                else o.check = 0;
            });
            break;
        case OpCode::PODivide:
            intoPoint(out, [&](PointValue& o) { complexQuotient(r.point(1), r.point(2), o); });
            break;
        case OpCode::POPower: intoPoint(out, [&](PointValue& o) { complexPowerOf(r.point(1), r.number(2), o); }); break;
        case OpCode::POInverse: intoPoint(out, [&](PointValue& o) { complexInverse(r.point(1), o); }); break;
        case OpCode::PXY:
            intoPoint(out, [&](PointValue& o) {
                const NumberValue x = r.number(1), y = r.number(2);
                if (isDefined(x.check) && isDefined(y.check)) o = {x.value, y.value, kTrue};
                else o.check = 0;
            });
            break;
        default:
            // PNEW (placed by the user), PBND (held by the recompute engine),
            // the composite PNEQ and unknown codes: nothing to compute.
            break;
    }
}

StepEvaluator pointEvaluator(OpCode op) {
    switch (op) {
        case OpCode::PNEW:
        case OpCode::PBND:
        // These codes get no evaluator, so their stored positions are not recomputed here.
        case OpCode::PNEQ: return nullptr;  // nothing to compute, see above
        default: return evaluatorOf<PointSteps>(op);
    }
}

}  // namespace zylen
