#include "evaluation/bound_paths.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/elementary_functions.hpp"
#include "geometry/tolerances.hpp"

namespace zylen {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The parameters the line's kind allows (a point is clamped into them).
ParameterRange ownRange(const LineRecord& l) {
    // The length as the replay measures it, so that the end of a segment is
    // reached without being clamped.
    const double length = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
    switch (l.lineKind) {
        case kSegment: return {0, length};
        case kRay: return {0, kUnbounded};
        case kReverseRay: return {-kUnbounded, length};
        default: return {-kUnbounded, kUnbounded};
    }
}

// Narrows `range` to the parameters a where start + a·direction lies between
// `from` and `to` along one axis.
void clipAxis(double start, double direction, double from, double to, ParameterRange& range) {
    if (direction == 0) {
        if (start < from || start > to) range = {1, 0};  // empty
        return;
    }
    double a = (from - start) / direction, b = (to - start) / direction;
    if (a > b) std::swap(a, b);
    range.low = std::max(range.low, a);
    range.high = std::min(range.high, b);
}

ParameterRange intersect(ParameterRange a, ParameterRange b) {
    return {std::max(a.low, b.low), std::min(a.high, b.high)};
}

bool empty(ParameterRange r) { return !(r.low <= r.high); }

bool finite(ParameterRange r) { return std::isfinite(r.low) && std::isfinite(r.high); }

}  // namespace

ParameterRange lineParameterRange(const LineRecord& l, const WorldBox& box) {
    const ParameterRange own = ownRange(l);
    if (l.lineKind == kSegment) return own;
    const double dd = l.dirX * l.dirX + l.dirY * l.dirY;
    if (!(dd > 0) || !std::isfinite(dd)) return {0, 0};
    ParameterRange inBox{-kUnbounded, kUnbounded};
    clipAxis(l.x1, l.dirX, box.left, box.right, inBox);
    clipAxis(l.y1, l.dirY, box.bottom, box.top, inBox);
    ParameterRange range = intersect(own, inBox);
    if (!empty(range) && finite(range)) return range;
    // Nothing of it in view: the part nearest the view.
    const double cx = (box.left + box.right) / 2, cy = (box.bottom + box.top) / 2;
    const double nearest = ((cx - l.x1) * l.dirX + (cy - l.y1) * l.dirY) / dd;
    const double reach = math::hypot(box.right - box.left, box.top - box.bottom) / 2 / std::sqrt(dd);
    range = intersect(own, {nearest - reach, nearest + reach});
    if (!empty(range) && finite(range)) return range;
    const double end = std::clamp(nearest, own.low, own.high);
    return std::isfinite(end) ? ParameterRange{end, end} : ParameterRange{0, 0};
}

double circlePathLength(const CircleRecord& circle) { return TwoPi * circle.radius; }

double parameterAlongPath(const Construction& doc, int point, double fraction, const WorldBox& box) {
    const PointRecord& p = doc.point(point);
    if (p.bindingTarget < 1 || p.bindingTarget > kCapacity) return p.parameter;
    if (p.bindingKind == kOnLine) {
        const ParameterRange r = lineParameterRange(doc.line(p.bindingTarget), box);
        return r.low + fraction * (r.high - r.low);
    }
    if (p.bindingKind == kOnCircle) {
        // Of a circle too large for its length to be a number, the angle alone.
        const double along = doc.circle(p.bindingTarget).radius * (TwoPi * fraction);
        return std::isfinite(along) ? along : p.parameter;
    }
    return p.parameter;
}

}  // namespace zylen
