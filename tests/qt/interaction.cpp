// Building and moving a figure in the real window with mouse clicks and key
// presses: points, a circle through three points from the menu, a drag, undo
// and repeat.
#include <QtTest>
#include <cmath>

#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

double distance(const PointRecord& p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

// The circle passes through the point.
bool through(const CircleRecord& c, const PointRecord& p) {
    return std::abs(distance(p, c.cx, c.cy) - c.radius) < 1e-9;
}

}  // namespace

class InteractionTest : public QObject {
    Q_OBJECT
private slots:
    void buildDragUndoRepeat() {
        WindowFixture f;
        const Construction& doc = f.app().doc;

        // Four free points by clicks; Esc ends the placing.
        f.menu("mnuPnewFreeP");
        QCOMPARE(f.panel(1), QStringLiteral("点の追加"));
        f.click(-3, -2);
        f.click(3, -2);
        f.click(0, 3);
        f.click(4, 3);
        f.key(Qt::Key_Escape);
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(doc.count(kPoint), 4);
        QVERIFY(distance(doc.point(3), 0, 3) < 0.06);

        // "3点(外接円)" from the menu, the points chosen by clicks.
        f.menu("mnuCgaisetsu");
        QCOMPARE(f.panel(1), QStringLiteral("選択(作図中)"));
        QCOMPARE(f.panel(4), QStringLiteral("点A"));
        f.pickAt(-3, -2);
        f.pickAt(3, -2);
        f.pickAt(0, 3);
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(doc.count(kCircle), 1);
        for (int i = 1; i <= 3; ++i) QVERIFY(through(doc.circle(1), doc.point(i)));
        QVERIFY(f.pixelAt(doc.circle(1).cx, doc.circle(1).cy - doc.circle(1).radius) != QColor(192, 192, 192));

        // A click in the standard mode starts the drag; the second click on A takes it.
        f.click(-3, -2);
        QCOMPARE(f.modes(), (std::vector<int>{2, 6, 13}));
        QCOMPARE(f.app().pick.current.index, 1);
        f.click(-3, -2);
        QCOMPARE(f.modes(), (std::vector<int>{2, 6}));
        QCOMPARE(f.app().drag.draggedPoint, 1);
        QCOMPARE(f.panel(1), QStringLiteral("変形"));
        f.press(-4, -1);
        f.dragTo(-5, 0);
        f.dragTo(-6, 1);
        f.release(-6, 1);
        QVERIFY(distance(doc.point(1), -6, 1) < 0.06);
        QVERIFY(through(doc.circle(1), doc.point(1)));
        QVERIFY(through(doc.circle(1), doc.point(2)));
        f.key(Qt::Key_Left);  // one keyboard step of 10 pixels
        QVERIFY(distance(doc.point(1), -6.5, 1) < 0.06);
        QVERIFY(through(doc.circle(1), doc.point(1)));
        f.key(Qt::Key_Escape);
        QCOMPARE(f.modes(), (std::vector<int>{2}));

        // Repeat: the circle command again, on B, C and D.
        f.menu("mnuCredo");
        QCOMPARE(f.modes(), (std::vector<int>{2, 17, 15}));
        f.pickAt(3, -2);
        f.pickAt(0, 3);
        f.pickAt(4, 3);
        QCOMPARE(doc.count(kCircle), 2);
        QVERIFY(through(doc.circle(2), doc.point(4)));

        // "最後抹消" takes the last step away; "元に戻す" (Ctrl+Z) takes back
        // what the user did, one action at a time.
        f.menu("mnuCundo");
        QCOMPARE(doc.count(kCircle), 1);
        f.key(Qt::Key_Z, Qt::ControlModifier);  // the removal
        QCOMPARE(doc.count(kCircle), 2);
        f.key(Qt::Key_Z, Qt::ControlModifier);  // the repeated circle
        QCOMPARE(doc.count(kCircle), 1);
        f.key(Qt::Key_Z, Qt::ControlModifier);  // the whole drag: A is back where it was placed
        QVERIFY(distance(doc.point(1), -3, -2) < 0.06);
        QVERIFY(through(doc.circle(1), doc.point(1)));
        f.key(Qt::Key_Y, Qt::ControlModifier);  // やり直し: dragged again
        QVERIFY(distance(doc.point(1), -6.5, 1) < 0.06);
        f.key(Qt::Key_Z, Qt::ControlModifier);
        f.key(Qt::Key_Z, Qt::ControlModifier);  // the first circle
        QCOMPARE(doc.count(kCircle), 0);
        QCOMPARE(doc.stepCount, 4);
        f.key(Qt::Key_Z, Qt::ControlModifier);  // the fourth point: each point placed is an action
        QCOMPARE(doc.count(kPoint), 3);
        // Repeating a free point places another one.
        f.menu("mnuMredo");
        QCOMPARE(f.modes(), (std::vector<int>{2, 28}));
        f.click(1, 1);
        f.key(Qt::Key_Escape);
        QCOMPARE(doc.count(kPoint), 4);
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("interaction.png"))));
    }

    void cancelByEscAndRightButton() {
        WindowFixture f;
        const Construction& doc = f.app().doc;
        f.placePoints({{-2, 0}, {2, 0}, {0, 2}});
        for (Qt::MouseButton button : {Qt::NoButton, Qt::RightButton}) {
            f.menu("mnuPgaishin");
            f.pickAt(-2, 0);
            QCOMPARE(doc.stepCount, 4);
            if (button == Qt::NoButton) f.key(Qt::Key_Escape);
            else f.click(0, 0, button);
            QCOMPARE(f.modes(), (std::vector<int>{2}));
            QCOMPARE(doc.stepCount, 3);
            QCOMPARE(doc.count(kPoint), 3);
        }
        // Enter accepts the highlighted candidate, the arrows move it.
        f.menu("mnuPgaishin");
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Down);
        QCOMPARE(f.panel(4), QStringLiteral("点C"));
        f.key(Qt::Key_Up);
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Return);
        QCOMPARE(doc.count(kPoint), 4);
        QVERIFY(distance(doc.point(4), 0, 0) < 0.1);
    }
};

QTEST_MAIN(InteractionTest)
#include "interaction.moc"
