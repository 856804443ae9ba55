#pragma once
// Pixel counts on the surface image, shared by the drawing tests.
#include <QColor>
#include <QImage>

#include "qt/qt_surface.hpp"

namespace zylen::qt::probe {

inline const QColor kBackground(192, 192, 192);

inline int pixelsOtherThan(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour) ++n;
    return n;
}

// Pixels that differ from the background within `radius` device pixels of a world point.
inline int inkNear(const QtSurface& s, double x, double y, int radius) {
    const QImage& image = s.image();
    const QPoint c = (s.toPixel(x, y) * image.devicePixelRatio()).toPoint();
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) != kBackground) ++n;
        }
    return n;
}

}  // namespace zylen::qt::probe
