#pragma once
// "元に戻す" and "やり直し" over the history of the user's actions,
// "最後抹消" (the last step and the objects it made go, model/record_edits.hpp)
// and "繰り返し(Redo)" (the command of the last step starts again).
//
// An action is whatever the user did between two moments when nothing was in
// progress: a finished command with all the steps it made, a drag, an
// attribute edit, a binding, "最後抹消", a display setting that changes the
// figure's look. Each event of the window is a `UserEvent`; when the outermost
// one ends with nothing in progress, what it changed is recorded as one
// action. A command that goes on after finishing part of its work (free
// points are placed one after another, the drag mode drags again at each
// press) calls `recordAction` at that moment.
#include "shell/action_history.hpp"

namespace zylen {

struct App;

// The figure and its look as they are now.
ActionHistory::State currentFigureState(App& app);
// Whether the figure or its look differ from where the next action starts.
bool figureDiffersFromHistory(App& app);

// The one call that makes what the user did since the last action into an
// action of its own (nothing when nothing changed). Not while a step is still
// being made: that is no part of the figure yet.
void recordAction(App& app);
// The figure was loaded, started or emptied: nothing to undo.
void restartHistory(App& app);
// The figure changed in a way that is no action of the user (a save brings
// its reals to the file's precision).
void rebaseHistory(App& app);

class UserEvent {
public:
    // A view event (zoom, pan, resize, a save) changes no action: a redraw
    // of a figure built on itself moves it a little, which is not undone.
    enum class Kind { Figure, View };
    explicit UserEvent(App& app, Kind kind = Kind::Figure);
    ~UserEvent();
    UserEvent(const UserEvent&) = delete;
    UserEvent& operator=(const UserEvent&) = delete;

private:
    App& app_;
    Kind kind_;
};

// "元に戻す": while a command waits for input it only ends that command; a
// drag in the drag mode ends and is taken back.
void undoAction(App& app);
// "やり直し": the last action undone is done again.
void redoAction(App& app);
// "最後抹消": the last step goes (while a command waits, only that command).
void undoLastStep(App& app);
void repeatLastCommand(App& app);
// The undo and redo items are enabled when there is something to do.
void showUndoAvailability(App& app);

}  // namespace zylen
