#include "shell/drag.hpp"

#include <algorithm>
#include <cmath>

#include "evaluation/recompute.hpp"
#include "geometry/elementary_functions.hpp"
#include "render/vector_state.hpp"
#include "shell/commands.hpp"
#include "render/locus_traces.hpp"
#include "shell/pick.hpp"
#include "model/number_text.hpp"
#include "render/drawing.hpp"
#include "render/redraw.hpp"
#include "shell/app.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {

// Below this distance from a circle's centre the direction to the cursor is undefined.
constexpr double kCentreTolerance = 0.01;
constexpr double kSecondsPerDay = 86400.0;

bool validTarget(const Construction& doc, int kind, int index) {
    return index >= 1 && index <= doc.count(kind);
}

// New position of the dragged point for a cursor at (x, y), by its binding.
// Returns false when the point stays where it was.
bool positionTowards(const Construction& doc, const PointRecord& p, double x, double y, double& nx, double& ny) {
    switch (p.bindingKind) {
        case kFree:
            nx = x;
            ny = y;
            return true;
        case kOnLine:
        case kOnCircle:
            return nearestOn(doc, {static_cast<int16>(p.bindingKind == kOnLine ? kLine : kCircle), p.bindingTarget}, x, y,
                             nx, ny);
        default:
            // A point that coincides with another follows its target only.
            return false;
    }
}

bool dragPointValid(const App& app) {
    return app.drag.draggedPoint >= 1 && app.drag.draggedPoint <= kCapacity;
}

// Steps 2 to 4 of a drag step; returns the record to move.
PointRecord beginStep(App& app) {
    clearVectorState();  // the window's painting may have left the drawing and the replay below slow
    app.benchmarkReadout.clear();  // shown until the figure moves
    const int i = app.drag.draggedPoint;
    PointRecord work = app.doc.point(i);
    app.doc.point(i).check = kTrue;
    if (app.drag.firstDragStep) {
        analyseDependencies(app.doc, app.platform);
        app.drag.firstDragStep = kFalse;
        app.doc.point(i).check = kTrue;
    }
    // Made anew whenever the record, a binding or the analysis changed since
    // the last drag step (binding a point starts dragging without an analysis
    // of its own; the benchmark drags whatever is there).
    app.drag.plan.refresh(app.doc);
    takeSnapshot(app.doc);
    return work;
}

// Steps 6 to 10: old images away, the moved record written, all recomputed and drawn.
void finishStep(App& app, const PointRecord& work) {
    const int i = app.drag.draggedPoint;
    leaveTraceInBackground(app.figure(), {kPoint, static_cast<int16>(i)});
    app.doc.point(i) = work;
    recomputeAfterMove(app);
}

}  // namespace

bool nearestOn(const Construction& doc, ObjectRef target, double x, double y, double& nx, double& ny) {
    if (target.kind == kLine && validTarget(doc, kLine, target.index)) {
        const LineRecord& l = doc.line(target.index);
        const double dd = l.dirX * l.dirX + l.dirY * l.dirY;
        if (!(dd > 0)) return false;
        // Foot of the perpendicular from (x, y).
        const double t = ((x - l.x1) * l.dirX + (y - l.y1) * l.dirY) / dd;
        nx = l.x1 + t * l.dirX;
        ny = l.y1 + t * l.dirY;
        return true;
    }
    if (target.kind == kCircle && validTarget(doc, kCircle, target.index)) {
        const CircleRecord& c = doc.circle(target.index);
        const double dx = x - c.cx, dy = y - c.cy;
        const double d = math::hypot(dx, dy);
        if (d < kCentreTolerance) return false;
        // Of the two crossings of the line centre-(x, y), the one nearer (x, y).
        nx = c.cx + c.radius * dx / d;
        ny = c.cy + c.radius * dy / d;
        return true;
    }
    return false;
}

void deformOnePoint(App& app) {
    cancelPendingCommand(app);
    app.pushMode(mode::kDeform);
    chooseDraggedPoint(app);
}

void chooseDraggedPoint(App& app) {
    app.drag.firstDragStep = kTrue;
    app.pushMode(mode::kPickDrag);
    pickFreePointStart(app);
    app.platform.setPanelBevel(4, Bevel::Raised);
    refreshStatus(app);
}

