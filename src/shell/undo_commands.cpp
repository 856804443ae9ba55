#include "shell/undo_commands.hpp"

#include "interaction/commands.hpp"
#include "model/record_edits.hpp"
#include "persistence/construction_file.hpp"
#include "shell/app.hpp"
#include "shell/attribute_dialogs.hpp"

namespace zylen {

void RedoHistory::push(const Construction& before, std::string after) {
    if (entries_.size() == kDepth) entries_.erase(entries_.begin());
    entries_.push_back({std::make_unique<Construction>(before), std::move(after)});
}

std::unique_ptr<Construction> RedoHistory::take(const std::string& now) {
    if (entries_.empty()) return nullptr;
    if (entries_.back().after != now) {
        entries_.clear();
        return nullptr;
    }
    std::unique_ptr<Construction> before = std::move(entries_.back().before);
    entries_.pop_back();
    return before;
}

void undoLastStep(App& app) {
    // A half-made step is what goes, and nothing before it.
    if (app.currentMode() != mode::kStandard) {
        cancelPendingCommand(app);
        return;
    }
    if (app.doc.stepCount == 0) return;
    auto before = std::make_unique<Construction>(app.doc);
    removeLastStep(app.doc);
    attributeDialogsCloseVanished(app);
    redraw(app);
    app.redo.push(*before, constructionFileText(app.doc));
}

void redoUndoneStep(App& app) {
    cancelPendingCommand(app);
    const std::unique_ptr<Construction> before = app.redo.take(constructionFileText(app.doc));
    if (!before) {
        app.platform.beep();
        return;
    }
    replaceConstruction(app.doc, *before);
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

}  // namespace zylen
