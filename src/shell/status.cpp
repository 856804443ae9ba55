/*
 * Puts the application state into the window: caption with the changed mark, panels 1 to 3 (mode
 * text, file name, locus flag), menu check marks and the pause item, then command progress, the
 * reason panel, mode-dependent menus and undo availability. Pointer feedback keeps the shape last
 * set in app.shownPointerShape so the platform is called only on a change. A frame is drawn only
 * when the marks of choice differ from those drawn.
 */
#include "shell/status.hpp"

#include "shell/drag.hpp"
#include "shell/pick.hpp"
#include "persistence/construction_file.hpp"
#include "shell/app.hpp"
#include "shell/command_progress.hpp"
#include "shell/menu_table.hpp"
#include "shell/undefined_text.hpp"
#include "shell/undo_commands.hpp"

namespace zylen {

// Example: file "a", changed, gives kChangedMark followed by "[a] Zylen / Win 0.2.8"; unchanged,
// the mark is omitted.
std::string captionText(std::string_view file, bool changed) {
    return std::string(changed ? kChangedMark : "") + "[" + std::string(file) + "] " + std::string(kAppTitle) + " " +
           std::string(kAppVersion);
}

void refreshStatus(App& app) {
    Platform& p = app.platform;
    const std::string file = fileNamePart(app.currentFile);
    const bool changed = app.figureChangedSinceSaved();
    p.setCaption(captionText(file, changed), changed);
    bool known = true;
    const std::string_view modeText = modeStatusText(app.currentMode(), &known);
    // An unknown mode beeps, but its returned text is still shown.
    if (!known) p.beep();
    p.setPanelText(1, modeText);
    p.setPanelText(2, file);
    p.setPanelText(3, app.locus.locusOn ? "軌" : "×軌");
    p.setMenuChecked("mnuLocusOn", app.locus.locusOn != 0);
    p.setMenuChecked("mnuLocusOff", app.locus.locusOn == 0);
    p.setMenuChecked("mnuOchrDisp", app.settings.labelsHidden == 0);
    p.setMenuChecked("mnuOAxis", app.view.axesShown != 0);
    p.setMenuChecked("mnuOmovablePt", app.settings.movablePointsShown != 0);
    // Pause is enabled only while the animation mode has a point to animate, and checked only
    // then.
    const bool animating = app.currentMode() == mode::kAnimate && app.animation.point != 0;
    p.setMenuEnabled("mnuAnimPause", animating);
    p.setMenuChecked("mnuAnimPause", animating && app.animation.paused);
    showCommandProgress(app);
    showReasonUnderPointer(app);
    menuEnabledSet(app);
    showUndoAvailability(app);
    // A command that ended or moved on without drawing leaves the marks of
    // its choice on the screen: they go (or come) with a frame.
    showCommandProgress(app);
}

// Off the drawing the pointer is always an arrow. In the drag modes the hand appears only once a
// point is chosen, closing while the left button is held.
PointerShape pointerShapeFor(const App& app) {
    if (!app.pointer.over) return PointerShape::Arrow;
    switch (app.currentMode()) {
        case mode::kDeform:
        case mode::kRecompute:
            if (app.drag.draggedPoint == 0) return PointerShape::Arrow;
            return (app.pointer.buttons & kButtonLeft) ? PointerShape::ClosedHand : PointerShape::OpenHand;
        case mode::kStandard:
        case mode::kPickDrag:
            return pointToGrab(app, app.pointer.x, app.pointer.y) != 0 ? PointerShape::OpenHand : PointerShape::Arrow;
        default:
            return PointerShape::Arrow;
    }
}

void showPointerFeedback(App& app) {
    const PointerShape shape = pointerShapeFor(app);
    if (shape != app.shownPointerShape) {
        app.platform.setPointerShape(shape);
        app.shownPointerShape = shape;
    }
    if (!(marksOfChoice(app) == app.drawnMarks)) showFrame(app);
}

// Acts only in the standard and drag modes; other modes leave the menus as they were. In the drag
// mode the five switched menus are disabled and the three others stay enabled.
void menuEnabledSet(App& app) {
    static constexpr std::string_view kSwitched[] = {"mnuFile", "mnuDeform", "mnuConstruction", "mnuMeasure", "mnuOption"};
    static constexpr std::string_view kAlwaysOn[] = {"mnuHelp", "mnuZom", "mnuLocus"};
    const ModeCode m = app.currentMode();
    if (m != mode::kStandard && m != mode::kDeform) return;
    for (std::string_view name : kSwitched) app.platform.setMenuEnabled(name, m == mode::kStandard);
    for (std::string_view name : kAlwaysOn) app.platform.setMenuEnabled(name, true);
}

}  // namespace zylen
