#pragma once
// The drawing surface on two QImages: the background (back colour, grid,
// traces) and the frame the window shows, which each frame starts as a copy
// of the background before the objects are drawn over it. Only where the
// last frame drew, or where the background changed since, is copied:
// everywhere else the frame still is the background.
//
// A drag step draws every object once per mouse event, so the surface is
// built for many small calls. At a pixel ratio of 1 thin lines,
// circles and dots (antialiased, Xiaolin Wu) and text (glyph masks made once
// per character) are written straight into the image, much faster than the
// general rasteriser. Everything else goes
// through one QPainter kept open across the calls of an event (image() and
// flush() end it) with pens made once per colour.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "render/dirty_region.hpp"
#include "render/platform.hpp"

namespace zylen::qt {

class QtSurface : public DrawingSurface {
public:
    QtSurface();

    // Resizes both layers (logical pixels × device pixel ratio); contents are cleared.
    void resize(int width, int height, qreal devicePixelRatio);
    // The frame, complete: the painter of the current event is ended first.
    const QImage& image() const;
    // Ends the drawing of the current event (the window shows the image after each one).
    void flush() const;

    // Pixel (logical) of a world point and back, with the current mapping.
    QPointF toPixel(double x, double y) const;
    QPointF toWorld(QPointF pixel) const;

    int clientWidth() const override { return width_; }
    int clientHeight() const override { return height_; }
    void setMapping(double left, double top, double width, double height) override;
    void cls() override;
    void line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) override;
    void circle(double cx, double cy, double radius, Rgb colour) override;
    void pset(double x, double y, Rgb colour) override;
    void setTextPosition(double x, double y) override { textX_ = x; textY_ = y; }
    double textX() const override { return textX_; }
    double textY() const override { return textY_; }
    void print(std::string_view text, bool continueLine) override;
    void setForeColor(Rgb colour) override { fore_ = colour; }
    Rgb foreColor() const override { return fore_; }
    void setBackColor(Rgb colour) override { back_ = colour; }
    void setDrawWidth(int pixels) override;
    int drawWidth() const override { return drawWidth_; }
    void setDrawStyle(LineStyle style) override;
    LineStyle drawStyle() const override { return style_; }
    void setFontSize(double points) override;
    double fontSize() const override { return fontSize_; }
    void beginBackground() override;
    void beginFrame() override;

private:
    QPointF toPixelUnclamped(double x, double y) const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    // The painter of the current event, begun on first use.
    QPainter& painter();
    void useAntialiasing(bool on);
    void usePen(Rgb colour);
    void resetPainterState();

    // Direct pixel access: a ratio of 1 and thin solid lines (what nearly every drag draws).
    bool direct() const { return frame_.devicePixelRatio() == 1.0; }
    bool thinDirect() const { return direct() && drawWidth_ == 1 && style_ == LineStyle::Solid; }
    void antialiasedLine(QPointF a, QPointF b, Rgb colour);
    void ring(QPointF centre, double radius, Rgb colour);  // a one-pixel antialiased outline
    void antialiasedRing(double cx, double cy, double r, double sx, double sy, Rgb colour);
    void splat(QPointF centre, Rgb colour);  // an antialiased one-pixel square

    // What each drawing call reaches, in device pixels, marked in the region of its layer.
    DirtyRegion& drawnRegion() { return target_ == &frame_ ? frameDrawn_ : backgroundChanged_; }
    double ratio() const { return frame_.devicePixelRatio(); }
    double reach() const { return drawWidth_ * ratio() / 2 + kAntialiasReach; }
    // Device pixels beyond a shape's edge that its antialiasing may touch.
    static constexpr double kAntialiasReach = 1;

    const QString& toQString(std::string_view text);
    // Text at a ratio of 1, glyph by glyph from masks rendered once per
    // character, blended in the text colour. Returns the advance.
    struct Glyph {
        int left = 0, top = 0, width = 0, height = 0;  // coverage box from the pen position
        double advance = 0;
        std::vector<unsigned char> coverage;  // width × height, 0..255
    };
    const Glyph& glyph(char32_t c);
    double printGlyphs(std::string_view text, QPointF baseline, Rgb colour);
    void printPath(const QString& text, QPointF baseline, Rgb colour);
    const QFontMetricsF& metrics();

    // The frame the window shows and the background it starts from; drawing
    // goes to one of them.
    QImage frame_;
    QImage background_;
    QImage* target_ = &frame_;
    DirtyRegion frameDrawn_;         // where the frame differs from the background
    DirtyRegion backgroundChanged_;  // where the background changed since the frame was made from it
    int width_ = 1, height_ = 1;
    double left_ = 0, top_ = 0, mapWidth_ = 1, mapHeight_ = -1;
    double textX_ = 0, textY_ = 0;
    Rgb fore_ = 0, back_ = 0xC0C0C0;
    int drawWidth_ = 1;
    LineStyle style_ = LineStyle::Solid;
    double fontSize_ = 9;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;  // for font_ on the layers, made on first use
    double ascent_ = 0, descent_ = 0, lineHeight_ = 0;  // read from metrics_ once

    // One painter per event; its state is set only when it changes.
    mutable QPainter painter_;
    bool antialiased_ = false;
    std::optional<Rgb> penColour_;
    struct CachedPen {
        Rgb colour = 0;
        QPen pen;
    };
    std::vector<CachedPen> pens_;  // made once per colour; emptied when width or style change

    // Text: the reused string of the general path, the glyphs of the direct one.
    QString text_;
    std::unordered_map<char32_t, Glyph> glyphs_;  // for font_; emptied when it changes
};

QColor toQColor(Rgb colour);

}  // namespace zylen::qt
