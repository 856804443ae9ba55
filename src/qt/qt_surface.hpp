#pragma once
// The drawing surface on a persistent QImage: everything drawn stays until it
// is drawn over or cleared, as the immediate drawing model needs.
#include <QFont>
#include <QImage>

#include "render/platform.hpp"

namespace zylen::qt {

class QtSurface : public DrawingSurface {
public:
    QtSurface();

    // Resizes the image (logical pixels × device pixel ratio); contents are cleared.
    void resize(int width, int height, qreal devicePixelRatio);
    const QImage& image() const { return image_; }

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
    void setDrawWidth(int pixels) override { drawWidth_ = pixels; }
    int drawWidth() const override { return drawWidth_; }
    void setDrawStyle(LineStyle style) override { style_ = style; }
    LineStyle drawStyle() const override { return style_; }
    void setFontSize(double points) override;
    double fontSize() const override { return fontSize_; }

private:
    // Drawing in the background colour erases: it is drawn without
    // antialiasing and a little wider so that no blended edge pixels remain.
    bool erasing(Rgb colour) const { return colour == back_; }
    QPen penFor(Rgb colour) const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    QImage image_;
    int width_ = 1, height_ = 1;
    double left_ = 0, top_ = 0, mapWidth_ = 1, mapHeight_ = -1;
    double textX_ = 0, textY_ = 0;
    Rgb fore_ = 0, back_ = 0xC0C0C0;
    int drawWidth_ = 1;
    LineStyle style_ = LineStyle::Solid;
    double fontSize_ = 9;
    QFont font_;
};

QColor toQColor(Rgb colour);

}  // namespace zylen::qt
