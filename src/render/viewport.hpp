#pragma once
// Mapping of world coordinates onto the client area: x to the right, y
// upward, the point (centreX, centreY) at the centre (the origin until the
// user pans); zoom by factors of two; grid and axes.
#include "model/records.hpp"

namespace zylen {

class Platform;
class DrawingSurface;
struct Construction;

constexpr double kStandardUnitsPerPixel = 0.05;  // 20 pixels per world unit
constexpr double kSmallestUnitsPerPixel = 0.0001;
constexpr double kLargestUnitsPerPixel = 1e6;
// The centre of the view stays within this many world units of the origin:
// the wheel or a pan never take it where coordinates stop being numbers.
constexpr double kFarthestCentre = 1e12;

struct Viewport {
    double unitsPerPixel = kStandardUnitsPerPixel;
    double halfWidth = 0;
    double halfHeight = 0;
    int16 axesShown = kFalse;
    double centreX = 0;  // world point at the centre of the client area
    double centreY = 0;
    int pixelWidth = 0;   // client size of the last setScreen
    int pixelHeight = 0;

    double pixelToWorldX(double column) const;
    double pixelToWorldY(double row) const;
    double worldToPixelX(double x) const;
    double worldToPixelY(double y) const;
    // Edges of the visible rectangle.
    double left() const { return centreX - halfWidth; }
    double right() const { return centreX + halfWidth; }
    double bottom() const { return centreY - halfHeight; }
    double top() const { return centreY + halfHeight; }
};

// The rectangle holding every defined point, segment end and circle of a figure.
struct WorldBounds {
    bool empty = true;
    double left = 0, right = 0, bottom = 0, top = 0;
    void include(double x, double y);
};
WorldBounds figureBounds(const Construction& doc);

// Reads the client size and recomputes the mapping.
void setScreen(Viewport& view, DrawingSurface& surface);
// Grid of one world unit with the two axes; grey 170 when shown, 190 when not.
void drawAxis(const Viewport& view, DrawingSurface& surface);

// Zoom steps (the caller then runs setScreen and a full redraw). zoomIn shows the limit
// message and returns to the standard view below kSmallestUnitsPerPixel.
void zoomIn(Viewport& view, Platform& platform);
void zoomOut(Viewport& view);
// Back to the standard scale with the origin at the centre.
void zoomDefault(Viewport& view);

// After the scale changed from `oldUnitsPerPixel`, moves the centre so that the
// world point (x, y) stays under the same pixel (zoom about the cursor).
void keepPointInPlace(Viewport& view, double oldUnitsPerPixel, double x, double y);
// Moves the view with the mouse: the figure follows a drag of (dx, dy) pixels.
void panByPixels(Viewport& view, double dx, double dy);
// Scale and centre that show `bounds` whole in a client area of the given
// pixels, with a margin; the scale stays within the zoom limits. Empty bounds
// give the standard view; bounds of one point keep the scale and centre it.
void fitToBounds(Viewport& view, const WorldBounds& bounds, int pixelWidth, int pixelHeight);

}  // namespace zylen
