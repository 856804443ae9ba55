// The image surface's fast paths (pixels written directly at a ratio of 1):
// a frame starts as the background exactly, whatever the last one drew; long
// and huge shapes are clipped to the window, copies of the image keep their
// pixels, text lands where the toolkit puts it.
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>
#include <cmath>

#include "pixel_probe.hpp"
#include "qt/qt_surface.hpp"

using namespace zylen;
using namespace zylen::qt;

namespace {

using probe::kBackground;
using probe::inkNear;
using probe::pixelsOtherThan;
constexpr Rgb kBack = rgb(192, 192, 192);
constexpr Rgb kInk = rgb(0, 0, 0);

// 201 x 151 logical pixels showing x from -5 to 5, as the window maps it.
void prepare(QtSurface& s, qreal ratio = 1) {
    s.resize(201, 151, ratio);
    s.setMapping(-5, 3.75, 10, -7.5);
    s.setBackColor(kBack);
    s.cls();
}

QRect inkBox(const QImage& image, const QColor& background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class SurfaceTest : public QObject {
    Q_OBJECT
private slots:
    // Random figures in every direction and size: one drawn into the
    // background, another over a frame; the next frame shows the background
    // and nothing of the figure drawn over the last one.
    void framesStartAsTheBackground_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dotted");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("thin solid") << 1 << false << qreal(1);
        QTest::newRow("thin dotted") << 1 << true << qreal(1);
        QTest::newRow("width 2") << 2 << false << qreal(1);
        QTest::newRow("width 3") << 3 << false << qreal(1);
        QTest::newRow("ratio 2") << 1 << false << qreal(2);
        QTest::newRow("ratio 1.5, width 2") << 2 << false << qreal(1.5);
    }
    void framesStartAsTheBackground() {
        QFETCH(int, width);
        QFETCH(bool, dotted);
        QFETCH(qreal, ratio);
        QtSurface s;
        prepare(s, ratio);
        s.setDrawWidth(width);
        s.setDrawStyle(dotted ? LineStyle::Dotted : LineStyle::Solid);
        const char* const texts[] = {"A", "点P", "12.5", " 1:AB = 11.", "∠ABC", "ΔABC@", "Wg"};
        const auto figure = [&](quint32 seed, Rgb colour) {
            QRandomGenerator random(seed);
            const auto coordinate = [&random](double reach) { return (random.generateDouble() * 2 - 1) * reach; };
            s.setForeColor(colour);
            for (int i = 0; i < 40; ++i) {
                const double reach = i % 5 == 0 ? 200 : 6;  // some far outside the window
                switch (random.bounded(5)) {
                    case 0: s.line(coordinate(reach), coordinate(reach), coordinate(6), coordinate(6), colour); break;
                    case 1: s.circle(coordinate(6), coordinate(6), random.generateDouble() * (i % 7 == 0 ? 40 : 4), colour); break;
                    case 2: s.pset(coordinate(5.5), coordinate(4), colour); break;
                    case 3:
                        s.setTextPosition(coordinate(5.5), coordinate(4));
                        s.print(texts[random.bounded(7)], random.bounded(2) == 0);
                        break;
                    default: s.box(coordinate(5), coordinate(4), coordinate(5), coordinate(4), colour, i % 2 == 0); break;
                }
            }
        };
        for (quint32 seed = 1; seed <= 6; ++seed) {
            s.beginBackground();
            s.cls();
            figure(seed, rgb(0, 128, 0));
            s.beginFrame();
            const QImage background = s.image().copy();
            QVERIFY(pixelsOtherThan(background, kBackground) > 200);
            figure(seed + 100, kInk);
            QVERIFY(s.image() != background);
            s.beginFrame();
            QCOMPARE(s.image(), background);
        }
    }

    void longAndHugeShapesAreClippedToTheWindow() {
        QtSurface s;
        prepare(s);
        // A line from far outside to far outside crosses the window where it should.
        s.line(-1e5, -1e5, 1e5, 1e5, kInk);
        QVERIFY(inkNear(s, 0, 0, 1) > 0);
        QVERIFY(inkNear(s, 2, 2, 1) > 0);
        QCOMPARE(inkNear(s, 2, -2, 3), 0);
        s.cls();
        // An arc of a circle of radius 900 passes through the window at x = 0.
        s.circle(0, -898, 900, kInk);
        QVERIFY(inkNear(s, 0, 2, 1) > 0);
        QVERIFY(inkNear(s, 3, 2 - 9.0 / 1800, 1) > 0);
        QCOMPARE(inkNear(s, 0, 0, 3), 0);
        s.cls();
        // A circle around the whole window and one beside it leave nothing.
        s.circle(0, 0, 900, kInk);
        s.circle(40, 0, 3, kInk);
        QCOMPARE(pixelsOtherThan(s.image(), kBackground), 0);
    }

    void circlesAreRoundAndAntialiased() {
        QtSurface s;
        prepare(s);
        s.circle(0.3, -0.2, 3, kInk);
        int blended = 0;
        for (int k = 0; k < 16; ++k) {
            const double a = k * 3.14159265358979 / 8;
            QVERIFY2(inkNear(s, 0.3 + 3 * std::cos(a), -0.2 + 3 * std::sin(a), 1) > 0, qPrintable(QString::number(k)));
        }
        QCOMPARE(inkNear(s, 0.3, -0.2, 20), 0);  // the inside stays empty
        const QImage& image = s.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c != kBackground && c != QColor(0, 0, 0)) ++blended;
            }
        QVERIFY(blended > 40);
    }

    // The window, tests and exports may hold the picture: drawing afterwards
    // must not change their copy.
    void copiesOfTheImageKeepTheirPixels() {
        QtSurface s;
        prepare(s);
        const QImage before = s.image();
        s.line(-4, -3, 4, 3, kInk);
        s.circle(0, 0, 2, kInk);
        s.setDrawStyle(LineStyle::Dotted);
        s.line(-4, 3, 4, -3, kInk);
        s.print("AB", false);
        QCOMPARE(pixelsOtherThan(before, kBackground), 0);
        QVERIFY(pixelsOtherThan(s.image(), kBackground) > 100);
    }

    // Drawing of one event goes through one painter; the image is complete and
    // free again whenever it is asked for.
    void theImageIsCompleteWhenAskedFor() {
        QtSurface s;
        prepare(s);
        s.setDrawStyle(LineStyle::Dotted);
        s.line(-4, 0, 4, 0, kInk);
        s.box(-1, -1, 1, 1, kInk, true);
        const QImage& image = s.image();
        QVERIFY(!image.paintingActive());
        QVERIFY(inkNear(s, 0, 0, 1) > 0);
        QVERIFY(inkNear(s, -3.5, 0, 2) > 0);
    }

    // Text is placed glyph by glyph: it must stand where the toolkit draws the
    // same text (top-left at the text position) and advance as it measures.
    void textLandsWhereTheToolkitPutsIt() {
        QtSurface s;
        prepare(s);
        s.setFontSize(12);
        s.setForeColor(kInk);
        s.setTextPosition(-4, 2);
        const QString text = QStringLiteral("AB 点P 12.5");
        s.print(text.toStdString(), true);
        const double advanceWorld = s.textX() + 4;

        QImage expected(s.image().size(), QImage::Format_RGB32);
        expected.fill(kBackground);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPointSizeF(12);
        const QFontMetricsF metrics(font, &expected);
        {
            QPainter p(&expected);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(s.toPixel(-4, 2) + QPointF(0, metrics.ascent()), text);
        }
        const QRect mine = inkBox(s.image(), kBackground), theirs = inkBox(expected, kBackground);
        QVERIFY(!mine.isEmpty());
        QVERIFY2(std::abs(mine.left() - theirs.left()) <= 1 && std::abs(mine.top() - theirs.top()) <= 1 &&
                     std::abs(mine.right() - theirs.right()) <= 2 && std::abs(mine.bottom() - theirs.bottom()) <= 1,
                 qPrintable(QStringLiteral("drawn %1,%2 %3x%4, toolkit %5,%6 %7x%8")
                                .arg(mine.x()).arg(mine.y()).arg(mine.width()).arg(mine.height())
                                .arg(theirs.x()).arg(theirs.y()).arg(theirs.width()).arg(theirs.height())));
        const double pixelsPerUnit = 201 / 10.0;
        QVERIFY(std::abs(advanceWorld * pixelsPerUnit - metrics.horizontalAdvance(text)) < 1.5);
    }
};

QTEST_MAIN(SurfaceTest)
#include "surface.moc"
