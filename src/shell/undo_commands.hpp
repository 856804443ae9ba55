#pragma once
// "最後抹消", "やり直し" and "繰り返し(Redo)": undo removes the last step and
// the objects it made (model/record_edits.hpp) and redraws; "やり直し" brings
// back what undo removed, exactly as it was; repeat starts the command of the
// last step again.
#include <memory>
#include <string>
#include <vector>

#include "model/construction.hpp"

namespace zylen {

struct App;

// The figures as they were before each undo, newest last, each with the file
// text undo left: "やり直し" takes back an undo only while the figure is still
// what that undo left (a new step, a drag or an attribute change since ends
// the history).
class RedoHistory {
public:
    static constexpr std::size_t kDepth = kMaxSteps;
    void push(const Construction& before, std::string after);
    // The figure to restore when `now` (the file text of the figure) is what the
    // newest undo left; otherwise the history is no longer valid and is cleared.
    std::unique_ptr<Construction> take(const std::string& now);
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::unique_ptr<Construction> before;
        std::string after;
    };
    std::vector<Entry> entries_;
};

// While a command waits for input, undo only ends that command.
void undoLastStep(App& app);
void redoUndoneStep(App& app);
void repeatLastCommand(App& app);

}  // namespace zylen
