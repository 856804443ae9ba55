#include "shell/bind_dialog.hpp"

#include "shell/commands.hpp"
#include "shell/pick.hpp"
#include "model/record_edits.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"
#include "shell/status.hpp"

namespace zylen {

const std::array<std::string_view, 4>& bindingKindEntries() {
    static constexpr std::array<std::string_view, 4> k{"フリーにする", "他の点と一致させる", "直線上に取る", "円上に取る"};
    return k;
}

namespace {

bool validKind(int kind) { return kind >= kFree && kind <= kOnCircle; }

bool pointExists(const App& app, ObjectRef ref) {
    return ref.kind == kPoint && ref.index >= 1 && ref.index <= app.doc.count(kPoint);
}

void hideDialog(App& app) {
    app.bind.visible = false;
    app.platform.hideWindow(WindowId::BindKind);
}

void popWhile(App& app, ModeCode code) {
    while (app.currentMode() == code && app.modes.top() > 0) app.popMode();
}

}  // namespace

void bindStart(App& app) {
    app.pushMode(mode::kBind);
    app.pushMode(mode::kPickBindPoint);
    app.bind.bindPoint = {kPoint, 0};
    redraw(app);
    pickStart(app, app.bind.bindPoint);
    // No point at all: the pick has ended at once; end the command with it,
    // or mode 51 would stay current with nothing that could leave it.
    if (app.currentMode() == mode::kBind) {
        app.popMode();
        refreshStatus(app);
    }
}

void bindDialogOpen(App& app) {
    if (!pointExists(app, app.bind.bindPoint)) {
        bindCancel(app);
        return;
    }
    const int16 kind = app.doc.point(app.bind.bindPoint.index).bindingKind;
    app.bind.comboKind = validKind(kind) ? kind : 0;
    app.bind.visible = true;
    app.platform.showWindow(WindowId::BindKind);
}

void bindChooseKind(App& app, int position) {
    if (validKind(position)) app.bind.comboKind = position;
}

void bindKindChosen(App& app) {
    const UserEvent event(app);
    // The point may have been undone while the dialog was open.
    if (!pointExists(app, app.bind.bindPoint) || !validKind(app.bind.comboKind)) {
        bindCancel(app);
        return;
    }
    hideDialog(app);
    redraw(app);
    PointRecord& p = app.doc.point(app.bind.bindPoint.index);
    app.bind.previousKind = p.bindingKind;
    app.bind.previousTarget = p.bindingTarget;
    setBinding(app.doc, app.bind.bindPoint.index, static_cast<int16>(app.bind.comboKind), p.bindingTarget);
    if (p.bindingKind != kFree) {
        popWhile(app, mode::kBind);
        app.pushMode(mode::kPickBindTarget);
        app.pushMode(mode::kPickBindTarget);
        app.bind.bindTarget = {p.bindingKind, 0};
        pickStart(app, app.bind.bindTarget);
        // Nothing of the kind to bind to: the pick has ended at once and one 53
        // is left; the command ends as a cancelled target pick does.
        if (app.pick.candidateCount == 0 && app.currentMode() == mode::kPickBindTarget) bindTargetCancelled(app);
    } else {
        setBinding(app.doc, app.bind.bindPoint.index, kFree, 0);
        popWhile(app, mode::kBind);
        // The point stays where it is; what was built on it while it was
        // bound (to something made from itself) settles on its free position.
        redraw(app);
    }
}

void bindCancel(App& app) {
    const UserEvent event(app);
    hideDialog(app);
    popWhile(app, mode::kBind);
    redraw(app);
}

void bindTargetChosen(App& app) {
    popWhile(app, mode::kPickBindTarget);
    if (app.currentMode() == mode::kAddOnFigure) {  // "図形上の新しい点" waits for it
        boundPointTargetChosen(app, app.bind.bindTarget);
        return;
    }
    if (!pointExists(app, app.bind.bindPoint)) {
        redraw(app);
        return;
    }
    PointRecord& p = app.doc.point(app.bind.bindPoint.index);
    const ObjectRef target = app.bind.bindTarget;
    if (target.index != 0 && target.kind == p.bindingKind) {
        setBinding(app.doc, app.bind.bindPoint.index, p.bindingKind, target.index);
    } else {
        setBinding(app.doc, app.bind.bindPoint.index, kFree, 0);
    }
    // The point starts at the origin of the target's parametrisation.
    p.parameter = 0;
    redraw(app);
    app.drag.draggedPoint = app.bind.bindPoint.index;
    recordAction(app);  // the binding is one action, the drag that follows another
    // Bound during a drag, the point is dragged in the same drag mode.
    if (app.currentMode() != mode::kDeform) app.pushMode(mode::kDeform);
    refreshStatus(app);
}

void bindTargetCancelled(App& app) {
    popWhile(app, mode::kPickBindTarget);
    if (app.currentMode() == mode::kAddOnFigure) {
        boundPointTargetChosen(app, {});
        return;
    }
    if (pointExists(app, app.bind.bindPoint)) {
        setBinding(app.doc, app.bind.bindPoint.index, app.bind.previousKind, app.bind.previousTarget);
    }
    redraw(app);
}

}  // namespace zylen
