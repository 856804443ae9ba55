#include "geometry/lines.hpp"

#include <cmath>

#include "geometry/measurements.hpp"
#include "geometry/step_access.hpp"
#include "geometry/triangle_centres.hpp"
#include "geometry/undefined_outputs.hpp"

namespace zylen {

void tangentsFromPoint(const PointValue& p, const CircleValue& k, LineValue& out1, LineValue& out2) {
    if (!isDefined(p.check) || !isDefined(k.check)) {
        out1.check = out2.check = 0;
        return;
    }
    const Vec2 w{k.cx - p.x, k.cy - p.y};
    const double power = dot(w, w) - k.radius * k.radius;
    if (power < -kTangentPointInside) {
        out1.check = out2.check = 0;
        return;
    }
    // On the circle within the tolerance the two tangents coincide, opposite ways.
    const double t = power > 0 ? std::sqrt(power) : 0;
    const Vec2 normal{-w.y, w.x};
    Vec2 d1{-(t * w.x + k.radius * normal.x), -(t * w.y + k.radius * normal.y)};
    Vec2 d2{-(t * w.x - k.radius * normal.x), -(t * w.y - k.radius * normal.y)};
    if (!normalize(d1) || !normalize(d2)) {
        out1.check = out2.check = 0;
        return;
    }
    out1 = {p.x, p.y, p.x + d1.x, p.y + d1.y, d1.x, d1.y, kTrue};
    out2 = {p.x, p.y, p.x + d2.x, p.y + d2.y, d2.x, d2.y, kTrue};
}

void commonTangent(const CircleValue& k1, const CircleValue& k2, int mode, LineValue& out) {
    if (!isDefined(k1.check) || !isDefined(k2.check)) {
        out.check = 0;
        return;
    }
    // Signed offset r and the side g on which the tangent touches K1:
    //   mode 1: r2 - r1, +1  (outer, left)     mode 2: r1 - r2, -1  (outer, right)
    //   mode 3: -r2 - r1, +1 (inner, K1 left)  mode 0: r2 + r1, -1  (inner, K1 right)
    double r = 0, g = 0;
    switch (mode) {
        case 1: r = k2.radius - k1.radius; g = 1; break;
        case 2: r = k1.radius - k2.radius; g = -1; break;
        case 3: r = -k2.radius - k1.radius; g = 1; break;
        case 0: r = k2.radius + k1.radius; g = -1; break;
        default: out.check = 0; return;
    }
    const double dx = k2.cx - k1.cx, dy = k2.cy - k1.cy;
    const double q = dx * dx + dy * dy;
    if (!(q > 0) || q - r * r < 0) {
        out.check = 0;
        return;
    }
    const double l = std::sqrt(q - r * r);
    const double a = (-r * dx - l * dy) / q;  // (a, b): unit normal of the tangent
    const double b = (l * dx - r * dy) / q;
    out.dirX = b;
    out.dirY = -a;
    out.x1 = k1.cx + g * k1.radius * a;  // contact point on K1
    out.y1 = k1.cy + g * k1.radius * b;
    out.x2 = out.x1 + out.dirX;
    out.y2 = out.y1 + out.dirY;
    out.check = kTrue;
}

void angleBisector(const PointValue& a, const PointValue& b, const PointValue& c, LineValue& out) {
    if (!isDefined(a.check) || !isDefined(b.check) || !isDefined(c.check)) {
        out.check = 0;
        return;
    }
    PointValue i;
    incentre(a, b, c, i);
    lineThrough(b, i, out);
}

namespace {

// Both outputs of a two-line construction, computed together, with why each
// is undefined when it is.
template <typename Compute>
void intoLines(Construction& doc, const ResolvedStep& r, LineRecord* out1, LineRecord* out2, Compute compute) {
    LineValue v1 = out1 ? valueOf(*out1) : LineValue{};
    LineValue v2 = out2 ? valueOf(*out2) : LineValue{};
    compute(v1, v2);
    if (out1) storeOutput(doc, r, 1, *out1, v1);
    if (out2) storeOutput(doc, r, 2, *out2, v2);
}

void parallelThrough(const LineValue& l, const PointValue& p, LineValue& out) {
    if (!isDefined(l.check) || !isDefined(p.check)) {
        out.check = 0;
        return;
    }
    out = {p.x, p.y, p.x + l.dirX, p.y + l.dirY, l.dirX, l.dirY, kTrue};
}

// The m-th of the n rays dividing the angle A-B-C at B into equal parts.
void angleSection(const PointValue& a, const PointValue& b, const PointValue& c, const NumberValue& n,
                  const NumberValue& m, LineValue& out, Alerts& alerts) {
    if (!isDefined(a.check) || !isDefined(b.check) || !isDefined(c.check) || !isDefined(n.check) ||
        !isDefined(m.check)) {
        out.check = 0;
        return;
    }
    NumberValue theta;
    signedAngle(a, b, c, theta, alerts);
    if (n.value == 0 || !isDefined(theta.check)) {
        out.check = 0;
        return;
    }
    PointValue r;
    rotateAbout(a, b, definedNumber(theta.value * m.value / n.value), r);
    lineThrough(b, r, out);
}

}  // namespace

template <OpCode Op>
void LineSteps::evaluate(const ResolvedStep& r, Construction& doc, Alerts& alerts) {
    LineRecord* out1 = r.outputLine(1);
    LineRecord* out2 = r.outputLine(2);
    // The output computed from a copy of its record and stored back, with
    // why it is undefined when it is.
    const auto intoLine = [&](LineRecord* o, auto compute) { computeOutput(doc, r, 1, o, compute); };

    switch (Op) {
        case OpCode::L1: intoLine(out1, [&](LineValue& o) { lineThrough(r.point(1), r.point(2), o); }); break;
        case OpCode::L2: intoLine(out1, [&](LineValue& o) { parallelThrough(r.line(1), r.point(2), o); }); break;
        case OpCode::L3: {
            const LineValue l = r.line(1);
            LineValue perpendicular = out1 ? valueOf(*out1) : LineValue{};
            perpendicularThrough(l, r.point(2), perpendicular);
            if (out1) storeOutput(doc, r, 1, *out1, perpendicular);
            // The foot, as a point.
            computeOutput(doc, r, 2, r.outputPoint(2), [&](PointValue& f) { intersectLines(l, perpendicular, f); });
            break;
        }
        case OpCode::L4: intoLine(out1, [&](LineValue& o) { perpendicularBisector(r.line(1), o); }); break;
        case OpCode::L5:
            intoLines(doc, r, out1, out2, [&](LineValue& o1, LineValue& o2) {
                tangentsFromPoint(r.point(1), r.circle(2), o1, o2);
            });
            break;
        case OpCode::L6:
        case OpCode::L7: {
            const bool outer = Op == OpCode::L6;
            intoLines(doc, r, out1, out2, [&](LineValue& o1, LineValue& o2) {
                const CircleValue k1 = r.circle(1), k2 = r.circle(2);
                if (!isDefined(k1.check) || !isDefined(k2.check)) {
                    o1.check = o2.check = 0;
                    return;
                }
                commonTangent(k1, k2, outer ? 1 : 3, o1);
                commonTangent(k1, k2, outer ? 2 : 0, o2);
            });
            break;
        }
        case OpCode::L8: intoLine(out1, [&](LineValue& o) { polarLine(r.point(1), r.circle(2), o); }); break;
        case OpCode::LH1:
            intoLine(out1, [&](LineValue& o) { angleBisector(r.point(1), r.point(2), r.point(3), o); });
            break;
        case OpCode::LH2:
            intoLine(out1, [&](LineValue& o) {
                angleSection(r.point(1), r.point(2), r.point(3), r.number(4), r.number(5), o, alerts);
            });
            break;
        default:
            // The composites LH2+, LPGN, LRGN, the vertex placeholder LPG+ and
            // unknown codes: nothing to compute.
            break;
    }
}

StepEvaluator lineEvaluator(OpCode op) {
    switch (op) {
        case OpCode::LH2Composite:
        case OpCode::LPGN:
        case OpCode::LRGN:
        case OpCode::LPGVertex: return nullptr;  // nothing to compute, see above
        default: return evaluatorOf<LineSteps>(op);
    }
}

}  // namespace zylen
