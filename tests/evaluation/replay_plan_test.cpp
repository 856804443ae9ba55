// A drag replays through the plan it made at its first step; that replay must
// leave every record exactly as the step-by-step replay of a redraw does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "../../bench/figures.hpp"
#include "../../bench/replay_record.hpp"
#include "evaluation/recompute.hpp"
#include "model/record_edits.hpp"
#include "recording_platform.hpp"

namespace zylen::testing {
namespace {

bool sameRecords(const Construction& a, const Construction& b) {
    return std::memcmp(&a.current, &b.current, sizeof a.current) == 0 &&
           std::memcmp(&a.steps, &b.steps, sizeof a.steps) == 0;
}

// Moves every independent point in turn along a short path (free points by
// position, bound points by parameter) and replays `planned` through one plan
// and `stepwise` without one.
void expectSameReplays(Construction& planned, Construction& stepwise, Alerts& alerts, const std::string& what) {
    ASSERT_TRUE(sameRecords(planned, stepwise)) << what;
    ReplayPlan plan;
    plan.build(planned);
    for (int i = 1; i <= planned.count(kPoint); ++i) {
        if (planned.point(i).independence == 0) continue;
        for (int k = 1; k <= 12; ++k) {
            const double d = 0.37 * k * (k % 2 == 0 ? 1 : -1);
            for (Construction* doc : {&planned, &stepwise}) {
                PointRecord& p = doc->point(i);
                if (p.bindingKind == kFree) {
                    p.x += d;
                    p.y -= d / 2;
                } else {
                    p.parameter += d;
                }
                takeSnapshot(*doc);
            }
            recomputeFigure(planned, plan, alerts);
            recomputeFigure(stepwise, alerts);
            ASSERT_TRUE(sameRecords(planned, stepwise)) << what << ": point " << i << ", move " << k;
        }
    }
}

TEST(ReplayPlan, GivesTheSameFigureAsTheStepwiseReplayForEveryExample) {
    RecordingPlatform platform;
    for (const std::filesystem::path& file : bench::exampleFiles()) {
        auto planned = std::make_unique<Construction>();
        auto stepwise = std::make_unique<Construction>();
        ASSERT_TRUE(bench::loadFigure(file, *planned, platform)) << file;
        ASSERT_TRUE(bench::loadFigure(file, *stepwise, platform)) << file;
        expectSameReplays(*planned, *stepwise, platform, file.filename().string());
    }
}

TEST(ReplayPlan, GivesTheSameFigureForARecordOfSixtyStepsWithABoundPoint) {
    RecordingPlatform platform;
    auto planned = std::make_unique<Construction>();
    auto stepwise = std::make_unique<Construction>();
    for (Construction* doc : {planned.get(), stepwise.get()}) {
        replay::buildReplayRecord(*doc);
        analyseDependencies(*doc, platform);
        recomputeFigure(*doc, platform);
        takeSnapshot(*doc);
    }
    ASSERT_EQ(planned->passCount, 2);
    expectSameReplays(*planned, *stepwise, platform, "sixty steps");
}

TEST(ReplayPlan, APlanOfAnotherRecordIsNotUsed) {
    RecordingPlatform platform;
    auto doc = std::make_unique<Construction>();
    auto other = std::make_unique<Construction>();
    const replay::ReplayRecord record = replay::buildReplayRecord(*doc);
    replay::buildReplayRecord(*other);
    for (Construction* d : {doc.get(), other.get()}) {
        analyseDependencies(*d, platform);
        recomputeFigure(*d, platform);
    }
    ReplayPlan ofOther, stale;
    ofOther.build(*other);
    // A plan of the same document made before one of its steps was changed.
    const int16 steps = doc->stepCount;
    stale.build(*doc);
    EXPECT_TRUE(stale.isFor(*doc));
    changeStep(*doc, steps);
    EXPECT_FALSE(ofOther.isFor(*doc));
    EXPECT_FALSE(stale.isFor(*doc));

    // Each is refused: the replay still computes the last step of `doc`, in `doc`.
    const ObjectRef last = doc->step(steps).outputs[1];
    ASSERT_EQ(last.kind, kNumber);
    for (const ReplayPlan* plan : {&ofOther, &stale}) {
        doc->number(last.index).check = 0;
        other->number(last.index).check = 0;
        doc->point(record.movingPoint.index).x += 0.5;
        recomputeFigure(*doc, *plan, platform);
        EXPECT_EQ(doc->number(last.index).check, kTrue);
        EXPECT_EQ(other->number(last.index).check, 0);
    }
}

}  // namespace
}  // namespace zylen::testing
