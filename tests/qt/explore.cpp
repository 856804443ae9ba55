// Exploring a figure in the window: a point running along its path on the
// window's timer (traces drawing a locus, frames equal to a full redraw, Esc
// stopping it, undo taking it back), and "関係を調べる" with its answer and
// counterexample. Writes screenshots of both to <build>/qt-output.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "persistence/construction_file.hpp"
#include "shell/relation_dialog.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

void load(WindowFixture& f, const char* example) {
    f.openAnswers.push_back(std::string(ZYLEN_SOURCE_DIR "/examples/") + example);
    f.menu("mnuLoad");
    QCOMPARE(f.app().currentFile, std::string(ZYLEN_SOURCE_DIR "/examples/") + example);
}

}  // namespace

class ExploreTest : public QObject {
    Q_OBJECT
private slots:
    void aPointRunsOnTheWindowsTimer() {
        WindowFixture f;
        f.window->resize(640, 520);
        load(f, "simson-line.zyl");
        // The Simson line leaves its trace: its envelope draws itself.
        f.app().doc.line(7).locusColor = 4;
        f.menu("mnuLocusOn");
        const std::string before = constructionFileText(f.app().doc);
        f.menu("mnuAnimate");
        QCOMPARE(f.panel(1), QStringLiteral("選択(アニメーション)"));
        f.key(Qt::Key_Return);  // D, the only point on a path
        QCOMPARE(f.app().currentMode(), mode::kAnimate);
        QVERIFY(f.window->frameClockRunning());
        for (int i = 0; i < 4; ++i) f.key(Qt::Key_Up);  // 1600 pixels a second
        const double start = f.app().doc.point(4).parameter;
        QTRY_VERIFY_WITH_TIMEOUT(f.app().locus.counts[kLine] > 60, 20000);
        QVERIFY(f.app().doc.point(4).parameter != start);
        // Mid-run, what the window shows is a full redraw of the same state.
        QVERIFY(f.canvas()->grab().save(outputPath(QStringLiteral("animation-with-traces.png"))));
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("animation-window.png"))));
        f.key(Qt::Key_Return);  // paused: the frame stays as it is
        QVERIFY(!f.window->frameClockRunning());
        const QImage shown = f.window->surface().image().copy();
        repaint(f.app());
        QCOMPARE(differingPixels(shown, f.window->surface().image()), 0);
        f.key(Qt::Key_Return);
        QVERIFY(f.window->frameClockRunning());
        QTest::qWait(100);
        f.key(Qt::Key_Escape);
        QVERIFY(!f.window->frameClockRunning());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QVERIFY(constructionFileText(f.app().doc) != before);
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(constructionFileText(f.app().doc), before);
    }

    void aCommandStopsTheAnimation() {
        WindowFixture f;
        load(f, "simson-line.zyl");
        f.key(Qt::Key_M, Qt::ControlModifier);
        f.key(Qt::Key_Return);
        QVERIFY(f.window->frameClockRunning());
        f.menu("mnuZoomIn");
        QVERIFY(!f.window->frameClockRunning());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
    }

    void theRelationDialogAnswersAndShowsACounterexample() {
        WindowFixture f;
        f.window->resize(640, 520);
        load(f, "euler-line.zyl");
        f.menu("mnuMcheck");
        QWidget* w = f.coreWindow("RelationDialog");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("関係を調べる"));
        auto* relation = f.find<QComboBox>("RelationDialog", "ComboRelation");
        QCOMPARE(relation->count(), static_cast<int>(relationKinds().size()));
        QCOMPARE(relation->itemText(0), QStringLiteral("3点が1直線上にある"));
        QVERIFY(!f.find<QComboBox>("RelationDialog", "ComboNumber1")->isVisible());
        auto* counterexample = f.find<QPushButton>("RelationDialog", "CmdCounterexample");
        QVERIFY(!counterexample->isEnabled());

        // D, E, F on one line: picked on the figure with the keys.
        f.find<QPushButton>("RelationDialog", "CmdCheck")->click();
        QCOMPARE(f.panel(1), QStringLiteral("選択(調べる対象)"));
        QVERIFY(f.canvas()->hasFocus());
        f.chooseByKeys(4), f.chooseByKeys(5), f.chooseByKeys(6);
        QCOMPARE(f.find<QLabel>("RelationDialog", "LabelObjects")->text(), QStringLiteral("対象: 点D, 点E, 点F"));
        const QString always = f.find<QLabel>("RelationDialog", "LabelResult")->text();
        QVERIFY2(always.startsWith(QStringLiteral("この図では成り立っています\nいつも成り立つようです（1000 通りの図で確かめました）")),
                 qPrintable(always));
        QVERIFY(!counterexample->isEnabled());

        // D on the side AB: no; the counterexample is one action.
        relation->setFocus();
        QTest::keyClick(relation, Qt::Key_Home);
        for (int i = 0; i < 5; ++i) QTest::keyClick(relation, Qt::Key_Down);
        QCOMPARE(relation->currentText(), QStringLiteral("点が直線上にある"));
        f.find<QPushButton>("RelationDialog", "CmdCheck")->click();
        f.pickAt(f.app().doc.point(4).x, f.app().doc.point(4).y);
        f.chooseByKeys(1);
        QVERIFY(counterexample->isEnabled());
        QVERIFY(f.find<QLabel>("RelationDialog", "LabelResult")->text().contains(QStringLiteral("成り立たない図があります")));
        const std::string before = constructionFileText(f.app().doc);
        counterexample->click();
        const PointPlacement& first = f.app().relationDialog.verdict.placements.front();
        QCOMPARE(f.app().doc.point(first.point).x, first.x);
        QVERIFY(f.find<QLabel>("RelationDialog", "LabelResult")->text().startsWith(QStringLiteral("この図では成り立っていません")));
        QVERIFY(w->grab().save(outputPath(QStringLiteral("RelationDialog.png"))));
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("counterexample-window.png"))));
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(constructionFileText(f.app().doc), before);
        f.find<QPushButton>("RelationDialog", "CmdClose")->click();
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(ExploreTest)
#include "explore.moc"
