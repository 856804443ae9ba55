/*
 * Recomputes the construction and draws it in two layers. drawBackground clears the background to
 * palette entry 0 and draws the axes and the stored traces into it. drawFrame starts a frame from
 * that background and draws over it, in order: the glow, the objects, the number list, the marks
 * and the readout. redrawFigure analyses and recomputes the whole construction before drawing both
 * layers. redrawAfterMove adds traces to the kept background, recomputes from a plan and redraws
 * only the frame.
 */
#include "render/redraw.hpp"

#include <algorithm>

#include "evaluation/recompute.hpp"
#include "render/drawing.hpp"
#include "render/figure_view.hpp"
#include "render/frame_marks.hpp"
#include "render/locus_traces.hpp"
#include "render/viewport.hpp"

namespace zylen {

namespace {
// Where a readout is printed (world coordinates).
constexpr double kReadoutX = 10.0;
constexpr double kReadoutY = 8.0;
// Index loops never leave the tables, whatever a count says.
int drawnCount(const Construction& doc, int kind) { return std::clamp<int>(doc.count(kind), 0, kCapacity); }
}  // namespace

void redrawFigure(const FigureView& figure) {
    // Marks of the last analysis left on free points and numbers become plain
    // "defined" again before the record is analysed anew.
    Construction& doc = figure.doc;
    // Every slot up to kCapacity is reset, not only those the counts reach; a nonzero check
    // becomes kTrue and a zero check stays zero.
    for (int i = 1; i <= kCapacity; ++i) {
        if (doc.number(i).check != 0) doc.number(i).check = kTrue;
        if (doc.point(i).check != 0) doc.point(i).check = kTrue;
    }
    analyseDependencies(doc, figure.alerts);
    recomputeFigure(doc, figure.alerts);
    takeSnapshot(doc);

    drawBackground(figure);
    drawFrame(figure);
}

void drawBackground(const FigureView& figure) {
    DrawingSurface& s = figure.surface;
    s.beginBackground();
    s.setBackColor(paletteEntry(0));
    s.cls();
    if (figure.view.axesShown) drawAxis(figure.view, s);
    drawTraces(figure);
}

void drawFrame(const FigureView& figure) {
    figure.surface.beginFrame();
    drawMarksUnderObjects(figure, figure.marks);
    drawAll(figure);
    drawNumberList(figure);
    drawFrameMarks(figure, figure.marks);
    if (!figure.readout.empty()) {
        figure.surface.setTextPosition(kReadoutX, kReadoutY);
        figure.surface.print(figure.readout, false);
    }
}

void drawAll(const FigureView& figure) {
    const Construction& doc = figure.doc;
    const bool movableShown = figure.settings.movablePointsShown != 0;
    for (int i = 1; i <= drawnCount(doc, kPoint); ++i) {
        const PointRecord& p = doc.point(i);
        // Points shown only while dragging are left to drawFrameMarks, and a colour of 0 is not
        // drawn; a movable point's disc goes first so the point lies over it.
        if (p.marker >= kMarkerOnlyWhileDragging || p.color == 0) continue;
        if (movableShown && p.independence == kTrue) drawMovablePointDisc(figure, {kPoint, static_cast<int16>(i)});
        drawObject(figure, {kPoint, static_cast<int16>(i)});
    }
    for (int i = 1; i <= drawnCount(doc, kLine); ++i) {
        if (doc.line(i).color == 0) continue;
        drawObject(figure, {kLine, static_cast<int16>(i)});
    }
    for (int i = 1; i <= drawnCount(doc, kCircle); ++i) {
        if (doc.circle(i).color == 0) continue;
        drawObject(figure, {kCircle, static_cast<int16>(i)});
    }
}

void leaveTraceInBackground(const FigureView& figure, ObjectRef ref) {
    figure.surface.beginBackground();
    leaveTrace(figure, ref);
}

void redrawAfterMove(const FigureView& figure, const ReplayPlan& plan) {
    // Traces are left where the objects stood when they were last drawn.
    Construction& doc = figure.doc;
    // The traces are left before recomputing, so they record where each object stood before the
    // move; the frame that follows starts from the background that now holds them.
    figure.surface.beginBackground();
    for (int i = 1; i <= drawnCount(doc, kPoint); ++i) leaveTrace(figure, {kPoint, static_cast<int16>(i)});
    for (int i = 1; i <= drawnCount(doc, kLine); ++i) leaveTrace(figure, {kLine, static_cast<int16>(i)});
    for (int i = 1; i <= drawnCount(doc, kCircle); ++i) leaveTrace(figure, {kCircle, static_cast<int16>(i)});
    recomputeFigure(doc, plan, figure.alerts);
    drawFrame(figure);
}

}  // namespace zylen
