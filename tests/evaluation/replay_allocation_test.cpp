// A replay runs on every mouse movement of a drag: it must not touch the heap.
// Counting replaces the global allocation functions, which the sanitizers
// also do, so the check is left out of sanitizer builds.
#if !defined(__SANITIZE_ADDRESS__)

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "../../bench/replay_record.hpp"
#include "evaluation/recompute.hpp"
#include "model/alerts.hpp"

namespace {
long allocations = 0;  // test-binary instrumentation only
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace zylen {
namespace {

class SilentAlerts : public Alerts {
public:
    int beeps = 0, messages = 0;
    void beep() override { ++beeps; }
    void messageBox(std::string_view) override { ++messages; }
};

TEST(Replay, AFullReplayOfSixtyStepsDoesNotAllocate) {
    auto doc = std::make_unique<Construction>();
    const replay::ReplayRecord record = replay::buildReplayRecord(*doc);
    SilentAlerts alerts;
    ASSERT_EQ(doc->stepCount, 60);
    analyseDependencies(*doc, alerts);
    ASSERT_EQ(doc->passCount, 2);
    recomputeFigure(*doc, alerts);
    takeSnapshot(*doc);

    auto plan = std::make_unique<ReplayPlan>();  // a drag's plan is made before its moves
    plan->build(*doc);
    const long before = allocations;
    for (int i = 0; i < 10; ++i) {
        doc->point(record.movingPoint.index).x += (i % 2 == 0 ? 0.01 : -0.01);
        recomputeFigure(*doc, alerts);
        recomputeFigure(*doc, *plan, alerts);
    }
    analyseDependencies(*doc, alerts);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(alerts.messages, 0);
    EXPECT_EQ(alerts.beeps, 0);

    // The record is a real figure: nearly everything in it is defined.
    int undefined = 0;
    for (int i = 1; i <= doc->count(kPoint); ++i) undefined += doc->point(i).check == 0;
    for (int i = 1; i <= doc->count(kLine); ++i) undefined += doc->line(i).check == 0;
    for (int i = 1; i <= doc->count(kCircle); ++i) undefined += doc->circle(i).check == 0;
    for (int i = 1; i <= doc->count(kNumber); ++i) undefined += doc->number(i).check == 0;
    EXPECT_EQ(undefined, 0);
    EXPECT_NE(doc->point(record.boundPoint.index).check, 0);
}

}  // namespace
}  // namespace zylen

#endif
