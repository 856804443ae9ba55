/*
 * Tests whether a geometric relation holds among objects stored in a construction, and reports a
 * verdict with a deviation. relationInputs gives the object kinds each relation expects, in order.
 * testRelation checks the references against those kinds and rejects any that are not defined. It
 * reads the records and measures how far the relation is from holding using the helpers in the
 * anonymous namespace. It divides distances by size, so every deviation is compared with
 * kRelationTolerance on the same scale. A wrong count, a wrong kind, a non-positive size, a line
 * with no direction or a NaN deviation gives the default RelationTest.
 */
#include "geometry/relations.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "geometry/primitives.hpp"

namespace zylen {

namespace {

Vec2 minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double length(Vec2 v) { return math::hypot(v.x, v.y); }


// A line as a point on it and its unit direction; false when it has none.
bool unitLine(const LineRecord& l, Vec2& at, Vec2& direction) {
    at = {l.x1, l.y1};
    direction = {l.dirX, l.dirY};
    const double d = length(direction);
    // Written as !(d > 0) so that a NaN length is rejected along with a zero one.
    if (!(d > 0)) return false;
    direction = {direction.x / d, direction.y / d};
    return true;
}

// The direction must already be unit length; then |cross| is the perpendicular distance of p from
// the line.
double distanceToLine(Vec2 p, Vec2 at, Vec2 direction) { return std::fabs(cross(direction, minus(p, at))); }

// The height of the triangle on its longest side (0 for coinciding points).
double offLine(Vec2 a, Vec2 b, Vec2 c) {
    const double longest = std::max({length(minus(b, a)), length(minus(c, b)), length(minus(a, c))});
    // |cross| is base times height, so dividing by the longest side gives the height on that side.
    // For example, (0,0), (4,0), (2,1) gives cross 4 and longest side 4, so the height is 1.
    return longest > 0 ? std::fabs(cross(minus(b, a), minus(c, a))) / longest : 0;
}

// The angle ABC in [0, π]; false when an arm has no length.
bool angleAt(Vec2 a, Vec2 b, Vec2 c, double& angle) {
    const Vec2 u = minus(a, b), v = minus(c, b);
    if (!(length(u) > 0) || !(length(v) > 0)) return false;
    // Taking atan of |cross|/dot, instead of an arc cosine, keeps precision near 0 and π. A
    // negative dot product means an obtuse angle, so the result is π minus the acute one.
    const double d = dot(u, v), s = std::fabs(cross(u, v));
    if (d > 0) {
        angle = math::atan(s / d);
    } else if (d < 0) {
        angle = Pi - math::atan(s / -d);
    } else {
        angle = Pi / 2;
    }
    return true;
}

// Three lines through one point: how far the crossing of the two that cross
// most squarely lies from the third. Parallel lines meet nowhere, unless they
// are one: then how far the others lie from the first.
double concurrency(const std::array<Vec2, 3>& at, const std::array<Vec2, 3>& direction) {
    int first = 0, second = 1;
    double best = -1;
    // With unit directions, |cross| is the sine between two lines; the pair with the largest sine
    // gives the best-conditioned crossing.
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const double s = std::fabs(cross(direction[static_cast<std::size_t>(i)], direction[static_cast<std::size_t>(j)]));
            if (s > best) best = s, first = i, second = j;
        }
    }
    const auto f = static_cast<std::size_t>(first), g = static_cast<std::size_t>(second);
    const auto third = static_cast<std::size_t>(3 - first - second);
    if (best <= kRelationTolerance)
        return std::max(distanceToLine(at[1], at[0], direction[0]), distanceToLine(at[2], at[0], direction[0]));
    // at[f] + t·direction[f] on the line g.
    const double t = cross(minus(at[g], at[f]), direction[g]) / cross(direction[f], direction[g]);
    // The formula comes from requiring cross(at[f] + t·d[f] - at[g], d[g]) = 0. The denominator is
    // nonzero here because best exceeded the tolerance.
    const Vec2 crossing{at[f].x + t * direction[f].x, at[f].y + t * direction[f].y};
    return distanceToLine(crossing, at[third], direction[third]);
}

// Four points on one circle: how far the fourth lies from the circle through
// the three that make the largest triangle. Points on one line are on no
// circle: infinitely far.
double concyclicity(const std::array<Vec2, 4>& p, double size) {
    std::size_t skip = 0;
    double largest = -1;
    for (std::size_t k = 0; k < 4; ++k) {
        std::array<Vec2, 3> t{};
        for (std::size_t i = 0, n = 0; i < 4; ++i)
            if (i != k) t[n++] = p[i];
        // |cross| is twice the triangle's area; the fourth point left out of the largest triangle
        // becomes the one tested.
        const double area = std::fabs(cross(minus(t[1], t[0]), minus(t[2], t[0])));
        if (area > largest) largest = area, skip = k;
    }
    const double slack = kRelationTolerance * size;
    // The area grows with the square of length, so it is compared with slack squared.
    // Near-collinear points yield infinity, which later counts as Fails.
    if (largest <= slack * slack) return std::numeric_limits<double>::infinity();
    std::array<Vec2, 3> t{};
    for (std::size_t i = 0, n = 0; i < 4; ++i)
        if (i != skip) t[n++] = p[i];
    // The centre, relative to t[0].
    const Vec2 b = minus(t[1], t[0]), c = minus(t[2], t[0]);
    const double d = 2 * cross(b, c);
    const double bb = dot(b, b), cc = dot(c, c);
    // This is the circumcentre with t[0] as origin. For example, b = (2,0) and c = (0,2) give d =
    // 8 and centre (1,1).
    const Vec2 centre{(c.y * bb - b.y * cc) / d, (b.x * cc - c.x * bb) / d};
    // Because t[0] is the origin, length(centre) is the radius; the result is how far the skipped
    // point is from that circle.
    return std::fabs(length(minus(minus(p[skip], t[0]), centre)) - length(centre));
}

