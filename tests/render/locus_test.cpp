/*
 * Checks the locus traces. While `app.locus.locusOn` is set, `leaveTrace` draws an object in its
 * locus colour and appends a copy to the per-type trace store, one-based, counted in
 * `app.locus.counts`. `drawTraces` replays the stored copies, points before lines before circles.
 * The tests follow the store's growth in steps of fifty, its reset by menu and by `allocate`, and
 * the silent stop at the 16-bit count limit. They also check where traces land in a full redraw
 * and that an undefined trace is stored but never drawn.
 */
#include <gtest/gtest.h>

#include "render/locus_traces.hpp"
#include "render/drawing.hpp"
#include "render/redraw.hpp"
#include "render_fixture.hpp"

namespace zylen::testing {
namespace {

using LocusTest = AppFixture;

// A locus colour alone is not enough: with tracing off, nothing is drawn or counted.
TEST_F(LocusTest, TracingOffDrawsAndStoresNothing) {
    PointRecord& p = addPoint(1, 1, 0, 4);
    p.locusColor = 3;
    leaveTrace(app.figure(), {kPoint, 1});
    EXPECT_TRUE(surf().calls.empty());
    EXPECT_EQ(app.locus.counts[kPoint], 0);
}

// Marker 3 at (1, 2) with m = 0.25 gives the box from (1.25, 2.25) to (0.75, 1.75), and the ray
// from the origin reaches 150. The circle with locus colour 0 leaves no call and no stored record.
TEST_F(LocusTest, TracingOnDrawsInTheLocusColourAndStoresACopy) {
    app.locus.locusOn = kTrue;
    PointRecord& p = addPoint(1, 2, 3, 4);
    p.locusColor = 5;
    LineRecord& l = addLine(0, 0, 2, 0, kRay, 4);
    l.locusColor = 6;
    CircleRecord& c = addCircle(1, 1, 2, 4);
    c.locusColor = 2;
    addCircle(0, 0, 1, 4);  // locus colour 0: no trace

    for (ObjectRef ref : {ObjectRef{kPoint, 1}, ObjectRef{kLine, 1}, ObjectRef{kCircle, 1}, ObjectRef{kCircle, 2}})
        leaveTrace(app.figure(), ref);

    // Drawn as a full redraw draws the stored traces: no names.
    expectCalls(surf().calls, {
                                  {"box", 1.25, 2.25, 0.75, 1.75, paletteEntry(5)},
                                  {"line", 0, 0, 150, 0, paletteEntry(6)},
                                  {"circle", 1, 1, 2, 0, paletteEntry(2)},
                              });
    EXPECT_EQ(app.locus.counts[kPoint], 1);
    EXPECT_EQ(app.locus.counts[kLine], 1);
    EXPECT_EQ(app.locus.counts[kCircle], 1);
    // Index 1 is the first trace. The copy carries the locus colour while keeping the marker,
    // position and check.
    const PointRecord& stored = app.locus.pointTraces[1];
    EXPECT_EQ(stored.color, 5);
    EXPECT_EQ(stored.marker, 3);
    EXPECT_EQ(stored.x, 1);
    EXPECT_EQ(stored.check, kTrue);
    EXPECT_EQ(app.locus.lineTraces[1].color, 6);
    EXPECT_EQ(app.locus.lineTraces[1].lineKind, kRay);
    EXPECT_EQ(app.locus.circleTraces[1].color, 2);
    EXPECT_EQ(p.color, 4);  // the object itself keeps its colour

    // The stored traces are drawn again, points, lines, circles, in their locus colours.
    surf().clearLog();
    drawTraces(app.figure());
    expectCalls(surf().calls, {
                                  {"box", 1.25, 2.25, 0.75, 1.75, paletteEntry(5)},
                                  {"line", 0, 0, 150, 0, paletteEntry(6)},
                                  {"circle", 1, 1, 2, 0, paletteEntry(2)},
                              });
}

// The store starts at 201 records, indexes 0..200. The 201st trace grows it by exactly fifty, with
// capacity equal to size, and the 251st trace grows it to 301. The line store is untouched
// throughout.
TEST_F(LocusTest, StoreGrowsByFiftyRecords) {
    app.locus.locusOn = kTrue;
    addPoint(1, 1).locusColor = 2;
    ASSERT_EQ(app.locus.pointTraces.size(), 201u);
    for (int i = 1; i <= 200; ++i) leaveTrace(app.figure(), {kPoint, 1});
    EXPECT_EQ(app.locus.pointTraces.size(), 201u);
    leaveTrace(app.figure(), {kPoint, 1});
    EXPECT_EQ(app.locus.counts[kPoint], 201);
    EXPECT_EQ(app.locus.pointTraces.size(), 251u);  // highest index 250
    EXPECT_EQ(app.locus.pointTraces.capacity(), 251u);
    for (int i = 202; i <= 251; ++i) leaveTrace(app.figure(), {kPoint, 1});
    EXPECT_EQ(app.locus.pointTraces.size(), 301u);
    EXPECT_EQ(app.locus.lineTraces.size(), 201u);
    EXPECT_EQ(app.locus.pointTraces[251].color, 2);
}

// After 210 traces the menu reset brings the point store back to 201 records and its count to 0,
// but leaves tracing on. `allocate` clears the count in the same way, so nothing remains to draw.
TEST_F(LocusTest, ResetOnMenuAndAllocationKeepsTracingSwitch) {
    app.locus.locusOn = kTrue;
    addPoint(1, 1).locusColor = 2;
    for (int i = 0; i < 210; ++i) leaveTrace(app.figure(), {kPoint, 1});
    app.menu("mnuLocusReset");
    EXPECT_EQ(app.locus.counts[kPoint], 0);
    EXPECT_EQ(app.locus.pointTraces.size(), 201u);
    EXPECT_EQ(app.locus.locusOn, kTrue);

    leaveTrace(app.figure(), {kPoint, 1});
    app.allocate();
    EXPECT_EQ(app.locus.counts[kPoint], 0);
    EXPECT_EQ(app.locus.locusOn, kTrue);
    surf().clearLog();
    drawTraces(app.figure());
    EXPECT_TRUE(surf().calls.empty());
}

// A trace count is a 16-bit counter: it stops at its largest value, quietly.
TEST(LocusLimit, CountStopsAt32767) {
    NullPlatform platform;
    App app(platform);
    app.start();
    app.locus.locusOn = kTrue;
    app.doc.counts[kLine] = 1;
    LineRecord& l = app.doc.line(1);
    l.check = kTrue;
    l.lineKind = kSegment;
    l.locusColor = 4;
    for (int i = 0; i < kTraceCountLimit; ++i) leaveTrace(app.figure(), {kLine, 1});
    ASSERT_EQ(app.locus.counts[kLine], 32767);
    const std::size_t size = app.locus.lineTraces.size();
    EXPECT_GE(size, 32768u);
    // Moving x2 to 9 and checking that the record at 32767 still holds 0 shows that no later
    // position was written.
    l.x2 = 9;  // a later position must not be recorded any more
    leaveTrace(app.figure(), {kLine, 1});
    leaveTrace(app.figure(), {kLine, 1});
    EXPECT_EQ(app.locus.counts[kLine], 32767);
    EXPECT_EQ(app.locus.lineTraces.size(), size);
    EXPECT_EQ(app.locus.lineTraces[32767].x2, 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, 0);
}

// Turning tracing off keeps the stored trace. The redraw puts it last in the background in its
// locus colour, and the moved point first in the frame in its own colour.
TEST_F(LocusTest, TracesSurviveOffAndLieUnderTheObjects) {
    app.locus.locusOn = kTrue;
    PointRecord& p = addPoint(1, 1, 0, 4);
    p.locusColor = 2;
    leaveTrace(app.figure(), {kPoint, 1});
    p.x = 3;
    app.menu("mnuLocusOff");
    surf().clearLog();
    redraw(app);
    // The trace in the background, the point in the frame over it.
    const auto dots = surf().callsOf("pset");
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].a, 1);
    EXPECT_EQ(dots[0].colour, paletteEntry(2));
    EXPECT_EQ(dots[1].a, 3);
    EXPECT_EQ(dots[1].colour, paletteEntry(4));
    EXPECT_EQ(surf().backgroundCalls().back().op, "pset");
    EXPECT_EQ(surf().frameCalls().front().op, "pset");
}

// An undefined object is still counted and stored when traced, but `drawTraces` skips it.
TEST_F(LocusTest, UndefinedTraceIsStoredButNotDrawn) {
    app.locus.locusOn = kTrue;
    PointRecord& p = addPoint(1, 1);
    p.locusColor = 2;
    p.check = 0;
    leaveTrace(app.figure(), {kPoint, 1});
    EXPECT_EQ(app.locus.counts[kPoint], 1);
    surf().clearLog();
    drawTraces(app.figure());
    EXPECT_TRUE(surf().calls.empty());
}

}  // namespace
}  // namespace zylen::testing
