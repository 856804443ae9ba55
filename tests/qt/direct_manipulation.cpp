// The figure in hand in the real window: a point pressed and moved is
// dragged at once and the release returns to "標準", the cursor shows what a
// press would do, the object under the pointer glows, the points that can be
// dragged show as discs, the running command's prompt stands next to the
// pointer and the last input under it shows what its step would build.
// Screenshots of each go to qt-output/.
#include <QtTest>
#include <cmath>

#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

const QColor kBackground(192, 192, 192);

// Whether some pixel within `radius` device pixels of the world point passes `test`.
template <typename Test>
bool anyNear(WindowFixture& f, double x, double y, int radius, Test test) {
    const QImage& image = f.window->surface().image();
    const QPoint c = (f.window->surface().toPixel(x, y) * image.devicePixelRatio()).toPoint();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.rect().contains(p) && test(image.pixelColor(p))) return true;
        }
    return false;
}

bool yellowish(const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() < 120; }
bool promptBack(const QColor& c) { return c == QColor(255, 255, 225); }
bool dark(const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }
bool darker(const QColor& c) { return c.red() < 150 && c.green() < 150 && c.blue() < 150; }

// A move with no button held.
void hover(WindowFixture& f, double x, double y) {
    const QPointF at(f.pixelOf(x, y));
    QMouseEvent move(QEvent::MouseMove, at, f.canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas(), &move);
}

}  // namespace

class DirectManipulationTest : public QObject {
    Q_OBJECT
private slots:
    void pressMoveReleaseDragsAndReturnsToStandard() {
        WindowFixture f;
        f.placePoints({{-3, -2}, {3, -2}, {0, 3}});
        f.menu("mnuCgaisetsu");
        f.pickAt(-3, -2);
        f.pickAt(3, -2);
        f.pickAt(0, 3);
        const Construction& doc = f.app().doc;

        hover(f, -3, -2);
        QCOMPARE(f.canvas()->cursor().shape(), Qt::OpenHandCursor);
        QVERIFY(anyNear(f, -3, -2, 7, yellowish));  // A glows
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("hover-in-standard.png"))));

        f.press(-3, -2);
        f.dragTo(-4, -1);
        f.dragTo(-5, 0);
        QCOMPARE(f.modes(), (std::vector<int>{2, 6}));
        QCOMPARE(f.canvas()->cursor().shape(), Qt::ClosedHandCursor);
        QVERIFY(std::hypot(doc.point(1).x + 5, doc.point(1).y) < 0.06);
        // The circle follows the point.
        const CircleRecord& c = doc.circle(1);
        QVERIFY(std::abs(std::hypot(doc.point(1).x - c.cx, doc.point(1).y - c.cy) - c.radius) < 1e-9);
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("direct-drag.png"))));
        f.release(-5, 0);
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(f.panel(1), QStringLiteral("標準"));
        QVERIFY(f.window->action("mnuNew")->isEnabled());
        QCOMPARE(f.canvas()->cursor().shape(), Qt::OpenHandCursor);

        // A click without a move keeps starting the drag command.
        f.click(3, -2);
        QCOMPARE(f.modes(), (std::vector<int>{2, 6, 13}));
        f.key(Qt::Key_Escape);
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        hover(f, 6, 5);
        QCOMPARE(f.canvas()->cursor().shape(), Qt::ArrowCursor);
    }

    void theDiscsOfMovablePointsFollowTheSetting() {
        WindowFixture f;
        f.placePoints({{-3, -2}});
        hover(f, 6, 5);
        // Two pixels left of the point (its name is on the right): the disc.
        QVERIFY(dark(f.pixelAt(-3 - 0.1, -2)));
        f.menu("mnuOmovablePt");
        QVERIFY(!f.window->action("mnuOmovablePt")->isChecked());
        QCOMPARE(f.pixelAt(-3 - 0.1, -2), kBackground);
    }

    void promptHoverAndPreviewWhileACommandWaits() {
        WindowFixture f;
        f.placePoints({{-3, -2}, {3, -2}, {0, 3}, {5, 3}});
        f.menu("mnuCgaisetsu");
        hover(f, 2, 2);
        // Right of and above the pointer.
        QVERIFY(anyNear(f, 2 + 1.5, 2 + 1.2, 4, promptBack));
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("prompt.png"))));
        // The pointer gone: the top left corner.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.canvas(), &leave);
        QVERIFY(!anyNear(f, 2 + 1.5, 2 + 1.2, 4, promptBack));
        const double left = f.app().view.left(), top = f.app().view.top();
        QVERIFY(anyNear(f, left + 0.5, top - 0.5, 4, promptBack));

        f.pickAt(-3, -2);
        f.pickAt(3, -2);
        hover(f, 5.1, 3.1);  // D: the circle through A, B and D, dashed
        QVERIFY(anyNear(f, 5, 3, 7, yellowish));
        // The circle through (-3, -2), (3, -2) and (5, 3): centre (0, 2.1)
        // (9 + (y + 2)^2 = 25 + (3 - y)^2), radius |(3, -4.1)|.
        const double cy = 2.1, radius = std::hypot(3, 4.1);
        QVERIFY(anyNear(f, -radius, cy, 2, darker));
        QVERIFY(anyNear(f, 0, cy - radius, 2, darker));
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("preview.png"))));
        f.pickAt(5, 3);
        QCOMPARE(f.app().doc.count(kCircle), 1);
        QVERIFY(std::abs(f.app().doc.circle(1).cy - cy) < 0.1);  // clicks land on whole pixels
    }

    void thePolygonsNumberSaysWhatItCounts() {
        WindowFixture f;
        f.placePoints({{-3, -2}, {3, -2}, {0, 3}});
        f.menu("mnuSpolygon");
        auto* label = f.find<QLabel>("ZYSelNum", "Label4");
        QVERIFY(label != nullptr);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("多角形の頂点の数を入力してください"));
        QVERIFY(f.coreWindow("ZYSelNum")->grab().save(outputPath(QStringLiteral("polygon-number.png"))));
        f.find<QPushButton>("ZYSelNum", "NewNumCancel")->click();
        f.menu("mnuCPN");
        f.key(Qt::Key_Return);
        QVERIFY(!label->isVisible());
    }
};

QTEST_MAIN(DirectManipulationTest)
#include "direct_manipulation.moc"
