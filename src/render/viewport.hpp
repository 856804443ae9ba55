#pragma once
// Mapping of world coordinates onto the client area: origin at the centre,
// x to the right, y upward; zoom by factors of two; grid and axes.
#include "model/records.hpp"

namespace zylen {

class Platform;
class DrawingSurface;

constexpr double kStandardUnitsPerPixel = 0.05;  // 20 pixels per world unit
constexpr double kSmallestUnitsPerPixel = 0.0001;
constexpr double kLargestUnitsPerPixel = 1e6;

struct Viewport {
    double unitsPerPixel = kStandardUnitsPerPixel;
    double halfWidth = 0;
    double halfHeight = 0;
    int16 axesShown = kFalse;
    int pixelWidth = 0;   // client size of the last setScreen
    int pixelHeight = 0;

    double pixelToWorldX(double column) const;
    double pixelToWorldY(double row) const;
    double worldToPixelX(double x) const;
    double worldToPixelY(double y) const;
};

// Reads the client size and recomputes the mapping.
void setScreen(Viewport& view, DrawingSurface& surface);
// Grid of one world unit with the two axes; grey 170 when shown, 190 when not.
void drawAxis(const Viewport& view, DrawingSurface& surface);

// Zoom steps (the caller then runs setScreen and a full redraw). zoomIn shows the limit
// message and returns to the standard scale below kSmallestUnitsPerPixel.
void zoomIn(Viewport& view, Platform& platform);
void zoomOut(Viewport& view);
void zoomDefault(Viewport& view);

}  // namespace zylen
