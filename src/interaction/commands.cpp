/*
 * Sets every element of the command state's requiredLineKind and outputForm arrays to -1; the
 * step, input, vertex, new-point and cancel entry points return without effect.
 */
#include "interaction/commands.hpp"

#include "shell/app.hpp"

// STUB: replaced by the command flow.
namespace zylen {
void resetCommandSlots(CommandState& state) {
    state.requiredLineKind.fill(-1);
    state.outputForm.fill(-1);
}
void stepBegin(App&, std::string_view, StepExtras) {}
void stepInputChosen(App&, ObjectRef) {}
void vertexChosen(App&, ObjectRef) {}
void newPointBegin(App&) {}
void newPointByMouse(App&, double, double) {}
void newPointByKey(App&, int) {}
void cancelPendingCommand(App&) {}
}  // namespace zylen
