#include "interaction/drag.hpp"

#include "shell/app.hpp"

// STUB: replaced by dragging.
namespace zylen {
void deformOnePoint(App&) {}
void dragStepMouse(App&, double, double) {}
void dragStepKey(App&, int) {}
void dragKey(App&, int) {}
void runBenchmark(App&) {}
}  // namespace zylen
