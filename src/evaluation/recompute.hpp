#pragma once
// Replaying the construction record, the dependency analysis that decides how
// many replays a record needs, and keeping bound points on their carriers.
#include "evaluation/replay_plan.hpp"
#include "model/alerts.hpp"
#include "model/construction.hpp"

namespace zylen {

constexpr int kKeyUp = 38, kKeyDown = 40, kKeyLeft = 37, kKeyRight = 39, kKeyEnter = 13, kKeyEsc = 27;

// Replays the record passCount times, placing the bound points after each pass.
void recomputeFigure(Construction& doc, Alerts& alerts);
// The same through a plan of this record, for a caller that replays it many
// times (a plan of another record is not used).
void recomputeFigure(Construction& doc, const ReplayPlan& plan, Alerts& alerts);
// One pass of the plan's steps up to step `lastStep`, placing no bound point:
// enough to know where the objects those steps make stand.
void replayStepsUpTo(Construction& doc, const ReplayPlan& plan, int lastStep, Alerts& alerts);
// Evaluates one step by its code's family.
void evaluateStep(Construction& doc, int step, Alerts& alerts);
// Sets the step states, the marks in `check` and the pass count.
void analyseDependencies(Construction& doc, Alerts& alerts);
int16 stepMark(const Construction& doc, int step);
void markOutputs(Construction& doc, int step, int16 value);

void updateBoundPoint(Construction& doc, int point, Alerts& alerts);
void placeOnLine(Construction& doc, int point, int line, Alerts& alerts);
void placeOnCircle(Construction& doc, int point, int circle);
void parameterFromPosition(Construction& doc, int point);
// Arrow key step of `pixels` (converted with unitsPerPixel) for a free or bound point.
void nudgePoint(Construction& doc, int point, int key, int pixels, double unitsPerPixel, Alerts& alerts);

}  // namespace zylen
