#include "qt/qt_surface.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zylen::qt {

QColor toQColor(Rgb colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

namespace {
// Keeps coordinates far outside the window from overflowing Qt's fixed-point rasteriser.
constexpr double kPixelLimit = 1e6;
double clampPixel(double v) { return std::isfinite(v) ? std::clamp(v, -kPixelLimit, kPixelLimit) : 0.0; }
}  // namespace

QtSurface::QtSurface() : image_(1, 1, QImage::Format_RGB32) {
    font_ = QFont(QStringLiteral("IPAGothic"));
    font_.setPointSizeF(fontSize_);
    image_.fill(toQColor(back_));
}

void QtSurface::resize(int width, int height, qreal dpr) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    image_ = QImage(QSize(static_cast<int>(width_ * dpr), static_cast<int>(height_ * dpr)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    image_.fill(toQColor(back_));
}

void QtSurface::setMapping(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    mapWidth_ = width == 0 ? 1 : width;
    mapHeight_ = height == 0 ? -1 : height;
}

double QtSurface::unitsPerPixelX() const { return std::fabs(mapWidth_) / width_; }
double QtSurface::unitsPerPixelY() const { return std::fabs(mapHeight_) / height_; }

QPointF QtSurface::toPixel(double x, double y) const {
    return {clampPixel((x - left_) * width_ / mapWidth_), clampPixel((y - top_) * height_ / mapHeight_)};
}

QPointF QtSurface::toWorld(QPointF p) const {
    return {left_ + p.x() * mapWidth_ / width_, top_ + p.y() * mapHeight_ / height_};
}

QPen QtSurface::penFor(Rgb colour) const {
    QPen pen(toQColor(colour));
    if (erasing(colour)) {
        // Solid and with square ends: a wider dot pattern would fall between
        // the dots drawn before, and flat ends would leave the blended end pixels.
        pen.setWidthF(drawWidth_ + 2.0);
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    }
    pen.setWidthF(drawWidth_);
    pen.setStyle(style_ == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void QtSurface::cls() { image_.fill(toQColor(back_)); }

void QtSurface::line(double x1, double y1, double x2, double y2, Rgb colour) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, !erasing(colour));
    p.setPen(penFor(colour));
    p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
}

void QtSurface::box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, !erasing(colour));
    QRectF r = QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized();
    if (filled) {
        if (erasing(colour)) r.adjust(-1, -1, 1, 1);
        p.fillRect(r, toQColor(colour));
    } else {
        p.setPen(penFor(colour));
        p.drawRect(r);
    }
}

void QtSurface::circle(double cx, double cy, double radius, Rgb colour) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, !erasing(colour));
    p.setPen(penFor(colour));
    p.setBrush(Qt::NoBrush);
    const QPointF c = toPixel(cx, cy);
    const double rx = clampPixel(radius / unitsPerPixelX());
    const double ry = clampPixel(radius / unitsPerPixelY());
    p.drawEllipse(c, rx, ry);
}

void QtSurface::pset(double x, double y, Rgb colour) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, !erasing(colour));
    const double size = erasing(colour) ? drawWidth_ + 2.0 : drawWidth_;
    const QPointF c = toPixel(x, y);
    if (size <= 1.0) {
        p.fillRect(QRectF(c.x() - 0.5, c.y() - 0.5, 1, 1), toQColor(colour));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(colour));
        p.drawEllipse(c, size / 2, size / 2);
    }
}

void QtSurface::setFontSize(double points) {
    fontSize_ = points;
    font_.setPointSizeF(points);
}

void QtSurface::print(std::string_view text, bool continueLine) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QFontMetricsF metrics(font_, &image_);
    const QPointF topLeft = toPixel(textX_, textY_);
    if (!s.isEmpty()) {
        QPainter p(&image_);
        QPainterPath path;
        path.addText(topLeft + QPointF(0, metrics.ascent()), font_, s);
        if (erasing(fore_)) {
            // Cover the antialiased edges of the text drawn earlier.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(toQColor(fore_), 2.0));
            p.setBrush(toQColor(fore_));
            p.drawPath(path);
        } else {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(toQColor(fore_));
            p.drawPath(path);
        }
    }
    if (continueLine) {
        textX_ += metrics.horizontalAdvance(s) * unitsPerPixelX();
    } else {
        textX_ = left_;
        textY_ -= metrics.height() * unitsPerPixelY() * (mapHeight_ < 0 ? 1 : -1);
    }
}

}  // namespace zylen::qt
