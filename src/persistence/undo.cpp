#include "persistence/undo.hpp"

#include "shell/app.hpp"

// STUB: replaced by undo and repeat.
namespace zylen {
void removeLastStep(Construction&) {}
void undoLastStep(App&) {}
void repeatLastCommand(App&) {}
}  // namespace zylen
