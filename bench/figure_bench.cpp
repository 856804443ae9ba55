// The replay of every example, the triangle-centres replay written out by hand
// (the floor the replay is measured against), the dependency analysis, and a
// whole drag step without pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.hpp"
#include "figures.hpp"
#include "geometry/circles.hpp"
#include "geometry/lines.hpp"
#include "geometry/measurements.hpp"
#include "geometry/points.hpp"
#include "geometry/triangle_centres.hpp"
#include "replay_record.hpp"
#include "shell/file_commands.hpp"
#include "shell/headless_platform.hpp"

// The recording fake of the tests, when the tests are built.
#if __has_include("recording_platform.hpp")
#include "recording_platform.hpp"
#define ZYLEN_BENCH_RECORDING_FAKE 1
#endif

namespace {

using namespace zylen;

class QuietAlerts : public Alerts {
public:
    long alerts = 0;
    void beep() override { ++alerts; }
    void messageBox(std::string_view) override { ++alerts; }
};

void reportAllocations(benchmark::State& state, long allocations, const char* name = "allocs_per_iteration") {
    state.counters[name] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The replay of a drag step: the first draggable point moves a little, the
// record is replayed through the plan a drag makes at its first step
// (`planned`), or step by step as a full redraw replays it.
void BM_ReplayExample(benchmark::State& state, const std::filesystem::path& path, bool planned) {
    auto doc = std::make_unique<Construction>();
    QuietAlerts alerts;
    if (!bench::loadFigure(path, *doc, alerts)) {
        state.SkipWithError("the example does not load");
        return;
    }
    const int moving = bench::firstDraggablePoint(*doc);
    PointRecord& p = doc->point(moving);
    ReplayPlan plan;
    plan.build(*doc);
    double offset = 0.01;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        p.x += offset;
        offset = -offset;
        if (planned) recomputeFigure(*doc, plan, alerts);
        else recomputeFigure(*doc, alerts);
        benchmark::ClobberMemory();
    }
    reportAllocations(state, bench::allocationCount() - before);
    state.counters["steps"] = doc->stepCount;
    state.counters["pass_count"] = doc->passCount;
    state.counters["alerts"] = static_cast<double>(alerts.alerts);
}

// Everything the triangle-centres replay computes, as plain values.
struct TriangleCentres {
    LineValue ab, bc, ca, euler, altitude, bisector;
    CircleValue circumcircle, incircle, ninePointCircle, excircle;
    PointValue circumcentre, orthocentre, centroid, meet1, meet2, foot;
    NumberValue sideAB, angleABC, area;
    bool swapped = false;  // the two meets of the Euler line are kept where they were
};

// The triangle-centres record written out as straight-line calls of the
// geometry functions, in the order of its steps: no record, no dispatch.
void triangleCentresByHand(const PointValue& a, const PointValue& b, const PointValue& c, TriangleCentres& v,
                           Alerts& alerts) {
    lineThrough(a, b, v.ab);
    lineThrough(b, c, v.bc);
    lineThrough(c, a, v.ca);
    PointValue centre;
    circumcentre(a, b, c, centre);
    circleCentrePoint(centre, a, v.circumcircle);
    circumcentre(a, b, c, v.circumcentre);
    {
        PointValue i;
        LineValue side;
        NumberValue r;
        incentre(a, b, c, i);
        lineThrough(a, b, side);
        distanceToLine(i, side, r);
        circleCentreRadius(i, r, v.incircle);
    }
    {
        PointValue n, m;
        ninePointCentre(a, b, c, n);
        midpoint(a, b, m);
        circleCentrePoint(n, m, v.ninePointCircle);
    }
    {
        PointValue e, touch;
        LineValue side, perpendicular;
        excentre(a, b, c, e);
        lineThrough(b, c, side);
        perpendicularThrough(side, e, perpendicular);
        intersectLines(side, perpendicular, touch);
        circleCentrePoint(e, touch, v.excircle);
    }
    orthocentre(a, b, c, v.orthocentre);
    centroid(a, b, c, v.centroid);
    lineThrough(v.circumcentre, v.orthocentre, v.euler);
    const TwoSolutions meets = intersectLineCircle(v.euler, v.circumcircle);
    if (meets.exist) {
        Vec2 s1 = meets.s1, s2 = meets.s2, o1 = v.meet1.pos(), o2 = v.meet2.pos();
        if (v.swapped) std::swap(o1, o2);
        if (!coincide(s1, o1) && !coincide(s2, o2) && (coincide(s1, o2) || coincide(s2, o1))) v.swapped = !v.swapped;
        if (v.swapped) std::swap(s1, s2);
        v.meet1 = definedPoint(s1.x, s1.y);
        v.meet2 = definedPoint(s2.x, s2.y);
    } else {
        v.meet1.check = v.meet2.check = 0;
    }
    perpendicularThrough(v.bc, a, v.altitude);
    intersectLines(v.bc, v.altitude, v.foot);
    angleBisector(b, a, c, v.bisector);
    distance(a, b, v.sideAB);
    signedAngle(a, b, c, v.angleABC, alerts);
    v.angleABC.value = std::fabs(v.angleABC.value);
    triangleArea(a, b, c, v.area);
}

void BM_ReplayTriangleCentresFloor(benchmark::State& state) {
    QuietAlerts alerts;
    PointValue a = definedPoint(-5, -3);
    const PointValue b = definedPoint(6, -2), c = definedPoint(0, 4);
    TriangleCentres v;
    double offset = 0.01;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        a.x += offset;
        offset = -offset;
        benchmark::DoNotOptimize(a);
        triangleCentresByHand(a, b, c, v, alerts);
        benchmark::DoNotOptimize(v);
    }
    reportAllocations(state, bench::allocationCount() - before);
    state.counters["alerts"] = static_cast<double>(alerts.alerts);
}
BENCHMARK(BM_ReplayTriangleCentresFloor);

