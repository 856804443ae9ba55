// The replay that runs on every mouse movement of a drag: a 60-step record
// using every family of operation and one bound point (two passes).
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.hpp"
#include "evaluation/recompute.hpp"
#include "replay_record.hpp"

namespace {

using namespace zylen;

class QuietAlerts : public Alerts {
public:
    long beeps = 0, messages = 0;
    void beep() override { ++beeps; }
    void messageBox(std::string_view) override { ++messages; }
};

struct ReplayFixture {
    std::unique_ptr<Construction> doc = std::make_unique<Construction>();
    replay::ReplayRecord record = replay::buildReplayRecord(*doc);
    QuietAlerts alerts;

    ReplayFixture() {
        // What the full redraw does before the drag starts.
        analyseDependencies(*doc, alerts);
        recomputeFigure(*doc, alerts);
        takeSnapshot(*doc);
    }
    int undefinedObjects() const {
        int n = 0;
        for (int i = 1; i <= doc->count(kPoint); ++i) n += doc->point(i).check == 0;
        for (int i = 1; i <= doc->count(kLine); ++i) n += doc->line(i).check == 0;
        for (int i = 1; i <= doc->count(kCircle); ++i) n += doc->circle(i).check == 0;
        for (int i = 1; i <= doc->count(kNumber); ++i) n += doc->number(i).check == 0;
        return n;
    }
    void report(benchmark::State& state, long allocations) const {
        state.counters["allocs_per_replay"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
        state.counters["steps"] = doc->stepCount;
        state.counters["pass_count"] = doc->passCount;
        state.counters["undefined_objects"] = undefinedObjects();
        state.counters["alerts"] = static_cast<double>(alerts.beeps + alerts.messages);
    }
};

// One drag step: a free point moves and the record is replayed.
void BM_ReplaySixtySteps(benchmark::State& state) {
    ReplayFixture f;
    if (f.doc->passCount != 2 || f.doc->stepCount != 60) {
        state.SkipWithError("the record must have 60 steps and need two passes");
        return;
    }
    PointRecord& moving = f.doc->point(f.record.movingPoint.index);
    ReplayPlan plan;  // as a drag plans at its first step
    plan.build(*f.doc);
    double offset = 0.01;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        moving.x += offset;
        offset = -offset;
        recomputeFigure(*f.doc, plan, f.alerts);
        benchmark::ClobberMemory();
    }
    f.report(state, bench::allocationCount() - before);
}
BENCHMARK(BM_ReplaySixtySteps);

// The same drag step with B moved onto A: the triangle's centres, the lines
// and circles through A and B and what is built on them are undefined, and
// the replay notes why for each of them at every step.
void BM_ReplaySixtyStepsManyUndefined(benchmark::State& state) {
    ReplayFixture f;
    const PointRecord& a = f.doc->point(1);
    PointRecord& b = f.doc->point(2);
    b.x = a.x;
    b.y = a.y;
    recomputeFigure(*f.doc, f.alerts);
    PointRecord& moving = f.doc->point(f.record.movingPoint.index);
    ReplayPlan plan;
    plan.build(*f.doc);
    double offset = 0.01;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        moving.x += offset;
        offset = -offset;
        recomputeFigure(*f.doc, plan, f.alerts);
        benchmark::ClobberMemory();
    }
    f.report(state, bench::allocationCount() - before);
}
BENCHMARK(BM_ReplaySixtyStepsManyUndefined);

// The model side of a full redraw: dependency analysis, then the replay.
void BM_AnalyseAndReplaySixtySteps(benchmark::State& state) {
    ReplayFixture f;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        analyseDependencies(*f.doc, f.alerts);
        recomputeFigure(*f.doc, f.alerts);
        benchmark::ClobberMemory();
    }
    f.report(state, bench::allocationCount() - before);
}
BENCHMARK(BM_AnalyseAndReplaySixtySteps);

}  // namespace

// The one main of the benchmark binary; other bench files only register benchmarks.
BENCHMARK_MAIN();
