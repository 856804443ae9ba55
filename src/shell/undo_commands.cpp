#include "shell/undo_commands.hpp"

#include "interaction/commands.hpp"
#include "model/record_edits.hpp"
#include "shell/app.hpp"
#include "shell/attribute_dialogs.hpp"

namespace zylen {

void undoLastStep(App& app) {
    cancelPendingCommand(app);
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

}  // namespace zylen
