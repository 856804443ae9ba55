/*
 * Evaluates the "C" codes by reducing every circle to a centre plus either a radius or a point on
 * it, through circleCentreRadius or circleCentrePoint. The other helpers find that centre and
 * point from triangle centres, midpoints and feet of perpendiculars. An undefined input leaves the
 * circle with check 0.
 */
#include "geometry/circles.hpp"

#include <cmath>

#include "geometry/step_access.hpp"
#include "geometry/undefined_outputs.hpp"
#include "geometry/triangle_centres.hpp"

namespace zylen {

void circleCentreRadius(const PointValue& centre, const NumberValue& radius, CircleValue& out) {
    // Written as !(r >= 0), the test also rejects a NaN radius, while a radius of exactly 0
    // passes.
    if (!isDefined(centre.check) || !isDefined(radius.check) || !(radius.value >= 0)) {
        out.check = 0;
        return;
    }
    out = {centre.x, centre.y, radius.value, kTrue};
}

void circleCentrePoint(const PointValue& centre, const PointValue& onCircle, CircleValue& out) {
    if (!isDefined(centre.check) || !isDefined(onCircle.check)) {
        out.check = 0;
        return;
    }
    const double dx = onCircle.x - centre.x, dy = onCircle.y - centre.y;
    // The radius is the centre-to-point distance, so coincident points give a defined circle of
    // radius 0.
    out = {centre.x, centre.y, std::sqrt(dx * dx + dy * dy), kTrue};
}

namespace {

bool allDefined(const PointValue& a, const PointValue& b, const PointValue& c) {
    return isDefined(a.check) && isDefined(b.check) && isDefined(c.check);
}

// Undefinedness is left to the circumcentre: circleCentrePoint turns an undefined centre into an
// undefined circle.
void throughThreePoints(const PointValue& a, const PointValue& b, const PointValue& c, CircleValue& out) {
    PointValue centre;
    circumcentre(a, b, c, centre);
    circleCentrePoint(centre, a, out);
}

void onDiameter(const LineValue& segment, CircleValue& out) {
    if (!isDefined(segment.check)) {
        out.check = 0;
        return;
    }
    // The segment's ends become defined points, giving the midpoint as centre and half the length
    // as radius.
    const PointValue a = definedPoint(segment.x1, segment.y1), b = definedPoint(segment.x2, segment.y2);
    PointValue m;
    midpoint(a, b, m);
    circleCentrePoint(m, a, out);
}

void inscribed(const PointValue& a, const PointValue& b, const PointValue& c, CircleValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    PointValue centre;
    incentre(a, b, c, centre);
    LineValue side;
    lineThrough(a, b, side);
    NumberValue radius;
    // The incircle's radius is the incentre's distance to side AB. The distance to any of the
    // three sides would give the same value.
    distanceToLine(centre, side, radius);
    circleCentreRadius(centre, radius, out);
}

void escribed(const PointValue& a, const PointValue& b, const PointValue& c, CircleValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    // The circle opposite A touches side BC at the foot of its centre.
    PointValue centre, touch;
    excentre(a, b, c, centre);
    LineValue side, perpendicular;
    lineThrough(b, c, side);
    perpendicularThrough(side, centre, perpendicular);
    intersectLines(side, perpendicular, touch);
    circleCentrePoint(centre, touch, out);
}

// The nine-point circle passes through the midpoint of each side, so the one of AB gives its
// radius.
void ninePointCircle(const PointValue& a, const PointValue& b, const PointValue& c, CircleValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    PointValue centre, m;
    ninePointCentre(a, b, c, centre);
    midpoint(a, b, m);
    circleCentrePoint(centre, m, out);
}

}  // namespace

template <OpCode Op>
void CircleSteps::evaluate(const ResolvedStep& r, Construction& doc, Alerts&) {
    CircleRecord* out = r.outputCircle(1);
    if (!out) return;
    // Starting from the stored value means a helper that only clears check leaves the old centre
    // and radius in place.
    CircleValue v = valueOf(*out);

    switch (Op) {
        case OpCode::C1: circleCentreRadius(r.point(1), r.number(2), v); break;
        case OpCode::C2: circleCentrePoint(r.point(1), r.point(2), v); break;
        case OpCode::C3: throughThreePoints(r.point(1), r.point(2), r.point(3), v); break;
        case OpCode::C4: onDiameter(r.line(1), v); break;
        case OpCode::C5: inscribed(r.point(1), r.point(2), r.point(3), v); break;
        case OpCode::C6: escribed(r.point(1), r.point(2), r.point(3), v); break;
        case OpCode::C7: ninePointCircle(r.point(1), r.point(2), r.point(3), v); break;
        // A code outside the family returns before storeOutput, so its record is left untouched.
        default: return;  // not a circle code (CALC is handled by the formulas)
    }
    storeOutput(doc, r, 1, *out, v);
}

StepEvaluator circleEvaluator(OpCode op) { return evaluatorOf<CircleSteps>(op); }

}  // namespace zylen
