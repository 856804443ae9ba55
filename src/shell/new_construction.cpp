#include "shell/new_construction.hpp"

#include "shell/app.hpp"

// STUB: replaced by the new-construction command.
namespace zylen {
void menuNew(App&) {}
void newConstructionYes(App&) {}
void newConstructionSave(App&) {}
void newConstructionCancel(App&) {}
}  // namespace zylen
