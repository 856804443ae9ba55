/*
 * Computes six centres of the triangle A, B, C into an output point. Each function first requires
 * all three inputs to be defined, and otherwise sets only out.check to 0, leaving out.x and out.y
 * as they were. The circumcentre and orthocentre intersect two constructed lines and so inherit
 * the undefined cases of those lines. The incentre and centroid are weighted averages of the three
 * points. The excentre combines two incentres, and the nine-point centre is the circumcentre of
 * the three midpoints.
 */
#include "geometry/triangle_centres.hpp"

#include <cmath>

namespace zylen {

namespace {
double sideLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

bool allDefined(const PointValue& a, const PointValue& b, const PointValue& c) {
    return isDefined(a.check) && isDefined(b.check) && isDefined(c.check);
}
}  // namespace

void circumcentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    LineValue ab, ac, m1, m2;
    lineThrough(a, b, ab);
    lineThrough(a, c, ac);
    perpendicularBisector(ab, m1);
    perpendicularBisector(ac, m2);
    intersectLines(m1, m2, out);
}

void incentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    // Each vertex is weighted by the length of the side opposite it. For A (0,0), B (4,0) and C
    // (0,3): la = 5, lb = 3, lc = 4 and s = 12, which gives (1, 1).
    const double la = sideLength(c.x - b.x, c.y - b.y);
    const double lb = sideLength(a.x - c.x, a.y - c.y);
    const double lc = sideLength(b.x - a.x, b.y - a.y);
    const double s = la + lb + lc;
    // A zero perimeter, with all three points equal, would divide by zero below, so A is answered
    // instead.
    if (s == 0) {
        out = {a.x, a.y, kTrue};
        return;
    }
    out.x = (la * a.x + lb * b.x + lc * c.x) / s;
    out.y = (la * a.y + lb * b.y + lc * c.y) / s;
    out.check = kTrue;
}

void orthocentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    LineValue ab, ac, h1, h2;
    lineThrough(a, b, ab);
    lineThrough(a, c, ac);
    perpendicularThrough(ab, c, h1);  // the altitude from C
    perpendicularThrough(ac, b, h2);  // the altitude from B
    intersectLines(h1, h2, out);
}

void centroid(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    out.x = (a.x + b.x + c.x) / 3;
    out.y = (a.y + b.y + c.y) / 3;
    out.check = kTrue;
}

void excentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    // The inner bisector at A meets the outer bisector at B, which is the inner
    // bisector at B of the triangle E, B, C with E on AB beyond B.
    PointValue e, i1, i2;
    extendBeyond(a, b, definedNumber(1), e);
    // Swapping the first two points leaves the weighted average unchanged, so i1 is the incentre
    // of A, B, C and the line from A through i1 is the inner bisector at A.
    incentre(b, a, c, i1);
    incentre(e, b, c, i2);
    LineValue bisectorA, bisectorB;
    lineThrough(a, i1, bisectorA);
    lineThrough(b, i2, bisectorB);
    intersectLines(bisectorA, bisectorB, out);
}

void ninePointCentre(const PointValue& a, const PointValue& b, const PointValue& c, PointValue& out) {
    if (!allDefined(a, b, c)) {
        out.check = 0;
        return;
    }
    PointValue m1, m2, m3;
    midpoint(a, b, m1);
    midpoint(b, c, m2);
    midpoint(c, a, m3);
    circumcentre(m1, m2, m3, out);
}

}  // namespace zylen