constexpr int16 kCollinearInputs[] = {kPoint, kPoint, kPoint};
constexpr int16 kConcurrentInputs[] = {kLine, kLine, kLine};
constexpr int16 kFourPoints[] = {kPoint, kPoint, kPoint, kPoint};
constexpr int16 kTwoLines[] = {kLine, kLine};
constexpr int16 kPointAndLine[] = {kPoint, kLine};
constexpr int16 kPointAndCircle[] = {kPoint, kCircle};
constexpr int16 kSixPoints[] = {kPoint, kPoint, kPoint, kPoint, kPoint, kPoint};
constexpr int16 kTwoNumbers[] = {kNumber, kNumber};

}  // namespace

// Returns the expected kinds in the order the objects must be passed; an unlisted value gets an
// empty span.
std::span<const int16> relationInputs(Relation relation) {
    switch (relation) {
        case Relation::Collinear: return kCollinearInputs;
        case Relation::Concurrent: return kConcurrentInputs;
        case Relation::Concyclic:
        case Relation::EqualLengths: return kFourPoints;
        case Relation::Parallel:
        case Relation::Perpendicular: return kTwoLines;
        case Relation::PointOnLine: return kPointAndLine;
        case Relation::PointOnCircle: return kPointAndCircle;
        case Relation::EqualAngles: return kSixPoints;
        case Relation::EqualNumbers: return kTwoNumbers;
    }
    return {};
}

RelationTest testRelation(Relation relation, const Construction& doc, std::span<const ObjectRef> objects, double size) {
    const RelationTest undefined{};
    const std::span<const int16> kinds = relationInputs(relation);
    // Written as !(size > 0) so that a NaN size is rejected as well.
    if (objects.size() != kinds.size() || !(size > 0)) return undefined;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (objects[i].kind != kinds[i]) return undefined;
    for (ObjectRef ref : objects)
        if (!isTableRef(ref) || ref.index < 1 || !isDefined(getCheck(doc, ref))) return undefined;
    const auto point = [&](std::size_t i) {
        const PointRecord& p = doc.point(objects[i].index);
        return Vec2{p.x, p.y};
    };
    const auto line = [&](std::size_t i, Vec2& at, Vec2& direction) {
        return unitLine(doc.line(objects[i].index), at, direction);
    };
    // How far from holding, in its own unit: a distance, or a sine, a cosine, an angle.
    double off = 0;
    // Only distances are divided by size. Sines, cosines, angles in radians and the already
    // relative number difference are compared as they are.
    bool distance = true;
    switch (relation) {
        case Relation::Collinear:
            off = offLine(point(0), point(1), point(2));
            break;
        case Relation::Concurrent: {
            std::array<Vec2, 3> at{}, direction{};
            for (std::size_t i = 0; i < 3; ++i)
                if (!line(i, at[i], direction[i])) return undefined;
            off = concurrency(at, direction);
            break;
        }
        case Relation::Concyclic:
            off = concyclicity({point(0), point(1), point(2), point(3)}, size);
            break;
        case Relation::Parallel:
        case Relation::Perpendicular: {
            Vec2 a1, d1, a2, d2;
            if (!line(0, a1, d1) || !line(1, a2, d2)) return undefined;
            // For unit directions, |cross| is the sine and |dot| the cosine of the angle between
            // the lines, and each is 0 when its relation holds.
            off = std::fabs(relation == Relation::Parallel ? cross(d1, d2) : dot(d1, d2));
            distance = false;
            break;
        }
        case Relation::PointOnLine: {
            Vec2 at, direction;
            if (!line(1, at, direction)) return undefined;
            off = distanceToLine(point(0), at, direction);
            break;
        }
        case Relation::PointOnCircle: {
            const CircleRecord& k = doc.circle(objects[1].index);
            off = std::fabs(length(minus(point(0), {k.cx, k.cy})) - k.radius);
            break;
        }
        case Relation::EqualLengths:
            off = std::fabs(length(minus(point(1), point(0))) - length(minus(point(3), point(2))));
            break;
        case Relation::EqualAngles: {
            double first = 0, second = 0;
            if (!angleAt(point(0), point(1), point(2), first) || !angleAt(point(3), point(4), point(5), second))
                return undefined;
            off = std::fabs(first - second);
            distance = false;
            break;
        }
        case Relation::EqualNumbers: {
            const double a = doc.number(objects[0].index).value, b = doc.number(objects[1].index).value;
            // The difference is made relative to the largest of size, |a| and |b|. For example, a
            // = 1000, b = 1001 and size 10 give 1/1001.
            off = std::fabs(a - b) / std::max({size, std::fabs(a), std::fabs(b)});
            distance = false;
            break;
        }
    }
    const double deviation = distance ? off / size : off;
    // A NaN from any measurement makes the result undefined rather than Fails.
    if (std::isnan(deviation)) return undefined;
    return {deviation <= kRelationTolerance ? Truth::Holds : Truth::Fails, deviation};
}

}  // namespace zylen
