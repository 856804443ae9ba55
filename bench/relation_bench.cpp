// "関係を調べる" on 10,000 random figures of the 60-step benchmark figure
// (bench/sixty-steps.zyl): its Euler line, so that every figure is tried.
// The target is at most 0.2 s for the 10,000 on the desktop.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "shell/relation_bench.hpp"

namespace {

using namespace zylen;

constexpr int kFigures = 10000;

void BM_RelationCheckOfSixtyStepsOn10000Figures(benchmark::State& state) {
    auto bench = std::make_unique<RelationBench>();
    if (!bench->load(ZYLEN_SOURCE_DIR "/bench/sixty-steps.zyl", std::cerr)) {
        state.SkipWithError("bench/sixty-steps.zyl does not load");
        return;
    }
    RelationVerdict verdict;
    for (auto _ : state) {
        verdict = bench->run(kFigures);
        benchmark::DoNotOptimize(verdict.tested);
    }
    state.counters["steps"] = bench->constructionSteps();
    state.counters["figuresTested"] = verdict.tested;
    state.counters["figuresUndefined"] = verdict.undefined;
    state.counters["holdsOnAll"] = verdict.counterexample ? 0 : 1;
}
BENCHMARK(BM_RelationCheckOfSixtyStepsOn10000Figures)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
