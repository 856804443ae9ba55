/*
 * Records drawing calls as SVG element strings, mapping world coordinates to pixels through the
 * left, top, width and height that setMapping stores. Each shape converts its ends to pixels,
 * skips anything non-finite, keeps far coordinates within a band kFarPixels beyond the picture,
 * and formats numbers with at most two decimals. Text is XML-escaped; a print that continues the
 * line sets continuing_, so the next print joins the same text element, while any shape, cls or
 * setTextPosition ends that. document() puts the stored elements after a rectangle in the colour
 * that the last cls took from the back colour.
 */
#include "render/svg_surface.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "model/decimal_conversion.hpp"
#include "model/fixed_text.hpp"

namespace zylen {

namespace {

// Coordinates further out than this many pixels beyond the picture are cut
// off, so that a far-away segment end never turns into a 200-digit number.
constexpr double kFarPixels = 1e6;
// 96 pixels an inch over 72 points an inch: a 9-point font is 12 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kAscent = 0.85;      // baseline below the top of a text line, in ems
constexpr double kLineHeight = 1.2;   // in ems
// Advance estimates, in ems, for the textX that print leaves: a narrow character counts 0.55 em, a
// wide one a full em.
constexpr double kNarrowAdvance = 0.55;
constexpr double kWideAdvance = 1.0;

// "." whatever the locale of the program around it; two decimals at most.
std::string number(double v) {
    // When the text holds a point, trailing zeros and then a bare point are dropped: "1.50"
    // becomes "1.5", "2.00" becomes "2", and "-0.00" becomes "-0", which the next step turns into
    // "0".
    std::string text = fixedDecimal(v, 2);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

std::string colourText(Rgb colour) {
    char buffer[8];
    // Masking to the low 24 bits keeps "#%06x" at exactly seven characters, which with the
    // terminator fills the 8-byte buffer.
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
    return buffer;
}

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Liang-Barsky: cuts the segment to the rectangle; false when nothing is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double lo, double hiX, double hiY) {
    // t0 and t1 bound the part of the segment kept, as fractions from (x1,y1) to (x2,y2). For each
    // of the four edges, p is the motion towards it and q the room left. Example: x from -2e6 to 0
    // with lo = -1e6 gives p = -2e6, q = -1e6, t = 0.5, so the start moves to -1e6.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - lo, hiX - x1, y1 - lo, hiY - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is kept only when it lies on the inner side.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    // The new start goes into temporaries, because the new end is computed from the original
    // start.
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

// Characters drawn at full width (CJK and the like); half-width katakana are narrow.
bool wide(char32_t cp) { return cp >= 0x1100 && !(cp >= 0xFF61 && cp <= 0xFF9F); }

}  // namespace

// decodeUtf8 gives the byte length of the character at i, or 0 for a malformed byte, which is
// replaced and skipped alone so that decoding picks up again at the next byte.
std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const std::size_t n = decodeUtf8(text, i, cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a malformed byte
            ++i;
            continue;
        }
        switch (cp) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            // Newlines and carriage returns fall under this rule as well: tab is the only control
            // character kept. Kept characters are copied as their original bytes.
            default:
                // XML 1.0 allows no other control characters, nor U+FFFE and U+FFFF.
                if ((cp < 0x20 && cp != '\t') || cp == 0xFFFE || cp == 0xFFFF) break;
                out.append(text.substr(i, n));
                break;
        }
        i += n;
    }
    return out;
}

// Sizes below one are raised to one. The first mapping makes world units equal to pixels, with y
// pointing down.
SvgSurface::SvgSurface(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    setMapping(0, 0, width_, height_);
}

void SvgSurface::setMapping(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    // Zero would make pixelsPerUnit divide by zero. The replacement height is negative, so y still
    // points up, as in the mapping setScreen passes, where a one-pixel-tall client area gives a
    // height of 0.
    mapWidth_ = width == 0 ? 1 : width;
    mapHeight_ = height == 0 ? -1 : height;
}

