#include "shell/new_construction.hpp"

#include "shell/commands.hpp"
#include "shell/app.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/file_commands.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

void hideDialog(App& app) {
    app.newConstruction.visible = false;
    app.platform.hideWindow(WindowId::NewConstruction);
}

}  // namespace

std::string discardQuestion(AfterDiscard then) {
    switch (then) {
        case AfterDiscard::Load: return "現在の図は失われますが,別の図を読み込みますか。";
        case AfterDiscard::Quit: return "現在の図は失われますが,終了しますか。";
        case AfterDiscard::NewFigure: break;
    }
    return "現在の図は失われますが,新しい図を作図しますか。";
}

namespace {

void startNewFigure(App& app) {
    // Whatever still waits for input refers to the old figure.
    if (app.bind.visible) bindCancel(app);
    cancelPendingCommand(app);
    attributeDialogsCloseAll(app);
    app.allocate();
    repaint(app);
    // A later save must not silently replace the file of the old figure.
    app.currentFile = "untitled";
    app.fileOnDisk.clear();
    app.rememberFigureAsSaved();
    restartHistory(app);
    refreshStatus(app);
    newPointBegin(app);
}

void quit(App& app) {
    app.newConstruction.quitConfirmed = true;
    app.platform.endProgram();
}

void goOn(App& app, AfterDiscard then) {
    switch (then) {
        case AfterDiscard::NewFigure: startNewFigure(app); break;
        case AfterDiscard::Load: menuLoad(app); break;
        case AfterDiscard::Quit: quit(app); break;
    }
}

// Goes on at once when nothing would be lost, otherwise asks first. A command
// still waiting for input ends first: its half-made step is no change of the
// figure, and every one of these commands would end it anyway.
void askBeforeDiscarding(App& app, AfterDiscard then) {
    cancelCommandOverDrag(app);
    if (!app.figureChangedSinceSaved()) {
        goOn(app, then);
        return;
    }
    NewConstructionState& d = app.newConstruction;
    d.then = then;
    d.question = discardQuestion(then);
    d.visible = true;
    app.platform.showWindow(WindowId::NewConstruction);
}

}  // namespace

void menuNew(App& app) { askBeforeDiscarding(app, AfterDiscard::NewFigure); }

void menuExit(App& app) { askBeforeDiscarding(app, AfterDiscard::Quit); }

void menuLoadAsking(App& app) { askBeforeDiscarding(app, AfterDiscard::Load); }

bool mayCloseWindow(App& app) {
    if (app.newConstruction.quitConfirmed) return true;
    askBeforeDiscarding(app, AfterDiscard::Quit);
    return app.newConstruction.quitConfirmed;
}

void newConstructionYes(App& app) {
    const UserEvent event(app);
    hideDialog(app);
    goOn(app, app.newConstruction.then);
}

void newConstructionSave(App& app) {
    const UserEvent event(app);
    hideDialog(app);
    // The figure is given up only when it has been saved.
    if (menuSave(app)) goOn(app, app.newConstruction.then);
}

void newConstructionCancel(App& app) { hideDialog(app); }

}  // namespace zylen
