#include "render/dirty_region.hpp"

#include <algorithm>
#include <cmath>

namespace zylen {

namespace {

// Band of a row coordinate, for values already limited to the layer.
int bandOf(double y) { return static_cast<int>(std::floor(y / DirtyRegion::kBandHeight)); }

}  // namespace

void DirtyRegion::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    bands_.assign(static_cast<std::size_t>((height_ + kBandHeight - 1) / kBandHeight), Band{});
    marked_ = 0;
}

void DirtyRegion::clear() {
    if (marked_ == 0) return;
    for (Band& band : bands_) band.count = 0;
    marked_ = 0;
}

void DirtyRegion::markAll() {
    for (Band& band : bands_) {
        band.ranges[0] = {0, width_};
        band.count = width_ > 0 ? 1 : 0;
    }
    marked_ = width_ > 0 ? bands_.size() : 0;
}

void DirtyRegion::insert(Band& band, Range r) {
    // The ranges that overlap r or lie within the gap of it join it.
    int first = 0;
    while (first < band.count && band.ranges[static_cast<std::size_t>(first)].to + kJoinGap < r.from) ++first;
    int last = first;
    while (last < band.count && band.ranges[static_cast<std::size_t>(last)].from <= r.to + kJoinGap) {
        const Range& joined = band.ranges[static_cast<std::size_t>(last)];
        r.from = std::min(r.from, joined.from);
        r.to = std::max(r.to, joined.to);
        ++last;
    }
    const auto at = [&](int k) -> Range& { return band.ranges[static_cast<std::size_t>(k)]; };
    if (last > first) {
        at(first) = r;
        const int removed = last - first - 1;
        for (int k = first + 1; k + removed < band.count; ++k) at(k) = at(k + removed);
        band.count -= removed;
        return;
    }
    if (band.count == kRangesPerBand) {
        // No room: the nearer neighbour grows over r (it cannot reach the next one).
        const bool left = first > 0 && (first == band.count || r.from - at(first - 1).to <= at(first).from - r.to);
        if (left) {
            at(first - 1).to = r.to;
        } else {
            at(first).from = r.from;
        }
        return;
    }
    for (int k = band.count; k > first; --k) at(k) = at(k - 1);
    at(first) = r;
    ++band.count;
}

void DirtyRegion::markColumns(int b, double x0, double x1) {
    if (b < 0 || b >= bandCount() || !(x1 > 0) || !(x0 < width_)) return;
    // Within 0..width: truncation is floor, and one more where a fraction is left is ceil.
    const double from = std::max(x0, 0.0), to = std::min(x1, static_cast<double>(width_));
    Range r{static_cast<int>(from), static_cast<int>(to)};
    if (r.to < to) ++r.to;
    if (r.from >= r.to) return;
    Band& band = bands_[static_cast<std::size_t>(b)];
    if (band.count == 0) ++marked_;
    insert(band, r);
}

void DirtyRegion::markRect(double x0, double y0, double x1, double y1) {
    if (!(x1 > x0) || !(y1 > y0) || !(y1 > 0) || !(y0 < height_)) return;
    const int last = bandOf(std::min(y1, static_cast<double>(height_)) - 1e-9);
    for (int b = std::max(0, bandOf(y0)); b <= last; ++b) markColumns(b, x0, x1);
}

void DirtyRegion::markSegment(double x0, double y0, double x1, double y1, double reach) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double top = std::max(y0 - reach, 0.0), bottom = std::min(y1 + reach, static_cast<double>(height_));
    if (!(top < bottom)) return;
    const double dy = y1 - y0, dx = x1 - x0;
    const int last = std::min(bandCount() - 1, bandOf(bottom));
    // Columns per row, and where the segment is at the top of the first band.
    const double slope = dy > 0 ? dx / dy : 0;
    for (int b = bandOf(top); b <= last; ++b) {
        // The part of the segment within this band's rows, widened by `reach`.
        double a = x0, c = x1;
        if (dy > 0) {
            a = x0 + slope * (std::clamp(b * kBandHeight - reach, y0, y1) - y0);
            c = x0 + slope * (std::clamp((b + 1) * kBandHeight + reach, y0, y1) - y0);
        }
        markColumns(b, std::min(a, c) - reach, std::max(a, c) + reach);
    }
}

void DirtyRegion::markRing(double cx, double cy, double rx, double ry, double reach) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) || rx < 0 || ry < 0) return;
    const double outerX = rx + reach, outerY = ry + reach;
    const double innerX = rx - reach, innerY = ry - reach;
    const double top = std::max(cy - outerY, 0.0), bottom = std::min(cy + outerY, static_cast<double>(height_));
    if (!(top < bottom)) return;
    const int last = std::min(bandCount() - 1, bandOf(bottom));
    for (int b = bandOf(top); b <= last; ++b) {
        const double bandTop = b * kBandHeight, bandBottom = (b + 1) * kBandHeight;
        // Nearest and farthest distance of the band's rows from the centre's.
        const double nearest = cy < bandTop ? bandTop - cy : cy > bandBottom ? cy - bandBottom : 0;
        const double farthest = std::max(std::fabs(bandTop - cy), std::fabs(bandBottom - cy));
        if (nearest > outerY) continue;
        const double outer = outerX * std::sqrt(std::max(0.0, 1 - (nearest / outerY) * (nearest / outerY)));
        // What lies inside the inner outline for the whole band is not reached.
        double inner = 0;
        if (innerX > 0 && innerY > 0 && farthest < innerY)
            inner = innerX * std::sqrt(std::max(0.0, 1 - (farthest / innerY) * (farthest / innerY)));
        if (inner <= 0) {
            markColumns(b, cx - outer, cx + outer);
        } else {
            markColumns(b, cx - outer, cx - inner);
            markColumns(b, cx + inner, cx + outer);
        }
    }
}

void DirtyRegion::add(const DirtyRegion& other) {
    if (other.marked_ == 0 || other.bands_.size() != bands_.size()) return;
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        const Band& from = other.bands_[b];
        if (from.count == 0) continue;
        if (bands_[b].count == 0) ++marked_;
        for (int k = 0; k < from.count; ++k) insert(bands_[b], from.ranges[static_cast<std::size_t>(k)]);
    }
}

}  // namespace zylen
