#pragma once
// The user's actions, for "元に戻す" and "やり直し": each is the figure, with
// the display settings that change its look, before and after it. The states
// are kept whole, so undo and redo give back exactly what was there.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/construction.hpp"
#include "shell/display_memory.hpp"

namespace zylen {

// A figure as an action leaves it.
struct FigureState {
    Construction doc;
    RememberedDisplay look;  // its `axesShown` belongs to the view and is not compared or restored
    std::string text;        // the construction file of `doc`
};

// Whether two states hold the same figure with the same look.
bool sameFigure(const FigureState& a, const FigureState& b);

class ActionHistory {
public:
    // At least this many actions can be undone; older ones are forgotten.
    static constexpr std::size_t kDepth = 100;
    using State = std::shared_ptr<const FigureState>;

    // A figure loaded, started or emptied: nothing to undo or redo.
    void restart(State now);
    // One action from base() to `now`; what was undone cannot be redone any more.
    void push(State now);
    // A change that is no action (a save brings the reals to the file's
    // precision): the next action starts from `now`, and the last action, if
    // it left the figure that changed, leaves `now` when it is redone.
    void rebase(State now);
    // The state before the last action (which becomes redoable), or null.
    State undo();
    // The state after the last undone action, or null.
    State redo();

    // The figure as the last action (or undo, redo, load) left it.
    const FigureState& base() const { return *base_; }
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    std::size_t undoable() const { return done_.size(); }
    // Actions pushed since the program started (never decreases).
    std::uint64_t pushed() const { return pushed_; }
    // Restarts since the program started.
    std::uint64_t restarts() const { return restarts_; }

private:
    struct Action {
        State before, after;
    };
    State base_ = std::make_shared<const FigureState>();
    std::deque<Action> done_;
    std::vector<Action> undone_;
    std::uint64_t pushed_ = 0;
    std::uint64_t restarts_ = 0;
};

}  // namespace zylen
