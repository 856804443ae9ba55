// Drawing on the real surface, an antialiased QImage as the window shows it:
// a whole drag step (mouse move in mode 6) of triangle-centres and of a
// 60-step figure at 800×600, and a full redraw with 12,000 stored traces.
// allocs_* count operator new, mallocs_* every malloc (Qt's own included).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "../alloc_counter.hpp"
#include "../figures.hpp"
#include "../replay_record.hpp"
#include "malloc_counter.hpp"
#include "qt/qt_surface.hpp"
#include "render/redraw.hpp"
#include "shell/file_commands.hpp"
#include "shell/headless_platform.hpp"

namespace {

using namespace zylen;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// An application drawing on an offscreen image of the window's default kind.
struct ImageFigure {
    qt::QtSurface surface;
    HeadlessPlatform platform{&surface};
    std::unique_ptr<App> app = std::make_unique<App>(platform);

    ImageFigure() {
        surface.resize(kWidth, kHeight, 1.0);
        app->start();
    }
};

void reportPerIteration(benchmark::State& state, const char* name, double total) {
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

// Drags `point` along the path of `zylen --bench`, one mouse move per iteration.
void dragSteps(benchmark::State& state, ImageFigure& f, int point) {
    App& app = *f.app;
    if (point == 0 || !bench::startDragging(app, point)) {
        state.SkipWithError("no point to drag");
        return;
    }
    const bench::DragPath route(app.doc.point(point).x, app.doc.point(point).y, 10000);
    std::size_t k = 0;
    const auto step = [&] {
        app.mouseMove(kButtonLeft, 0, route.xs[k], route.ys[k]);
        f.surface.flush();  // the window shows the image after every event
        k = (k + 1) % route.size();
    };
    for (int warm = 0; warm < 1000; ++warm) step();  // every glyph of the number list cached
    const long before = bench::allocationCount(), mallocsBefore = bench::mallocCount();
    for (auto _ : state) step();
    reportPerIteration(state, "allocs_per_step", static_cast<double>(bench::allocationCount() - before));
    reportPerIteration(state, "mallocs_per_step", static_cast<double>(bench::mallocCount() - mallocsBefore));
    state.counters["steps"] = app.doc.stepCount;
}

void BM_DragStepImage_TriangleCentres(benchmark::State& state) {
    ImageFigure f;
    if (!loadPath(*f.app, (bench::examplesDir() / "triangle-centres.zyl").string())) {
        state.SkipWithError("the example does not load");
        return;
    }
    dragSteps(state, f, bench::firstDraggablePoint(f.app->doc));
}
BENCHMARK(BM_DragStepImage_TriangleCentres);

void BM_DragStepImage_SixtySteps(benchmark::State& state) {
    ImageFigure f;
    const replay::ReplayRecord record = replay::buildReplayRecord(f.app->doc);
    redraw(*f.app);
    dragSteps(state, f, record.movingPoint.index);
}
BENCHMARK(BM_DragStepImage_SixtySteps);

// 10,000 point traces, 1,000 line and 1,000 circle traces: the figure's own
// points, lines and circles recorded along the drag path, as tracing stores them.
void fillTraces(App& app, int pointTraces, int lineTraces, int circleTraces) {
    Construction& doc = app.doc;
    const int moving = bench::firstDraggablePoint(doc);
    const bench::DragPath route(doc.point(moving).x, doc.point(moving).y, 2000);
    LocusState& locus = app.locus;
    const auto store = [](auto& traces, int16& count, const auto& record) {
        auto copy = record;
        copy.color = 4;
        copy.locusColor = 4;
        ++count;
        if (static_cast<std::size_t>(count) >= traces.size()) traces.resize(traces.size() + kTraceStoreGrowth);
        traces[static_cast<std::size_t>(count)] = copy;
    };
    for (std::size_t k = 0; locus.counts[kPoint] < pointTraces || locus.counts[kLine] < lineTraces ||
                            locus.counts[kCircle] < circleTraces;
         k = (k + 1) % route.size()) {
        doc.point(moving).x = route.xs[k];
        doc.point(moving).y = route.ys[k];
        recomputeFigure(doc, app.platform);
        for (int i = 1; i <= doc.count(kPoint) && locus.counts[kPoint] < pointTraces; ++i)
            store(locus.pointTraces, locus.counts[kPoint], doc.point(i));
        for (int i = 1; i <= doc.count(kLine) && locus.counts[kLine] < lineTraces; ++i)
            store(locus.lineTraces, locus.counts[kLine], doc.line(i));
        for (int i = 1; i <= doc.count(kCircle) && locus.counts[kCircle] < circleTraces; ++i)
            store(locus.circleTraces, locus.counts[kCircle], doc.circle(i));
    }
}

void BM_FullRedrawImage_Traces(benchmark::State& state) {
    ImageFigure f;
    if (!loadPath(*f.app, (bench::examplesDir() / "triangle-centres.zyl").string())) {
        state.SkipWithError("the example does not load");
        return;
    }
    fillTraces(*f.app, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(1)));
    redraw(*f.app);
    const long before = bench::allocationCount(), mallocsBefore = bench::mallocCount();
    for (auto _ : state) {
        redraw(*f.app);
        f.surface.flush();
    }
    reportPerIteration(state, "allocs_per_redraw", static_cast<double>(bench::allocationCount() - before));
    reportPerIteration(state, "mallocs_per_redraw", static_cast<double>(bench::mallocCount() - mallocsBefore));
    state.counters["traces"] = f.app->locus.counts[kPoint] + f.app->locus.counts[kLine] + f.app->locus.counts[kCircle];
}
BENCHMARK(BM_FullRedrawImage_Traces)->Args({0, 0})->Args({10000, 1000})->Unit(benchmark::kMillisecond);

// Single drawing calls on an 800×600 image at the standard scale: a line
// across the window, a circle of 100 pixels, a dot, a one-letter label, a
// number-list line; and a frame begun (the background copied).
void BM_SurfaceCall(benchmark::State& state) {
    qt::QtSurface s;
    s.resize(kWidth, kHeight, 1.0);
    s.setMapping(-20, 15, 40, -30);
    s.setBackColor(rgb(192, 192, 192));
    const Rgb ink = rgb(0, 0, 0);
    s.setForeColor(ink);
    double d = 0;
    for (auto _ : state) {
        d = d > 0.5 ? 0 : d + 0.01;  // a little elsewhere each time, as in a drag
        switch (state.range(0)) {
            case 0: s.line(-30 + d, -10, 30, 12 + d, ink); break;
            case 1: s.circle(d, 0.5, 5, ink); break;
            case 2: s.pset(d, 0.5, ink); break;
            case 3:
                s.setTextPosition(d, 1);
                s.print("A", false);
                break;
            case 4:
                s.setTextPosition(-20, -10);
                s.print(" 1:AB@      =  11.", false);
                break;
            default:
                s.beginFrame();
                break;
        }
        s.flush();
    }
}
BENCHMARK(BM_SurfaceCall)->ArgNames({"call"})->DenseRange(0, 5);

}  // namespace

int main(int argc, char** argv) {
    // No display needed: the offscreen platform, set before the application exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "zylen_qt_bench";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

