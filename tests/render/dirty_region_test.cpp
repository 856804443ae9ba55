// The region a frame restores from the background: every pixel a shape can
// reach is inside it (checked pixel by pixel against the shape's distance),
// its rectangles never overlap, and it stays far smaller than the layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "render/dirty_region.hpp"

namespace zylen {
namespace {

constexpr int kWidth = 300, kHeight = 200;

// How often each pixel lies in a rectangle of the region.
std::vector<int> coverage(const DirtyRegion& region) {
    std::vector<int> count(kWidth * kHeight, 0);
    region.forEachRect([&](int x0, int y0, int x1, int y1) {
        ASSERT_TRUE(0 <= x0 && x0 < x1 && x1 <= kWidth && 0 <= y0 && y0 < y1 && y1 <= kHeight);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ++count[static_cast<std::size_t>(y * kWidth + x)];
    });
    return count;
}

// Distance from the pixel square [px, px+1) × [py, py+1) to a point: a pixel
// is reached when some point of it lies within the reach of the shape.
double segmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
    double best = 1e300;
    // The pixel's square sampled finely: the distance is then a little too
    // large, never too small, so a missing pixel is really missing.
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            const double x = px + i / 2.0, y = py + j / 2.0;
            const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
            const double t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)));
        }
    return best;
}

double ringDistance(double px, double py, double cx, double cy, double r) {
    double best = 1e300;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) best = std::min(best, std::fabs(std::hypot(px + i / 2.0 - cx, py + j / 2.0 - cy) - r));
    return best;
}

void expectReached(const DirtyRegion& region, const std::function<double(double, double)>& distance, double reach) {
    const std::vector<int> count = coverage(region);
    int missing = 0, overlapping = 0, marked = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int c = count[static_cast<std::size_t>(y * kWidth + x)];
            overlapping += c > 1;
            marked += c > 0;
            if (c == 0 && distance(x, y) < reach) ++missing;
        }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(overlapping, 0);
    EXPECT_LT(marked, kWidth * kHeight / 2);  // a strip along the shape, not its box
}

TEST(DirtyRegion, SegmentsMarkEveryPixelWithinTheirReach) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(-50, kWidth + 50), y(-50, kHeight + 50);
    for (int i = 0; i < 30; ++i) {
        const double x0 = x(rng), y0 = y(rng), x1 = x(rng), y1 = y(rng), reach = 1 + i % 4;
        SCOPED_TRACE(::testing::Message() << x0 << "," << y0 << " - " << x1 << "," << y1 << " reach " << reach);
        DirtyRegion region;
        region.resize(kWidth, kHeight);
        region.markSegment(x0, y0, x1, y1, reach);
        expectReached(region, [&](double px, double py) { return segmentDistance(px, py, x0, y0, x1, y1); }, reach);
    }
}

TEST(DirtyRegion, RingsMarkEveryPixelWithinTheirReachButNotTheirInside) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(-20, kWidth + 20), y(-20, kHeight + 20), r(0, 150);
    for (int i = 0; i < 30; ++i) {
        const double cx = x(rng), cy = y(rng), radius = r(rng), reach = 1 + i % 3;
        SCOPED_TRACE(::testing::Message() << cx << "," << cy << " r " << radius);
        DirtyRegion region;
        region.resize(kWidth, kHeight);
        region.markRing(cx, cy, radius, radius, reach);
        expectReached(region, [&](double px, double py) { return ringDistance(px, py, cx, cy, radius); }, reach);
    }
}

TEST(DirtyRegion, ManyShapesInOneBandStillCoverAllOfThem) {
    // More shapes across one band than it keeps ranges for: the ranges grow instead.
    DirtyRegion region;
    region.resize(kWidth, kHeight);
    std::vector<double> columns;
    for (int i = 0; i < 3 * DirtyRegion::kRangesPerBand; ++i) columns.push_back((i * 97) % kWidth + 0.5);
    for (double c : columns) region.markSegment(c, 20, c, 30, 0.5);
    const std::vector<int> count = coverage(region);
    for (double c : columns)
        for (int yy = 20; yy < 30; ++yy) EXPECT_EQ(count[static_cast<std::size_t>(yy * kWidth + static_cast<int>(c))], 1) << c;
}

TEST(DirtyRegion, AddingJoinsTwoRegionsAndClearingEmptiesOne) {
    DirtyRegion a, b;
    a.resize(kWidth, kHeight);
    b.resize(kWidth, kHeight);
    a.markRect(10, 10, 20, 20);
    b.markRect(100, 150, 130, 170);
    b.markRect(15, 12, 40, 18);
    a.add(b);
    const std::vector<int> count = coverage(a);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {19, 19}, {39, 17}, {100, 150}, {129, 169}})
        EXPECT_EQ(count[static_cast<std::size_t>(y * kWidth + x)], 1) << x << "," << y;
    EXPECT_FALSE(a.empty());
    a.clear();
    EXPECT_TRUE(a.empty());
    int rects = 0;
    a.forEachRect([&](int, int, int, int) { ++rects; });
    EXPECT_EQ(rects, 0);
    a.markAll();
    EXPECT_EQ(coverage(a), std::vector<int>(kWidth * kHeight, 1));
}

TEST(DirtyRegion, NothingOutsideTheLayerOrNotANumberIsMarked) {
    DirtyRegion region;
    region.resize(kWidth, kHeight);
    region.markSegment(-100, -100, -50, -10, 2);
    region.markRing(1e6, 1e6, 10, 10, 2);
    region.markRing(0, 0, std::nan(""), 3, 2);
    region.markSegment(std::nan(""), 0, 10, 10, 2);
    region.markRect(kWidth, 0, kWidth + 10, 10);
    EXPECT_TRUE(region.empty());
}

}  // namespace
}  // namespace zylen
