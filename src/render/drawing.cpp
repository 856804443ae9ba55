/*
 * Draws the construction's points, lines, circles, point names and list of measured numbers onto
 * the FigureView's surface, in colours taken from a 16-entry palette. Each object is drawn from
 * its record: points pick a marker shape sized in pixels, lines are stretched so straight lines
 * and rays cross the window, and records that are undefined or not finite are skipped.
 * drawObjectAs draws a by-value copy of the table record with its marker or colour replaced. The
 * number list is assembled in a fixed buffer per row and printed upward from a margin above the
 * window's bottom edge.
 */
#include "render/drawing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/fixed_text.hpp"
#include "model/number_text.hpp"
#include "render/figure_view.hpp"

namespace zylen {

namespace {

// A line is drawn this many half-widths long on each side: it crosses the window.
constexpr double kLineReach = 15;
// The number list ends this many pixels above the bottom edge (clear of the status bar).
constexpr int kNumberListBottomPixels = 41;
// Rows of the number list are this many font sizes apart, converted to world units by the view's
// units per pixel.
constexpr double kLineSpacing = 1.2;

// Indexed by colour code; entry 0 is the surface's default back colour 0xC0C0C0.
constexpr std::array<Rgb, 16> kPalette = {
    rgb(192, 192, 192), rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
    rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(0, 0, 0),
    rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
    rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255),
};
constexpr Rgb kBlack = rgb(0, 0, 0);

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
bool finite(double a, double b, double c, double d) { return finite(a, b) && finite(c, d); }

// A text line assembled in place: the number list is redrawn at every drag
// step and must not allocate for its own texts.
class LineBuffer {
public:
    // Copies only what fits in the 512 bytes left, so a longer line is cut there without notice.
    void append(std::string_view text) {
        const std::size_t n = std::min(text.size(), bytes_.size() - size_);
        for (std::size_t i = 0; i < n; ++i) bytes_[size_ + i] = text[i];
        size_ += n;
    }
    // Stops at capacity too, so a full buffer takes no more blanks.
    void appendBlanks(std::size_t count) {
        for (std::size_t i = 0; i < count && size_ < bytes_.size(); ++i) bytes_[size_++] = ' ';
    }
    std::string_view view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, 512> bytes_{};
    std::size_t size_ = 0;
};

// The shown text of a number: the text up to its point, the decimals kept and
// the blanks that fill them to `digits` (no point or an exponent: as it is).
struct MeasureParts {
    std::string_view kept;
    std::string_view decimals;
    std::size_t blanks = 0;
};

// Cuts rather than rounds: "3.14159" with 3 digits gives "3.", "141" and 0 blanks; "3.14" with 6
// gives "3.", "14" and 4 blanks; "42" or "1E+20" come back whole. The substr of at most d
// characters keeps the blank count from going negative.
MeasureParts measureParts(std::string_view text, int digits) {
    const std::size_t point = text.find('.');
    if (text.find('E') != std::string_view::npos || point == std::string_view::npos) return {text, {}, 0};
    const auto d = static_cast<std::size_t>(std::max(digits, 0));
    const std::string_view decimals = text.substr(point + 1, d);
    return {text.substr(0, point + 1), decimals, d - decimals.size()};
}

void appendMeasure(LineBuffer& out, std::string_view text, int digits) {
    const MeasureParts parts = measureParts(text, digits);
    out.append(parts.kept);
    out.append(parts.decimals);
    out.appendBlanks(parts.blanks);
}

// The name with leading blanks removed, cut and filled to `width` characters.
void appendPadded(LineBuffer& out, std::string_view name, std::size_t width) {
    // Width is counted in UTF-8 characters, so names of mixed scripts still line up in a column.
    const std::string_view cut = utf8Prefix(trimLeft(name), width);
    out.append(cut);
    out.appendBlanks(width - utf8Length(cut));
}

}  // namespace

// Same table as paletteColour, but an out-of-range code gives black silently.
Rgb paletteEntry(int code) {
    if (code < 0 || code >= static_cast<int>(kPalette.size())) return kBlack;
    return kPalette[static_cast<std::size_t>(code)];
}

// The message box shows just the bad code as a number.
Rgb paletteColour(const FigureView& figure, int code) {
    if (code < 0 || code >= static_cast<int>(kPalette.size())) {
        figure.alerts.messageBox(std::to_string(code));
        return kBlack;
    }
    return kPalette[static_cast<std::size_t>(code)];
}

