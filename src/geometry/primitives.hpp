#pragma once
// Numeric primitives of the geometry kernel: vectors, angles, 2x2 matrices and
// the elementary operations on points, lines, circles and numbers.
//
// The operations work on small value copies of the records (only the result
// fields and `check`); the evaluators copy an output record's fields in, let
// the operations change them, and store them back. An operation that fails
// sets `check` to 0 and leaves the other fields as they were unless its comment
// says otherwise. Nothing here allocates, reports or throws.
#include <cmath>

#include "geometry/elementary_functions.hpp"
#include "geometry/tolerances.hpp"
#include "model/records.hpp"

namespace zylen {

struct Vec2 {
    double x = 0, y = 0;
};

// Row-major 2x2 matrix.
struct Mat2 {
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
};

struct PolarForm {
    double r = 0, theta = 0;
};

struct PointValue {
    double x = 0, y = 0;
    int16 check = 0;
    Vec2 pos() const { return {x, y}; }
};

struct LineValue {
    double x1 = 0, y1 = 0;  // first defining point (origin of a ray)
    double x2 = 0, y2 = 0;  // second defining point
    double dirX = 0, dirY = 0;
    int16 check = 0;
};

struct CircleValue {
    double cx = 0, cy = 0, radius = 0;
    int16 check = 0;
};

struct NumberValue {
    double value = 0;
    int16 check = 0;
};

inline PointValue definedPoint(double x, double y) { return {x, y, kTrue}; }
inline NumberValue definedNumber(double v) { return {v, kTrue}; }

inline bool isFinite(const PointValue& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool isFinite(const LineValue& v) {
    return std::isfinite(v.x1) && std::isfinite(v.y1) && std::isfinite(v.x2) && std::isfinite(v.y2) &&
           std::isfinite(v.dirX) && std::isfinite(v.dirY);
}
inline bool isFinite(const CircleValue& v) {
    return std::isfinite(v.cx) && std::isfinite(v.cy) && std::isfinite(v.radius);
}
inline bool isFinite(const NumberValue& v) { return std::isfinite(v.value); }

// Record <-> value. valueOf copies the result fields and `check`.
inline PointValue valueOf(const PointRecord& r) { return {r.x, r.y, r.check}; }
inline LineValue valueOf(const LineRecord& r) { return {r.x1, r.y1, r.x2, r.y2, r.dirX, r.dirY, r.check}; }
inline CircleValue valueOf(const CircleRecord& r) { return {r.cx, r.cy, r.radius, r.check}; }
inline NumberValue valueOf(const NumberRecord& r) { return {r.value, r.check}; }
// Writes the result fields and `check` back. A result with a non-finite field
// is not stored: the record keeps its fields and becomes undefined. With the
// file reader and the mouse refusing such values too, the tables hold finite
// values only, so inputs are read without checking them again.
inline void storeResult(PointRecord& r, const PointValue& v) {
    if (!isFinite(v)) {
        r.check = 0;
        return;
    }
    r.x = v.x;
    r.y = v.y;
    r.check = v.check;
}
inline void storeResult(LineRecord& r, const LineValue& v) {
    if (!isFinite(v)) {
        r.check = 0;
        return;
    }
    r.x1 = v.x1;
    r.y1 = v.y1;
    r.x2 = v.x2;
    r.y2 = v.y2;
    r.dirX = v.dirX;
    r.dirY = v.dirY;
    r.check = v.check;
}
inline void storeResult(CircleRecord& r, const CircleValue& v) {
    if (!isFinite(v)) {
        r.check = 0;
        return;
    }
    r.cx = v.cx;
    r.cy = v.cy;
    r.radius = v.radius;
    r.check = v.check;
}
inline void storeResult(NumberRecord& r, const NumberValue& v) {
    if (!isFinite(v)) {
        r.check = 0;
        return;
    }
    r.value = v.value;
    r.check = v.check;
}

// Vectors and angles.
inline double vectorLength(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline double dot(Vec2 u, Vec2 v) { return u.x * v.x + u.y * v.y; }
// False, v unchanged, when shorter than kShortestVector.
inline bool normalize(Vec2& v) {
    const double length = vectorLength(v);
    if (!(length >= kShortestVector)) return false;
    v.x /= length;
    v.y /= length;
    return true;
}
inline double arcCos(double c);    // clamped half-range arc cosine, in (-π/2, π/2]
double directionAngle(Vec2 v);     // [0, 2π), except -π/2 straight down and 0 for short vectors
PolarForm toPolar(Vec2 z);         // theta in [0, 2π)
Vec2 fromPolar(double r, double theta);
Vec2 complexPower(Vec2 z, double n);
double reduceAngle(double a, double m);  // into [0, m)

// 2x2 matrices.
inline double det2(const Mat2& m) { return m.m11 * m.m22 - m.m21 * m.m12; }
// False, inverse unchanged, when |det| < kSmallestDeterminant.
inline bool invert2(const Mat2& m, Mat2& inverse) {
    const double d = det2(m);
    if (!(std::fabs(d) >= kSmallestDeterminant)) return false;
    inverse = {m.m22 / d, -m.m12 / d, -m.m21 / d, m.m11 / d};
    return true;
}
inline Vec2 apply2(const Mat2& n, Vec2 v) { return {n.m11 * v.x + n.m12 * v.y, n.m21 * v.x + n.m22 * v.y}; }

// Operations on points, lines, circles and numbers.
inline void distance(const PointValue& p, const PointValue& q, NumberValue& out);
inline bool coincide(Vec2 p, Vec2 q) { return std::fabs(p.y - q.y) + std::fabs(p.x - q.x) < kCoincidence; }
inline void divisionPoint(const PointValue& p, const PointValue& q, const NumberValue& m, const NumberValue& n,
                          PointValue& out);
inline void midpoint(const PointValue& p, const PointValue& q, PointValue& out);
void stepToward(const PointValue& p, const PointValue& q, PointValue& out);
void rotateAbout(const PointValue& p, const PointValue& centre, const NumberValue& degrees, PointValue& out);
inline void extendBeyond(const PointValue& p, const PointValue& q, const NumberValue& n, PointValue& out);
inline void reflectInPoint(const PointValue& p, const PointValue& centre, PointValue& out);
// On failure for points closer than kShortestVector, both defining points are
// written and the direction keeps the raw difference q - p.
inline void lineThrough(const PointValue& p, const PointValue& q, LineValue& out);
inline void perpendicularThrough(const LineValue& l, const PointValue& p, LineValue& out);
inline void perpendicularBisector(const LineValue& l, LineValue& out);
inline void intersectLines(const LineValue& l1, const LineValue& l2, PointValue& out);
// The foot of the perpendicular from P on L; false when P or L is undefined.
bool footOnLine(const PointValue& p, const LineValue& l, PointValue& foot);
void distanceToLine(const PointValue& p, const LineValue& l, NumberValue& out);
void lineFromEquation(const NumberValue& a, const NumberValue& b, const NumberValue& c, LineValue& out);
void polarLine(const PointValue& p, const CircleValue& k, LineValue& out);

// ---- the small operations, inline: they run many times for every step

inline double arcCos(double c) {
    // Cosines within the slack of ±1 count as 1: the result is then 0, also
    // for c near -1 (the angle measurements recover the straight angle).
    if (1 - c * c < kCosineSlack) c = 1;
    const double s = std::sqrt(1 - c * c);
    if (c == 0) return Pi / 2;
    return math::atan(s / c);
}

inline void distance(const PointValue& p, const PointValue& q, NumberValue& out) {
    if (!isDefined(p.check) || !isDefined(q.check)) {
        out.check = 0;
        return;
    }
    out.value = std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
    out.check = kTrue;
}

inline void divisionPoint(const PointValue& p, const PointValue& q, const NumberValue& m, const NumberValue& n,
                          PointValue& out) {
    if (!isDefined(p.check) || !isDefined(q.check) || !isDefined(m.check) || !isDefined(n.check) ||
        m.value + n.value == 0) {
        out.check = 0;
        return;
    }
    const double s = m.value + n.value;
    out.x = (n.value * p.x + m.value * q.x) / s;
    out.y = (n.value * p.y + m.value * q.y) / s;
    out.check = kTrue;
}

inline void midpoint(const PointValue& p, const PointValue& q, PointValue& out) {
    divisionPoint(p, q, definedNumber(1), definedNumber(1), out);
}

inline void extendBeyond(const PointValue& p, const PointValue& q, const NumberValue& n, PointValue& out) {
    divisionPoint(p, q, NumberValue{n.value + 1, n.check}, NumberValue{-n.value, n.check}, out);
}

inline void reflectInPoint(const PointValue& p, const PointValue& centre, PointValue& out) {
    extendBeyond(p, centre, definedNumber(1), out);
}

inline void lineThrough(const PointValue& p, const PointValue& q, LineValue& out) {
    if (!isDefined(p.check) || !isDefined(q.check)) {
        out.check = 0;
        return;
    }
    out.x1 = p.x;
    out.y1 = p.y;
    out.x2 = q.x;
    out.y2 = q.y;
    Vec2 d{q.x - p.x, q.y - p.y};
    const bool ok = normalize(d);
    out.dirX = d.x;
    out.dirY = d.y;
    out.check = ok ? kTrue : kFalse;
}

inline void intersectLines(const LineValue& l1, const LineValue& l2, PointValue& out) {
    if (!isDefined(l1.check) || !isDefined(l2.check)) {
        out.check = 0;
        return;
    }
    const Mat2 a{l1.dirX, -l2.dirX, l1.dirY, -l2.dirY};
    Mat2 b;
    if (!invert2(a, b)) {
        out.check = 0;
        return;
    }
    const Vec2 ts = apply2(b, {l2.x1 - l1.x1, l2.y1 - l1.y1});
    out.x = l1.x1 + ts.x * l1.dirX;
    out.y = l1.y1 + ts.x * l1.dirY;
    out.check = kTrue;
}

inline void perpendicularThrough(const LineValue& l, const PointValue& p, LineValue& out) {
    if (!isDefined(l.check) || !isDefined(p.check)) {
        out.check = 0;
        return;
    }
    out.dirX = -l.dirY;
    out.dirY = l.dirX;
    out.x1 = p.x;
    out.y1 = p.y;
    out.check = kTrue;
    PointValue foot{out.x2, out.y2, 0};
    intersectLines(l, out, foot);
    if (!isDefined(foot.check)) {
        // Only a line without a unit direction gets here.
        out.check = 0;
        return;
    }
    out.x2 = foot.x;
    out.y2 = foot.y;
}

inline void perpendicularBisector(const LineValue& l, LineValue& out) {
    if (!isDefined(l.check)) {
        out.check = 0;
        return;
    }
    const PointValue m = definedPoint((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2);
    perpendicularThrough(l, m, out);
}

}  // namespace zylen
