// What a drag shows on the window's layers: after any step, the frame is
// what a full redraw of the same figure and traces draws, at pixel ratios 1
// and 2; grid lines, names and the crosses of traces keep every pixel.
// Writes screenshots of the candidates after a load and of a drag with traces
// to <build>/qt-output.
#include <QtTest>
#include <algorithm>

#include "evaluation/recompute.hpp"
#include "qt/qt_surface.hpp"
#include "shell/app.hpp"
#include "shell/file_commands.hpp"
#include "shell/headless_platform.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

struct Difference {
    int pixels = 0;   // pixels that differ at all
    int largest = 0;  // largest difference of one channel
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            ++d.pixels;
            d.largest = std::max({d.largest, std::abs(qRed(ra[x]) - qRed(rb[x])),
                                  std::abs(qGreen(ra[x]) - qGreen(rb[x])), std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
        }
    }
    return d;
}

}  // namespace

class FramesTest : public QObject {
    Q_OBJECT
private slots:
    void dragFramesEqualTheFullRedraw_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << qreal(1);
        QTest::newRow("ratio 2") << qreal(2);
    }

    void dragFramesEqualTheFullRedraw() {
        QFETCH(qreal, ratio);
        QtSurface surface;
        surface.resize(640, 480, ratio);
        HeadlessPlatform platform(&surface);
        App app(platform);
        app.start();
        app.view.axesShown = kTrue;  // grid lines for the objects to cross
        app.resize();
        QVERIFY(loadPath(app, ZYLEN_SOURCE_DIR "/examples/triangle-centres.zyl"));
        // Traces of a point (crosses) and of a circle, over the grid and under the objects.
        app.doc.point(1).marker = 1;
        app.doc.point(1).locusColor = 4;
        app.doc.circle(1).locusColor = 2;
        app.menu("mnuLocusOn");

        app.menu("mnuDeform1Pt");
        if (ratio == 1) QVERIFY(surface.image().save(outputPath(QStringLiteral("choose-point-after-load.png"))));
        app.keyDown(kKeyEnter, 0);  // the first free point
        QCOMPARE(app.currentMode(), mode::kDeform);
        const PointRecord start = app.doc.point(app.drag.draggedPoint);
        for (int step = 1; step <= 24; ++step) {
            app.mouseMove(kButtonLeft, 0, start.x + 0.15 * step, start.y + 0.08 * step * (step % 3 == 0 ? -1 : 1));
            if (step % 8 != 0) continue;
            const QImage dragged = surface.image().copy();
            if (ratio == 1 && step == 16) QVERIFY(dragged.save(outputPath(QStringLiteral("drag-with-traces.png"))));
            // The same figure and traces drawn from scratch, without a replay of its own.
            repaint(app);
            const Difference d = compare(dragged, surface.image());
            QVERIFY2(d.pixels == 0,
                     qPrintable(QStringLiteral("step %1: %2 pixels differ, by up to %3").arg(step).arg(d.pixels).arg(d.largest)));
        }
        QVERIFY(app.locus.counts[kPoint] > 0 && app.locus.counts[kCircle] > 0);
        // And a full redraw, which replays the record again, shows that too.
        const QImage last = surface.image().copy();
        redraw(app);
        QCOMPARE(compare(last, surface.image()).pixels, 0);
    }
};

QTEST_MAIN(FramesTest)
#include "frames.moc"
