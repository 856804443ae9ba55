#pragma once
#include "model/records.hpp"

namespace zylen {

// Display settings held for the run only (line width and font size are the surface's).
struct DisplaySettings {
    int16 labelsHidden = kFalse;  // 0 shown, -1 hidden
    int16 digits = 0;             // decimals of measured numbers, 0..20
    // Every point that can be dragged drawn as a small filled disc
    // ("動かせる点の表示"); off draws the markers alone.
    int16 movablePointsShown = kTrue;
};

}  // namespace zylen
