#include "render/viewport.hpp"

#include <cmath>

#include "render/platform.hpp"

namespace zylen {

double Viewport::pixelToWorldX(double column) const {
    if (pixelWidth <= 0) return 0;
    return -halfWidth + column * (2 * halfWidth) / pixelWidth;
}

double Viewport::pixelToWorldY(double row) const {
    if (pixelHeight <= 0) return 0;
    return halfHeight - row * (2 * halfHeight) / pixelHeight;
}

double Viewport::worldToPixelX(double x) const {
    if (halfWidth <= 0) return 0;
    return (x + halfWidth) * pixelWidth / (2 * halfWidth);
}

double Viewport::worldToPixelY(double y) const {
    if (halfHeight <= 0) return 0;
    return (halfHeight - y) * pixelHeight / (2 * halfHeight);
}

void setScreen(Viewport& view, DrawingSurface& surface) {
    view.pixelWidth = surface.clientWidth();
    view.pixelHeight = surface.clientHeight();
    view.halfWidth = (view.pixelWidth - 1) * view.unitsPerPixel / 2;
    view.halfHeight = (view.pixelHeight - 1) * view.unitsPerPixel / 2;
    surface.setMapping(-view.halfWidth, view.halfHeight, 2 * view.halfWidth, -2 * view.halfHeight);
}

void drawAxis(const Viewport& view, DrawingSurface& surface) {
    const LineStyle remembered = surface.drawStyle();
    surface.setDrawStyle(LineStyle::Dotted);
    const int g = view.axesShown ? 170 : 190;
    const Rgb grey = rgb(g, g, g);
    const double w = view.halfWidth, h = view.halfHeight;
    // Grid lines closer than a pixel would only paint the area grey line by
    // line (and at large scales take minutes): they are left out then.
    if (view.unitsPerPixel <= 1) {
        const int xs = static_cast<int>(std::floor(w));
        const int ys = static_cast<int>(std::floor(h));
        for (int x = -xs; x <= xs; ++x) surface.line(x, -h, x, h, grey);
        for (int y = -ys; y <= ys; ++y) surface.line(-w, y, w, y, grey);
    }
    surface.setDrawStyle(LineStyle::Solid);
    surface.line(0, -h, 0, h, grey);
    surface.line(-w, 0, w, 0, grey);
    surface.setDrawStyle(remembered);
}

void zoomIn(Viewport& view, Platform& platform) {
    view.unitsPerPixel /= 2;
    if (view.unitsPerPixel < kSmallestUnitsPerPixel) {
        platform.messageBox("そろそろ限界ですので,元の画面に戻します");
        view.unitsPerPixel = kStandardUnitsPerPixel;
    }
}

void zoomOut(Viewport& view) {
    // Doubling without end would reach infinity and make every coordinate on
    // the screen meaningless; past a million units per pixel nothing is visible anyway.
    if (view.unitsPerPixel * 2 <= kLargestUnitsPerPixel) view.unitsPerPixel *= 2;
}

void zoomDefault(Viewport& view) { view.unitsPerPixel = kStandardUnitsPerPixel; }

}  // namespace zylen