double SvgSurface::pixelsPerUnitX() const { return width_ / mapWidth_; }
double SvgSurface::pixelsPerUnitY() const { return height_ / mapHeight_; }
double SvgSurface::toPixelX(double x) const { return (x - left_) * pixelsPerUnitX(); }
// With a negative mapHeight the scale is negative: toPixelY(top) is 0, and larger world y lies
// higher in the picture.
double SvgSurface::toPixelY(double y) const { return (y - top_) * pixelsPerUnitY(); }
double SvgSurface::fontPixels() const { return fontSize_ * kPixelsPerPoint; }

std::string SvgSurface::strokeAttributes(Rgb colour) const {
    std::string a = " stroke=\"" + colourText(colour) + "\" stroke-width=\"" + number(drawWidth_) + "\"";
    // Dotted: a dash one width long, then a gap of two widths.
    if (style_ == LineStyle::Dotted) a += " stroke-dasharray=\"" + number(drawWidth_) + " " + number(2 * drawWidth_) + "\"";
    // As the window dashes: four widths drawn, two left out.
    if (style_ == LineStyle::Dashed) a += " stroke-dasharray=\"" + number(4 * drawWidth_) + " " + number(2 * drawWidth_) + "\"";
    return a;
}

void SvgSurface::add(std::string element) {
    elements_.push_back(std::move(element));
    // A shape ends continued text, so text printed after it starts a new element and is painted
    // over the shape instead of under it.
    continuing_ = false;
}

void SvgSurface::cls() {
    elements_.clear();
    // The background is the back colour at the time of the last cls: a later setBackColor shows
    // only after the next cls.
    cleared_ = back_;
    continuing_ = false;
}

void SvgSurface::line(double x1, double y1, double x2, double y2, Rgb colour) {
    double a = toPixelX(x1), b = toPixelY(y1), c = toPixelX(x2), d = toPixelY(y2);
    if (!finite(a, b) || !finite(c, d)) return;
    // The clip rectangle reaches kFarPixels past every side, so the visible part is unchanged and
    // only the far coordinates are shortened.
    if (!clipSegment(a, b, c, d, -kFarPixels, width_ + kFarPixels, height_ + kFarPixels)) return;
    add("<line x1=\"" + number(a) + "\" y1=\"" + number(b) + "\" x2=\"" + number(c) + "\" y2=\"" +
                        number(d) + "\"" + strokeAttributes(colour) + " stroke-linecap=\"round\"/>");
}

void SvgSurface::box(double x1, double y1, double x2, double y2, Rgb colour, bool filled) {
    const double a = toPixelX(x1), b = toPixelY(y1), c = toPixelX(x2), d = toPixelY(y2);
    if (!finite(a, b) || !finite(c, d)) return;
    // Edges are clamped, not clipped. A box lying wholly beyond the band ends up with left > right
    // or top > bottom and is dropped.
    const double left = std::max(std::min(a, c), -kFarPixels), right = std::min(std::max(a, c), width_ + kFarPixels);
    const double top = std::max(std::min(b, d), -kFarPixels), bottom = std::min(std::max(b, d), height_ + kFarPixels);
    if (left > right || top > bottom) return;
    const std::string fill = filled ? colourText(colour) : std::string("none");
    add("<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(right - left) +
                        "\" height=\"" + number(bottom - top) + "\" fill=\"" + fill + "\"" + strokeAttributes(colour) +
                        "/>");
}

void SvgSurface::circle(double cx, double cy, double radius, Rgb colour) {
    // The radius uses only the x scale, taken positive. A negative or non-finite radius draws
    // nothing.
    const double a = toPixelX(cx), b = toPixelY(cy), r = radius * std::fabs(pixelsPerUnitX());
    if (!finite(a, b) || !std::isfinite(r) || r < 0) return;
    // Wholly outside the picture, or too large to show a curve in it.
    if (a + r < -kFarPixels || a - r > width_ + kFarPixels || b + r < -kFarPixels || b - r > height_ + kFarPixels) return;
    if (r > kFarPixels) return;
    add("<circle cx=\"" + number(a) + "\" cy=\"" + number(b) + "\" r=\"" + number(r) +
                        "\" fill=\"none\"" + strokeAttributes(colour) + "/>");
}

