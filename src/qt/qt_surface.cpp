#include "qt/qt_surface.hpp"

#include "render/platform_operations.hpp"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "render/vector_state.hpp"

namespace zylen::qt {

QColor toQColor(Rgb colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

namespace {
// Keeps coordinates far outside the window from overflowing Qt's fixed-point rasteriser.
constexpr double kPixelLimit = 1e6;
double clampPixel(double v) { return std::isfinite(v) ? std::clamp(v, -kPixelLimit, kPixelLimit) : 0.0; }

// Coverage runs from 0 (nothing) to this (the whole pixel).
constexpr int kFullCoverage = 256;
// Pens made once, for the colours of the palette, the grid and a few more.
constexpr std::size_t kPenCacheSize = 40;

// Liang–Barsky: clips the segment to the rectangle; false when nothing is left.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                 double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, x0 - left) || !edge(dx, right - x0) || !edge(-dy, y0 - top) || !edge(dy, bottom - y0)) return false;
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

// Floor without the library call, for values well inside the int range.
int fastFloor(double v) {
    const int i = static_cast<int>(v);
    return v < i ? i - 1 : i;
}
// Loop bounds from positions that may lie far outside the image: limited
// first, the loops clip them to the image anyway.
constexpr double kBoundLimit = 1e9;
int floorInt(double v) { return fastFloor(std::clamp(v, -kBoundLimit, kBoundLimit)); }
int ceilInt(double v) { return -fastFloor(std::clamp(-v, -kBoundLimit, kBoundLimit)); }

}  // namespace

QtSurface::QtSurface() : frame_(1, 1, QImage::Format_RGB32), background_(1, 1, QImage::Format_RGB32) {
    font_ = QFont(QStringLiteral("IPAGothic"));
    font_.setPointSizeF(fontSize_);
    frame_.fill(toQColor(back_));
    background_.fill(toQColor(back_));
    pens_.reserve(kPenCacheSize);
}

void QtSurface::resize(int width, int height, qreal dpr) {
    flush();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    const QSize pixels(static_cast<int>(width_ * dpr), static_cast<int>(height_ * dpr));
    for (QImage* layer : {&frame_, &background_}) {
        *layer = QImage(pixels, QImage::Format_RGB32);
        layer->setDevicePixelRatio(dpr);
        layer->fill(toQColor(back_));
    }
    frameDrawn_.resize(pixels.width(), pixels.height());
    backgroundChanged_.resize(pixels.width(), pixels.height());
    metrics_.reset();
}

const QImage& QtSurface::image() const {
    flush();
    return frame_;
}

void QtSurface::beginBackground() {
    if (target_ == &background_) return;
    flush();
    target_ = &background_;
}

void QtSurface::beginFrame() {
    flush();
    target_ = &frame_;
    // Same size and format: the marked rectangles copied row by row, no new buffer.
    frameDrawn_.add(backgroundChanged_);
    backgroundChanged_.clear();
    const uchar* from = std::as_const(background_).bits();
    uchar* to = frame_.bits();
    const qsizetype stride = frame_.bytesPerLine();
    frameDrawn_.forEachRect([&](int x0, int y0, int x1, int y1) {
        const auto bytes = static_cast<std::size_t>(x1 - x0) * 4;
        for (int y = y0; y < y1; ++y) std::memcpy(to + y * stride + x0 * 4, from + y * stride + x0 * 4, bytes);
    });
    frameDrawn_.clear();
}

void QtSurface::flush() const {
    if (painter_.isActive()) painter_.end();
}

QPainter& QtSurface::painter() {
    if (!painter_.isActive()) {
        painter_.begin(target_);
        resetPainterState();
    }
    return painter_;
}

void QtSurface::resetPainterState() {
    antialiased_ = false;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    penColour_.reset();
}

void QtSurface::useAntialiasing(bool on) {
    if (antialiased_ == on) return;
    painter_.setRenderHint(QPainter::Antialiasing, on);
    antialiased_ = on;
}

void QtSurface::usePen(Rgb colour) {
    if (penColour_ == colour) return;
    auto cached = std::find_if(pens_.begin(), pens_.end(), [&](const CachedPen& c) { return c.colour == colour; });
    if (cached == pens_.end()) {
        if (pens_.size() >= kPenCacheSize) pens_.clear();
        QPen pen(toQColor(colour));
        pen.setWidthF(drawWidth_);
        pen.setStyle(style_ == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        pens_.push_back({colour, pen});
        cached = pens_.end() - 1;
    }
    painter_.setPen(cached->pen);
    penColour_ = colour;
}

void QtSurface::setDrawWidth(int pixels) {
    if (pixels == drawWidth_) return;
    drawWidth_ = pixels;
    pens_.clear();
    penColour_.reset();
}

void QtSurface::setDrawStyle(LineStyle style) {
    if (style == style_) return;
    style_ = style;
    pens_.clear();
    penColour_.reset();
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

QPointF QtSurface::toPixelUnclamped(double x, double y) const {
    return {(x - left_) * width_ / mapWidth_, (y - top_) * height_ / mapHeight_};
}

QPointF QtSurface::toWorld(QPointF p) const {
    return {left_ + p.x() * mapWidth_ / width_, top_ + p.y() * mapHeight_ / height_};
}

void QtSurface::cls() {
    target_->fill(toQColor(back_));
    drawnRegion().markAll();
    clearVectorState();  // Qt's fill leaves the AVX registers in a state that slows the drawing after it
}

// ---- Direct pixels (ratio 1). Coordinates below are shifted by half a pixel
// so that integers name pixel centres, as Qt's non-antialiased filling counts them.

namespace {

// The three channels 16 bits apart, so that one multiplication scales them all.
inline std::uint64_t spread(std::uint32_t rgb) {
    return (rgb & 0xFF00FFu) | (static_cast<std::uint64_t>(rgb & 0x00FF00u) << 24);
}

// `coverage` of `colour` over the pixel.
inline void blendPixelValue(std::uint32_t& pixel, std::uint32_t colour, std::uint32_t coverage) {
    const std::uint64_t mixed =
        ((spread(colour) * coverage + spread(pixel) * (kFullCoverage - coverage)) >> 8) & 0x00FF00FF00FFull;
    pixel = 0xFF000000u | static_cast<std::uint32_t>(mixed & 0xFF00FFu) | static_cast<std::uint32_t>((mixed >> 24) & 0xFF00u);
}

}  // namespace

// A one-pixel line with Xiaolin Wu's antialiasing: each step along the major
// axis shares the colour between the two pixels the line passes between.
void QtSurface::antialiasedLine(QPointF a, QPointF b, Rgb colour) {
    double x0 = a.x() - 0.5, y0 = a.y() - 0.5, x1 = b.x() - 0.5, y1 = b.y() - 0.5;
    if (x0 == x1 && y0 == y1) return;  // no length: flat ends draw nothing
    const int w = target_->width(), h = target_->height();
    if (!clipSegment(x0, y0, x1, y1, -1, -1, w, h)) return;
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double gradient = x1 == x0 ? 0 : (y1 - y0) / (x1 - x0);
    const int major = steep ? h : w, minor = steep ? w : h;
    const int first = std::max(0, static_cast<int>(std::lround(x0)));
    const int last = std::min(major - 1, static_cast<int>(std::lround(x1)));
    if (first > last) return;
    // The minor coordinate in 16.16 fixed point, stepped along the major axis.
    constexpr double kOne = 65536.0;
    std::int64_t y = std::llround((y0 + gradient * (first - x0)) * kOne);
    const auto step = static_cast<std::int64_t>(std::llround(gradient * kOne));
    uchar* bits = target_->bits();
    const qsizetype stride = target_->bytesPerLine();
    const qsizetype majorStep = steep ? stride : 4, minorStep = steep ? 4 : stride;
    for (int i = first; i <= last; ++i, y += step) {
        const auto j = static_cast<int>(y >> 16);  // floor
        const auto lower = static_cast<std::uint32_t>((y >> 8) & 0xFF);
        uchar* p = bits + i * majorStep + j * minorStep;
        if (j >= 0 && j < minor) blendPixelValue(*reinterpret_cast<std::uint32_t*>(p), colour, kFullCoverage - lower);
        if (lower != 0 && j + 1 >= 0 && j + 1 < minor)
            blendPixelValue(*reinterpret_cast<std::uint32_t*>(p + minorStep), colour, lower);
    }
}

void QtSurface::ring(QPointF centre, double radius, Rgb colour) {
    const double cx = centre.x() - 0.5, cy = centre.y() - 0.5;
    // The axes scale a little differently (the mapping spans width - 1 pixels):
    // work in the circle's own round space (u, v), x = cx + u sx, y = cy + v sy.
    const double rx = radius / unitsPerPixelX(), ry = radius / unitsPerPixelY();
    const double r = (rx + ry) / 2;
    if (!(r >= 0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return;
    const double sx = r > 0 ? rx / r : 1, sy = r > 0 ? ry / r : 1;
    antialiasedRing(cx, cy, r, sx, sy, colour);
}

namespace {

// Shares position `at` along a line of `limit` pixels (`step` bytes apart,
// from `first`) between the two pixels it lies between, leaving out
// `skipLo`..`skipHi` (pixels done by the other pass of a circle).
inline void shareAlong(uchar* first, qsizetype step, int limit, double at, int skipLo, int skipHi, std::uint32_t colour) {
    if (!(at > -1 && at < limit)) return;
    const auto fixed = static_cast<std::int64_t>((at + 1) * 65536.0 + 0.5) - 65536;  // 16.16, at > -1
    const auto k = static_cast<int>(fixed >> 16);
    const auto upper = static_cast<std::uint32_t>((fixed >> 8) & 0xFF);
    if (k >= 0 && (k < skipLo || k > skipHi))
        blendPixelValue(*reinterpret_cast<std::uint32_t*>(first + k * step), colour, kFullCoverage - upper);
    if (upper != 0 && k + 1 < limit && (k + 1 < skipLo || k + 1 > skipHi))
        blendPixelValue(*reinterpret_cast<std::uint32_t*>(first + (k + 1) * step), colour, upper);
}

// Wu's antialiasing along a circle: where it runs more across than down,
// each pixel column shares the colour between the two rows it passes between
// (top and bottom arcs); elsewhere each row between two columns.
void wuCircle(uchar* bits, qsizetype stride, int w, int h, double cx, double cy, double r, double sx, double sy,
              std::uint32_t colour) {
    const double diagonal = r * 0.7071067811865476;  // where the slope is one
    const double r2 = r * r, invSx = 1 / sx, invSy = 1 / sy;
    // Columns where |u| <= diagonal: the top and bottom arcs.
    const int i0 = std::max(0, ceilInt(cx - diagonal * sx)), i1 = std::min(w - 1, floorInt(cx + diagonal * sx));
    for (int i = i0; i <= i1; ++i) {
        const double u = (i - cx) * invSx;
        const double v = std::sqrt(std::max(0.0, r2 - u * u)) * sy;
        uchar* column = bits + i * 4;
        shareAlong(column, stride, h, cy - v, 1, 0, colour);
        if (v > 0) shareAlong(column, stride, h, cy + v, 1, 0, colour);
    }
    // Rows where |v| < diagonal: the side arcs, outside the columns done above.
    const int j0 = std::max(0, ceilInt(cy - diagonal * sy)), j1 = std::min(h - 1, floorInt(cy + diagonal * sy));
    for (int j = j0; j <= j1; ++j) {
        const double v = (j - cy) * invSy;
        if (std::fabs(v) >= diagonal) continue;
        const double u = std::sqrt(std::max(0.0, r2 - v * v)) * sx;
        uchar* row = bits + j * stride;
        shareAlong(row, 4, w, cx - u, i0, i1, colour);
        if (u > 0) shareAlong(row, 4, w, cx + u, i0, i1, colour);
    }
}

}  // namespace

void QtSurface::antialiasedRing(double cx, double cy, double r, double sx, double sy, Rgb colour) {
    const int w = target_->width(), h = target_->height();
    if (cx + r * sx < -2 || cx - r * sx > w + 1 || cy + r * sy < -2 || cy - r * sy > h + 1) return;
    wuCircle(target_->bits(), target_->bytesPerLine(), w, h, cx, cy, r, sx, sy, colour);
}

void QtSurface::splat(QPointF centre, Rgb colour) {
    // The pixel-sized square about the point, its area shared among the pixels it overlaps.
    const double x = centre.x() - 0.5, y = centre.y() - 0.5;
    const int w = target_->width(), h = target_->height();
    if (!(x > -2 && y > -2 && x < w + 1 && y < h + 1)) return;
    const int i = fastFloor(x), j = fastFloor(y);
    const double fx = x - i, fy = y - j;
    uchar* bits = target_->bits();
    const qsizetype stride = target_->bytesPerLine();
    const auto put = [&](int px, int py, double share) {
        const auto coverage = static_cast<std::uint32_t>(share * kFullCoverage + 0.5);
        if (coverage == 0 || px < 0 || py < 0 || px >= w || py >= h) return;
        blendPixelValue(reinterpret_cast<std::uint32_t*>(bits + py * stride)[px], colour, coverage);
    };
    put(i, j, (1 - fx) * (1 - fy));
    put(i + 1, j, fx * (1 - fy));
    put(i, j + 1, (1 - fx) * fy);
    put(i + 1, j + 1, fx * fy);
}

// ---- The drawing calls.

void QtSurface::line(double x1, double y1, double x2, double y2, Rgb colour) {
    // Clipped rather than clamped per coordinate, which would turn a line
    // running far outside the window.
    QPointF a = toPixelUnclamped(x1, y1), b = toPixelUnclamped(x2, y2);
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
    if (!clipSegment(ax, ay, bx, by, -kPixelLimit, -kPixelLimit, kPixelLimit, kPixelLimit)) return;
    a = {ax, ay};
    b = {bx, by};
    drawnRegion().markSegment(ax * ratio(), ay * ratio(), bx * ratio(), by * ratio(), reach());
    if (thinDirect()) {
        antialiasedLine(a, b, colour);
        return;
    }
    QPainter& p = painter();
    useAntialiasing(true);
    usePen(colour);
    p.drawLine(a, b);
}

void QtSurface::box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) {
    QPainter& p = painter();
    useAntialiasing(true);
    const QRectF r = QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized();
    const double k = ratio(), around = filled ? kAntialiasReach : reach();
    if (filled) {
        drawnRegion().markRect(r.left() * k - around, r.top() * k - around, r.right() * k + around, r.bottom() * k + around);
    } else {
        DirtyRegion& region = drawnRegion();
        region.markSegment(r.left() * k, r.top() * k, r.right() * k, r.top() * k, around);
        region.markSegment(r.left() * k, r.bottom() * k, r.right() * k, r.bottom() * k, around);
        region.markSegment(r.left() * k, r.top() * k, r.left() * k, r.bottom() * k, around);
        region.markSegment(r.right() * k, r.top() * k, r.right() * k, r.bottom() * k, around);
    }
    if (filled) {
        p.fillRect(r, toQColor(colour));
    } else {
        usePen(colour);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void QtSurface::circle(double cx, double cy, double radius, Rgb colour) {
    const double k = ratio();
    if (thinDirect()) {
        const QPointF c = toPixelUnclamped(cx, cy);
        drawnRegion().markRing(c.x(), c.y(), radius / unitsPerPixelX(), radius / unitsPerPixelY(), reach());
        ring(c, radius, colour);
        return;
    }
    const QPointF c = toPixel(cx, cy);
    QPainter& p = painter();
    useAntialiasing(true);
    usePen(colour);
    p.setBrush(Qt::NoBrush);
    const double rx = clampPixel(radius / unitsPerPixelX());
    const double ry = clampPixel(radius / unitsPerPixelY());
    drawnRegion().markRing(c.x() * k, c.y() * k, rx * k, ry * k, reach());
    p.drawEllipse(c, rx, ry);
}

void QtSurface::pset(double x, double y, Rgb colour) {
    const double size = drawWidth_;
    const QPointF c = toPixel(x, y);  // a clamped dot stays outside the image
    const double k = ratio(), around = size * k / 2 + kAntialiasReach;
    drawnRegion().markRect(c.x() * k - around, c.y() * k - around, c.x() * k + around, c.y() * k + around);
    if (direct() && drawWidth_ == 1) {  // dots have no line style
        splat(c, colour);
        return;
    }
    QPainter& p = painter();
    useAntialiasing(true);
    if (size <= 1.0) {
        p.fillRect(QRectF(c.x() - 0.5, c.y() - 0.5, 1, 1), toQColor(colour));
    } else {
        p.setPen(Qt::NoPen);
        penColour_.reset();
        p.setBrush(toQColor(colour));
        p.drawEllipse(c, size / 2, size / 2);
    }
}

void QtSurface::setFontSize(double points) {
    fontSize_ = points;
    font_.setPointSizeF(points);
    metrics_.reset();
    glyphs_.clear();
}

const QFontMetricsF& QtSurface::metrics() {
    if (!metrics_) {
        metrics_.emplace(font_, target_);
        ascent_ = metrics_->ascent();
        descent_ = metrics_->descent();
        lineHeight_ = metrics_->height();
    }
    return *metrics_;
}

namespace {

// The code point at `i` of a UTF-8 text, `i` moved past it; U+FFFD for a malformed sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
        ++i;
        return byte;
    }
    const std::size_t length = byte >= 0xF8 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = byte & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            i += k;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += length;
    return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
}

// Marks combine with the character before them: such text needs the full layout.
bool drawableByGlyphs(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (c >= 0x300 && QChar::isMark(c)) return false;  // no marks below U+0300
    }
    return true;
}

}  // namespace

// UTF-8 to the reused QString, without a new buffer once it is large enough.
const QString& QtSurface::toQString(std::string_view text) {
    text_.resize(static_cast<qsizetype>(text.size()) * 2);
    QChar* out = text_.data();
    qsizetype n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (c >= 0x10000) {
            out[n++] = QChar(QChar::highSurrogate(c));
            out[n++] = QChar(QChar::lowSurrogate(c));
        } else {
            out[n++] = QChar(static_cast<char16_t>(c));
        }
    }
    text_.resize(n);
    return text_;
}

void QtSurface::print(std::string_view text, bool continueLine) {
    const QFontMetricsF& m = metrics();
    const QPointF topLeft = toPixel(textX_, textY_);
    const QPointF baseline = topLeft + QPointF(0, ascent_);
    double advance = 0;
    if (direct() && drawableByGlyphs(text)) {
        advance = printGlyphs(text, baseline, fore_);
    } else if (!text.empty()) {
        const QString& s = toQString(text);
        advance = m.horizontalAdvance(s);
        printPath(s, baseline, fore_);
    }
    if (continueLine) {
        textX_ += advance * unitsPerPixelX();
    } else {
        textX_ = left_;
        textY_ -= lineHeight_ * unitsPerPixelY() * (mapHeight_ < 0 ? 1 : -1);
    }
}

const QtSurface::Glyph& QtSurface::glyph(char32_t c) {
    if (const auto found = glyphs_.find(c); found != glyphs_.end()) return found->second;
    // Rendered once by Qt, with its font fallback, at a whole-pixel pen position.
    QString s;
    if (c >= 0x10000) {
        s.append(QChar(QChar::highSurrogate(c)));
        s.append(QChar(QChar::lowSurrogate(c)));
    } else {
        s.append(QChar(static_cast<char16_t>(c)));
    }
    const QFontMetricsF& m = metrics();
    Glyph g;
    g.advance = m.horizontalAdvance(s);
    const int slack = ceilInt(lineHeight_) + 2;
    const int ascent = ceilInt(ascent_);
    const int sw = ceilInt(g.advance) + 2 * slack, sh = ascent + ceilInt(descent_) + 2 * slack;
    QImage scratch(sw, sh, QImage::Format_Alpha8);
    scratch.fill(0);
    {
        QPainter p(&scratch);
        p.setFont(font_);
        p.setPen(QColor(0, 0, 0));
        p.drawText(QPointF(slack, slack + ascent), s);
    }
    int x0 = sw, y0 = sh, x1 = -1, y1 = -1;
    for (int y = 0; y < sh; ++y) {
        const uchar* row = scratch.constScanLine(y);
        for (int x = 0; x < sw; ++x) {
            if (row[x] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        g.left = x0 - slack;
        g.top = y0 - (slack + ascent);
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        g.coverage.resize(static_cast<std::size_t>(g.width * g.height));
        for (int y = 0; y < g.height; ++y)
            std::memcpy(&g.coverage[static_cast<std::size_t>(y * g.width)], scratch.constScanLine(y0 + y) + x0,
                        static_cast<std::size_t>(g.width));
    }
    return glyphs_.emplace(c, std::move(g)).first->second;
}

double QtSurface::printGlyphs(std::string_view text, QPointF baseline, Rgb colour) {
    const int iw = target_->width(), ih = target_->height();
    const int by = static_cast<int>(std::lround(baseline.y()));
    double pen = 0;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& g = glyph(nextCodePoint(text, i));
        const int gx = static_cast<int>(std::lround(baseline.x() + pen)) + g.left;
        const int gy = by + g.top;
        const int gw = g.width, gh = g.height;
        pen += g.advance;
        if (g.width == 0 || gx >= iw || gy >= ih || gx + gw <= 0 || gy + gh <= 0) continue;
        drawnRegion().markRect(gx, gy, gx + gw, gy + gh);
        if (!bits) {
            bits = target_->bits();
            stride = target_->bytesPerLine();
        }
        for (int y = std::max(0, -gy); y < std::min(gh, ih - gy); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(bits + (gy + y) * stride) + gx;
            const unsigned char* m = g.coverage.data() + y * gw;
            for (int x = std::max(0, -gx); x < std::min(gw, iw - gx); ++x)
                if (m[x] != 0) blendPixelValue(row[x], colour, m[x] + (m[x] >> 7u));
        }
    }
    return pen;
}

void QtSurface::printPath(const QString& s, QPointF baseline, Rgb colour) {
    QPainter& p = painter();
    QPainterPath path;
    path.addText(baseline, font_, s);
    const QRectF bounds = path.boundingRect();
    const double k = ratio();
    drawnRegion().markRect(bounds.left() * k - kAntialiasReach, bounds.top() * k - kAntialiasReach,
                          bounds.right() * k + kAntialiasReach, bounds.bottom() * k + kAntialiasReach);
    penColour_.reset();
    useAntialiasing(true);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(colour));
    p.drawPath(path);
}

#define ZYLEN_CHECK(name) ZYLEN_DECLARED_IN(QtSurface, name)
ZYLEN_SURFACE_OPERATIONS(ZYLEN_CHECK)
#undef ZYLEN_CHECK

}  // namespace zylen::qt
