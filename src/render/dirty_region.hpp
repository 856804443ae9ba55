#pragma once
// Which parts of a layer of pixels have been drawn on: a frame starts as a
// copy of the background, and only where the last frame drew (or where the
// background changed) does it differ from it, so only that is copied again.
// The layer is cut into bands of rows; each band keeps a few column ranges,
// so that a slanted line marks a narrow strip, not a box. Shapes mark every
// pixel they can reach, antialiasing included; marking more is always safe.
#include <array>
#include <cstdint>
#include <vector>

namespace zylen {

class DirtyRegion {
public:
    static constexpr int kBandHeight = 8;  // rows of pixels per band
    static constexpr int kRangesPerBand = 32;
    static constexpr int kJoinGap = 4;  // ranges this close become one: one copy instead of two

    // A layer of width × height pixels, nothing marked.
    void resize(int width, int height);
    void clear();
    void markAll();
    bool empty() const { return marked_ == 0; }

    // Pixels x0 <= x < x1, y0 <= y < y1 (clipped to the layer).
    void markRect(double x0, double y0, double x1, double y1);
    // A segment, `reach` pixels on every side of it.
    void markSegment(double x0, double y0, double x1, double y1, double reach);
    // An ellipse outline with these radii, `reach` pixels on either side of it.
    void markRing(double cx, double cy, double rx, double ry, double reach);
    void add(const DirtyRegion& other);

    // Calls f(x0, y0, x1, y1) for each marked rectangle (x1, y1 exclusive,
    // within the layer), band by band from the top; rectangles do not overlap.
    template <typename F>
    void forEachRect(F f) const {
        if (marked_ == 0) return;
        for (int b = 0; b < bandCount(); ++b) {
            const Band& band = bands_[static_cast<std::size_t>(b)];
            const int y0 = b * kBandHeight, y1 = y0 + kBandHeight < height_ ? y0 + kBandHeight : height_;
            for (int k = 0; k < band.count; ++k) f(band.ranges[static_cast<std::size_t>(k)].from, y0, band.ranges[static_cast<std::size_t>(k)].to, y1);
        }
    }

private:
    struct Range {
        int from = 0, to = 0;  // columns, to exclusive
    };
    struct Band {
        std::array<Range, kRangesPerBand> ranges{};  // in column order, apart by more than kJoinGap
        int count = 0;
    };
    int bandCount() const { return static_cast<int>(bands_.size()); }
    // Marks columns x0 <= x < x1 of band `b` (clipped to the layer).
    void markColumns(int b, double x0, double x1);
    void insert(Band& band, Range r);

    int width_ = 0, height_ = 0;
    std::vector<Band> bands_;
    std::size_t marked_ = 0;  // bands with something marked, to know "none" at once
};

}  // namespace zylen
