#include "shell/command_progress.hpp"

#include "shell/commands.hpp"
#include "shell/pick.hpp"
#include "model/catalogue.hpp"
#include "shell/app.hpp"
#include "shell/menu_table.hpp"
#include "shell/relation_dialog.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

// "caption: 点 (k/n)": input k of the n inputs of a construction command.
std::string inputOf(std::string_view caption, int kind, int k, int n) {
    return std::string(caption) + ": " + std::string(kindWord(kind)) + " (" + std::to_string(k) + "/" +
           std::to_string(n) + ")";
}

// "caption: what", the caption being a menu item's.
std::string awaited(std::string_view menuItem, std::string_view what) {
    const MenuItem* item = findMenuItem(menuItem);
    return std::string(item != nullptr ? item->caption : "") + ": " + std::string(what);
}

// The step being built: the first input still empty is the one being chosen;
// the composite commands' parameter is no input the user gives.
std::string stepInputProgress(const App& app) {
    if (app.doc.stepCount == 0) return {};
    const ConstructionStep& step = app.doc.step(app.doc.stepCount);
    if (step.op == OpCode::LPGVertex)
        return inputOf(commandTitle("LPGN"), kPoint, app.command.vertexNumber, app.command.vertexCount);
    const int open = slotToChoose(step);
    if (open == 0) return {};
    // Inputs are the slots chosen already and those still to choose.
    int count = 0, chosen = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        const ObjectRef in = step.inputs[static_cast<std::size_t>(slot)];
        if (in.index == 0 && (in.kind == 0 || in.kind == kParameterToGive)) continue;
        ++count;
        if (slot == open) chosen = count;
    }
    const int16 kind = step.inputs[static_cast<std::size_t>(open)].kind;
    return inputOf(commandTitle(step.code.view()), kind == kNumberToChoose ? int{kNumber} : kind, chosen, count);
}

// "図形上の新しい点" picks its line or circle in mode 53 over mode 25.
bool choosingBoundPointTarget(const App& app) {
    int i = app.modes.top();
    while (i > 0 && app.modes.entry(i) == mode::kPickBindTarget) --i;
    return app.modes.entry(i) == mode::kAddOnFigure;
}

}  // namespace

std::string commandProgressText(const App& app) {
    const int pickedKind = app.pick.current.kind;
    // The replay after a move runs in a mode of its own; what the person
    // waits in is the mode under it (an animation's frames keep its prompt).
    const ModeStack& modes = app.modes;
    const bool replaying = modes.current() == mode::kRecompute && modes.top() > 0;
    switch (replaying ? modes.entry(modes.top() - 1) : modes.current()) {
        case mode::kPickInput:
            return stepInputProgress(app);
        case mode::kPlacePoint:
            if (app.command.boundTarget.index != 0) return inputOf(captionOf("PBND"), kPoint, 2, 2);
            return inputOf(captionOf("PNEW"), kPoint, 1, 1);
        case mode::kPickBindTarget:
            if (choosingBoundPointTarget(app)) return inputOf(captionOf("PBND"), pickedKind, 1, 2);
            return awaited("mnuEboundedPt", "束縛先の" + std::string(kindWord(pickedKind)));
        case mode::kPickBindPoint:
            return awaited("mnuEboundedPt", "束縛する点");
        case mode::kPickDrag:
            return awaited("mnuDeform1Pt", kindWord(kPoint));
        case mode::kPickAnimated:
            return awaited("mnuAnimate", kindWord(kPoint));
        case mode::kAnimate:
            return animationProgressText(app);
        case mode::kPickRelation:
            return relationPickProgress(app);
        case mode::kPickEdit:
            return awaited("mnuEbasic", kindWord(pickedKind));
        default:
            return {};
    }
}

void showCommandProgress(App& app) {
    const std::string text = commandProgressText(app);
    app.platform.setPanelToolTip(1, text);
    app.platform.setPanelToolTip(4, text);
    showPointerFeedback(app);  // the prompt on the drawing
}

}  // namespace zylen