// The floor and the planned replay of triangle-centres timed in alternating
// rounds of 1000 each, so that both see the same load: reports both per-call
// times and their ratio as the medians over the rounds (one round per iteration).
void BM_ReplayToFloorRatio(benchmark::State& state, const std::filesystem::path& path) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRound = 1000;
    auto doc = std::make_unique<Construction>();
    QuietAlerts alerts;
    if (!bench::loadFigure(path, *doc, alerts)) {
        state.SkipWithError("the example does not load");
        return;
    }
    PointRecord& moving = doc->point(bench::firstDraggablePoint(*doc));
    ReplayPlan plan;
    plan.build(*doc);
    PointValue a = definedPoint(moving.x, moving.y);
    const PointValue b = valueOf(doc->point(2)), c = valueOf(doc->point(3));
    TriangleCentres v;
    std::vector<double> floors, replays, ratios;
    double offset = 0.01;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kRound; ++i) {
            a.x += offset;
            offset = -offset;
            benchmark::DoNotOptimize(a);
            triangleCentresByHand(a, b, c, v, alerts);
            benchmark::DoNotOptimize(v);
        }
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kRound; ++i) {
            moving.x += offset;
            offset = -offset;
            recomputeFigure(*doc, plan, alerts);
            benchmark::ClobberMemory();
        }
        const Clock::time_point t2 = Clock::now();
        floors.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kRound);
        replays.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / kRound);
        ratios.push_back(replays.back() / floors.back());
    }
    const auto median = [](std::vector<double> xs) {
        std::nth_element(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(xs.size() / 2), xs.end());
        return xs[xs.size() / 2];
    };
    state.counters["floor_ns"] = median(floors);
    state.counters["replay_ns"] = median(replays);
    state.counters["ratio"] = median(ratios);
}

void BM_AnalyseDependencies(benchmark::State& state, const std::filesystem::path& path) {
    auto doc = std::make_unique<Construction>();
    QuietAlerts alerts;
    if (!bench::loadFigure(path, *doc, alerts)) {
        state.SkipWithError("the example does not load");
        return;
    }
    const long before = bench::allocationCount();
    for (auto _ : state) {
        analyseDependencies(*doc, alerts);
        benchmark::ClobberMemory();
    }
    reportAllocations(state, bench::allocationCount() - before);
    state.counters["steps"] = doc->stepCount;
}

