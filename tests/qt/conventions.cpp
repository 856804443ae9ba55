// What the desktop's conventions expect of the window: a title that marks a
// changed figure, message boxes that show their whole text as plain text,
// question boxes answered with Enter or Alt and a letter, Qt's own dialogs in
// Japanese, undo and redo on their usual keys.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "qt/startup.hpp"
#include "shell/file_commands.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

// What the title bar shows: Qt's "[*]" as "*" when the window is modified.
QString shownTitle(const QWidget& w) {
    // Qt writes a literal "[*]" as "[*][*]"; the pair is parked as \x01 first, or the next replace
    // would turn it into "**".
    QString t = w.windowTitle();
    t.replace(QStringLiteral("[*][*]"), QStringLiteral("\x01"));
    // For example, "[*][untitled] Zylen / Win 0.2.8" on a modified window reads "*[untitled] Zylen
    // / Win 0.2.8", and "[untitled] ..." when it is not modified.
    t.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
    t.replace(QStringLiteral("\x01"), QStringLiteral("[*]"));
    return t;
}

// Runs `open` and, once a modal box is up, hands it to `answer`.
void withModalBox(const std::function<void()>& open, const std::function<void(QMessageBox&)>& answer) {
    bool seen = false;
    // The zero-delay timer is queued before `open` because `open` blocks in the modal box's own
    // event loop; the timer fires inside that loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failing QVERIFY here only leaves the lambda, and `seen` stays false, so the check
        // after `open` fails as well.
        QVERIFY(box != nullptr);
        seen = true;
        // A check that fails inside `answer` returns at once: the box is closed so that the run goes on.
        struct CloseOnFailure {
            QMessageBox* box;
            // Without the reject, a failed check would leave the box open and `open` would never
            // return.
            ~CloseOnFailure() {
                if (QTest::currentTestFailed()) box->reject();
            }
        } guard{box};
        answer(*box);
    });
    open();
    // Fails when the timer never found a box, for example when `open` returned without showing
    // one.
    QVERIFY(seen);
}

}  // namespace

