#pragma once
// Dragging an independent point with the mouse or the arrow keys.
#include "evaluation/replay_plan.hpp"
#include "model/construction.hpp"
#include "model/records.hpp"

namespace zylen {

struct App;

struct DragState {
    int16 draggedPoint = 0;
    int16 firstDragStep = kFalse;
    ReplayPlan plan;  // made at the first drag step, with the dependency analysis
    // A left press on a point that can be dragged, in "標準" or while the
    // point to drag is chosen: moved with the button held, it drags that
    // point at once, and its release ends the drag.
    int16 pressedPoint = 0;
    double pressX = 0, pressY = 0;
    bool pressDragging = false;  // the press is dragging its point
};

// A press moved this many pixels from where it began drags its point; a
// shorter move is part of a click.
constexpr double kPressDragStartPixels = 3;

// The place on line or circle `target` nearest to (x, y): the foot of the
// perpendicular, or where the ray from the circle's centre through (x, y)
// crosses it; false where there is none (a line without direction, the
// circle's centre).
bool nearestOn(const Construction& doc, ObjectRef target, double x, double y, double& nx, double& ny);

void deformOnePoint(App& app);  // "1点を動かす"
// The choice of the point to drag, over the drag mode already current.
void chooseDraggedPoint(App& app);
void dragStepMouse(App& app, double x, double y);
void dragStepKey(App& app, int key);
// One drag step of a point bound to a line or circle to `parameter` on it
// (a frame of the animation).
void dragStepAlong(App& app, double parameter);
void dragKey(App& app, int key);  // key routing in mode 6: arrows, Esc
// Leaves the drag mode where the points are (Esc, the release of a press that dragged).
void leaveDragMode(App& app);

// The point that can be dragged (a candidate of "1点を動かす") within reach
// of (x, y), the nearest one (of equal ones the first); 0 when there is none.
int16 pointToGrab(const App& app, double x, double y);
// A left press at (x, y), before the mode handles it: remembers the point a
// move may drag.
void pressForDrag(App& app, double x, double y);
// A move with the left button held: once it has left the place of the press,
// the pressed point is chosen (if it is not yet) and the press drags it.
void dragFromPress(App& app, double x, double y);
// The left button released: a drag that a press began ends.
void releaseDrag(App& app);
void runBenchmark(App& app);      // "ベンチマーク(100回変形)"

}  // namespace zylen