void drawPointRecord(const FigureView& figure, const PointRecord& point) {
    if (!isDefined(point.check)) return;
    const double x = point.x, y = point.y;
    if (!finite(x, y) || std::fabs(x) > kFarthestDrawn || std::fabs(y) > kFarthestDrawn) return;
    // Codes 0..5 and 20..23 draw shapes, 10..17 a single dot, any other code nothing.
    const bool plain = (point.marker >= 0 && point.marker <= 5) || (point.marker >= 20 && point.marker <= 23);
    if (!plain && !(point.marker >= 10 && point.marker <= 17)) return;

    DrawingSurface& s = figure.surface;
    const double upp = figure.view.unitsPerPixel;
    // Half the marker's size in world units: with 0.01 units per pixel m is 0.05, so a box marker
    // is 10 pixels across.
    const double m = kMarkerPixels * upp;

    if (point.marker >= 10 && point.marker <= 17) {
        // Dots of the hidden markers: a colour that differs from both the
        // object's own code and the marker's number.
        int k = 0;
        // k starts at code 0, moves to 1 when the object's colour is 0, then one further when it
        // equals marker − 10: colour 0 with marker 11 gives 2; colour 3 with marker 10 gives 1.
        if (point.color == 0) k = 1;
        if (point.marker - 10 == k) k = k + 1;
        s.pset(x, y, paletteColour(figure, k));
        return;
    }

    const Rgb c = paletteColour(figure, point.color);
    switch (point.marker) {
        case 0:
            s.pset(x, y, c);
            break;
        case 1:
            s.line(x + m, y + m, x - m, y - m, c);
            s.line(x + m, y - m, x - m, y + m, c);
            break;
        case 2:
            // One pixel inside the box half-size.
            s.circle(x, y, m - upp, c);
            break;
        case 3:
            s.box(x + m, y + m, x - m, y - m, c, false);
            break;
        case 4:
            s.box(x + m, y + m, x - m, y - m, c, true);
            break;
        case 5:
            s.line(x, y + m, x - m, y - m, c);
            s.line(x, y + m, x + m, y - m, c);
            s.line(x + m, y - m, x - m, y - m, c);
            break;
        case 20:
            s.circle(x, y, m / 2, c);
            s.circle(x, y, m, c);
            break;
        case 21:
            s.circle(x, y, m / 2, c);
            break;
        case 22:
            s.circle(x, y, m, c);
            s.line(x, y + m, x, y - m, c);
            s.line(x + m, y, x - m, y, c);
            break;
        case 23:
            s.circle(x, y, m, c);
            s.line(x + m, y, x - m, y, c);
            break;
        default:
            break;
    }
}

void drawLineRecord(const FigureView& figure, const LineRecord& line) {
    if (!isDefined(line.check)) return;
    // Long enough to cross the window also from a first point outside it (the view may be panned).
    const Viewport& v = figure.view;
    // Example: centre (0, 0), half sizes 10 and 8, first point (25, 0): reach = 15 × 10 + 15 + 0 =
    // 165 direction lengths.
    const double reach = kLineReach * v.halfWidth + std::max(0.0, std::fabs(line.x1 - v.centreX) - v.halfWidth) +
                         std::max(0.0, std::fabs(line.y1 - v.centreY) - v.halfHeight);
    double ax = line.x1, ay = line.y1, bx = 0, by = 0;
    switch (line.lineKind) {
        // A straight line runs `reach` both ways from the first point.
        case kStraight:
            ax = line.x1 - reach * line.dirX;
            ay = line.y1 - reach * line.dirY;
            bx = line.x1 + reach * line.dirX;
            by = line.y1 + reach * line.dirY;
            break;
        case kSegment:
            bx = line.x2;
            by = line.y2;
            break;
        case kRay:
            bx = line.x1 + reach * line.dirX;
            by = line.y1 + reach * line.dirY;
            break;
        // A reverse ray starts at the second point and runs against the direction.
        case kReverseRay:
            ax = line.x2;
            ay = line.y2;
            bx = line.x2 - reach * line.dirX;
            by = line.y2 - reach * line.dirY;
            break;
        // An unknown kind draws nothing.
        default:
            return;
    }
    // Endpoints that overflowed, or came from non-finite records, are not drawn.
    if (!finite(ax, ay, bx, by)) return;
    figure.surface.line(ax, ay, bx, by, paletteColour(figure, line.color));
}

void drawCircleRecord(const FigureView& figure, const CircleRecord& circle) {
    if (!isDefined(circle.check)) return;
    if (!std::isfinite(circle.radius) || circle.radius > kFarthestDrawn) return;
    if (!finite(circle.cx, circle.cy)) return;
    figure.surface.circle(circle.cx, circle.cy, circle.radius, paletteColour(figure, circle.color));
}

void drawObject(const FigureView& figure, ObjectRef ref) {
    drawObjectAs(figure, ref, -1, -1);
    // Code 7 is black in the palette.
    if (ref.kind == kPoint) drawPointLabel(figure, ref, 7);
}