class ConventionsTest : public QObject {
    Q_OBJECT
private slots:
    void theTitleMarksAChangedFigure() {
        WindowFixture f;
        QCOMPARE(shownTitle(*f.window), QStringLiteral("[untitled] Zylen / Win 0.2.8"));
        QVERIFY(!f.window->isWindowModified());
        f.placePoints({{0, 0}, {2, 1}});
        QVERIFY(f.window->isWindowModified());
        QCOMPARE(shownTitle(*f.window), QStringLiteral("*[untitled] Zylen / Win 0.2.8"));
        QVERIFY(f.window->grab().save(outputPath(QStringLiteral("title-changed.png"))));
        // Undone back to the empty figure: no mark.
        f.key(Qt::Key_Z, Qt::ControlModifier);
        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.app().doc.count(kPoint), 0);
        QVERIFY(!f.window->isWindowModified());
        // Ctrl+Y redoes one point and Ctrl+Shift+Z redoes the other, so either key works.
        f.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.app().doc.count(kPoint), 1);
        QVERIFY(f.window->isWindowModified());
        f.key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f.app().doc.count(kPoint), 2);
    }

    void messageBoxesShowTheirWholeTextAsPlainText() {
        WindowFixture f;
        // With the hook cleared, messageBox must open a real modal box, which withModalBox waits
        // for.
        f.window->platform().messageHook = nullptr;
        // The text holds markup and an ampersand, which a rich-text label would interpret; as
        // plain text the label must show it unchanged.
        const std::string text =
            "「数式」の元にする数値がありません。まず,距離や角度を測定するか,数値を作ってください。<b>x1</b> & <i>";
        withModalBox([&] { f.window->platform().messageBox(text); },
                     [&](QMessageBox& box) {
                         QCOMPARE(box.textFormat(), Qt::PlainText);
                         auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                         QVERIFY(label != nullptr);
                         QCOMPARE(label->text(), QString::fromStdString(text));
                         // Every line of the wrapped text fits in the label, which fits in the box.
                         QVERIFY(label->wordWrap());
                         // The height the wrapped text needs at the label's width must not exceed
                         // the label's height, so no line is cut off.
                         QVERIFY(label->heightForWidth(label->width()) <= label->height());
                         QVERIFY(label->geometry().right() <= box.width());
                         QVERIFY(box.grab().save(outputPath(QStringLiteral("message-box-long.png"))));
                         box.accept();
                     });
    }

    void questionBoxesAnswerEnterAndAltLetters() {
        WindowFixture f;
        QtPlatform& p = f.window->platform();
        // Each button has a caption and a letter; the box adds the letter as "(&O)" and so on,
        // which makes it the Alt shortcut.
        static constexpr QuestionButton kButtons[] = {{"上書きする", 'O'}, {"名前を付けて保存", 'A'}, {"キャンセル", 'C'}};
        // Enter presses the button with the focus, not only the default one.
        int answer = -1;
        withModalBox([&] { answer = p.askQuestion("上書きの確認", changedFileQuestion("/tmp/a.zyl"), kButtons, 2, 2); },
                     [&](QMessageBox& box) {
                         QCOMPARE(box.textFormat(), Qt::PlainText);
                         QStringList captions;
                         for (QAbstractButton* b : box.buttons()) captions << b->text();
                         QVERIFY(captions.contains(QStringLiteral("上書きする(&O)")));
                         QVERIFY(captions.contains(QStringLiteral("名前を付けて保存(&A)")));
                         QVERIFY(captions.contains(QStringLiteral("キャンセル(&C)")));
                         QVERIFY(box.grab().save(outputPath(QStringLiteral("question-box.png"))));
                         QAbstractButton* saveAs = nullptr;
                         for (QAbstractButton* b : box.buttons())
                             if (b->text().startsWith(QStringLiteral("名前"))) saveAs = b;
                         // Return must answer the focused button, here "名前を付けて保存" with index 1,
                         // even though it is not the default.
                         saveAs->setFocus();
                         QTest::keyClick(saveAs, Qt::Key_Return);
                     });
        QCOMPARE(answer, 1);
        // Alt and the letter.
        withModalBox([&] { answer = p.askQuestion("上書きの確認", "?", kButtons, 2, 2); },
                     [&](QMessageBox& box) {
                         // The box must be the active window before Alt+O is sent, or the shortcut
                         // would not reach its buttons.
                         box.activateWindow();
                         QVERIFY(QTest::qWaitForWindowActive(&box));
                         QTest::keyClick(box.windowHandle(), Qt::Key_O, Qt::AltModifier);
                     });
        // QTRY_COMPARE keeps checking for a while instead of failing at once, in case the key is
        // handled late.
        QTRY_COMPARE(answer, 0);
        // Esc: the escape button.
        withModalBox([&] { answer = p.askQuestion("上書きの確認", "?", kButtons, 2, 2); },
                     [&](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(answer, 2);
    }

    void savingAsksBeforeOverwritingAFileChangedOnDisk() {
        WindowFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("figure.zyl"));
        f.placePoints({{0, 0}});
        f.saveAnswers.push_back(path.toStdString());
        // The first Ctrl+S has no file yet, so it takes the path queued in saveAnswers through the
        // save dialog.
        f.key(Qt::Key_S, Qt::ControlModifier);  // no file yet: the dialog
        QCOMPARE(f.saveDialogs, 1);
        QVERIFY(!f.window->isWindowModified());
        f.placePoints({{1, 1}});
        f.key(Qt::Key_S, Qt::ControlModifier);  // its file: written again, no dialog
        QCOMPARE(f.saveDialogs, 1);
        QVERIFY(!f.window->isWindowModified());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is rewritten behind the window's back, so the next save finds it changed on
            // disk.
            file.write("changed elsewhere\r\n");
        }
        f.placePoints({{2, 2}});
        std::vector<std::string> asked;
        // The hook answers the question without a box; returning 2 picks "キャンセル", so nothing is
        // written and the figure stays modified.
        f.window->platform().questionHook = [&](std::string_view text) {
            asked.emplace_back(text);
            return 2;  // キャンセル
        };
        f.key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked.size(), std::size_t{1});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("changed elsewhere\r\n"));
        QVERIFY(f.window->isWindowModified());
        // Ctrl+Shift+S always asks.
        f.key(Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f.saveDialogs, 2);
    }

    void qtsOwnDialogsSpeakJapanese() {
        // The Qt translations must load before any Qt dialog is built, since a dialog takes its
        // captions when it is created.
        QVERIFY(loadToolkitTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        const char* replace = "%1 already exists.\nDo you want to replace it?";
        QVERIFY(QCoreApplication::translate("QFileDialog", replace) != QString::fromLatin1(replace));
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        // Qt's own dialog is forced, as a native one has no QDialogButtonBox to look into.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QVERIFY(dialog.grab().save(outputPath(QStringLiteral("file-dialog-japanese.png"))));
    }

    void theOpenDialogsFolderOutlivesTheWindow() {
        QTemporaryDir config;
        // User-scope INI settings are pointed at a temporary folder, so the test neither reads nor
        // changes the user's real settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ZylenTest"));
        {
            // The first window writes its settings and is destroyed when the block ends; a second
            // window must then read the folder back.
            WindowFixture f;
            f.app().lastFolder = "/some/folder/";
            f.window->rememberSettings();
        }
        WindowFixture again;
        QCOMPARE(QString::fromStdString(again.app().lastFolder), QStringLiteral("/some/folder/"));
        // The organisation name is cleared again so that later tests do not use it.
        QCoreApplication::setOrganizationName(QString());
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ConventionsTest)
#include "conventions.moc"
