// A drag step redraws the whole figure: its drawing must not touch the heap.
// This test binary counts every call of the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "interaction/locus.hpp"
#include "render/drawing.hpp"
#include "render/redraw.hpp"
#include "render_fixture.hpp"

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

TEST_F(AllocationTest, DrawingAndErasingAllocateNothing) {
    // Every marker, every line kind, circles, with names shown.
    const int markers[] = {0, 1, 2, 3, 4, 5, 20, 21, 22, 23, 10, 15};
    for (int i = 0; i < 12; ++i) addPoint(i - 6, 0.5 * i, markers[i], 1 + i % 7).locusColor = 3;
    for (int kind = 0; kind <= 3; ++kind) addLine(0, kind, 1, kind + 1, kind).locusColor = 2;
    addCircle(1, 1, 3);
    addCircle(-1, 2, 0.5, 5);
    redraw(app);

    const long before = allocationCount.load();
    drawAll(app);
    drawTraces(app);
    for (int i = 1; i <= 12; ++i) traceOrErase(app, {kPoint, static_cast<int16>(i)});  // tracing off: erase
    for (int i = 1; i <= 4; ++i) traceOrErase(app, {kLine, static_cast<int16>(i)});
    for (int i = 1; i <= 2; ++i) traceOrErase(app, {kCircle, static_cast<int16>(i)});
    app.locus.locusOn = kTrue;
    for (int i = 1; i <= 12; ++i) traceOrErase(app, {kPoint, static_cast<int16>(i)});  // within the store
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_EQ(app.locus.counts[kPoint], 12);

    // The counter does see the heap: a store that must grow allocates.
    const long beforeGrowth = allocationCount.load();
    for (int i = 0; i < 200; ++i) traceOrErase(app, {kPoint, 1});
    EXPECT_GT(allocationCount.load() - beforeGrowth, 0);
}

}  // namespace
}  // namespace zylen::testing
