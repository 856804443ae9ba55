#include "render/redraw.hpp"

#include <algorithm>

#include "evaluation/recompute.hpp"
#include "interaction/locus.hpp"
#include "render/drawing.hpp"
#include "render/viewport.hpp"
#include "shell/app.hpp"
#include "shell/status.hpp"

namespace zylen {

namespace {
// Index loops never leave the tables, whatever a count says.
int drawnCount(const Construction& doc, int kind) { return std::clamp<int>(doc.count(kind), 0, kCapacity); }
}  // namespace

void redraw(App& app) {
    DrawingSurface& s = app.surface();
    s.setBackColor(paletteEntry(0));
    s.cls();
    if (app.view.axesShown) drawAxis(app.view, s);

    // Marks of the last analysis left on free points and numbers become plain
    // "defined" again before the record is analysed anew.
    Construction& doc = app.doc;
    for (int i = 1; i <= kCapacity; ++i) {
        if (doc.number(i).check != 0) doc.number(i).check = kTrue;
        if (doc.point(i).check != 0) doc.point(i).check = kTrue;
    }
    analyseDependencies(doc, app.platform);
    recomputeFigure(doc, app.platform);
    takeSnapshot(doc);

    drawAll(app);
    drawNumberList(app);
    drawTraces(app);
    refreshStatus(app);
}

void drawAll(App& app) {
    const Construction& doc = app.doc;
    for (int i = 1; i <= drawnCount(doc, kPoint); ++i) {
        const PointRecord& p = doc.point(i);
        // Markers 10 and above show only while dragging.
        if (p.marker >= 10 || p.color == 0) continue;
        drawObject(app, {kPoint, static_cast<int16>(i)}, kDrawNormal);
    }
    for (int i = 1; i <= drawnCount(doc, kLine); ++i) {
        if (doc.line(i).color == 0) continue;
        drawObject(app, {kLine, static_cast<int16>(i)}, kDrawNormal);
    }
    for (int i = 1; i <= drawnCount(doc, kCircle); ++i) {
        if (doc.circle(i).color == 0) continue;
        drawObject(app, {kCircle, static_cast<int16>(i)}, kDrawNormal);
    }
}

void recomputeAfterMove(App& app) {
    app.pushMode(mode::kRecompute);
    // Old images are traced or erased while the objects still stand where they were drawn.
    Construction& doc = app.doc;
    for (int i = 1; i <= drawnCount(doc, kPoint); ++i) traceOrErase(app, {kPoint, static_cast<int16>(i)});
    for (int i = 1; i <= drawnCount(doc, kLine); ++i) traceOrErase(app, {kLine, static_cast<int16>(i)});
    for (int i = 1; i <= drawnCount(doc, kCircle); ++i) traceOrErase(app, {kCircle, static_cast<int16>(i)});
    recomputeFigure(doc, app.drag.plan, app.platform);
    drawAll(app);
    drawNumberList(app);
    app.popMode();
}

}  // namespace zylen