void dragStepMouse(App& app, double x, double y) {
    if (app.drag.draggedPoint == 0 || !dragPointValid(app)) {
        redraw(app);
        return;
    }
    const int i = app.drag.draggedPoint;
    PointRecord work = beginStep(app);
    double nx = work.x, ny = work.y;
    if (positionTowards(app.doc, work, x, y, nx, ny)) {
        PointRecord moved = work;
        moved.x = nx;
        moved.y = ny;
        if (moved.bindingKind == kOnLine || moved.bindingKind == kOnCircle) {
            // The parameter follows the new position; the table keeps the old
            // one until the trace of the old place has been left.
            const PointRecord old = app.doc.point(i);
            app.doc.point(i) = moved;
            parameterFromPosition(app.doc, i);
            moved = app.doc.point(i);
            app.doc.point(i) = old;
        }
        // A position or distance beyond the range of doubles leaves the point
        // where it was: no table holds a non-finite value.
        if (std::isfinite(moved.x) && std::isfinite(moved.y) && std::isfinite(moved.parameter)) work = moved;
    }
    finishStep(app, work);
}

namespace {

// A drag step whose new place `move` works out on the table record itself
// (keeping bound points on their paths); the table keeps the old record until
// the trace of the old place has been left.
template <typename Move>
void dragStepInPlace(App& app, Move move) {
    const int i = app.drag.draggedPoint;
    PointRecord work = beginStep(app);
    const PointRecord old = app.doc.point(i);
    app.doc.point(i) = work;
    move(i);
    work = app.doc.point(i);
    app.doc.point(i) = old;
    finishStep(app, work);
}

}  // namespace

void dragStepKey(App& app, int key) {
    if (app.command.keyStep == 0) app.command.keyStep = kKeyStepPixels;
    if (app.drag.draggedPoint == 0 || !dragPointValid(app)) {
        redraw(app);
        return;
    }
    dragStepInPlace(app, [&](int i) {
        nudgePoint(app.doc, i, key, app.command.keyStep, app.view.unitsPerPixel, app.platform);
    });
}

void dragStepAlong(App& app, double parameter) {
    if (app.drag.draggedPoint == 0 || !dragPointValid(app)) return;
    dragStepInPlace(app, [&](int i) {
        app.doc.point(i).parameter = parameter;
        updateBoundPoint(app.doc, i, app.platform);
    });
}

void dragKey(App& app, int key) {
    switch (key) {
        case kKeyUp:
        case kKeyDown:
        case kKeyLeft:
        case kKeyRight:
            dragStepKey(app, key);
            break;
        case kKeyEsc:
            leaveDragMode(app);
            break;
        default:
            break;
    }
}

void leaveDragMode(App& app) {
    app.popMode();
    redraw(app);
}

int16 pointToGrab(const App& app, double x, double y) {
    const double reach = kPointerReachPixels * app.view.unitsPerPixel;
    double best = reach;
    int16 found = 0;
    const int points = std::min<int>(app.doc.count(kPoint), kCapacity);
    for (int i = 1; i <= points; ++i) {
        const PointRecord& p = app.doc.point(i);
        if (p.independence != kTrue || !isDefined(p.check)) continue;
        const double d = math::hypot(p.x - x, p.y - y);
        if (d <= reach && (found == 0 || d < best)) {
            best = d;
            found = static_cast<int16>(i);
        }
    }
    return found;
}

void pressForDrag(App& app, double x, double y) {
    DragState& d = app.drag;
    d.pressDragging = false;
    d.pressedPoint = 0;
    const ModeCode m = app.currentMode();
    if (m != mode::kStandard && m != mode::kPickDrag) return;
    d.pressedPoint = pointToGrab(app, x, y);
    d.pressX = x;
    d.pressY = y;
}

void dragFromPress(App& app, double x, double y) {
    DragState& d = app.drag;
    if (d.pressedPoint == 0 || d.pressDragging) return;
    if (math::hypot(x - d.pressX, y - d.pressY) < kPressDragStartPixels * app.view.unitsPerPixel) return;
    if (app.currentMode() == mode::kPickDrag) {
        acceptCandidate(app, {kPoint, d.pressedPoint});
        refreshStatus(app);
    }
    if (app.currentMode() == mode::kDeform && d.draggedPoint == d.pressedPoint) {
        d.pressDragging = true;
    } else {
        d.pressedPoint = 0;  // the press went elsewhere (a dialog, another point)
    }
}

void releaseDrag(App& app) {
    DragState& d = app.drag;
    const bool ends = d.pressDragging && app.currentMode() == mode::kDeform;
    d.pressedPoint = 0;
    d.pressDragging = false;
    if (ends) leaveDragMode(app);
}

void runBenchmark(App& app) {
    app.drag.draggedPoint = 1;
    const double start = app.platform.clockSeconds();
    for (int round = 0; round < 25; ++round) {
        dragStepKey(app, kKeyUp);
        dragStepKey(app, kKeyRight);
        dragStepKey(app, kKeyDown);
        dragStepKey(app, kKeyLeft);
    }
    double elapsed = app.platform.clockSeconds() - start;
    if (elapsed < 0) elapsed += kSecondsPerDay;  // the clock passed midnight
    app.benchmarkReadout = numberText(elapsed);
    showFrame(app);
}

}  // namespace zylen
