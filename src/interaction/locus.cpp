/*
 * Records traces of points, lines and circles in locus mode and draws them back. traceOrErase
 * draws an object either as a trace or as an erasure. In locus mode it also copies a record with a
 * nonzero locus colour into the store for its kind. LocusState.counts holds, for each kind, the
 * last filled position, counted from 1 with position 0 left blank. drawTraces draws positions 1
 * through each count.
 */
#include "interaction/locus.hpp"

#include <algorithm>

#include "render/drawing.hpp"
#include "shell/app.hpp"

namespace zylen {

namespace {

// Stores a trace of `record` in `store` at position `count` (already
// incremented), enlarging the store in steps of 50 records.
template <typename Record>
void storeTrace(std::vector<Record>& store, int count, const Record& record) {
    const auto index = static_cast<std::size_t>(count);
    // Example with the 50-record step: a store of 51 records and a count of 51 grows to 101, so
    // the count always fits once the loop ends.
    if (index >= store.size()) {
        std::size_t size = store.size();
        while (index >= size) size += kTraceStoreGrowth;
        // Exactly the 50 more records, not the library's own growth factor.
        store.reserve(size);
        store.resize(size);
    }
    // The stored copy draws in the locus colour, while the table record keeps its own colour.
    Record copy = record;
    copy.color = copy.locusColor;
    store[index] = copy;
}

template <typename Record>
void drawStored(App& app, const std::vector<Record>& store, int count, void (*draw)(App&, const Record&)) {
    // Clamps the count to the store's last index, and a negative count to 0, so drawing never
    // reads past the end of the store.
    const std::size_t last = std::min(static_cast<std::size_t>(count < 0 ? 0 : count), store.empty() ? 0 : store.size() - 1);
    for (std::size_t i = 1; i <= last; ++i) draw(app, store[i]);
}

}  // namespace

void resetTraces(LocusState& locus) {
    locus.pointTraces.assign(kTraceStoreStart + 1, PointRecord{});
    locus.lineTraces.assign(kTraceStoreStart + 1, LineRecord{});
    locus.circleTraces.assign(kTraceStoreStart + 1, CircleRecord{});
    locus.counts.fill(0);
}

void traceOrErase(App& app, ObjectRef ref) {
    drawObject(app, ref, app.locus.locusOn ? kDrawTrace : kDrawErase);
    if (!app.locus.locusOn) return;
    // Only table records of the three drawn kinds, from index 1 up, are stored.
    if (ref.kind < kPoint || ref.kind > kCircle || !isTableRef(ref) || ref.index < 1) return;

    const auto i = static_cast<std::size_t>(ref.index);
    const ObjectTables& t = app.doc.current;
    int16 locusColor = 0;
    switch (ref.kind) {
        case kPoint: locusColor = t.points[i].locusColor; break;
        case kLine: locusColor = t.lines[i].locusColor; break;
        default: locusColor = t.circles[i].locusColor; break;
    }
    // A record whose locusColor is 0 is drawn but not stored.
    if (locusColor == 0) return;

    // The count is a 16-bit counter: at its largest value recording stops.
    int16& count = app.locus.counts[static_cast<std::size_t>(ref.kind)];
    if (count >= kTraceCountLimit) return;
    ++count;
    switch (ref.kind) {
        case kPoint: storeTrace(app.locus.pointTraces, count, t.points[i]); break;
        case kLine: storeTrace(app.locus.lineTraces, count, t.lines[i]); break;
        default: storeTrace(app.locus.circleTraces, count, t.circles[i]); break;
    }
}

void drawTraces(App& app) {
    const LocusState& l = app.locus;
    drawStored(app, l.pointTraces, l.counts[kPoint], &drawPointRecord);
    drawStored(app, l.lineTraces, l.counts[kLine], &drawLineRecord);
    drawStored(app, l.circleTraces, l.counts[kCircle], &drawCircleRecord);
}

}  // namespace zylen
