#include "interaction/locus.hpp"

#include "shell/app.hpp"

// STUB: replaced by locus tracing.
namespace zylen {
void resetTraces(LocusState& locus) {
    locus.pointTraces.assign(kTraceStoreStart + 1, PointRecord{});
    locus.lineTraces.assign(kTraceStoreStart + 1, LineRecord{});
    locus.circleTraces.assign(kTraceStoreStart + 1, CircleRecord{});
    locus.counts.fill(0);
}
void traceOrErase(App&, ObjectRef) {}
void drawTraces(App&) {}
}  // namespace zylen
