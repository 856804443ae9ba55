// Random figures of a construction: the points placed where they may go, the
// same figures from the same seed, and each figure what the original shows
// with its points placed the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "evaluation/random_figures.hpp"
#include "evaluation/recompute.hpp"
#include "persistence/construction_file.hpp"
#include "recording_platform.hpp"

namespace zylen {
namespace {

constexpr WorldBox kBox{-10, 10, -7.5, 7.5};

// An example as a full redraw leaves it.
std::unique_ptr<Construction> example(const char* name) {
    std::ifstream in(std::filesystem::path(ZYLEN_SOURCE_DIR) / "examples" / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto doc = std::make_unique<Construction>();
    EXPECT_TRUE(readConstructionText(text, *doc).ok);
    testing::RecordingPlatform platform;
    analyseDependencies(*doc, platform);
    recomputeFigure(*doc, platform);
    takeSnapshot(*doc);
    return doc;
}

TEST(RandomFigures, FreePointsInTheBoxBoundPointsOnTheirPaths) {
    const auto doc = example("simson-line.zyl");  // A, B, C free; D on the circle through them
    RandomFigures figures(*doc, kBox, 7);
    ASSERT_EQ(figures.placements().size(), 4u);
    for (int k = 0; k < 200; ++k) {
        const Construction& f = figures.next();
        for (int i = 1; i <= 3; ++i) {
            EXPECT_GE(f.point(i).x, kBox.left);
            EXPECT_LT(f.point(i).x, kBox.right);
            EXPECT_GE(f.point(i).y, kBox.bottom);
            EXPECT_LT(f.point(i).y, kBox.top);
        }
        const CircleRecord& c = f.circle(1);
        const PointRecord& d = f.point(4);
        if (!isDefined(c.check)) continue;
        EXPECT_NEAR(std::hypot(d.x - c.cx, d.y - c.cy), c.radius, 1e-9 * std::max(1.0, c.radius));
        // The free points moved are those of the placements, and D's parameter is its own.
        EXPECT_EQ(figures.placements()[0].x, f.point(1).x);
        EXPECT_EQ(figures.placements()[3].parameter, d.parameter);
    }
}

TEST(RandomFigures, TheSameSeedGivesTheSameFigures) {
    const auto doc = example("triangle-centres.zyl");
    RandomFigures a(*doc, kBox, 42), b(*doc, kBox, 42), c(*doc, kBox, 43);
    bool differs = false;
    for (int k = 0; k < 20; ++k) {
        const Construction& fa = a.next();
        const Construction& fb = b.next();
        const Construction& fc = c.next();
        EXPECT_EQ(std::memcmp(&fa.current, &fb.current, sizeof fa.current), 0);
        differs = differs || fa.point(1).x != fc.point(1).x;
    }
    EXPECT_TRUE(differs);
}

// What the counterexample button relies on: the original with the points of a
// random figure gives that figure, bit for bit, whatever figures came before.
TEST(RandomFigures, EachIsWhatTheOriginalShowsWithItsPoints) {
    for (const char* name : {"triangle-centres.zyl", "simson-line.zyl", "common-tangents.zyl", "circle-inversion.zyl"}) {
        SCOPED_TRACE(name);
        const auto doc = example(name);
        RandomFigures figures(*doc, kBox, 3);
        for (int k = 0; k < 30; ++k) {
            const Construction& f = figures.next();
            auto original = std::make_unique<Construction>(*doc);
            ReplayPlan plan;
            testing::RecordingPlatform platform;
            placePoints(*original, figures.placements(), plan, platform);
            // Everything, the last values of undefined objects and the swaps included.
            EXPECT_EQ(std::memcmp(&original->current, &f.current, sizeof f.current), 0) << k;
            for (int s = 1; s <= doc->stepCount; ++s)
                EXPECT_EQ(original->step(s).swapSolutions, f.step(s).swapSolutions) << k << " step " << s;
        }
    }
}

}  // namespace
}  // namespace zylen
