// Why an object is undefined, as the replay notes it and the figure tells it.
#include <gtest/gtest.h>

#include "../geometry/figure.hpp"
#include "evaluation/recompute.hpp"
#include "evaluation/why_undefined.hpp"
#include "model/record_edits.hpp"

namespace zylen::testing {
namespace {

// Circles about (0, 0) and (10, 0) of radius 1 and their crossings S, T; the
// circle about S through (0, 0).
struct Crossing : ::testing::Test {
    Figure f;
    ObjectRef o = f.point(0, 0), q = f.point(10, 0);
    ObjectRef k1 = f.circle(0, 0, 1), k2 = f.circle(10, 0, 1);
    ObjectRef s = f.output(kPoint), t = f.output(kPoint), around = f.output(kCircle);
    void SetUp() override {
        f.step("PC3", {k1, k2}, {s, t});
        f.step("C2", {s, o}, {around});
        analyseDependencies(f.doc, f.platform);
        recomputeFigure(f.doc, f.platform);
    }
};

TEST_F(Crossing, TheReplayNotesTheStepsOwnFailureAndAnUndefinedInput) {
    EXPECT_EQ(whyUndefined(f.doc, s), Why::NoCrossing);
    EXPECT_EQ(whyUndefined(f.doc, t), Why::NoCrossing);
    EXPECT_EQ(whyUndefined(f.doc, around), Why::Input);
    EXPECT_EQ(undefinedOrigin(f.doc, around), s);
    EXPECT_EQ(whyUndefined(f.doc, o), Why::None);
}

TEST_F(Crossing, ReasonsOfAnotherRevisionAreNotRead) {
    // What a replay noted for S says nothing about the record once it changed
    // (S might be another object now): what the figure alone tells is used.
    setIndependence(f.doc, o.index, f.p(o).independence);  // a record edit: a new revision
    EXPECT_EQ(whyUndefined(f.doc, s), Why::None);
    EXPECT_EQ(whyUndefined(f.doc, around), Why::Input);
    // The next replay notes them anew.
    recomputeFigure(f.doc, f.platform);
    EXPECT_EQ(whyUndefined(f.doc, s), Why::NoCrossing);
}

TEST_F(Crossing, AReplayAfterTheFailureIsGoneLeavesNoReason) {
    f.c(k2).cx = 1;  // the circles meet
    recomputeFigure(f.doc, f.platform);
    EXPECT_EQ(whyUndefined(f.doc, s), Why::None);
    EXPECT_EQ(whyUndefined(f.doc, around), Why::None);
}

}  // namespace
}  // namespace zylen::testing
