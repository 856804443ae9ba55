#pragma once
// Locus traces: the images dragged objects leave in their locus colours.
#include <array>
#include <cstdint>
#include <vector>

#include "model/records.hpp"

namespace zylen {

struct FigureView;

constexpr int kTraceStoreStart = 200;  // room for indices 0..200 after a reset
constexpr int kTraceStoreGrowth = 50;
constexpr int kTraceCountLimit = 32767;

struct LocusState {
    int16 locusOn = kFalse;
    std::vector<PointRecord> pointTraces;   // index 0 unused
    std::vector<LineRecord> lineTraces;
    std::vector<CircleRecord> circleTraces;
    std::array<int16, 11> counts{};         // 1 points, 2 lines, 3 circles
    // The kind of every trace in the order they were left, so that a redraw
    // blends overlapping traces as the drag did.
    std::vector<std::int8_t> order;
};

void resetTraces(LocusState& locus);
// While tracing, records a trace of the object where the tables hold it and
// draws it in its locus colour (into the background layer, where traces stay).
void leaveTrace(const FigureView& figure, ObjectRef ref);
void drawTraces(const FigureView& figure);

}  // namespace zylen
