#include "shell/file_commands.hpp"
#include "shell/new_construction.hpp"

#include "interaction/commands.hpp"
#include "persistence/construction_file.hpp"
#include "shell/app.hpp"

namespace zylen {

namespace {
void hideDialog(App& app) {
    app.newConstruction.visible = false;
    app.platform.hideWindow(WindowId::NewConstruction);
}
}  // namespace

void menuNew(App& app) {
    if (app.doc.count(kPoint) == 0) {
        newConstructionYes(app);
        return;
    }
    app.newConstruction.visible = true;
    app.platform.showWindow(WindowId::NewConstruction);
}

void newConstructionYes(App& app) {
    hideDialog(app);
    // Whatever still waits for input refers to the old figure.
    if (app.bind.visible) bindCancel(app);
    cancelPendingCommand(app);
    attributeDialogsCloseAll(app);
    app.surface().cls();
    app.allocate();
    newPointBegin(app);
}

void newConstructionSave(App& app) {
    hideDialog(app);
    // The figure is replaced only when it has been saved.
    if (menuSave(app)) newConstructionYes(app);
}

void newConstructionCancel(App& app) { hideDialog(app); }

}  // namespace zylen
