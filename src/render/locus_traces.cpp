#include "render/locus_traces.hpp"

#include <algorithm>

#include "render/drawing.hpp"
#include "render/figure_view.hpp"

namespace zylen {

namespace {

// Stores a trace of `record` in `store` at position `count` (already
// incremented), enlarging the store in steps of 50 records.
template <typename Record>
void storeTrace(std::vector<Record>& store, int count, const Record& record) {
    const auto index = static_cast<std::size_t>(count);
    if (index >= store.size()) {
        std::size_t size = store.size();
        while (index >= size) size += kTraceStoreGrowth;
        // Exactly the 50 more records, not the library's own growth factor.
        store.reserve(size);
        store.resize(size);
    }
    Record copy = record;
    copy.color = copy.locusColor;
    store[index] = copy;
}

template <typename Record>
void drawStored(const FigureView& figure, const std::vector<Record>& store, int count,
                void (*draw)(const FigureView&, const Record&)) {
    const std::size_t last = std::min(static_cast<std::size_t>(count < 0 ? 0 : count), store.empty() ? 0 : store.size() - 1);
    for (std::size_t i = 1; i <= last; ++i) draw(figure, store[i]);
}

}  // namespace

void resetTraces(LocusState& locus) {
    locus.pointTraces.assign(kTraceStoreStart + 1, PointRecord{});
    locus.lineTraces.assign(kTraceStoreStart + 1, LineRecord{});
    locus.circleTraces.assign(kTraceStoreStart + 1, CircleRecord{});
    locus.counts.fill(0);
}

void traceOrErase(const FigureView& figure, ObjectRef ref) {
    LocusState& locus = figure.traces;
    drawObject(figure, ref, locus.locusOn ? kDrawTrace : kDrawErase);
    if (!locus.locusOn) return;
    if (ref.kind < kPoint || ref.kind > kCircle || !isTableRef(ref) || ref.index < 1) return;

    const auto i = static_cast<std::size_t>(ref.index);
    const ObjectTables& t = figure.doc.current;
    int16 locusColor = 0;
    switch (ref.kind) {
        case kPoint: locusColor = t.points[i].locusColor; break;
        case kLine: locusColor = t.lines[i].locusColor; break;
        default: locusColor = t.circles[i].locusColor; break;
    }
    if (locusColor == 0) return;

    // The count is a 16-bit counter: at its largest value recording stops.
    int16& count = locus.counts[static_cast<std::size_t>(ref.kind)];
    if (count >= kTraceCountLimit) return;
    ++count;
    switch (ref.kind) {
        case kPoint: storeTrace(locus.pointTraces, count, t.points[i]); break;
        case kLine: storeTrace(locus.lineTraces, count, t.lines[i]); break;
        default: storeTrace(locus.circleTraces, count, t.circles[i]); break;
    }
}

void drawTraces(const FigureView& figure) {
    const LocusState& l = figure.traces;
    drawStored(figure, l.pointTraces, l.counts[kPoint], &drawPointRecord);
    drawStored(figure, l.lineTraces, l.counts[kLine], &drawLineRecord);
    drawStored(figure, l.circleTraces, l.counts[kCircle], &drawCircleRecord);
}

}  // namespace zylen
