#pragma once
// Undo removes the last step and the objects it made; repeat starts the
// command of the last step again.
#include "model/construction.hpp"

namespace zylen {

struct App;

void undoLastStep(App& app);
void repeatLastCommand(App& app);

}  // namespace zylen
