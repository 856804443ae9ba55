#pragma once
// The full redraw, the frame and the redraw after a move.
#include "model/records.hpp"

namespace zylen {

struct FigureView;
class ReplayPlan;

// Analyses and replays the record, takes the snapshot, then draws the
// background and a frame.
void redrawFigure(const FigureView& figure);
// The background layer anew: back colour, grid when shown, every trace.
void drawBackground(const FigureView& figure);
// A frame: the background with every object, the number list and the marks of
// a choice in progress over it. What a frame shows depends only on the
// figure, its traces and the marks, never on what was drawn before.
void drawFrame(const FigureView& figure);
void drawAll(const FigureView& figure);
// While tracing: a trace of the object where it stands, into the background.
void leaveTraceInBackground(const FigureView& figure, ObjectRef ref);
// After a dragged point was written into its record: traces left where the
// objects stood, the record replayed through `plan` (step by step when the
// plan is not for the figure as it is), and a frame.
void redrawAfterMove(const FigureView& figure, const ReplayPlan& plan);

}  // namespace zylen
