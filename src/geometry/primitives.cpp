#include "geometry/primitives.hpp"

#include <cmath>

#include "geometry/elementary_functions.hpp"

namespace zylen {

// ---- vectors and angles ---------------------------------------------------------

double reduceAngle(double a, double m) {
    if (!std::isfinite(a)) return a;
    double r = a - std::floor(a / m) * m;
    if (r >= m) r -= m;
    if (r < 0) r = 0;
    return r;
}

double directionAngle(Vec2 v) {
    if (!normalize(v)) return 0;
    if (v.x != 0) {
        double a = math::atan(v.y / v.x);
        if (v.x < 0) a += Pi;
        return reduceAngle(a, TwoPi);
    }
    // Straight down stays -π/2 (not reduced): a bound point's parameter may be negative.
    return v.y > 0 ? Pi / 2 : -Pi / 2;
}

PolarForm toPolar(Vec2 z) {
    const double r = std::sqrt(z.x * z.x + z.y * z.y);
    double theta = 0;
    if (z.x == 0) {
        if (z.y > 0) {
            theta = Pi / 2;
        } else if (z.y == 0) {
            return {0, 0};
        } else {
            theta = -Pi / 2;
        }
    } else {
        theta = math::atan(z.y / z.x);
    }
    if (z.x < 0) theta += Pi;
    return {r, reduceAngle(theta + FourPi, TwoPi)};
}

Vec2 fromPolar(double r, double theta) {
    const math::SineAndCosine t = math::sinCos(theta);
    return {r * t.cos, r * t.sin};
}

Vec2 complexPower(Vec2 z, double n) {
    const PolarForm p = toPolar(z);
    return fromPolar(math::pow(p.r, n), n * p.theta);
}

// ---- points, lines, numbers -----------------------------------------------------

void stepToward(const PointValue& p, const PointValue& q, PointValue& out) {
    out.check = 0;
    if (!isDefined(p.check) || !isDefined(q.check)) return;
    const Vec2 d{q.x - p.x, q.y - p.y};
    const double length = vectorLength(d);
    if (!(length >= kShortestVector)) return;
    out.x = p.x + d.x / length;
    out.y = p.y + d.y / length;
    out.check = kTrue;
}

void rotateAbout(const PointValue& p, const PointValue& centre, const NumberValue& degrees, PointValue& out) {
    if (!isDefined(p.check) || !isDefined(centre.check) || !isDefined(degrees.check)) {
        out.check = 0;
        return;
    }
    const double a = degrees.value * Pi / 180;
    const auto [s, c] = math::sinCos(a);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    out.x = centre.x + dx * c - dy * s;
    out.y = centre.y + dx * s + dy * c;
    out.check = kTrue;
}

bool footOnLine(const PointValue& p, const LineValue& l, PointValue& foot) {
    if (!isDefined(p.check) || !isDefined(l.check)) return false;
    LineValue g;
    perpendicularThrough(l, p, g);
    if (!isDefined(g.check)) return false;
    foot = definedPoint(g.x2, g.y2);  // the perpendicular's second point is its foot on L
    return true;
}

void distanceToLine(const PointValue& p, const LineValue& l, NumberValue& out) {
    PointValue foot;
    if (!footOnLine(p, l, foot)) {
        out.check = 0;
        return;
    }
    distance(p, foot, out);
}

void lineFromEquation(const NumberValue& a, const NumberValue& b, const NumberValue& c, LineValue& out) {
    if (!isDefined(a.check) || !isDefined(b.check) || !isDefined(c.check) || (a.value == 0 && b.value == 0)) {
        out.check = 0;
        return;
    }
    Vec2 d{b.value, -a.value};
    const bool ok = normalize(d);
    out.dirX = d.x;
    out.dirY = d.y;
    if (!ok) {
        out.check = 0;
        return;
    }
    // The first point is where the line crosses x = 0 (points bound to the
    // line are placed from it, so stored figures rely on it), unless that
    // crossing lies beyond anything drawn (b tiny but not 0) and the crossing
    // of y = 0 is nearer: every intersection with the line would otherwise
    // lose all its precision.
    const bool farOnTheVertical = std::fabs(c.value) > kFarthestFirstPoint * std::fabs(b.value);
    if (b.value != 0 && !(farOnTheVertical && std::fabs(a.value) > std::fabs(b.value))) {
        out.x1 = 0;
        out.y1 = -c.value / b.value;
    } else {
        out.x1 = -c.value / a.value;
        out.y1 = 0;
    }
    out.x2 = out.x1 + out.dirX;
    out.y2 = out.y1 + out.dirY;
    out.check = kTrue;
}

void polarLine(const PointValue& p, const CircleValue& k, LineValue& out) {
    if (!isDefined(p.check) || !isDefined(k.check)) {
        out.check = 0;
        return;
    }
    const double u = p.x - k.cx, v = p.y - k.cy;
    lineFromEquation(definedNumber(u), definedNumber(v), definedNumber(-k.radius * k.radius), out);
    if (!isDefined(out.check)) return;
    out.x1 += k.cx;
    out.y1 += k.cy;
    out.x2 += k.cx;
    out.y2 += k.cy;
}

}  // namespace zylen