void BM_AnalyseDependenciesSixtySteps(benchmark::State& state) {
    auto doc = std::make_unique<Construction>();
    QuietAlerts alerts;
    replay::buildReplayRecord(*doc);
    const long before = bench::allocationCount();
    for (auto _ : state) {
        analyseDependencies(*doc, alerts);
        benchmark::ClobberMemory();
    }
    reportAllocations(state, bench::allocationCount() - before);
    state.counters["pass_count"] = doc->passCount;
}
BENCHMARK(BM_AnalyseDependenciesSixtySteps);

// A whole drag step as the window runs it (mouse move in mode 6: snapshot,
// erase, replay, draw), on a platform without pixels. `Platform` is the
// recording fake of the tests or the headless platform of the command line.
template <typename Platform>
void dragStep(benchmark::State& state, Platform& platform, const std::filesystem::path& path) {
    auto app = std::make_unique<App>(platform);
    app->start();
    if (!loadPath(*app, path.string())) {
        state.SkipWithError("the example does not load");
        return;
    }
    const int point = bench::firstDraggablePoint(app->doc);
    if (point == 0 || !bench::startDragging(*app, point)) {
        state.SkipWithError("no point to drag");
        return;
    }
    const bench::DragPath route(app->doc.point(point).x, app->doc.point(point).y, 10000);
    std::size_t k = 0;
    const auto step = [&] {
        app->mouseMove(kButtonLeft, 0, route.xs[k], route.ys[k]);
        k = (k + 1) % route.size();
    };
    step();  // the first step of a drag analyses the record
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        step();
        allocations += bench::allocationCount() - before;
        if constexpr (requires { platform.surf.clearLog(); }) {
            state.counters["calls_per_step"] = static_cast<double>(platform.surf.calls.size());
            platform.surf.clearLog();
        }
    }
    reportAllocations(state, allocations, "allocs_per_step");
}

#ifdef ZYLEN_BENCH_RECORDING_FAKE
void BM_DragStepRecordingFake(benchmark::State& state, const std::filesystem::path& path) {
    // The fake's own log allocates for long texts; the headless variant below
    // counts the drag step's own allocations.
    zylen::testing::RecordingPlatform platform;
    dragStep(state, platform, path);
}
#endif

void BM_DragStepHeadless(benchmark::State& state, const std::filesystem::path& path) {
    HeadlessPlatform platform;
    dragStep(state, platform, path);
}

// Registered at start-up: one benchmark per example file.
const bool kExamplesRegistered = [] {
    for (const std::filesystem::path& file : bench::exampleFiles()) {
        const std::string name = file.stem().string();
        benchmark::RegisterBenchmark(("BM_ReplayExample/" + name).c_str(), BM_ReplayExample, file, true);
    }
    // The 60-step record as `zylen --bench` reads it from its file.
    benchmark::RegisterBenchmark("BM_ReplayExample/sixty-steps-file", BM_ReplayExample,
                                 std::filesystem::path(ZYLEN_SOURCE_DIR) / "bench" / "sixty-steps.zyl", true);
    const std::filesystem::path triangle = bench::examplesDir() / "triangle-centres.zyl";
    benchmark::RegisterBenchmark("BM_ReplayExampleUnplanned/triangle-centres", BM_ReplayExample, triangle, false);
    benchmark::RegisterBenchmark("BM_ReplayToFloorRatio/triangle-centres", BM_ReplayToFloorRatio, triangle);
    benchmark::RegisterBenchmark("BM_AnalyseDependencies/triangle-centres", BM_AnalyseDependencies, triangle);
#ifdef ZYLEN_BENCH_RECORDING_FAKE
    benchmark::RegisterBenchmark("BM_DragStepRecordingFake/triangle-centres", BM_DragStepRecordingFake, triangle);
#endif
    benchmark::RegisterBenchmark("BM_DragStepHeadless/triangle-centres", BM_DragStepHeadless, triangle);
    return true;
}();

}  // namespace
