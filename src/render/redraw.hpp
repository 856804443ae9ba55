#pragma once
// The full redraw and the redraw after a move.
namespace zylen {

struct App;

void redraw(App& app);
void drawAll(App& app);
void recomputeAfterMove(App& app);

}  // namespace zylen
