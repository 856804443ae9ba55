// A drag step redraws the whole figure: its drawing must not touch the heap.
// This test binary counts every call of the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "../../bench/replay_record.hpp"
#include "evaluation/recompute.hpp"
#include "shell/drag.hpp"
#include "render/locus_traces.hpp"
#include "persistence/construction_file.hpp"
#include "render/drawing.hpp"
#include "render/redraw.hpp"
#include "render_fixture.hpp"
#include "shell/file_commands.hpp"

namespace {
std::atomic<long> allocationCount{0};  // test instrumentation only
}  // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace zylen::testing {
namespace {

using AllocationTest = AppFixtureOf<NullPlatform>;

TEST_F(AllocationTest, DrawingAndTracingAllocateNothing) {
    // Every marker, every line kind, circles, with names shown.
    const int markers[] = {0, 1, 2, 3, 4, 5, 20, 21, 22, 23, 10, 15};
    for (int i = 0; i < 12; ++i) addPoint(i - 6, 0.5 * i, markers[i], 1 + i % 7).locusColor = 3;
    for (int kind = 0; kind <= 3; ++kind) addLine(0, kind, 1, kind + 1, kind).locusColor = 2;
    addCircle(1, 1, 3);
    addCircle(-1, 2, 0.5, 5);
    redraw(app);

    const long before = allocationCount.load();
    drawFrame(app.figure());
    drawBackground(app.figure());
    app.locus.locusOn = kTrue;
    for (int i = 1; i <= 12; ++i) leaveTrace(app.figure(), {kPoint, static_cast<int16>(i)});  // within the store
    for (int i = 1; i <= 4; ++i) leaveTrace(app.figure(), {kLine, static_cast<int16>(i)});
    for (int i = 1; i <= 2; ++i) leaveTrace(app.figure(), {kCircle, static_cast<int16>(i)});
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_EQ(app.locus.counts[kPoint], 12);

    // The counter does see the heap: a store that must grow allocates.
    const long beforeGrowth = allocationCount.load();
    for (int i = 0; i < 200; ++i) leaveTrace(app.figure(), {kPoint, 1});
    EXPECT_GT(allocationCount.load() - beforeGrowth, 0);
}

// The list of measured numbers is drawn at every drag step: long values,
// exponents, negative ones, decimals cut and filled, none may allocate.
TEST_F(AllocationTest, TheNumberListAllocatesNothing) {
    addNumber("AB", 11.0453610171873);
    addNumber("∠ABC@", -0.000123456789012345);
    addNumber("ΔABC@ with a long name", 1.5e-20);
    addNumber("big", 123456789012345678.0);
    addNumber("variable", 2, kTrue);  // independent: not listed
    app.settings.digits = 3;
    drawNumberList(app.figure());
    app.doc.number(1).value = 7;
    const long before = allocationCount.load();
    drawNumberList(app.figure());
    app.settings.digits = 20;
    drawNumberList(app.figure());
    EXPECT_EQ(allocationCount.load() - before, 0);
}

// A whole drag step of a 60-step figure (every family of operation, a bound
// point, measured numbers), as the window runs it for each mouse movement.
TEST_F(AllocationTest, ADragStepAllocatesNothing) {
    const replay::ReplayRecord record = replay::buildReplayRecord(app.doc);
    redraw(app);
    app.drag.draggedPoint = record.movingPoint.index;
    app.drag.firstDragStep = kTrue;
    app.pushMode(mode::kDeform);
    const PointRecord start = app.doc.point(record.movingPoint.index);
    dragStepMouse(app, start.x + 0.1, start.y);  // the first step analyses the record
    const long before = allocationCount.load();
    for (int k = 1; k <= 20; ++k) dragStepMouse(app, start.x + 0.1 * std::cos(k), start.y + 0.1 * std::sin(k));
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_NE(app.doc.point(record.movingPoint.index).x, start.x);
}

// The same along the real command path: a figure loaded as the window loads
// it, "1点を動かす" from the menu, the point chosen with Enter, then mouse
// presses. Every step after the first replays through the plan of the record
// as it is, and none allocates.
TEST_F(AllocationTest, ADragFromTheMenuReplaysThroughItsPlanWithoutAllocating) {
    ASSERT_TRUE(loadPath(app, std::string(ZYLEN_SOURCE_DIR) + "/examples/triangle-centres.zyl"));
    app.menu("mnuDeform1Pt");
    app.keyDown(kKeyEnter, 0);
    ASSERT_EQ(app.currentMode(), mode::kDeform);
    const int dragged = app.drag.draggedPoint;
    ASSERT_NE(dragged, 0);
    const PointRecord start = app.doc.point(dragged);
    app.mouseDown(kButtonLeft, 0, start.x + 0.1, start.y);  // the first step analyses and plans
    ASSERT_TRUE(app.drag.plan.isFor(app.doc));
    ASSERT_NE(app.drag.plan.begin(), app.drag.plan.end());
    const long before = allocationCount.load();
    for (int k = 1; k <= 20; ++k)
        app.mouseMove(kButtonLeft, 0, start.x + 0.1 * std::cos(k), start.y + 0.1 * std::sin(k));
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_TRUE(app.drag.plan.isFor(app.doc));
    EXPECT_NE(app.doc.point(dragged).x, start.x);
}

}  // namespace
}  // namespace zylen::testing
