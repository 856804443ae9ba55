#include "render/frame_marks.hpp"

#include "render/drawing.hpp"
#include "render/figure_view.hpp"

namespace zylen {

namespace {

constexpr int kColourBlue = 1;
constexpr int kColourRed = 4;
constexpr int kColourBlack = 7;

// In one colour: a point as a cross with its name in that colour, a line or a circle as itself.
void markWith(const FigureView& figure, ObjectRef ref, int colour) {
    drawObjectAs(figure, ref, kMarkerCross, colour);
    if (ref.kind == kPoint) drawPointLabel(figure, ref, colour);
}

}  // namespace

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
}

}  // namespace zylen
