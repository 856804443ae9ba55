#pragma once
// The full redraw and the redraw after a move.
namespace zylen {

struct FigureView;
class ReplayPlan;

// Clears the surface, draws the grid when shown, analyses and replays the
// record, takes the snapshot, then draws every object, the number list and
// the traces.
void redrawFigure(const FigureView& figure);
void drawAll(const FigureView& figure);
// After a dragged point was written into its record: every old image traced
// or erased, the record replayed through `plan` (step by step when the plan is
// not for the figure as it is), everything drawn again without clearing.
void redrawAfterMove(const FigureView& figure, const ReplayPlan& plan);

}  // namespace zylen
