/*
 * Keeps undo and redo as pairs of shared, immutable figure states: done_ is a deque that drops its
 * oldest action at kDepth, undone_ is a stack, and base_ is the state shown now.
 */
#include "shell/action_history.hpp"

namespace zylen {

bool sameFigure(const FigureState& a, const FigureState& b) {
    RememberedDisplay look = a.look;
    // Copying b's axesShown keeps that field from ever making two states differ.
    look.axesShown = b.look.axesShown;
    return look == b.look && a.text == b.text;
}

void ActionHistory::restart(State now) {
    base_ = std::move(now);
    done_.clear();
    undone_.clear();
    ++restarts_;
}

void ActionHistory::push(State now) {
    if (done_.size() == kDepth) done_.pop_front();
    done_.push_back({base_, now});
    undone_.clear();
    base_ = std::move(now);
    ++pushed_;
}

void ActionHistory::rebase(State now) {
    // What the last action left is what changed now: its redo gives the new state.
    if (!done_.empty() && done_.back().after == base_) done_.back().after = now;
    base_ = std::move(now);
}

ActionHistory::State ActionHistory::undo() {
    if (done_.empty()) return nullptr;
    undone_.push_back(done_.back());
    done_.pop_back();
    base_ = undone_.back().before;
    return base_;
}

ActionHistory::State ActionHistory::redo() {
    if (undone_.empty()) return nullptr;
    done_.push_back(undone_.back());
    undone_.pop_back();
    base_ = done_.back().after;
    return base_;
}

}  // namespace zylen