void SvgSurface::pset(double x, double y, Rgb colour) {
    const double a = toPixelX(x), b = toPixelY(y);
    if (!finite(a, b) || std::fabs(a) > width_ + kFarPixels || std::fabs(b) > height_ + kFarPixels) return;
    // A point is a filled disc whose diameter is the draw width.
    const double r = drawWidth_ / 2.0;
    add("<circle cx=\"" + number(a) + "\" cy=\"" + number(b) + "\" r=\"" + number(r) + "\" fill=\"" +
                        colourText(colour) + "\"/>");
}

void SvgSurface::setTextPosition(double x, double y) {
    textX_ = x;
    textY_ = y;
    continuing_ = false;
}

void SvgSurface::print(std::string_view text, bool continueLine) {
    const double a = toPixelX(textX_), b = toPixelY(textY_);
    const bool placeable = finite(a, b) && std::fabs(a) <= width_ + kFarPixels && std::fabs(b) <= height_ + kFarPixels;
    if (placeable && !text.empty()) {
        const std::string body = xmlEscape(text);
        if (continuing_ && !elements_.empty()) {
            // Inside the text element the last print left open: the browser
            // puts it right behind the earlier text.
            std::string& last = elements_.back();
            // Seven is the length of "</text>", so the tspan goes just before the closing tag.
            // continuing_ ensures that the last element is the text element that print opened,
            // because add clears it.
            last.insert(last.size() - 7, "<tspan fill=\"" + colourText(fore_) + "\">" + body + "</tspan>");
        } else {
            // SVG places text by its baseline, and textY is the top of the line: at 12 pixels the
            // baseline is 10.2 pixels lower.
            elements_.push_back("<text x=\"" + number(a) + "\" y=\"" + number(b + kAscent * fontPixels()) +
                                "\" font-family=\"sans-serif\" font-size=\"" + number(fontPixels()) + "\" fill=\"" +
                                colourText(fore_) + "\" xml:space=\"preserve\" style=\"white-space:pre\">" + body +
                                "</text>");
        }
    }

    if (continueLine) {
        // An estimate of the advance (the real one is the browser's): what
        // callers read back from textX only places later text roughly.
        double ems = 0;
        for (std::size_t i = 0; i < text.size();) {
            char32_t cp = 0;
            const std::size_t n = decodeUtf8(text, i, cp);
            ems += (n != 0 && wide(cp)) ? kWideAdvance : kNarrowAdvance;
            i += n == 0 ? 1 : n;
        }
        // Ems become pixels and then world units. Example: "ab" at 9 points is 1.1 em, or 13.2
        // pixels, which at 20 pixels a unit moves textX by 0.66.
        textX_ += ems * fontPixels() / pixelsPerUnitX();
        // Continuation opens only when something was placed, or stays open when it already was. An
        // unplaceable print closes it.
        continuing_ = placeable && (continuing_ || !text.empty());
    } else {
        // A finished line goes back to the mapping's left edge, not to the x given to
        // setTextPosition. Dividing by the negative y scale lowers world y by one line.
        textX_ = left_;
        textY_ += kLineHeight * fontPixels() / pixelsPerUnitY();
        continuing_ = false;
    }
}

std::string SvgSurface::document() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string w = std::to_string(width_), h = std::to_string(height_);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    // The background rectangle comes first, so every recorded element paints over it.
    out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" + colourText(cleared_) + "\"/>\n";
    for (const std::string& element : elements_) {
        out += element;
        out += '\n';
    }
    out += "</svg>\n";
    return out;
}

}  // namespace zylen
