// The window's view commands (wheel, middle and Shift drags, "全体を表示"),
// the formula and usage-guide windows, and the settings kept between runs.
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

// Builds a vertical wheel event whose angle delta is `angle` eighths of a degree, so 120 is one
// notch. It has no pixel delta, buttons or modifiers, and is sent synchronously, so the canvas has
// handled it by the time this returns.
void wheel(QWidget* target, QPoint at, int angle) {
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// QTest's mouseMove cannot say which buttons are held, so the move is built by hand. The changed
// button is NoButton, as for any move, and `held` carries the buttons kept down, which the canvas
// needs to treat the move as a drag.
void moveWith(QWidget* target, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::NoButton, held, m);
    QApplication::sendEvent(target, &move);
}

}  // namespace

// Each slot builds its own WindowFixture, so no window, figure or view carries over from one slot
// to the next.
class ViewAndWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // The scale starts at 0.05 units per pixel, and each notch halves or doubles it.
    void wheelZoomsAboutTheCursor() {
        WindowFixture f;
        f.placePoints({{3, 2}});
        const QPoint at = f.pixelOf(3, 2);
        wheel(f.canvas(), at, 120);
        // One notch in: 0.05 halves to 0.025.
        QCOMPARE(f.app().view.unitsPerPixel, 0.025);
        // The point stays under the cursor and is drawn there in the new view.
        QVERIFY((f.pixelOf(3, 2) - at).manhattanLength() <= 1);
        // Two notches out: 0.025 goes to 0.05, then to 0.1.
        wheel(f.canvas(), at, -240);
        QCOMPARE(f.app().view.unitsPerPixel, 0.1);
        // Half a notch (a touchpad) waits for the other half.
        wheel(f.canvas(), at, 60);
        QCOMPARE(f.app().view.unitsPerPixel, 0.1);
        // The two halves add up to 120, so together they make one notch in: 0.1 goes to 0.05.
        wheel(f.canvas(), at, 60);
        QCOMPARE(f.app().view.unitsPerPixel, 0.05);
    }

    void middleAndShiftDragsPan() {
        WindowFixture f;
        f.placePoints({{0, 0}, {4, 0}});
        const QPoint a = f.pixelOf(0, 0);
        // Middle button: the figure follows the mouse, nothing else happens.
        QTest::mousePress(f.canvas(), Qt::MiddleButton, Qt::NoModifier, a);
        moveWith(f.canvas(), a + QPoint(30, 20), Qt::MiddleButton);
        QTest::mouseRelease(f.canvas(), Qt::MiddleButton, Qt::NoModifier, a + QPoint(30, 20));
        // The pan moves the figure by exactly the drag offset, so the point lands where the mouse
        // stopped.
        QCOMPARE(f.pixelOf(0, 0), a + QPoint(30, 20));
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        // Shift and the left button on the background pan too; a later plain
        // move with the left button held is no drag.
        const QPoint empty = f.pixelOf(-5, 5);
        QTest::mousePress(f.canvas(), Qt::LeftButton, Qt::ShiftModifier, empty);
        moveWith(f.canvas(), empty + QPoint(-10, 0), Qt::LeftButton, Qt::ShiftModifier);
        QTest::mouseRelease(f.canvas(), Qt::LeftButton, Qt::ShiftModifier, empty + QPoint(-10, 0));
        // This pan adds to the first one: (30, 20) plus (-10, 0) gives (20, 20) from the starting
        // pixel.
        QCOMPARE(f.pixelOf(0, 0), a + QPoint(20, 20));
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        // A click without Shift still starts the drag command.
        f.click(-5, 5);
        // Without Shift, a left click on the background enters the drag-pick mode instead of
        // panning.
        QCOMPARE(f.app().currentMode(), int{mode::kPickDrag});
        // Ctrl+0 shows the whole figure.
        f.key(Qt::Key_Escape);
        f.key(Qt::Key_0, Qt::ControlModifier);
        // The points lie where the clicks put them, within a pixel of (0, 0) and (4, 0).
        const WorldBounds b = figureBounds(f.app().doc);
        // The view is centred on the middle of the figure's bounds, compared exactly.
        QCOMPARE(f.app().view.centreX, (b.left + b.right) / 2);
        // Points at x 0 and 4 put the centre at 2, and 0.05 allows for clicks that land within a
        // pixel of their targets.
        QVERIFY(std::fabs(f.app().view.centreX - 2) < 0.05);
        QVERIFY(std::fabs(f.app().view.centreY) < 0.05);
        QVERIFY(f.window->surface().image().save(outputPath(QStringLiteral("fit-whole-figure.png"))));
    }

    // Three passes through the number window each create a new number from the typed value; after
    // them the formula window's list holds six entries.
    void formulaWindow() {
        WindowFixture f;
        for (const char* value : {"1.5", "2", "4"}) {
            f.menu("mnuMFsin");
            auto* text = f.find<QLineEdit>("ZYSelNum", "Text1");
            auto* newNum = f.find<QPushButton>("ZYSelNum", "NewNum");
            QVERIFY(text != nullptr && newNum != nullptr);
            newNum->click();
            text->setText(QString::fromLatin1(value));
            f.find<QPushButton>("ZYSelNum", "NewNumOK")->click();
        }
        // Recorded so the test can show that refused or unfinished formulas add no construction
        // step.
        const int steps = f.app().doc.stepCount;
        f.menu("mnuMcalc");
        QWidget* w = f.coreWindow("FormulaDialog");
        QVERIFY(w != nullptr && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("数式"));
        auto* list = f.find<QListWidget>("FormulaDialog", "NumList");
        auto* text = f.find<QLineEdit>("FormulaDialog", "Text1");
        auto* value = f.find<QLabel>("FormulaDialog", "LabelValue");
        QCOMPARE(list->count(), 6);
        // A double click puts the number into the formula; typing goes on from there.
        list->setCurrentRow(0);
        // The signal is emitted directly, so the window's double-click handler runs without a
        // synthesized double click.
        emit list->itemDoubleClicked(list->item(0));
        QCOMPARE(text->text(), QStringLiteral("x1"));
        text->setFocus();
        // Moves the cursor to the end without selecting, so the typed text is appended after "x1"
        // rather than replacing it.
        text->end(false);
        QTest::keyClicks(text, QStringLiteral("*x3+x5"));
        QCOMPARE(value->text(), QStringLiteral("= 7"));
        QVERIFY(w->grab().save(outputPath(QStringLiteral("FormulaDialog.png"))));
        QTest::keyClicks(text, QStringLiteral("+x9"));
        QVERIFY(value->text().contains(QStringLiteral("x9 に当たる数値がありません")));
        QVERIFY(w->grab().save(outputPath(QStringLiteral("FormulaDialog-refused.png"))));
        // The refusal in a real box; once it is closed the formula field has the focus again.
        auto* ok = f.find<QPushButton>("FormulaDialog", "CommandOK");
        // With the hook cleared, the platform shows a real message box instead of recording the
        // text in f.messages.
        f.window->platform().messageHook = nullptr;
        QString refusal;
        // click() below blocks inside the box's modal loop, and a zero timer fires inside that
        // loop. That lets this lambda read and accept the box; a failed QVERIFY here only leaves
        // the lambda.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            refusal = box->text();
            box->accept();
        });
        // The formula window must be active first, so the test can check afterwards that
        // activation and focus come back to it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        ok->setFocus();
        ok->click();
        QVERIFY(refusal.contains(QStringLiteral("x9 に当たる数値がありません")));
        QVERIFY(w->isVisible());
        QCOMPARE(f.app().doc.stepCount, steps);
        // Activation after the box closes happens asynchronously, so the comparison is retried
        // until it holds or times out.
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), text);
        // Enter on a number of the list puts it into the formula, and presses no OK.
        text->setText(QStringLiteral("x1*x3"));
        list->setFocus();
        list->setCurrentRow(4);
        // Row 4 is the fifth number, x5, and Return appends "+x5" to the existing formula without
        // accepting the window.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(text->text(), QStringLiteral("x1*x3+x5"));
        QVERIFY(w->isVisible());
        QCOMPARE(f.app().doc.stepCount, steps);
        text->setText(QStringLiteral("x1*x3+x5"));
        // Return in the formula field accepts it: the window hides, one step is added, and number
        // 7 keeps the formula and its value 7.
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.app().doc.stepCount, steps + 1);
        QCOMPARE(QString::fromStdString(f.app().doc.number(7).formula.str()), QStringLiteral("x1*x3+x5"));
        QCOMPARE(f.app().doc.number(7).value, 7.0);
    }

    void picturesFromTheWindow() {
        WindowFixture f;
        f.placePoints({{-3, -2}, {3, -2}, {0, 3}});
        // Both the saved picture and the clipboard image are expected at the canvas's own size.
        const QSize client = f.canvas()->size();
        // PNG: the figure at the window's size, its points where the window shows them.
        const QString png = outputPath(QStringLiteral("window-picture.png"));
        // The save hook pops this path as the chosen file name.
        f.saveAnswers.push_back(png.toStdString());
        f.menu("mnuSavePicture");
        // An empty message list means the save reported no error.
        QVERIFY(f.messages.empty());
        QImage image(png);
        QCOMPARE(image.size(), client);
        const QPoint c = f.pixelOf(0, 3);
        // The pixel and its right neighbour are both tried, so the point's mark is still found if
        // its drawn position is rounded by a pixel.
        QVERIFY(image.pixelColor(c) != QColor(192, 192, 192) || image.pixelColor(c + QPoint(1, 0)) != QColor(192, 192, 192));
        // PDF: one page holding the picture.
        const QString pdf = outputPath(QStringLiteral("window-picture.pdf"));
        f.saveAnswers.push_back(pdf.toStdString());
        f.menu("mnuSavePicture");
        QVERIFY(f.messages.empty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/Type /Page"));
        // Ctrl+C: the same picture on the clipboard.
        QGuiApplication::clipboard()->clear();
        f.key(Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), client);
        // Both images are converted to one format so that only their pixel values are compared.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    }

    void versionBoxHasRoomForItsCaption() {
        WindowFixture f;
        f.window->platform().messageHook = nullptr;  // the real box
        int boxWidth = 0, captionWidth = 0;
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            caption = box->windowTitle();
            boxWidth = box->width();
            // The caption's width is measured in the box's own font.
            captionWidth = box->fontMetrics().horizontalAdvance(caption);
            QVERIFY(box->grab().save(outputPath(QStringLiteral("version-box.png"))));
            box->accept();
        });
        f.menu("mnuVersion");
        QCOMPARE(caption, QStringLiteral("Zylen / Win"));
        // Wider than the caption with the title bar's buttons (about three of 40 pixels) beside it.
        QVERIFY2(boxWidth >= captionWidth + 120, qPrintable(QStringLiteral("%1 %2").arg(boxWidth).arg(captionWidth)));
    }

    // F1 opens the guide, and each listed phrase must appear somewhere in its text.
    void usageGuideWindow() {
        WindowFixture f;
        f.key(Qt::Key_F1);
        QWidget* w = f.coreWindow("UsageGuide");
        QVERIFY(w != nullptr && w->isVisible());
        const QString text = f.find<QPlainTextEdit>("UsageGuide", "Text1")->toPlainText();
        for (const char* part : {"点を置く", "作図する", "動かす", "束縛する", "軌跡", "保存", "Ctrl+0", "全体を表示"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        QVERIFY(w->grab().save(outputPath(QStringLiteral("UsageGuide.png"))));
        f.find<QPushButton>("UsageGuide", "CommandClose")->click();
        QVERIFY(!w->isVisible());
    }

    void settingsKeptBetweenRuns() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The user-scope INI path is pointed at the temporary folder, and the organisation and
        // application names choose the file checked below, so no real settings are read or
        // written.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ZylenTest"));
        QCoreApplication::setApplicationName(QStringLiteral("zylen-test"));
        QRect first;
        {
            WindowFixture f;
            first = f.window->geometry();
            QCOMPARE(f.window->size(), QSize(452, 395));  // first start
            // The three prompting menus take these answers in order: line width 3, font size 12
            // and 2 digits.
            f.inputAnswers = {"3", "12", "2"};
            f.menu("mnuWidth");
            f.menu("mnuFont");
            f.menu("mnuKeta");
            f.menu("mnuOAxis");
            f.menu("mnuOchrDisp");
            f.menu("mnuOmovablePt");  // on at first start: off
            f.window->resize(600, 480);
            // Closing the window writes the settings; the next check finds the file.
            f.window->close();
        }
        QVERIFY(QFile::exists(folder.path() + QStringLiteral("/ZylenTest/zylen-test.ini")));
        {
            WindowFixture f;
            QCOMPARE(f.window->size(), QSize(600, 480));
            QCOMPARE(f.window->surface().drawWidth(), 3);
            QCOMPARE(f.window->surface().fontSize(), 12.0);
            QCOMPARE(int{f.app().settings.digits}, 2);
            QCOMPARE(int{f.app().view.axesShown}, int{kTrue});
            QCOMPARE(int{f.app().settings.labelsHidden}, int{kTrue});
            QCOMPARE(int{f.app().settings.movablePointsShown}, int{kFalse});
            QVERIFY(f.window->action("mnuOAxis")->isChecked());
            QVERIFY(!f.window->action("mnuOmovablePt")->isChecked());
        }
        // A damaged file cannot give settings the menus would refuse.
        {
            // Out-of-range values are written straight into the file. The block ends s's lifetime
            // so the file is written before the next window reads it.
            QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZylenTest"), QStringLiteral("zylen-test"));
            s.setValue(QStringLiteral("display/lineWidth"), 99);
            s.setValue(QStringLiteral("display/fontSize"), QStringLiteral("abc"));
            s.setValue(QStringLiteral("display/digits"), -4);
        }
        {
            WindowFixture f;
            // Each bad value is replaced on reading: width 99 reads as 10, the unreadable font
            // size as 6, and -4 digits as 0.
            QCOMPARE(f.window->surface().drawWidth(), 10);
            QCOMPARE(f.window->surface().fontSize(), 6.0);
            QCOMPARE(int{f.app().settings.digits}, 0);
        }
        // The global names are cleared so no later code in the process finds the test's settings
        // file.
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }
};

// Creates the QApplication the widgets need and runs each private slot in turn.
QTEST_MAIN(ViewAndWindowsTest)
#include "view_and_windows.moc"
