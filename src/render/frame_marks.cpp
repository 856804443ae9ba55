#include "render/frame_marks.hpp"

#include <algorithm>
#include <string_view>

#include "model/fixed_text.hpp"
#include "render/drawing.hpp"
#include "render/figure_view.hpp"

namespace zylen {

namespace {

constexpr int kColourBlue = 1;
constexpr int kColourRed = 4;
constexpr int kColourBlack = 7;
// The glow under the object the pointer is over: a disc this wide under a
// point, a line this much wider than the lines under a line or a circle.
constexpr int kColourGlow = 14;
constexpr int kGlowPointPixels = 15;
constexpr int kGlowLinePixels = 6;
// The prompt's box: this far from the pointer (right of and above it, clear
// of the cursor and of a hand on a touch screen), with this padding round the
// text; without a pointer, this far from the corner.
constexpr double kPromptOffsetPixels = 16;
constexpr double kPromptPaddingPixels = 3;
constexpr double kPromptMarginPixels = 4;
constexpr Rgb kPromptBack = rgb(255, 255, 225);
constexpr Rgb kPromptBorder = rgb(128, 128, 128);
constexpr Rgb kPromptText = rgb(0, 0, 0);
// Font sizes are points; a point is 1/72 inch and the screen's inch 96 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kTextLineHeight = 1.25;  // of the font size

// In one colour: a point as a cross with its name in that colour, a line or a circle as itself.
void markWith(const FigureView& figure, ObjectRef ref, int colour) {
    drawObjectAs(figure, ref, kMarkerCross, colour);
    if (ref.kind == kPoint) drawPointLabel(figure, ref, colour);
}

// Characters of the East Asian wide forms take a whole em, all others half.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// The width of a text in ems, as the program's fonts set it (half-width
// characters half an em).
double widthInEms(std::string_view text) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = decodeUtf8(text, i, c);
        ems += n != 0 && wide(c) ? 1.0 : 0.5;
        i += n != 0 ? n : 1;
    }
    return ems;
}

void drawPreview(const FigureView& figure, const FigurePreview& preview) {
    if (preview.empty()) return;
    DrawingSurface& s = figure.surface;
    const LineStyle style = s.drawStyle();
    s.setDrawStyle(LineStyle::Dashed);
    for (int i = 0; i < preview.lineCount; ++i) drawLineRecord(figure, preview.lines[static_cast<std::size_t>(i)]);
    for (int i = 0; i < preview.circleCount; ++i) drawCircleRecord(figure, preview.circles[static_cast<std::size_t>(i)]);
    // A new point as a cross, whatever its marker (a dot would not show).
    for (int i = 0; i < preview.pointCount; ++i) {
        PointRecord p = preview.points[static_cast<std::size_t>(i)];
        p.marker = kMarkerCross;
        drawPointRecord(figure, p);
    }
    s.setDrawStyle(style);
}

void drawPrompt(const FigureView& figure, const FrameMarks& marks) {
    if (marks.prompt.empty()) return;
    DrawingSurface& s = figure.surface;
    const Viewport& v = figure.view;
    const double upp = v.unitsPerPixel;
    const double em = s.fontSize() * kPixelsPerPoint;
    const double pad = kPromptPaddingPixels * upp;
    const double width = widthInEms(marks.prompt) * em * upp + 2 * pad;
    const double height = em * kTextLineHeight * upp + 2 * pad;
    double left = v.left() + kPromptMarginPixels * upp;
    double top = v.top() - kPromptMarginPixels * upp;
    if (marks.pointerOver) {
        // Right of and above the pointer; where that leaves the drawing, left of or below it.
        const double offset = kPromptOffsetPixels * upp;
        left = marks.pointerX + offset;
        if (left + width > v.right()) left = marks.pointerX - offset - width;
        top = marks.pointerY + offset + height;
        if (top > v.top()) top = marks.pointerY - offset;
        left = std::max(left, v.left());
        top = std::min(top, v.top());
    }
    s.box(left, top, left + width, top - height, kPromptBack, true);
    s.box(left, top, left + width, top - height, kPromptBorder, false);
    s.setForeColor(kPromptText);
    s.setTextPosition(left + pad, top - pad);
    s.print(marks.prompt, false);
}

}  // namespace

void FigurePreview::add(const PointRecord& p) {
    if (pointCount < static_cast<int>(points.size())) points[static_cast<std::size_t>(pointCount++)] = p;
}
void FigurePreview::add(const LineRecord& l) {
    if (lineCount < static_cast<int>(lines.size())) lines[static_cast<std::size_t>(lineCount++)] = l;
}
void FigurePreview::add(const CircleRecord& c) {
    if (circleCount < static_cast<int>(circles.size())) circles[static_cast<std::size_t>(circleCount++)] = c;
}

bool operator==(const FigurePreview& a, const FigurePreview& b) {
    return a.pointCount == b.pointCount && a.lineCount == b.lineCount && a.circleCount == b.circleCount &&
           std::equal(a.points.begin(), a.points.begin() + a.pointCount, b.points.begin()) &&
           std::equal(a.lines.begin(), a.lines.begin() + a.lineCount, b.lines.begin()) &&
           std::equal(a.circles.begin(), a.circles.begin() + a.circleCount, b.circles.begin());
}

void drawMarksUnderObjects(const FigureView& figure, const FrameMarks& marks) {
    if (marks.hovered.index == 0) return;
    DrawingSurface& s = figure.surface;
    const int width = s.drawWidth();
    if (marks.hovered.kind == kPoint) {
        // A dot as wide as the glow: a disc.
        s.setDrawWidth(kGlowPointPixels + width - 1);
        drawObjectAs(figure, marks.hovered, kMarkerDot, kColourGlow);
    } else {
        s.setDrawWidth(width + kGlowLinePixels);
        drawObjectAs(figure, marks.hovered, -1, kColourGlow);
    }
    s.setDrawWidth(width);
}

void drawFrameMarks(const FigureView& figure, const FrameMarks& marks) {
    if (marks.dragging) {
        const Construction& doc = figure.doc;
        for (int i = 1; i <= doc.count(kPoint) && i <= kCapacity; ++i) {
            const PointRecord& p = doc.point(i);
            if (p.marker >= kMarkerOnlyWhileDragging) drawObjectAs(figure, {kPoint, static_cast<int16>(i)}, -1, p.locusColor);
        }
    }
    for (int s = 1; s <= marks.candidateCount && s <= kCapacity; ++s)
        drawObjectAs(figure, marks.candidates[static_cast<std::size_t>(s)], kMarkerCircle, kColourBlack);
    for (int s = 1; s <= marks.inputCount && s < static_cast<int>(marks.inputs.size()); ++s)
        markWith(figure, marks.inputs[static_cast<std::size_t>(s)], kColourBlue);
    if (marks.highlighted.index != 0) markWith(figure, marks.highlighted, kColourRed);
    if (marks.placing.index != 0) drawObjectAs(figure, marks.placing, kMarkerCircle, kColourBlack);
    drawPreview(figure, marks.preview);
    drawPrompt(figure, marks);
}

}  // namespace zylen
