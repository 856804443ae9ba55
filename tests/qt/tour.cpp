// A first session as a new user would take it, in the real window: a new
// figure, three points, their circle, a measurement, attributes, a point bound
// to the circle and dragged, save, new, load, and the data view unchanged.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

#include "shell/data_view.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

// The files keep 15 significant digits, so a value recomputed after loading
// may differ from the one before saving in that last digit; everything else
// must read the same.
bool sameViewText(const QString& after, const QString& before) {
    const QStringList a = after.split(QRegularExpression(QStringLiteral("[ ,()\n]+")));
    const QStringList b = before.split(QRegularExpression(QStringLiteral("[ ,()\n]+")));
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        bool okA = false, okB = false;
        const double x = a[i].toDouble(&okA), y = b[i].toDouble(&okB);
        if (!okA || !okB || std::abs(x - y) > 1e-13 * std::max(1.0, std::abs(y))) {
            qWarning() << "differs:" << a[i] << b[i];
            return false;
        }
    }
    return true;
}

}  // namespace

class TourTest : public QObject {
    Q_OBJECT
private slots:
    void firstSession() {
        WindowFixture f;
        const Construction& doc = f.app().doc;

        // New construction: with an empty window it starts placing at once.
        f.menu("mnuNew");
        QCOMPARE(f.modes(), (std::vector<int>{2, 28}));
        f.click(-3, -1);
        f.click(3, -1);
        f.click(1, 3);
        f.key(Qt::Key_Escape);
        QCOMPARE(doc.count(kPoint), 3);

        // The circle through them.
        f.menu("mnuCgaisetsu");
        f.pickAt(-3, -1);
        f.pickAt(3, -1);
        f.pickAt(1, 3);
        QCOMPARE(doc.count(kCircle), 1);
        const CircleRecord& circle = doc.circle(1);

        // A measurement: the distance AB, listed in the lower left corner.
        f.menu("mnuMdis2P");
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Return);
        QCOMPARE(doc.count(kNumber), 1);
        QVERIFY(std::abs(doc.number(1).value - 6) < 0.1);

        // Attributes: A is renamed and drawn red, the circle green.
        f.menu("mnuEbasicPt");
        f.key(Qt::Key_Return);
        auto* name = f.find<QLineEdit>("PtAttribute", "TextName");
        QVERIFY(name && name->isVisible());
        name->setFocus();
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, QStringLiteral("P"));
        auto* colour = f.find<QComboBox>("PtAttribute", "ComboClr");
        colour->setFocus();
        QTest::keyClick(colour, Qt::Key_Up);
        QTest::keyClick(colour, Qt::Key_Up);
        QTest::keyClick(colour, Qt::Key_Up);  // 黒 -> 黄 -> 紫 -> 赤
        QCOMPARE(colour->currentText(), QStringLiteral("赤"));
        QTest::mouseClick(f.find<QPushButton>("PtAttribute", "CommandOK"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(doc.point(1).name.str()), QStringLiteral("P"));
        QCOMPARE(doc.point(1).color, 4);
        f.window->activateWindow();
        f.canvas()->setFocus();
        f.menu("mnuEbasicCircle");
        f.key(Qt::Key_Return);
        auto* circleColour = f.find<QComboBox>("CircleAttribute", "ComboClr");
        circleColour->setFocus();
        QTest::keyClick(circleColour, Qt::Key_Home);
        QTest::keyClick(circleColour, Qt::Key_Down);
        QTest::keyClick(circleColour, Qt::Key_Down);  // 緑
        QTest::mouseClick(f.find<QPushButton>("CircleAttribute", "CommandOK"), Qt::LeftButton);
        QCOMPARE(circle.color, 2);
        QCOMPARE(f.pixelAt(circle.cx, circle.cy - circle.radius).green() > f.pixelAt(circle.cx, circle.cy - circle.radius).red(),
                 true);

        // A fourth point, bound to the circle and dragged along it.
        f.window->activateWindow();
        f.canvas()->setFocus();
        f.placePoints({{-4, 4}});
        QCOMPARE(doc.count(kPoint), 4);
        f.menu("mnuEboundedPt");
        f.pickAt(-4, 4);
        QCOMPARE(f.app().bind.bindPoint.index, 4);
        auto* kinds = f.find<QListWidget>("SelGeoKindBounded", "ComboKind");
        QVERIFY(kinds && kinds->isVisible());
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, Qt::NoModifier, kinds->visualItemRect(kinds->item(3)).center());
        QTest::mouseClick(f.find<QPushButton>("SelGeoKindBounded", "cmdOK"), Qt::LeftButton);
        QCOMPARE(f.modes(), (std::vector<int>{2, 53, 53}));
        f.pickAt(circle.cx, circle.cy + circle.radius);
        QCOMPARE(f.modes(), (std::vector<int>{2, 6}));
        const PointRecord& e = doc.point(4);
        QCOMPARE(e.bindingKind, kOnCircle);
        QVERIFY(std::abs(e.x - (circle.cx + circle.radius)) < 1e-9);  // the angle-0 point
        f.press(circle.cx - 1, circle.cy + 8);
        f.dragTo(circle.cx - 6, circle.cy + 2);
        f.release(circle.cx - 6, circle.cy + 2);
        QVERIFY(e.x < circle.cx);
        QVERIFY(std::abs(std::hypot(e.x - circle.cx, e.y - circle.cy) - circle.radius) < 1e-9);
        f.key(Qt::Key_Escape);
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("tour-figure.png"))));

        // Save.
        const QString path = outputPath(QStringLiteral("tour.zyl"));
        QFile::remove(path);
        f.saveAnswers.push_back(path.toStdString());
        f.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(path));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("[tour.zyl] Zylen / Win 0.2.8"));
        f.key(Qt::Key_L, Qt::ControlModifier);
        auto* view = f.find<QPlainTextEdit>("TextViewer", "Text1");
        QVERIFY(view && view->isVisible());
        const QString before = view->toPlainText();
        QVERIFY(before.contains(QStringLiteral("点   :  4")));

        // New: the figure was just saved, so nothing is asked; the window
        // empties, shows "untitled" again and places points.
        f.window->activateWindow();
        f.canvas()->setFocus();
        f.key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!f.coreWindow("NewConstchk") || !f.coreWindow("NewConstchk")->isVisible());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("[untitled] Zylen / Win 0.2.8"));
        f.canvas()->setFocus();
        f.key(Qt::Key_Escape);
        QCOMPARE(doc.count(kPoint), 0);
        QCOMPARE(doc.stepCount, 0);

        // Load it again: the same figure, the same view text.
        f.openAnswers.push_back(path.toStdString());
        f.key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(doc.count(kPoint), 4);
        f.key(Qt::Key_L, Qt::ControlModifier);
        QVERIFY(sameViewText(view->toPlainText(), before));
        QCOMPARE(QString::fromStdString(f.app().viewer.text),
                 QString::fromStdString(constructionText(doc, path.toStdString())));
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("tour-loaded.png"))));
    }
};

QTEST_MAIN(TourTest)
#include "tour.moc"
