/*
 * App takes the window's events one at a time and routes each by the mode on top of the mode stack
 * to the drag, pick, placement or animation handlers. Nearly every entry point first checks
 * inputBlocked and then constructs a UserEvent, of the View kind when only the view changes and of
 * the figure kind otherwise. Drawing always goes through figure(), which bundles the current state
 * into a FigureView, and each drawing helper copies the frame's marks into drawnMarks. Menu items
 * are resolved through two tables: construction and measurement items start a step by code, and
 * every other item runs a handler.
 */
#include "shell/app.hpp"

#include <cmath>

#include "evaluation/recompute.hpp"
#include "shell/commands.hpp"
#include "shell/drag.hpp"
#include "shell/pick.hpp"
#include "model/number_text.hpp"
#include "persistence/construction_file.hpp"
#include "render/locus_traces.hpp"
#include "render/redraw.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/data_view.hpp"
#include "shell/file_commands.hpp"
#include "shell/menu_table.hpp"
#include "shell/new_construction.hpp"
#include "shell/number_attribute.hpp"
#include "shell/picture_export.hpp"
#include "shell/status.hpp"
#include "shell/undefined_text.hpp"
#include "shell/undo_commands.hpp"

namespace zylen {

App::App(Platform& p) : platform(p) {}

FigureView App::figure() {
    // A new FigureView is built on every call, so it carries the marks of whatever choice is in
    // progress at that moment.
    return {surface(), platform, view, settings, doc, locus, marksOfChoice(*this), benchmarkReadout};
}

void redraw(App& app) {
    // The readout is emptied before drawing, so a benchmark time survives only until the next full
    // redraw.
    app.benchmarkReadout.clear();
    const FigureView f = app.figure();
    redrawFigure(f);
    // drawnMarks takes the marks of the frame just drawn, so it describes what is on the screen
    // now.
    app.drawnMarks = f.marks;
    refreshStatus(app);
}

void showFrame(App& app) {
    const FigureView f = app.figure();
    drawFrame(f);
    app.drawnMarks = f.marks;
}

void repaint(App& app) {
    const FigureView f = app.figure();
    drawBackground(f);
    drawFrame(f);
    app.drawnMarks = f.marks;
}

void recomputeAfterMove(App& app) {
    // The recompute mode is current only while the drag's plan is replayed, and it is popped as
    // soon as that frame is drawn.
    app.pushMode(mode::kRecompute);
    const FigureView f = app.figure();
    redrawAfterMove(f, app.drag.plan);
    app.drawnMarks = f.marks;
    app.popMode();
}

// Two serialised texts are compared, so any difference the construction file records counts as a
// change, and nothing else does.
bool App::figureChangedSinceSaved() const { return constructionFileText(doc) != savedFigure; }

void App::rememberFigureAsSaved() { savedFigure = constructionFileText(doc); }

void App::allocate() {
    allocateConstruction(doc);
    drag.draggedPoint = 0;  // it belonged to the figure that goes
    resetTraces(locus);
    resetCommandSlots(command);
}

// The order matters: the scale is set before allocation, the screen mapping is set after it, and
// the saved text is taken from the new empty construction.
void App::start() {
    view.unitsPerPixel = kStandardUnitsPerPixel;
    allocate();
    pick = PickState{};
    setScreen(view, surface());
    // All four status panels start flat; a pick press later raises panel 4.
    for (int panel = 1; panel <= 4; ++panel) platform.setPanelBevel(panel, Bevel::Flat);
    modes = ModeStack{};
    currentFile = "untitled";
    // The empty construction is taken as the saved one, so a fresh start never asks before being
    // discarded.
    rememberFigureAsSaved();
    restartHistory(*this);
    refreshStatus(*this);
}

void App::resize() {
    // A View event: a resize redraws the figure but is no figure action.
    const UserEvent event(*this, UserEvent::Kind::View);
    setScreen(view, surface());
    redraw(*this);
}

void App::pushMode(ModeCode code) {
    // A refused push leaves the stack as it was, and the only sign is the beep.
    if (!modes.push(code)) platform.beep();
}

void App::popMode() {
    // Leaving a pick mode clears its candidates before the pop, so the mode below never sees stale
    // candidates.
    if (mode::isPick(currentMode())) {
        // Its candidates are not offered any more (nor marked).
        pick.candidateCount = 0;
        pick.current = {};
        pick.currentPosition = 0;
    }
    modes.pop();
}

bool App::inputBlocked() const {
    // While the number dialog is open the pick under it must not be driven;
    // while a formula is typed the numbers it names must stay.
    return numberDialog.visible || formulaDialog.visible;
}

void App::mouseDown(int button, int shift, double x, double y) {
    // Non-finite coordinates are dropped before any state changes, including the pointer and the
    // rest.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // A press ends any rest, so the status line stops explaining what lies under the pointer.
    pointerRest = {false, x, y};
    const UserEvent event(*this);
    // Button bits accumulate, so a second button pressed while one is held keeps both.
    pointer = {true, x, y, pointer.buttons | button};
    // The right button acts as Esc with the same shift state; keyDown itself ignores it while a
    // dialog blocks input.
    if (button & kButtonRight) {
        keyDown(kKeyEsc, shift);
    } else if (!inputBlocked()) {
        leftPress(x, y);
    }
    showPointerFeedback(*this);  // the pointer moved, whatever the press did
}

void App::leftPress(double x, double y) {
    // pressForDrag runs in every mode, before the mode decides what the press means.
    pressForDrag(*this, x, y);
    switch (currentMode()) {
        case mode::kStandard:
            // In the standard mode a press on a figure without points offers to load a file; with
            // points it starts deforming.
            if (doc.count(kPoint) == 0) {
                menuLoadAsking(*this);
            } else {
                deformOnePoint(*this);
            }
            break;
        case mode::kDeform:
            recordAction(*this);  // each press drags anew: what the last one moved is one action
            dragStepMouse(*this, x, y);
            break;
        case mode::kAnimate:
            // In the animation mode any press only stops the animation where it is.
            animationStop(*this);
            break;
        case mode::kPickDrag:
        case mode::kPickMultiple:
        case mode::kPickInput:
        case mode::kPickEdit:
        case mode::kPickBindPoint:
        case mode::kPickBindTarget:
        case mode::kPickAnimated:
        case mode::kPickRelation:
            // Raising panel 4 and refreshing the status happen before the pick, so the status line
            // reflects the press even if the pick changes nothing.
            platform.setPanelBevel(4, Bevel::Raised);
            refreshStatus(*this);
            pickByMouse(*this, x, y);
            break;
        case mode::kPlacePoint:
            newPointByMouse(*this, x, y);
            break;
        default:
            // Any other mode gets only a full redraw.
            redraw(*this);
            break;
    }
}

void App::mouseMove(int button, int /*shift*/, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // The buttons come from the move event itself and replace the held bits rather than adding to
    // them.
    pointer = {true, x, y, button};
    // The pointer rests only while no button is held.
    pointerRest = {button == 0, x, y};
    if (!inputBlocked()) {
        const UserEvent event(*this);
        if (button & kButtonLeft) {
            dragFromPress(*this, x, y);
            // The step follows only when the deform mode is current, read after dragFromPress has
            // run.
            if (currentMode() == mode::kDeform) dragStepMouse(*this, x, y);
        }
        if (currentMode() == mode::kPlacePoint) newPointFollows(*this, x, y);
    }
    showPointerFeedback(*this);
    showReasonUnderPointer(*this);
}

void App::mouseUp(int button, int /*shift*/, double x, double y) {
    const UserEvent event(*this);  // a drag that a press started ends here
    // A release with non-finite coordinates still clears its button and ends the drag; only the
    // position is not updated.
    if (std::isfinite(x) && std::isfinite(y)) {
        pointer.over = true;
        pointer.x = x;
        pointer.y = y;
    }
    // Only the released button's bits are cleared; other held buttons stay.
    pointer.buttons &= ~button;
    if (button & kButtonLeft) releaseDrag(*this);
    showPointerFeedback(*this);
}

void App::mouseLeave() {
    pointer.over = false;
    pointerRest.resting = false;
    showPointerFeedback(*this);
}

void App::keyDown(int key, int /*shift*/) {
    // Keys are ignored before any UserEvent exists, so a blocked key changes nothing at all.
    if (inputBlocked()) return;
    const UserEvent event(*this);
    switch (currentMode()) {
        case mode::kDeform:
            dragKey(*this, key);
            break;
        case mode::kAnimate:
            animationKey(*this, key);
            break;
        case mode::kPickDrag:
        case mode::kPickMultiple:
        case mode::kPickInput:
        case mode::kPickEdit:
        case mode::kPickBindPoint:
        case mode::kPickBindTarget:
        case mode::kPickAnimated:
        case mode::kPickRelation:
            pickByKey(*this, key);
            refreshStatus(*this);
            break;
        case mode::kPlacePoint:
            newPointByKey(*this, key);
            refreshStatus(*this);
            break;
        default:
            break;
    }
    showPointerFeedback(*this);
    showReasonUnderPointer(*this);  // an arrow key may move the figure under it
}

void App::panelClick(int panel) {
    if (inputBlocked()) return;
    const UserEvent event(*this);
    if (panel == 2) {
        // Panel 2 stops the animation before offering to load; panel 3 toggles traces; any other
        // panel only refreshes the status.
        animationStop(*this);
        menuLoadAsking(*this);
    } else if (panel == 3) {
        locus.locusOn = locus.locusOn ? kFalse : kTrue;
    }
    refreshStatus(*this);
}

void App::frameTick(double seconds) {
    // A box shown inside an event may let the platform's ticks through.
    if (eventDepth > 0 || inputBlocked()) return;
    const UserEvent event(*this);
    animationFrame(*this, seconds);
}

void App::wheelZoom(int steps, double x, double y) {
    // Zero steps, non-finite points or a blocking dialog leave the view untouched, with no event
    // and no redraw.
    if (inputBlocked() || steps == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    const UserEvent event(*this, UserEvent::Kind::View);
    const double before = view.unitsPerPixel;
    bool limitReached = false;
    // The limit is tested before each zoomIn: with steps 2 and unitsPerPixel three times the
    // smallest, the first pass halves it to 1.5 times, the second finds 0.75 below the limit, and
    // zoomIn then handles the limit itself and the loop ends.
    for (int i = 0; i < steps && !limitReached; ++i) {
        limitReached = view.unitsPerPixel / 2 < kSmallestUnitsPerPixel;
        zoomIn(view, platform);  // at the limit: the message and the standard view
    }
    // Negative steps zoom out |steps| times; for positive steps this loop does not run.
    for (int i = 0; i > steps; --i) zoomOut(view);
    // Nothing changed and no limit was met, so there is nothing to redraw.
    if (view.unitsPerPixel == before && !limitReached) return;
    // keepPointInPlace uses the old scale to keep (x, y) under the cursor; at the limit the view
    // has been reset, so this is skipped.
    if (!limitReached) keepPointInPlace(view, before, x, y);
    showInNewView();
}

bool App::startsPan(int button, int shift, double x, double y) const {
    if (inputBlocked()) return false;
    if (button & kButtonMiddle) return true;
    // The left button pans only with Shift and only in the standard mode.
    if (!(button & kButtonLeft) || !(shift & kShiftKey) || currentMode() != mode::kStandard) return false;
    // A point under the cursor (as near as a press drags one from) is the figure's, not the background.
    const double reach = kPointerReachPixels * view.unitsPerPixel;
    for (int i = 1; i <= doc.count(kPoint); ++i) {
        const PointRecord& p = doc.point(i);
        const double dx = p.x - x, dy = p.y - y;
        // Undefined points do not stop a pan, because they are not drawn where their coordinates
        // lie.
        if (isDefined(p.check) && dx * dx + dy * dy <= reach * reach) return false;
    }
    return true;
}

void App::panBy(double dxPixels, double dyPixels) {
    // A zero move makes no event and no redraw.
    if (dxPixels == 0 && dyPixels == 0) return;
    const UserEvent event(*this, UserEvent::Kind::View);
    panByPixels(view, dxPixels, dyPixels);
    showInNewView();
}

void App::fitWindowToFigure() {
    const UserEvent event(*this, UserEvent::Kind::View);
    fitToBounds(view, figureBounds(doc), surface().clientWidth(), surface().clientHeight());
    showInNewView();
}

void App::showInNewView() {
    setScreen(view, surface());
    redraw(*this);
}

void App::toggleLabels() {
    settings.labelsHidden = settings.labelsHidden ? kFalse : kTrue;
    refreshStatus(*this);  // a frame with the names or without
}

void App::toggleMovablePoints() {
    settings.movablePointsShown = settings.movablePointsShown ? kFalse : kTrue;
    // The status is refreshed first, then a frame is drawn without a replay, so the movable points
    // appear or vanish.
    refreshStatus(*this);
    showFrame(*this);
}

void App::toggleAxes() {
    view.axesShown = view.axesShown ? kFalse : kTrue;
    // Axes are part of the background, so the background is drawn again as well as a frame.
    repaint(*this);
    refreshStatus(*this);  // the check mark follows
}

void App::askLineWidth() {
    const std::string answer = platform.inputBox("1から10までの数値を入力してください", "線の太さの設定",
                                                 std::to_string(surface().drawWidth()));
    // The leading number is floored, then clamped to 1–10: "3.7" gives 3 and "25" gives 10.
    double w = std::floor(leadingNumber(answer));
    if (w > 10) w = 10;
    if (w < 1) w = 1;
    surface().setDrawWidth(static_cast<int>(w));
    redraw(*this);
}

void App::askFontSize() {
    const std::string answer = platform.inputBox("フォントの大きさを入力してください", "フォントサイズの設定",
                                                 numberText(surface().fontSize()).substr(1));
    // The size is clamped to 6–100 before flooring: 6.5 becomes 6 and 250 becomes 100.
    double size = leadingNumber(answer);
    if (size < 6) size = 6;
    if (size > 100) size = 100;
    surface().setFontSize(std::floor(size));
    redraw(*this);
}

void App::askDigits() {
    const std::string answer = platform.inputBox("測定値の小数点以下の表示桁数を入力してください", "表示桁数の設定",
                                                 std::to_string(settings.digits));
    // Truncation toward zero, then a clamp to 0–20, keeps the value inside what the int16 field is
    // given.
    double digits = std::trunc(leadingNumber(answer));
    if (digits < 0) digits = 0;
    if (digits > 20) digits = 20;
    settings.digits = static_cast<int16>(digits);
    redraw(*this);
}

namespace {

// One construction or measurement item: the code and the extras are handed to stepBegin unchanged.
// The same code can appear with different extras, as "L1" does for the line, segment and ray
// items.
struct CommandMenu {
    std::string_view item;
    std::string_view code;
    StepExtras extras;
};

// Construction and measurement items and the code each passes to stepBegin.
constexpr CommandMenu kCommandMenus[] = {
    {"mnuPcrossLL", "PC1", {}}, {"mnuPcrossLC", "PC2", {}}, {"mnuPcrossCC", "PC3", {}},
    {"mnuPtoubun", "PNEQ", {}}, {"mnuPnaibun", "PN", {}}, {"mnuPextension", "PEXT", {}},
    {"mnuPgaishin", "P1", {}}, {"mnuPnaishin", "P2", {}}, {"mnuPsuishin", "P3", {}},
    {"mnuPjushin", "P4", {}}, {"mnuPboushin", "P5", {}}, {"mnuP9ptcCenter", "P6", {}},
    {"mnuProtate", "PT1", {}}, {"mnuPlinesym", "PT2", {}}, {"mnuPPsym", "PT3", {}},
    {"mnuPinversion", "PT4", {}}, {"mnuPxy", "PXY", {}},
    {"mnlL2P", "L1", {}}, {"mnuLLP1", "L2", {}}, {"mnuLLP2", "L3", {}},
    {"mnuLperpendicular", "L4", {}}, {"mnuLPCtangent", "L5", {}}, {"mnuL2Ctangent1", "L6", {}},
    {"mnuL2Ctangent2", "L7", {}}, {"mnuLPCpole", "L8", {}},
    {"mnuS2P", "L1", {1, -1}}, {"mnuSPLperpendicular", "L3", {}}, {"mnuSpolygon", "LPGN", {}},
    {"mnuSRegularPolygon", "LRGN", {}},
    {"mnuH2P", "L1", {2, -1}}, {"mnuHbisector", "LH1", {}}, {"mnuHNsector", "LH2+", {}},
    {"mnuCPN", "C1", {}}, {"mnuC2P", "C2", {}}, {"mnuCgaisetsu", "C3", {}},
    {"mnuCdiameter", "C4", {-1, 1}}, {"mnuCnaisetsu", "C5", {}}, {"mnuCbousetsu", "C6", {}},
    {"mnuC9pt", "C7", {}},
    {"mnuCMPplus", "PO+", {}}, {"mnuCMPminus", "PO-", {}}, {"mnuCMPmulti", "PO*", {}},
    {"mnuCMPdiv", "PO/", {}}, {"mnuCMPpower", "PO^", {}}, {"mnuCMPinv", "PO-1", {}},
    {"mnuMdis2P", "ND2P", {}}, {"mnuMdisPL", "NDPL", {}}, {"mnuMdisPC", "NDPC", {}},
    {"mnuMdis2L", "ND2L", {}}, {"mnuMdisLC", "NDLC", {}}, {"mnuMdis2C", "ND2C", {}},
    {"mnuMangle1", "NA3P", {}}, {"mnuMangle2", "NA3*", {}}, {"mnuMangle3", "NA3+", {}},
    {"mnuMangle2L", "NA2L", {}}, {"mnuMarea3P1", "NAR3", {}}, {"mnuMarea3P2", "NAR+", {}},
    {"mnuMlengthCenshu", "NLC", {}}, {"mnuMlengthCradius", "NRC", {}},
    {"mnuMFsin", "NSIN", {}}, {"mnuMFcos", "NCOS", {}}, {"mnuMFtan", "NTAN", {}},
};

// Every other item of the menu table and what choosing it does. An item
// of the table missing here would do nothing: the menu tests fail on it.
using MenuHandler = void (*)(App&);
// One menu item with its handler, which takes only the App.
struct MenuCommand {
    std::string_view item;
    MenuHandler run;
};

// The change is applied, and then the screen mapping and the full redraw follow through
// showInNewView.
void zoomBy(App& app, void (*change)(Viewport&, Platform&)) {
    change(app.view, app.platform);
    app.showInNewView();
}

// The edit and binding picks would take over the pick of a command still
// waiting for input: that command ends first, as its cancel would; a drag
// stays below them.
template <int Kind>
void editObjectOfKind(App& app) {
    cancelCommandOverDrag(app);
    editStart(app, Kind);
}

// Several items share one handler, such as the undo and redo items of two menus, and the three
// locus-setting items share the edit picks of the basic-edit items.
constexpr MenuCommand kMenuCommands[] = {
    {"mnuNew", [](App& a) { menuNew(a); }},
    {"mnuLoad", [](App& a) { menuLoadAsking(a); }},
    {"mnuSave", [](App& a) { menuSaveOver(a); }},
    {"mnuSaveAs", [](App& a) { menuSave(a); }},
    {"mnuExit", [](App& a) { menuExit(a); }},
    {"mnuSavePicture", [](App& a) { saveWindowPicture(a); }},
    {"mnuCopyPicture", [](App& a) { copyWindowPicture(a); }},
    {"mnuDeform1Pt", [](App& a) { deformOnePoint(a); }},
    {"mnuAnimate", [](App& a) { animationBegin(a); }},
    {"mnuAnimFaster", [](App& a) { animationFaster(a); }},
    {"mnuAnimSlower", [](App& a) { animationSlower(a); }},
    {"mnuAnimPause", [](App& a) { animationPause(a); }},
    {"mnuPnewFreeP", [](App& a) { newPointBegin(a); }},
    {"mnuPboundL", [](App& a) { boundPointBegin(a, kLine); }},
    {"mnuPboundC", [](App& a) { boundPointBegin(a, kCircle); }},
    {"mnuCundo", [](App& a) { undoLastStep(a); }},
    {"mnuMundo", [](App& a) { undoLastStep(a); }},
    {"mnuCredo", [](App& a) { repeatLastCommand(a); }},
    {"mnuMredo", [](App& a) { repeatLastCommand(a); }},
    {"mnuEundo", [](App& a) { undoAction(a); }},
    {"mnuEredo", [](App& a) { redoAction(a); }},
    {"mnuZoomIn", [](App& a) { zoomBy(a, [](Viewport& v, Platform& p) { zoomIn(v, p); }); }},
    {"mnuZoomOut", [](App& a) { zoomBy(a, [](Viewport& v, Platform&) { zoomOut(v); }); }},
    {"mnuZoomDefault", [](App& a) { zoomBy(a, [](Viewport& v, Platform&) { zoomDefault(v); }); }},
    {"mnuZoomFit", [](App& a) { a.fitWindowToFigure(); }},
    {"mnuLocusOn", [](App& a) { a.locus.locusOn = kTrue; refreshStatus(a); }},
    {"mnuLocusOff", [](App& a) { a.locus.locusOn = kFalse; refreshStatus(a); }},
    {"mnuLocusReset", [](App& a) { resetTraces(a.locus); redraw(a); }},
    {"mnuLocusSetP", editObjectOfKind<kPoint>},
    {"mnuLocusSetL", editObjectOfKind<kLine>},
    {"mnuLocusSetC", editObjectOfKind<kCircle>},
    {"mnuEbasicPt", editObjectOfKind<kPoint>},
    {"mnuEbasicLine", editObjectOfKind<kLine>},
    {"mnuEbasicCircle", editObjectOfKind<kCircle>},
    {"mnuEbasicNum", [](App& a) { numberAttributeOpen(a); }},  // a window that holds no mode
    {"mnuOchrDisp", [](App& a) { a.toggleLabels(); }},
    {"mnuOAxis", [](App& a) { a.toggleAxes(); }},
    {"mnuOmovablePt", [](App& a) { a.toggleMovablePoints(); }},
    {"mnuWidth", [](App& a) { a.askLineWidth(); }},
    {"mnuFont", [](App& a) { a.askFontSize(); }},
    {"mnuKeta", [](App& a) { a.askDigits(); }},
    {"mnuEboundedPt", [](App& a) { cancelCommandOverDrag(a); bindStart(a); }},
    {"mnuMcalc", [](App& a) { formulaDialogOpen(a); }},
    {"mnuMcheck", [](App& a) { relationDialogOpen(a); }},
    {"mnuEditFigDataView", [](App& a) { showConstructionData(a); }},
    {"mnuEcallHis", [](App& a) { showCallHistory(a); }},
    {"mnuBench", [](App& a) { runBenchmark(a); }},
    {"mnuHelpGuide", [](App& a) { a.platform.showWindow(WindowId::UsageGuide); }},
    {"mnuVersion", [](App& a) { a.platform.messageBox(std::string(kAppTitle) + " " + std::string(kAppVersion)); }},
};

// Items that change the view, the traces or nothing of the figure: a redraw
// they make is no action.
bool changesOnlyTheView(std::string_view item) {
    // A linear search over a short fixed list; an item that is not listed counts as changing the
    // figure.
    static constexpr std::string_view kViewItems[] = {
        "mnuZoomIn", "mnuZoomOut", "mnuZoomDefault", "mnuZoomFit", "mnuOAxis", "mnuLocusOn", "mnuLocusOff",
        "mnuLocusReset", "mnuSavePicture", "mnuCopyPicture", "mnuEditFigDataView", "mnuEcallHis", "mnuHelpGuide",
        "mnuVersion"};
    for (std::string_view v : kViewItems)
        if (v == item) return true;
    return false;
}

}  // namespace

// An item counts as having a command when either table names it, and the construction table is
// searched first.
bool menuItemHasCommand(std::string_view item) {
    for (const CommandMenu& command : kCommandMenus)
        if (command.item == item) return true;
    for (const MenuCommand& command : kMenuCommands)
        if (command.item == item) return true;
    return false;
}

void App::menu(std::string_view item) {
    const MenuItem* entry = findMenuItem(item);
    // Unknown and always-disabled items are ignored before the blocking check and before any event
    // is made.
    if (entry == nullptr || entry->alwaysDisabled) return;
    if (inputBlocked()) return;
    const bool viewOnly = changesOnlyTheView(item);
    const UserEvent event(*this, viewOnly ? UserEvent::Kind::View : UserEvent::Kind::Figure);
    // Any command but its speed controls stops the animation where it is.
    if (!isAnimationControl(item)) animationStop(*this);
    // A command in the drag mode is an action of its own: what the drag moved is one already.
    if (currentMode() == mode::kDeform && !viewOnly) recordAction(*this);

    // A construction item starts its step and returns at once, so showPointerFeedback runs only
    // after the handler items.
    for (const CommandMenu& command : kCommandMenus) {
        if (command.item == item) {
            stepBegin(*this, command.code, command.extras);
            return;
        }
    }
    for (const MenuCommand& command : kMenuCommands) {
        if (command.item == item) {
            command.run(*this);
            // Only the first matching entry runs.
            break;
        }
    }
    showPointerFeedback(*this);
}

}  // namespace zylen
