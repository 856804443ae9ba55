/*
 * Moves one chosen point, bound to a line or a circle, by itself. animationBegin checks that such
 * a point exists and pushes the animate and pick modes; animationPointChosen sets up
 * AnimationState and the drag state; and animationFrame turns the seconds between clock ticks into
 * a world distance, then feeds the next parameter to dragStepAlong. On a line the point turns back
 * at the ends of the range visible in the view; on a circle it wraps round. Keys and menu items
 * change the speed, pause or stop; stopping redraws and records the action.
 */
#include "shell/animation.hpp"

#include <algorithm>
#include <cmath>

#include "evaluation/bound_paths.hpp"
#include "evaluation/recompute.hpp"
#include "shell/commands.hpp"
#include "shell/drag.hpp"
#include "shell/pick.hpp"
#include "model/number_text.hpp"
#include "shell/app.hpp"
#include "shell/menu_table.hpp"
#include "shell/status.hpp"
#include "shell/undo_commands.hpp"

namespace zylen {

namespace {

// The points that can run: draggable ones bound to a line or a circle.
bool runsAlongPath(const PointRecord& p) {
    return p.independence == kTrue && (p.bindingKind == kOnLine || p.bindingKind == kOnCircle);
}

bool running(const App& app) { return app.currentMode() == mode::kAnimate && app.animation.point != 0; }

WorldBox viewBox(const Viewport& view) { return {view.left(), view.right(), view.bottom(), view.top()}; }

// `distance` further along a line from `parameter` in `direction`, turning
// back at the ends of `range`; a point outside the range comes towards it.
double bounce(double parameter, double distance, const ParameterRange& range, int& direction) {
    // Example: range [0, 10], parameter 9, distance 3, going up: next is 12, so it turns and lands
    // on 8. From outside at 12, it turns and moves to 9 without clamping.
    const bool inside = parameter >= range.low && parameter <= range.high;
    double next = parameter + direction * distance;
    if (direction > 0 && next > range.high) {
        direction = -1;
        next = inside ? range.high - (next - range.high) : parameter - distance;
    } else if (direction < 0 && next < range.low) {
        direction = 1;
        next = inside ? range.low + (range.low - next) : parameter + distance;
    }
    // A step longer than the range stays within it.
    return inside ? std::clamp(next, range.low, range.high) : next;
}

// The parameter `distance` further along the point's path; false when it has none.
bool nextParameter(App& app, double distance, double& parameter) {
    const PointRecord& p = app.doc.point(app.animation.point);
    // The target index is checked before any record is read.
    if (p.bindingTarget < 1 || p.bindingTarget > kCapacity) return false;
    parameter = p.parameter;
    if (p.bindingKind == kOnCircle) {
        // Round and round: the parameter stays within one turn.
        const double length = circlePathLength(app.doc.circle(p.bindingTarget));
        parameter += distance;
        // Direction plays no part on a circle. Example: length 10, parameter 9, distance 3 gives
        // 12, which wraps to 2.
        if (std::isfinite(length) && length > 0) parameter = std::fmod(parameter, length);
        return std::isfinite(parameter);
    }
    if (p.bindingKind == kOnLine) {
        // The range comes from the current view, so panning or zooming while running moves the
        // turning points.
        const ParameterRange range = lineParameterRange(app.doc.line(p.bindingTarget), viewBox(app.view));
        parameter = bounce(parameter, distance, range, app.animation.direction);
        return std::isfinite(parameter);
    }
    return false;
}

void changeSpeed(App& app, int by) {
    int& level = app.animation.speedLevel;
    const int wanted = level + by;
    // A level outside 0 to kFastestSpeedLevel beeps and keeps the old level.
    if (wanted < 0 || wanted > kFastestSpeedLevel) {
        app.platform.beep();
        return;
    }
    level = wanted;
    refreshStatus(app);
}

}  // namespace

double animationSpeed(const AnimationState& state) {
    // Each level doubles the speed, measured in pixels a second: level 3 is eight times
    // kSlowestSpeed. The clamp holds even when a level is out of range.
    return kSlowestSpeed * std::ldexp(1.0, std::clamp(state.speedLevel, 0, kFastestSpeedLevel));
}

void animationBegin(App& app) {
    cancelPendingCommand(app);
    bool any = false;
    for (int i = 1; i <= app.doc.count(kPoint); ++i) any = any || runsAlongPath(app.doc.point(i));
    if (!any) {
        const MenuItem* item = findMenuItem("mnuAnimate");
        app.platform.messageBox("「" + std::string(item ? item->caption : "") +
                                "」の元にするものが足りません。まず,それを作ってください。");
        refreshStatus(app);
        return;
    }
    // kAnimate goes under the pick mode; animationPointChosen acts only once kAnimate is current
    // again.
    app.pushMode(mode::kAnimate);
    app.pushMode(mode::kPickAnimated);
    pickPointsStart(app, runsAlongPath);
    refreshStatus(app);
}

void animationPointChosen(App& app, ObjectRef ref) {
    if (app.currentMode() != mode::kAnimate) return;
    const bool valid = ref.kind == kPoint && ref.index >= 1 && ref.index <= app.doc.count(kPoint) &&
                       runsAlongPath(app.doc.point(ref.index));
    if (!valid) {
        // A choice that cannot run pops kAnimate, and no clock was started.
        app.popMode();
        refreshStatus(app);
        return;
    }
    AnimationState& a = app.animation;
    a.point = ref.index;
    a.direction = 1;
    a.paused = false;
    a.lastTick = -1;
    // Its frames are the drag steps of this point.
    app.drag.draggedPoint = ref.index;
    // The next dragStepAlong is taken as the first step of a drag.
    app.drag.firstDragStep = kTrue;
    app.platform.startFrameClock();
    refreshStatus(app);
}

void animationFrame(App& app, double seconds) {
    AnimationState& a = app.animation;
    if (!running(app) || a.paused || !std::isfinite(seconds)) return;
    // The first tick, or a clock that went back: time starts here.
    if (a.lastTick < 0 || seconds < a.lastTick) {
        a.lastTick = seconds;
        return;
    }
    // The cap keeps a long stall from jumping the point. Example: 40 pixels a second over 0.05 s
    // at 0.05 units a pixel is 0.1 units.
    const double elapsed = std::min(seconds - a.lastTick, kLongestFrameSeconds);
    a.lastTick = seconds;
    const double distance = animationSpeed(a) * elapsed * app.view.unitsPerPixel;
    double parameter = 0;
    // The negated test also rejects a NaN distance.
    if (!(distance > 0) || !nextParameter(app, distance, parameter)) return;
    dragStepAlong(app, parameter);
}

void animationKey(App& app, int key) {
    switch (key) {
        case kKeyUp:
        case kKeyRight:
            animationFaster(app);
            break;
        case kKeyDown:
        case kKeyLeft:
            animationSlower(app);
            break;
        case kKeyEnter:
            animationPause(app);
            break;
        case kKeyEsc:
            animationStop(app);
            break;
        default:
            break;
    }
}

void animationFaster(App& app) { changeSpeed(app, 1); }

void animationSlower(App& app) { changeSpeed(app, -1); }

void animationPause(App& app) {
    if (!running(app)) {
        app.platform.beep();
        return;
    }
    AnimationState& a = app.animation;
    a.paused = !a.paused;
    if (a.paused) {
        app.platform.stopFrameClock();
    } else {
        a.lastTick = -1;  // the pause takes no distance
        app.platform.startFrameClock();
    }
    refreshStatus(app);
}

bool isAnimationControl(std::string_view item) {
    return item == "mnuAnimFaster" || item == "mnuAnimSlower" || item == "mnuAnimPause";
}

void animationStop(App& app) {
    if (app.currentMode() != mode::kAnimate) return;
    app.platform.stopFrameClock();
    AnimationState& a = app.animation;
    a.point = 0;
    a.paused = false;
    a.lastTick = -1;
    app.popMode();
    // The point's final place is redrawn and recorded, so undo can give back the whole run.
    redraw(app);
    recordAction(app);
}

std::string animationProgressText(const App& app) {
    const MenuItem* item = findMenuItem("mnuAnimate");
    std::string text = std::string(item ? item->caption : "") + ": ";
    if (app.animation.paused) return text + "一時停止中 (Enter 再開 Esc 終わる)";
    std::string speed = numberText(animationSpeed(app.animation));
    // Any leading space of numberText is removed before the text is joined.
    if (!speed.empty() && speed.front() == ' ') speed.erase(0, 1);
    return text + "毎秒 " + speed + " ピクセル (↑→ 速く ↓← 遅く Enter 一時停止 Esc 終わる)";
}

}  // namespace zylen
