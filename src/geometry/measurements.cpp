/*
 * Evaluates the measurement steps. Each "N" code reads its inputs through the resolved step,
 * computes one number into a copy of the output record, and stores it back with storeOutput.
 * Angles start from angleAt, which gives the unsigned angle and the unit side vectors. signedAngle
 * then picks the sign by turning one side onto the other with math::sinCos, so every build gets
 * the same bits. Any undefined input makes the output undefined, while a defined but degenerate
 * input, such as a side too short to normalize, gives a defined 0.
 */
#include "geometry/measurements.hpp"

#include <cmath>

#include "geometry/elementary_functions.hpp"
#include "geometry/step_access.hpp"
#include "geometry/undefined_outputs.hpp"

namespace zylen {

namespace {

// The angle at B with the unit vectors along its two sides; `sides` is false
// when a side is shorter than kShortestVector (the angle is then 0).
struct VertexAngle {
    double degrees = 0;
    Vec2 u, v;
    bool sides = false;
};

// Both sides are taken from B and made unit. If either is too short, normalize fails and the
// result keeps degrees 0 and sides false. A negative arcCos result is moved up by 180.
VertexAngle angleAt(const PointValue& a, const PointValue& b, const PointValue& c) {
    VertexAngle r;
    r.u = {a.x - b.x, a.y - b.y};
    r.v = {c.x - b.x, c.y - b.y};
    if (!normalize(r.u) || !normalize(r.v)) return r;
    r.sides = true;
    r.degrees = arcCos(dot(r.u, r.v)) * 180 / Pi;
    if (r.degrees < 0) r.degrees += 180;
    return r;
}

// Positions are compared one coordinate at a time, each within kAngleMatch, not by their distance.
bool matches(Vec2 w, Vec2 v) { return std::fabs(w.x - v.x) < kAngleMatch && std::fabs(w.y - v.y) < kAngleMatch; }

}  // namespace

void unsignedAngle(const PointValue& a, const PointValue& b, const PointValue& c, NumberValue& out) {
    if (!isDefined(a.check) || !isDefined(b.check) || !isDefined(c.check)) {
        out.check = 0;
        return;
    }
    out = definedNumber(angleAt(a, b, c).degrees);
}

void signedAngle(const PointValue& a, const PointValue& b, const PointValue& c, NumberValue& out, Alerts& alerts) {
    if (!isDefined(a.check) || !isDefined(b.check) || !isDefined(c.check)) {
        out.check = 0;
        return;
    }
    const VertexAngle angle = angleAt(a, b, c);
    const double theta = angle.degrees;
    out = definedNumber(theta);
    // The unit points on the two rays (B plus the unit side vectors, as
    // stepToward gives them; they exist exactly when both sides do).
    if (!angle.sides) return;
    const Vec2 u{b.x + angle.u.x, b.y + angle.u.y};
    const Vec2 v{b.x + angle.v.x, b.y + angle.v.y};
    // Turn U about B by +θ, then by -θ, and see which lands on V.
    const double radians = theta * Pi / 180;
    const auto [sn, cs] = math::sinCos(radians);
    // dx, dy is U minus B, which is the unit side vector. The two candidates apply the rotation by
    // +θ and then by -θ to it and add B back.
    const double dx = u.x - b.x, dy = u.y - b.y;
    if (matches({b.x + dx * cs - dy * sn, b.y + dx * sn + dy * cs}, v)) return;
    // +θ did not land on V, so the sign flips before -θ is tried. For example, A=(1,0), B=(0,0),
    // C=(0,-1) give θ=90: +90 turns U to (0,1), which misses, and -90 turns it to (0,-1), which
    // matches, so the result is -90.
    out.value = -theta;
    if (matches({b.x + dx * cs + dy * sn, b.y - dx * sn + dy * cs}, v)) return;
    // Neither turn matched. At or past kStraightAngleDegrees the alert is shown and the value
    // stays -θ. Below it, the value is replaced.
    if (std::fabs(theta) >= kStraightAngleDegrees) {
        alerts.messageBox("Error in Angle");
    } else {
        out.value = 180;  // the cosine slack turned a straight angle into 0
    }
}

namespace {

bool defined(const PointValue& p) { return isDefined(p.check); }

void distanceToCircle(const PointValue& p, const CircleValue& k, NumberValue& out) {
    if (!defined(p) || !isDefined(k.check)) {
        out.check = 0;
        return;
    }
    const double d = std::sqrt((p.x - k.cx) * (p.x - k.cx) + (p.y - k.cy) * (p.y - k.cy));
    // The gap to the circle line is |d - r|, so a point inside at d=1 from a circle of radius 5
    // gives 4.
    out = definedNumber(std::fabs(d - k.radius));
}

// Distance between parallel lines running the same way; 0 for any other pair.
void distanceBetweenLines(const LineValue& l1, const LineValue& l2, NumberValue& out) {
    if (!isDefined(l1.check) || !isDefined(l2.check)) {
        out.check = 0;
        return;
    }
    // Directions are compared one component at a time, so lines running opposite ways also give 0.
    // Otherwise the distance runs along the perpendicular from l1's first point to where it
    // crosses l2.
    if (!(std::fabs(l1.dirX - l2.dirX) <= kParallelDirections && std::fabs(l1.dirY - l2.dirY) <= kParallelDirections)) {
        out = definedNumber(0);
        return;
    }
    const PointValue f = definedPoint(l1.x1, l1.y1);
    LineValue g;
    perpendicularThrough(l1, f, g);
    PointValue h;
    intersectLines(g, l2, h);
    distance(f, h, out);
}

void lineToCircle(const LineValue& l, const CircleValue& k, NumberValue& out) {
    if (!isDefined(l.check) || !isDefined(k.check)) {
        out.check = 0;
        return;
    }
    const PointValue f = definedPoint(k.cx, k.cy);
    LineValue g;
    perpendicularThrough(l, f, g);
    PointValue h;
    intersectLines(l, g, h);
    distance(f, h, out);
    // The radius is subtracted from the centre's distance to its foot on the line, so a secant
    // comes out negative: a centre 3 away with radius 5 gives -2.
    if (isDefined(out.check)) out.value -= k.radius;
}

void circleToCircle(const CircleValue& k1, const CircleValue& k2, NumberValue& out) {
    if (!isDefined(k1.check) || !isDefined(k2.check)) {
        out.check = 0;
        return;
    }
    const double d = std::sqrt((k1.cx - k2.cx) * (k1.cx - k2.cx) + (k1.cy - k2.cy) * (k1.cy - k2.cy));
    const double gap = d - k1.radius - k2.radius;
    // Overlapping or nested circles give 0 rather than a negative gap.
    out = definedNumber(gap < 0 ? 0 : gap);
}

void angleOfLines(const LineValue& l1, const LineValue& l2, NumberValue& out) {
    if (!isDefined(l1.check) || !isDefined(l2.check)) {
        out.check = 0;
        return;
    }
    out = definedNumber(std::fabs(arcCos(dot({l1.dirX, l1.dirY}, {l2.dirX, l2.dirY}))) * 180 / Pi);
}

void signedArea(const PointValue& a, const PointValue& b, const PointValue& c, NumberValue& out) {
    if (!defined(a) || !defined(b) || !defined(c)) {
        out.check = 0;
        return;
    }
    // This is half the cross product of AB and AC. A=(0,0), B=(1,0), C=(0,1) gives 0.5, and
    // reversing the turn flips the sign.
    out = definedNumber(((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2);
}

void tangentOf(const NumberValue& degrees, NumberValue& out) {
    if (!isDefined(degrees.check)) {
        out.check = 0;
        return;
    }
    // Whole multiples of 90 (after rounding halves to even) have no tangent
    // worth showing: 0 included, the number is then 0 and undefined.
    if (std::fmod(std::rint(degrees.value), 90.0) == 0) {
        out = {0, kFalse};
        return;
    }
    out = definedNumber(math::tan(degrees.value * Pi / 180));
}

}  // namespace

void triangleArea(const PointValue& a, const PointValue& b, const PointValue& c, NumberValue& out) {
    if (!isDefined(a.check) || !isDefined(b.check) || !isDefined(c.check)) {
        out.check = 0;
        return;
    }
    NumberValue ab, bc, angle;
    distance(a, b, ab);
    distance(b, c, bc);
    unsignedAngle(a, b, c, angle);
    // The unsigned angle keeps the sine non-negative, so ABC and CBA give the same area. A side
    // too short for angleAt gives angle 0 and therefore area 0.
    out = definedNumber(ab.value * bc.value * math::sin(angle.value * Pi / 180) / 2);
}

template <OpCode Op>
void NumberSteps::evaluate(const ResolvedStep& r, Construction& doc, Alerts& alerts) {
    NumberRecord* out = r.outputNumber(1);
    // With no output record, nothing is computed or stored.
    if (!out) return;
    NumberValue v = valueOf(*out);

    switch (Op) {
        case OpCode::ND2P: distance(r.point(1), r.point(2), v); break;
        case OpCode::NDPL: distanceToLine(r.point(1), r.line(2), v); break;
        case OpCode::NDPC: distanceToCircle(r.point(1), r.circle(2), v); break;
        case OpCode::ND2L: distanceBetweenLines(r.line(1), r.line(2), v); break;
        case OpCode::NDLC: lineToCircle(r.line(1), r.circle(2), v); break;
        case OpCode::ND2C: circleToCircle(r.circle(1), r.circle(2), v); break;
        case OpCode::NA3P:
        case OpCode::NA3M:
            signedAngle(r.point(1), r.point(2), r.point(3), v, alerts);
            if (isDefined(v.check)) v.value = std::fabs(v.value);
            break;
        case OpCode::NA3Signed: signedAngle(r.point(1), r.point(2), r.point(3), v, alerts); break;
        case OpCode::NA3Full:
            signedAngle(r.point(1), r.point(2), r.point(3), v, alerts);
            // A negative turn becomes its positive counterpart, so -90 becomes 270.
            if (isDefined(v.check) && v.value < 0) v.value += 360;
            break;
        case OpCode::NA2L: angleOfLines(r.line(1), r.line(2), v); break;
        case OpCode::NAR3: triangleArea(r.point(1), r.point(2), r.point(3), v); break;
        case OpCode::NARSigned: signedArea(r.point(1), r.point(2), r.point(3), v); break;
        case OpCode::NLC: {
            const CircleValue k = r.circle(1);
            // The circumference is 2πr.
            if (isDefined(k.check)) v = definedNumber(k.radius * TwoPi);
            else v.check = 0;
            break;
        }
        case OpCode::NRC: {
            const CircleValue k = r.circle(1);
            if (isDefined(k.check)) v = definedNumber(k.radius);
            else v.check = 0;
            break;
        }
        case OpCode::NSIN: {
            const NumberValue a = r.number(1);
            // Degrees are converted to radians before math::sin.
            if (isDefined(a.check)) v = definedNumber(math::sin(a.value * Pi / 180));
            else v.check = 0;
            break;
        }
        case OpCode::NCOS: {
            const NumberValue a = r.number(1);
            if (isDefined(a.check)) v = definedNumber(math::cos(a.value * Pi / 180));
            else v.check = 0;
            break;
        }
        case OpCode::NTAN: tangentOf(r.number(1), v); break;
        // Codes not listed return before storeOutput and leave the record as it was.
        default: return;
    }
    storeOutput(doc, r, 1, *out, v);
}

// Every code gets an evaluator here, including codes that the switch leaves untouched.
StepEvaluator numberEvaluator(OpCode op) { return evaluatorOf<NumberSteps>(op); }

}  // namespace zylen