void drawObjectAs(const FigureView& figure, ObjectRef ref, int marker, int colour) {
    // Tables are read from index 1; index 0 and refs that are not table refs draw nothing.
    if (!isTableRef(ref) || ref.index < 1) return;
    const auto i = static_cast<std::size_t>(ref.index);
    const ObjectTables& t = figure.doc.current;
    // The record is taken by value, so the table is untouched; -1 keeps the record's own colour.
    auto recolour = [colour](auto copy) {
        if (colour >= 0) copy.color = static_cast<int16>(colour);
        return copy;
    };
    switch (ref.kind) {
        case kPoint: {
            PointRecord copy = recolour(t.points[i]);
            if (marker >= 0) copy.marker = static_cast<int16>(marker);
            drawPointRecord(figure, copy);
            break;
        }
        case kLine:
            drawLineRecord(figure, recolour(t.lines[i]));
            break;
        case kCircle:
            drawCircleRecord(figure, recolour(t.circles[i]));
            break;
        default:
            break;
    }
}

void drawMovablePointDisc(const FigureView& figure, ObjectRef ref) {
    DrawingSurface& s = figure.surface;
    const int width = s.drawWidth();
    // The disc grows with the line width: width 1 gives 7 pixels, width 3 gives 9; the width is
    // restored afterwards.
    s.setDrawWidth(kMovablePointPixels + width - 1);
    drawObjectAs(figure, ref, kMarkerDot, -1);
    s.setDrawWidth(width);
}

void drawPointLabel(const FigureView& figure, ObjectRef ref, int textColour) {
    if (figure.marks.namesHidden) return;
    if (ref.kind != kPoint || !isTableRef(ref) || ref.index < 1) return;

    DrawingSurface& s = figure.surface;
    // The colours are set before the point is checked, so they stay changed even when no label is
    // printed.
    s.setForeColor(paletteColour(figure, textColour));
    s.setBackColor(paletteEntry(0));

    const PointRecord& p = figure.doc.current.points[static_cast<std::size_t>(ref.index)];
    if (!isDefined(p.check) || !finite(p.x, p.y)) return;
    // Only points inside the view rectangle (centre ± half sizes) get a label.
    if (std::fabs(p.x - figure.view.centreX) > figure.view.halfWidth || std::fabs(p.y - figure.view.centreY) > figure.view.halfHeight)
        return;
    s.setTextPosition(p.x, p.y);
    s.print(p.name.view(), false);
}

void drawNumberList(const FigureView& figure) {
    const Construction& doc = figure.doc;
    // The count is limited to the table capacity, so a corrupt count cannot index past it.
    const int count = std::clamp<int>(doc.count(kNumber), 0, kCapacity);
    // Numbers whose independent field is -1 or 7 are left out of the list.
    auto listed = [](const NumberRecord& n) { return n.independent != -1 && n.independent != 7; };

    int shown = 0;
    std::size_t width = 0;
    for (int i = 1; i <= count; ++i) {
        if (listed(doc.number(i))) ++shown;
        // Width is taken over every number, listed or not, so the columns match whatever is
        // hidden.
        width = std::max(width, utf8Length(doc.number(i).name.view()));
    }
    if (shown == 0) return;

    DrawingSurface& s = figure.surface;
    const Viewport& v = figure.view;
    const double lineHeight = s.fontSize() * v.unitsPerPixel * kLineSpacing;
    const int digits = figure.settings.digits;
    // Always black, whatever colour the last name was printed in.
    s.setForeColor(kBlack);

    int k = 0;
    for (int i = 1; i <= count; ++i) {
        const NumberRecord& n = doc.number(i);
        if (!listed(n)) continue;
        ++k;
        // World y grows upward here: with 3 listed numbers the first is placed 3 line heights
        // above the 41-pixel margin and the last one line above it, so the list reads top to
        // bottom in index order.
        const double y = kNumberListBottomPixels * v.unitsPerPixel + v.bottom() + (shown - k + 1) * lineHeight;

        // Each row reads "index:name = value", the name padded to the common width and the value
        // cut to `digits` decimals.
        LineBuffer line;
        line.append(numberChars(i).view());
        line.append(":");
        appendPadded(line, n.name.view(), width);
        line.append(" = ");
        appendMeasure(line, numberChars(n.value).view(), digits);
        s.setTextPosition(v.left(), y);
        s.print(line.view(), false);
    }
}

// Same parts as appendMeasure, but built in a std::string with no 512-byte limit.
std::string formatMeasure(std::string_view text, int digits) {
    const MeasureParts parts = measureParts(text, digits);
    std::string out(parts.kept);
    out += parts.decimals;
    out.append(parts.blanks, ' ');
    return out;
}

}  // namespace zylen
