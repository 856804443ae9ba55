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

// Draws stored traces `next`.. up to `upTo` (and within the store); `next` follows.
template <typename Record>
void drawStored(const FigureView& figure, const std::vector<Record>& store, int count, std::size_t& next,
                std::size_t upTo, void (*draw)(const FigureView&, const Record&)) {
    const std::size_t last =
        std::min({static_cast<std::size_t>(count < 0 ? 0 : count), store.empty() ? 0 : store.size() - 1, upTo});
    for (; next <= last; ++next) draw(figure, store[next]);
}

}  // namespace

void resetTraces(LocusState& locus) {
    locus.pointTraces.assign(kTraceStoreStart + 1, PointRecord{});
    locus.lineTraces.assign(kTraceStoreStart + 1, LineRecord{});
    locus.circleTraces.assign(kTraceStoreStart + 1, CircleRecord{});
    locus.counts.fill(0);
    locus.order.clear();
    locus.order.reserve(3 * kTraceStoreStart);
}

void leaveTrace(const FigureView& figure, ObjectRef ref) {
    LocusState& locus = figure.traces;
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
    if (locus.order.size() == locus.order.capacity()) locus.order.reserve(locus.order.size() + 3 * kTraceStoreGrowth);
    locus.order.push_back(static_cast<std::int8_t>(ref.kind));
    // Drawn exactly as the stored trace is drawn by a full redraw.
    switch (ref.kind) {
        case kPoint:
            storeTrace(locus.pointTraces, count, t.points[i]);
            drawPointRecord(figure, locus.pointTraces[static_cast<std::size_t>(count)]);
            break;
        case kLine:
            storeTrace(locus.lineTraces, count, t.lines[i]);
            drawLineRecord(figure, locus.lineTraces[static_cast<std::size_t>(count)]);
            break;
        default:
            storeTrace(locus.circleTraces, count, t.circles[i]);
            drawCircleRecord(figure, locus.circleTraces[static_cast<std::size_t>(count)]);
            break;
    }
}

void drawTraces(const FigureView& figure) {
    const LocusState& l = figure.traces;
    std::size_t point = 1, line = 1, circle = 1;
    for (const std::int8_t kind : l.order) {
        switch (kind) {
            case kPoint: drawStored(figure, l.pointTraces, l.counts[kPoint], point, point, &drawPointRecord); break;
            case kLine: drawStored(figure, l.lineTraces, l.counts[kLine], line, line, &drawLineRecord); break;
            default: drawStored(figure, l.circleTraces, l.counts[kCircle], circle, circle, &drawCircleRecord); break;
        }
    }
    // Traces stored without their order (none the drag leaves) come last, kind by kind.
    constexpr std::size_t kAll = static_cast<std::size_t>(-1);
    drawStored(figure, l.pointTraces, l.counts[kPoint], point, kAll, &drawPointRecord);
    drawStored(figure, l.lineTraces, l.counts[kLine], line, kAll, &drawLineRecord);
    drawStored(figure, l.circleTraces, l.counts[kCircle], circle, kAll, &drawCircleRecord);
}

}  // namespace zylen
