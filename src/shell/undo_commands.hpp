#pragma once
// "最後抹消" and "繰り返し(Redo)": undo removes the last step and the objects it
// made (model/record_edits.hpp) and redraws; repeat starts the command of the
// last step again.

namespace zylen {

struct App;

void undoLastStep(App& app);
void repeatLastCommand(App& app);

}  // namespace zylen
