#include "render/viewport.hpp"

#include <algorithm>
#include <cmath>

#include "model/construction.hpp"
#include "render/drawing.hpp"
#include "render/platform.hpp"

namespace zylen {

double Viewport::pixelToWorldX(double column) const {
    if (pixelWidth <= 0) return 0;
    return centreX - halfWidth + column * (2 * halfWidth) / pixelWidth;
}

double Viewport::pixelToWorldY(double row) const {
    if (pixelHeight <= 0) return 0;
    return centreY + halfHeight - row * (2 * halfHeight) / pixelHeight;
}

double Viewport::worldToPixelX(double x) const {
    if (halfWidth <= 0) return 0;
    return (x - centreX + halfWidth) * pixelWidth / (2 * halfWidth);
}

double Viewport::worldToPixelY(double y) const {
    if (halfHeight <= 0) return 0;
    return (centreY + halfHeight - y) * pixelHeight / (2 * halfHeight);
}

void setScreen(Viewport& view, DrawingSurface& surface) {
    view.pixelWidth = surface.clientWidth();
    view.pixelHeight = surface.clientHeight();
    view.halfWidth = (view.pixelWidth - 1) * view.unitsPerPixel / 2;
    view.halfHeight = (view.pixelHeight - 1) * view.unitsPerPixel / 2;
    surface.setMapping(view.left(), view.top(), 2 * view.halfWidth, -2 * view.halfHeight);
}

void drawAxis(const Viewport& view, DrawingSurface& surface) {
    const LineStyle remembered = surface.drawStyle();
    surface.setDrawStyle(LineStyle::Dotted);
    const int g = view.axesShown ? 170 : 190;
    const Rgb grey = rgb(g, g, g);
    const double l = view.left(), r = view.right(), b = view.bottom(), t = view.top();
    // Grid lines closer than a pixel would only paint the area grey line by
    // line (and at large scales take minutes): they are left out then.
    if (view.unitsPerPixel <= 1) {
        // Counted, not stepped: far from the origin x + 1 may equal x.
        const double x0 = std::ceil(l), y0 = std::ceil(b);
        const long columns = static_cast<long>(std::floor(r) - x0), rows = static_cast<long>(std::floor(t) - y0);
        for (long k = 0; k <= columns; ++k) surface.line(x0 + static_cast<double>(k), b, x0 + static_cast<double>(k), t, grey);
        for (long k = 0; k <= rows; ++k) surface.line(l, y0 + static_cast<double>(k), r, y0 + static_cast<double>(k), grey);
    }
    surface.setDrawStyle(LineStyle::Solid);
    surface.line(0, b, 0, t, grey);
    surface.line(l, 0, r, 0, grey);
    surface.setDrawStyle(remembered);
}

void zoomIn(Viewport& view, Platform& platform) {
    view.unitsPerPixel /= 2;
    if (view.unitsPerPixel < kSmallestUnitsPerPixel) {
        platform.messageBox("そろそろ限界ですので,元の画面に戻します");
        zoomDefault(view);
    }
}

void zoomOut(Viewport& view) {
    // Doubling without end would reach infinity and make every coordinate on
    // the screen meaningless; past a million units per pixel nothing is visible anyway.
    if (view.unitsPerPixel * 2 <= kLargestUnitsPerPixel) view.unitsPerPixel *= 2;
}

void zoomDefault(Viewport& view) {
    view.unitsPerPixel = kStandardUnitsPerPixel;
    view.centreX = 0;
    view.centreY = 0;
}

namespace {

// The view moves to a new centre only when it is one the drawing can reach.
void moveCentre(Viewport& view, double x, double y) {
    if (!(std::fabs(x) <= kFarthestCentre) || !(std::fabs(y) <= kFarthestCentre)) return;
    view.centreX = x;
    view.centreY = y;
}

}  // namespace

void keepPointInPlace(Viewport& view, double oldUnitsPerPixel, double x, double y) {
    if (!(oldUnitsPerPixel > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    const double ratio = view.unitsPerPixel / oldUnitsPerPixel;
    moveCentre(view, x + (view.centreX - x) * ratio, y + (view.centreY - y) * ratio);
}

void panByPixels(Viewport& view, double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy) || view.pixelWidth <= 0 || view.pixelHeight <= 0) return;
    // The mapping's own pixel size (the client area spans W - 1 scale pixels over W).
    moveCentre(view, view.centreX - dx * 2 * view.halfWidth / view.pixelWidth,
               view.centreY + dy * 2 * view.halfHeight / view.pixelHeight);
}

void WorldBounds::include(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (empty) {
        left = right = x;
        bottom = top = y;
        empty = false;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
}

WorldBounds figureBounds(const Construction& doc) {
    // What no drawing shows is left out: a point a million units away would
    // shrink the figure to a dot and show nothing there.
    const auto drawable = [](double x, double y) { return std::fabs(x) <= kFarthestDrawn && std::fabs(y) <= kFarthestDrawn; };
    WorldBounds bounds;
    for (int i = 1; i <= doc.count(kPoint); ++i) {
        const PointRecord& p = doc.point(i);
        if (isDefined(p.check) && drawable(p.x, p.y)) bounds.include(p.x, p.y);
    }
    for (int i = 1; i <= doc.count(kLine); ++i) {
        const LineRecord& line = doc.line(i);
        if (!isDefined(line.check)) continue;
        if (drawable(line.x1, line.y1)) bounds.include(line.x1, line.y1);
        if (line.lineKind == kSegment && drawable(line.x2, line.y2)) bounds.include(line.x2, line.y2);
    }
    for (int i = 1; i <= doc.count(kCircle); ++i) {
        const CircleRecord& c = doc.circle(i);
        if (!isDefined(c.check) || !std::isfinite(c.radius) || std::fabs(c.radius) > kFarthestDrawn) continue;
        if (!drawable(c.cx, c.cy)) continue;
        const double r = std::fabs(c.radius);
        bounds.include(c.cx - r, c.cy - r);
        bounds.include(c.cx + r, c.cy + r);
    }
    return bounds;
}

void fitToBounds(Viewport& view, const WorldBounds& bounds, int pixelWidth, int pixelHeight) {
    if (bounds.empty) {
        zoomDefault(view);
        return;
    }
    // A tenth of the window on each side stays free, so that markers and names fit too.
    constexpr double kMarginShare = 0.1;
    const double usableW = (pixelWidth - 1) * (1 - 2 * kMarginShare);
    const double usableH = (pixelHeight - 1) * (1 - 2 * kMarginShare);
    view.centreX = bounds.left / 2 + bounds.right / 2;  // halves: no overflow near the largest doubles
    view.centreY = bounds.bottom / 2 + bounds.top / 2;
    const double w = bounds.right - bounds.left, h = bounds.top - bounds.bottom;
    if (usableW <= 0 || usableH <= 0 || (w <= 0 && h <= 0)) return;
    const double units = std::max(w / usableW, h / usableH);
    view.unitsPerPixel = std::clamp(units, kSmallestUnitsPerPixel, kLargestUnitsPerPixel);
}

}  // namespace zylen
