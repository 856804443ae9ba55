#include "shell/undo_commands.hpp"

#include <cstring>

#include "shell/commands.hpp"
#include "shell/pick.hpp"
#include "model/record_edits.hpp"
#include "persistence/construction_file.hpp"
#include "shell/app.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/display_memory.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

// A step is being made: its command waits for input.
bool stepPending(const App& app) {
    for (int i = 1; i <= app.modes.top(); ++i) {
        const ModeCode m = app.modes.entry(i);
        if (m == mode::kConstruct || m == mode::kPlacePoint || m == mode::kAddOnFigure) return true;
    }
    return false;
}

// What the file holds is the same in both (a quick test before the file texts
// are compared: a hover or a redraw changes none of it).
bool sameRecordBytes(const Construction& a, const Construction& b) {
    return std::memcmp(&a.current, &b.current, sizeof a.current) == 0 && a.counts == b.counts &&
           a.stepCount == b.stepCount && std::memcmp(&a.steps, &b.steps, sizeof a.steps) == 0;
}

void showState(App& app, const FigureState& state) {
    replaceConstruction(app.doc, state.doc);
    RememberedDisplay look = state.look;
    look.axesShown = app.view.axesShown != 0;  // the view's, not the figure's
    applyRememberedDisplay(app, look);
    attributeDialogsCloseVanished(app);
    // The state as it was drawn: no replay, so nothing moves on.
    repaint(app);
    refreshStatus(app);
}

}  // namespace

ActionHistory::State currentFigureState(App& app) {
    auto state = std::make_shared<FigureState>();
    state->doc = app.doc;
    state->look = rememberedDisplay(app);
    state->text = constructionFileText(app.doc);
    return state;
}

bool figureDiffersFromHistory(App& app) {
    const FigureState& base = app.history.base();
    RememberedDisplay look = rememberedDisplay(app);
    look.axesShown = base.look.axesShown;
    if (!(look == base.look)) return true;
    if (sameRecordBytes(app.doc, base.doc)) return false;
    return constructionFileText(app.doc) != base.text;
}

void recordAction(App& app) {
    if (stepPending(app) || !figureDiffersFromHistory(app)) return;
    app.history.push(currentFigureState(app));
    showUndoAvailability(app);
}

void restartHistory(App& app) {
    app.history.restart(currentFigureState(app));
    showUndoAvailability(app);
}

void rebaseHistory(App& app) {
    if (figureDiffersFromHistory(app)) app.history.rebase(currentFigureState(app));
}

UserEvent::UserEvent(App& app, Kind kind) : app_(app), kind_(kind) { ++app_.eventDepth; }

UserEvent::~UserEvent() {
    if (--app_.eventDepth > 0 || app_.currentMode() != mode::kStandard) return;
    if (kind_ == Kind::View) {
        rebaseHistory(app_);
    } else {
        recordAction(app_);
    }
}

void undoAction(App& app) {
    const ModeCode m = app.currentMode();
    if (m != mode::kStandard) {
        // A drag that moved something is an action done: it ends and goes back.
        const bool dragged = m == mode::kDeform && figureDiffersFromHistory(app);
        cancelPendingCommand(app);
        pickStatusClear(app);
        refreshStatus(app);
        if (!dragged) return;
        recordAction(app);
    }
    const ActionHistory::State before = app.history.undo();
    if (!before) {
        app.platform.beep();
        return;
    }
    showState(app, *before);
    showUndoAvailability(app);
}

void redoAction(App& app) {
    cancelPendingCommand(app);
    recordAction(app);  // what the ended command did stays done
    const ActionHistory::State after = app.history.redo();
    if (!after) {
        app.platform.beep();
        return;
    }
    showState(app, *after);
    showUndoAvailability(app);
}

void undoLastStep(App& app) {
    // A half-made step is what goes, and nothing before it.
    if (app.currentMode() != mode::kStandard) {
        cancelPendingCommand(app);
        return;
    }
    if (app.doc.stepCount == 0) return;
    removeLastStep(app.doc);
    attributeDialogsCloseVanished(app);
    redraw(app);
}

void repeatLastCommand(App& app) {
    cancelPendingCommand(app);
    if (app.doc.stepCount == 0) return;
    const std::string code(app.doc.step(app.doc.stepCount).code.view());
    if (findOperation(code).op == OpCode::PNEW) {
        newPointBegin(app);
        return;
    }
    stepBegin(app, code, {});
}

void showUndoAvailability(App& app) {
    app.platform.setMenuEnabled("mnuEundo", app.history.canUndo() || app.currentMode() != mode::kStandard);
    app.platform.setMenuEnabled("mnuEredo", app.history.canRedo());
}

}  // namespace zylen
