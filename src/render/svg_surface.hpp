#pragma once
// A drawing surface that records what is drawn as SVG elements, for exporting
// a figure as a vector picture. World coordinates are mapped to pixels with the
// mapping setScreen gives, like the window's surface. It keeps no layers: a
// picture is one full redraw, drawn in order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "render/platform.hpp"

namespace zylen {

class SvgSurface : public DrawingSurface {
public:
    SvgSurface(int width, int height);

    // The whole picture as an SVG document (UTF-8, one element a line).
    std::string document() const;
    // Elements recorded since the last cls (the background rectangle not counted).
    std::size_t elementCount() const { return elements_.size(); }

    int clientWidth() const override { return width_; }
    int clientHeight() const override { return height_; }
    void setMapping(double left, double top, double width, double height) override;

    void cls() override;
    void line(double x1, double y1, double x2, double y2, Rgb colour) override;
    void box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) override;
    void circle(double cx, double cy, double radius, Rgb colour) override;
    void pset(double x, double y, Rgb colour) override;

    void setTextPosition(double x, double y) override;
    double textX() const override { return textX_; }
    double textY() const override { return textY_; }
    void print(std::string_view text, bool continueLine) override;

    void setForeColor(Rgb colour) override { fore_ = colour; }
    Rgb foreColor() const override { return fore_; }
    void setBackColor(Rgb colour) override { back_ = colour; }
    void setDrawWidth(int pixels) override { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int drawWidth() const override { return drawWidth_; }
    void setDrawStyle(LineStyle style) override { style_ = style; }
    LineStyle drawStyle() const override { return style_; }
    void setFontSize(double points) override { fontSize_ = points; }
    double fontSize() const override { return fontSize_; }

private:
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;
    double fontPixels() const;
    std::string strokeAttributes(Rgb colour) const;
    void add(std::string element);  // a shape; it ends any continued text

    int width_, height_;
    double left_ = 0, top_ = 0, mapWidth_ = 1, mapHeight_ = -1;
    double textX_ = 0, textY_ = 0;
    Rgb fore_ = 0, back_ = 0xC0C0C0, cleared_ = 0xC0C0C0;
    int drawWidth_ = 1;
    LineStyle style_ = LineStyle::Solid;
    double fontSize_ = 9;

    std::vector<std::string> elements_;
    // After a print that continued the line, the next print at the position it
    // left goes into the same text element, so the browser places it exactly.
    bool continuing_ = false;
};

// Text made safe for XML character data and attribute values: markup characters
// escaped, malformed UTF-8 replaced by U+FFFD, control characters dropped.
std::string xmlEscape(std::string_view text);

}  // namespace zylen
