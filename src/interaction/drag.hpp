#pragma once
// Dragging an independent point with the mouse or the arrow keys.
#include "evaluation/replay_plan.hpp"
#include "model/records.hpp"

namespace zylen {

struct App;

struct DragState {
    int16 draggedPoint = 0;
    int16 firstDragStep = kFalse;
    ReplayPlan plan;  // made at the first drag step, with the dependency analysis
};

void deformOnePoint(App& app);  // "1点を動かす"
// The choice of the point to drag, over the drag mode already current.
void chooseDraggedPoint(App& app);
void dragStepMouse(App& app, double x, double y);
void dragStepKey(App& app, int key);
// One drag step of a point bound to a line or circle to `parameter` on it
// (a frame of the animation).
void dragStepAlong(App& app, double parameter);
void dragKey(App& app, int key);  // key routing in mode 6: arrows, Esc
void runBenchmark(App& app);      // "ベンチマーク(100回変形)"

}  // namespace zylen
