#pragma once
// Undo removes the last step and the objects it made; repeat starts the
// command of the last step again.
#include "model/construction.hpp"

namespace zylen {

struct App;

// Removes the last step and its outputs from the tables (no redraw). Keeps the
// numbering dense when the step's output number is not the newest number.
void removeLastStep(Construction& doc);

void undoLastStep(App& app);
void repeatLastCommand(App& app);

}  // namespace zylen
