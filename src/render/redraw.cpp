#include "render/redraw.hpp"

#include "shell/app.hpp"
#include "shell/status.hpp"

// STUB: replaced by the full redraw.
namespace zylen {
void redraw(App& app) {
    app.surface().cls();
    refreshStatus(app);
}
void drawAll(App&) {}
void recomputeAfterMove(App&) {}
}  // namespace zylen
