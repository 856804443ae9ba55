#pragma once
// Locus traces: the images dragged objects leave in their locus colours.
#include <array>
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
};

void resetTraces(LocusState& locus);
// Draws the object where the tables hold it in its locus colour (tracing on)
// or the background colour (off), and records a trace of it when tracing.
void traceOrErase(const FigureView& figure, ObjectRef ref);
void drawTraces(const FigureView& figure);

}  // namespace zylen
