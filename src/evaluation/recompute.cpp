#include "evaluation/recompute.hpp"

// STUB: replaced by the recompute engine.
namespace zylen {
void recomputeFigure(Construction&, Alerts&) {}
void evaluateStep(Construction&, int, Alerts&) {}
void analyseDependencies(Construction&, Alerts&) {}
int16 stepMark(const Construction&, int) { return -1; }
void markOutputs(Construction&, int, int16) {}
void updateBoundPoint(Construction&, int, Alerts&) {}
void placeOnLine(Construction&, int, int, Alerts&) {}
void placeOnCircle(Construction&, int, int) {}
void parameterFromPosition(Construction&, int) {}
void nudgePoint(Construction&, int, int, int, double, Alerts&) {}
}  // namespace zylen
