// What the window shows: a loaded example drawn on the persistent image,
// antialiased, at the screen's pixel ratio. Writes
// screenshots to <build>/qt-output for a look by eye.
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "pixel_probe.hpp"
#include "qt/qt_surface.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

using probe::kBackground;
using probe::inkNear;
using probe::pixelsOtherThan;

// A surface of 201 x 201 logical pixels showing x and y from -5 to 5.
void prepare(QtSurface& s, qreal ratio) {
    s.resize(201, 201, ratio);
    s.setMapping(-5, 5, 10, -10);
    s.setBackColor(rgb(192, 192, 192));
    s.cls();
}

}  // namespace

class DrawingTest : public QObject {
    Q_OBJECT
private slots:
    void loadedExampleIsDrawn() {
        WindowFixture f;
        f.window->resize(640, 520);
        QTRY_COMPARE(f.app().view.halfWidth, (f.canvas()->width() - 1) * 0.05 / 2);
        const QString file = QStringLiteral(ZYLEN_SOURCE_DIR "/examples/triangle-centres.zyl");
        QVERIFY(QFile::exists(file));
        f.openAnswers.push_back(file.toStdString());
        f.menu("mnuLoad");
        QCOMPARE(f.window->windowTitle(), QStringLiteral("[triangle-centres.zyl] Zylen / Win 0.2.8"));
        QCOMPARE(f.panel(2), QStringLiteral("triangle-centres.zyl"));
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        const Construction& doc = f.app().doc;
        QVERIFY(doc.count(kPoint) > 3);

        const QtSurface& s = f.window->surface();
        int drawn = 0;
        for (int i = 1; i <= doc.count(kPoint); ++i) {
            const PointRecord& p = doc.point(i);
            if (!isDefined(p.check) || p.color == 0 || p.marker > 9) continue;
            if (std::abs(p.x) > f.app().view.halfWidth || std::abs(p.y) > f.app().view.halfHeight) continue;
            QVERIFY2(inkNear(s, p.x, p.y, 2) > 0, p.name.str().c_str());
            ++drawn;
        }
        QVERIFY(drawn >= 3);
        for (int i = 1; i <= doc.count(kCircle); ++i) {
            const CircleRecord& c = doc.circle(i);
            if (!isDefined(c.check) || c.color == 0) continue;
            QVERIFY(inkNear(s, c.cx + c.radius, c.cy, 2) > 0 || inkNear(s, c.cx, c.cy - c.radius, 2) > 0);
        }
        // Something like a figure, not a few stray pixels.
        QVERIFY(pixelsOtherThan(s.image(), kBackground) > 500);

        QCoreApplication::processEvents();  // the status bar lays out its panels
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("example-window.png"))));
        QVERIFY(s.image().save(outputPath(QStringLiteral("example-surface.png"))));

        // A drag step draws over the old image without clearing it.
        f.menu("mnuDeform1Pt");
        f.key(Qt::Key_Return);
        QCOMPARE(f.app().currentMode(), mode::kDeform);
        for (int i = 0; i < 5; ++i) f.key(Qt::Key_Right);
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("example-dragged.png"))));
        f.key(Qt::Key_Escape);
    }

    void linesAreAntialiased() {
        QtSurface s;
        prepare(s, 1);
        s.line(-4, -3, 4, 2, rgb(0, 0, 0));
        s.circle(0, 0, 3, rgb(0, 0, 128));
        // Edge pixels between black and the background show that edges are blended.
        int blended = 0;
        for (int y = 0; y < s.image().height(); ++y)
            for (int x = 0; x < s.image().width(); ++x) {
                const QColor c = s.image().pixelColor(x, y);
                if (c != kBackground && c != QColor(0, 0, 0) && c != QColor(0, 0, 128)) ++blended;
            }
        QVERIFY(blended > 50);
    }

    void imageFollowsThePixelRatio() {
        QtSurface s;
        prepare(s, 2);
        QCOMPARE(s.image().size(), QSize(402, 402));
        QCOMPARE(s.image().devicePixelRatio(), 2.0);
        QCOMPARE(s.clientWidth(), 201);
        // World (0,0) is the centre in logical pixels; a 1-pixel line is 2 device pixels wide.
        QCOMPARE(s.toPixel(0, 0), QPointF(100.5, 100.5));
        s.line(-5, 0, 5, 0, rgb(0, 0, 0));
        int dark = 0;
        for (int y = 195; y < 207; ++y)
            if (s.image().pixelColor(100, y).lightness() < 100) ++dark;
        QCOMPARE(dark, 2);
    }

    void windowRepaintsFromTheImage() {
        WindowFixture f;
        QVERIFY(f.canvas()->testAttribute(Qt::WA_OpaquePaintEvent));
        f.placePoints({{1, 1}, {-2, 1.5}});
        f.menu("mnuS2P");
        f.chooseByKeys(1);
        f.chooseByKeys(2);
        // What the canvas shows is the surface image.
        const QImage shown = f.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage image = f.window->surface().image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), image.size());
        QCOMPARE(shown, image);
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("segment-window.png"))));
    }
};

QTEST_MAIN(DrawingTest)
#include "drawing.moc"
