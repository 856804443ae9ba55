// The main window: start-up state, the menu bar, enabling by mode, status
// panels, input boxes, zoom, shortcuts, size and resizing.
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

#include "render/viewport.hpp"
#include "shell/menu_table.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

// One row of the expected menu bar: the Qt object name of the action, its caption as UTF-8 text,
// and the object name of the menu it sits directly under.
struct ExpectedItem {
    const char* name;
    const char* caption;
    const char* parent;  // "" for the menu bar
};

// The whole menu bar, in order, as the user sees it.
const ExpectedItem kExpectedMenu[] = {
    {"mnuFile", "ﾌｧｲﾙ", ""},
    {"mnuNew", "新規作成", "mnuFile"},
    {"mnuLoad", "例の読み込み", "mnuFile"},
    {"mnuSave", "保存", "mnuFile"},
    {"mnuSaveAs", "名前を付けて保存", "mnuFile"},
    {"mnuSavePicture", "画像として保存", "mnuFile"},
    {"mnuCopyPicture", "画像としてコピー", "mnuFile"},
    {"mnuExit", "終了", "mnuFile"},
    {"mnuDeform", "変形", ""},
    {"mnuDeform1Pt", "1点を動かす", "mnuDeform"},
    {"mnuAnimate", "アニメーション", "mnuDeform"},
    {"mnuAnimFaster", "速く", "mnuDeform"},
    {"mnuAnimSlower", "遅く", "mnuDeform"},
    {"mnuAnimPause", "一時停止", "mnuDeform"},
    {"mnuDeformPts", "複数の点を動かす", "mnuDeform"},
    {"mnuVar", "変数の値を変える", "mnuDeform"},
    {"mnuConstruction", "作図(継続)", ""},
    {"mnuConstPoint", "点", "mnuConstruction"},
    {"mnuPcross", "交点", "mnuConstPoint"},
    {"mnuPcrossLL", "2直線の交点", "mnuPcross"},
    {"mnuPcrossLC", "直線と円", "mnuPcross"},
    {"mnuPcrossCC", "2円", "mnuPcross"},
    {"mnuPbunten", "分点", "mnuConstPoint"},
    {"mnuPtoubun", "n等分", "mnuPbunten"},
    {"mnuPnaibun", "内分・外分", "mnuPbunten"},
    {"mnuPextension", "2点からの延長", "mnuPbunten"},
    {"mnuPcenter", "5心など", "mnuConstPoint"},
    {"mnuPgaishin", "外心", "mnuPcenter"},
    {"mnuPnaishin", "内心", "mnuPcenter"},
    {"mnuPsuishin", "垂心", "mnuPcenter"},
    {"mnuPjushin", "重心", "mnuPcenter"},
    {"mnuPboushin", "傍心(1つ)", "mnuPcenter"},
    {"mnuP9ptcCenter", "九点円の中心", "mnuPcenter"},
    {"mnuPtransform", "移動・変換", "mnuConstPoint"},
    {"mnuProtate", "点の回転", "mnuPtransform"},
    {"mnuPlinesym", "線対称移動", "mnuPtransform"},
    {"mnuPPsym", "点対称移動", "mnuPtransform"},
    {"mnuPinversion", "円に関する反転", "mnuPtransform"},
    {"mnuPnew", "新しい点の追加", "mnuConstPoint"},
    {"mnuPnewFreeP", "自由な新しい点", "mnuPnew"},
    {"mnuPnewBounded", "図形上の新しい点", "mnuPnew"},
    {"mnuPboundL", "直線上", "mnuPnewBounded"},
    {"mnuPboundC", "円上", "mnuPnewBounded"},
    {"mnuPextra", "その他", "mnuConstPoint"},
    {"mnuPxy", "xy座標を与える", "mnuPextra"},
    {"mnuConstLine", "直線", "mnuConstruction"},
    {"mnlL2P", "2点を結ぶ", "mnuConstLine"},
    {"mnuLLP1", "直線に平行,1点を通る", "mnuConstLine"},
    {"mnuLLP2", "直線に垂直,1点を通る", "mnuConstLine"},
    {"mnuLperpendicular", "線分の垂直二等分線", "mnuConstLine"},
    {"mnuLPCtangent", "1点を通る,円の接線", "mnuConstLine"},
    {"mnuL2Ctangent1", "2円の共通外接線", "mnuConstLine"},
    {"mnuL2Ctangent2", "2円の共通内接線", "mnuConstLine"},
    {"mnuLPCpole", "点の円に関する極線", "mnuConstLine"},
    {"mnuConst", "線分,多角形", "mnuConstruction"},
    {"mnuS2P", "2点を結ぶ線分", "mnuConst"},
    {"mnuSPLperpendicular", "垂線の足(1点から直線へ)", "mnuConst"},
    {"mnuSpolygon", "多角形", "mnuConst"},
    {"mnuSRegularPolygon", "正多角形", "mnuConst"},
    {"mnuCOnstHalfLine", "半直線", "mnuConstruction"},
    {"mnuH2P", "2点を結ぶ", "mnuCOnstHalfLine"},
    {"mnuHbisector", "角の2等分線", "mnuCOnstHalfLine"},
    {"mnuHNsector", "角のn等分", "mnuCOnstHalfLine"},
    {"mnuConstCircle", "円", "mnuConstruction"},
    {"mnuCPN", "中心と半径", "mnuConstCircle"},
    {"mnuC2P", "中心と1点", "mnuConstCircle"},
    {"mnuCgaisetsu", "3点(外接円)", "mnuConstCircle"},
    {"mnuCdiameter", "直径", "mnuConstCircle"},
    {"mnuCnaisetsu", "内接円", "mnuConstCircle"},
    {"mnuCbousetsu", "傍接円(1つ)", "mnuConstCircle"},
    {"mnuC9pt", "九点円", "mnuConstCircle"},
    {"mnuConstImaginary", "複素数", "mnuConstruction"},
    {"mnuCMPplus", "＋", "mnuConstImaginary"},
    {"mnuCMPminus", "－", "mnuConstImaginary"},
    {"mnuCMPmulti", "×", "mnuConstImaginary"},
    {"mnuCMPdiv", "÷", "mnuConstImaginary"},
    {"mnuCMPpower", "  ＾  （べき）", "mnuConstImaginary"},
    {"mnuCMPinv", "逆数(1/Z)", "mnuConstImaginary"},
    {"mnuCredo", "繰り返し(Redo)", "mnuConstruction"},
    {"mnuCundo", "最後抹消(undo)", "mnuConstruction"},
    {"mnuMeasure", "測定", ""},
    {"mnuMdis", "距離", "mnuMeasure"},
    {"mnuMdis2P", "2点", "mnuMdis"},
    {"mnuMdisPL", "点と直線", "mnuMdis"},
    {"mnuMdisPC", "点と円", "mnuMdis"},
    {"mnuMdis2L", "2直線", "mnuMdis"},
    {"mnuMdisLC", "直線と円", "mnuMdis"},
    {"mnuMdis2C", "2円", "mnuMdis"},
    {"mnuMangle", "角度", "mnuMeasure"},
    {"mnuMangle1", "3点(0 - 180)", "mnuMangle"},
    {"mnuMangle2", "3点(0 - 360)", "mnuMangle"},
    {"mnuMangle3", "3点(-180 - 180)", "mnuMangle"},
    {"mnuMangle2L", "2直線 (0 - 90)", "mnuMangle"},
    {"mnuMarea", "面積", "mnuMeasure"},
    {"mnuMarea3P1", "3角形", "mnuMarea"},
    {"mnuMarea3P2", "3角形(+/-)", "mnuMarea"},
    {"mnuMlength", "長さ", "mnuMeasure"},
    {"mnuMlengthCenshu", "円周", "mnuMlength"},
    {"mnuMlengthCradius", "円の半径", "mnuMlength"},
    {"mnuMcalc", "数式", "mnuMeasure"},
    {"mnuMfunc", "関数", "mnuMeasure"},
    {"mnuMFsin", "SIN", "mnuMfunc"},
    {"mnuMFcos", "COS", "mnuMfunc"},
    {"mnuMFtan", "TAN", "mnuMfunc"},
    {"mnuMcheck", "関係を調べる", "mnuMeasure"},
    {"mnuMredo", "繰り返し(Redo)", "mnuMeasure"},
    {"mnuMundo", "最後抹消(Undo)", "mnuMeasure"},
    {"mnuZom", "ｽﾞｰﾑ", ""},
    {"mnuZoomDefault", "標準に戻す", "mnuZom"},
    {"mnuZoomIn", "* 2", "mnuZom"},
    {"mnuZoomOut", "/ 2", "mnuZom"},
    {"mnuZoomFit", "全体を表示", "mnuZom"},
    {"mnuLocus", "軌跡", ""},
    {"mnuLocusOn", "On", "mnuLocus"},
    {"mnuLocusOff", "Off", "mnuLocus"},
    {"mnuLocusReset", "消去", "mnuLocus"},
    {"mnuLocusSet", "設定", "mnuLocus"},
    {"mnuLocusSetP", "点", "mnuLocusSet"},
    {"mnuLocusSetL", "直線", "mnuLocusSet"},
    {"mnuLocusSetC", "円", "mnuLocusSet"},
    {"mnuLocusSetN", "変数", "mnuLocusSet"},
    {"mnuOption", "ｵﾌﾟｼｮﾝ", ""},
    {"mnuOchrDisp", "文字表示", "mnuOption"},
    {"mnuOAxis", "座標軸の表示", "mnuOption"},
    {"mnuWidth", "線の幅", "mnuOption"},
    {"mnuFont", "字の大きさ", "mnuOption"},
    {"mnuKeta", "測定値の桁数", "mnuOption"},
    {"mnuEdit", "編集", ""},
    {"mnuEundo", "元に戻す", "mnuEdit"},
    {"mnuEredo", "やり直し", "mnuEdit"},
    {"mnuEbasic", "基本的なことの設定", "mnuEdit"},
    {"mnuEbasicPt", "点", "mnuEbasic"},
    {"mnuEbasicLine", "直線", "mnuEbasic"},
    {"mnuEbasicCircle", "円", "mnuEbasic"},
    {"mnuEbasicNum", "変数", "mnuEbasic"},
    {"mnuEboundedPt", "点の束縛条件の設定", "mnuEdit"},
    {"mnuEditFigDataView", "作図データの分析", "mnuEdit"},
    {"mnuEcallHis", "call history", "mnuEdit"},
    {"mnuBench", "ベンチマーク(100回変形)", "mnuEdit"},
    {"mnuHelp", "ﾍﾙﾌﾟ", ""},
    {"mnuHelpGuide", "使い方", "mnuHelp"},
    {"mnuVersion", "ﾊﾞｰｼﾞｮﾝ", "mnuHelp"},
};

// The nine menus of the bar, in the order of the top-level rows of kExpectedMenu; the enabling
// tests check each of them against the current mode.
const char* const kTopLevel[] = {"mnuFile", "mnuDeform", "mnuConstruction", "mnuMeasure",
                                 "mnuZom", "mnuLocus", "mnuOption", "mnuEdit", "mnuHelp"};

// The actions directly under a menu (or the bar), as shown.
QList<QAction*> shownUnder(MainWindow& w, const QString& parent) {
    // An empty parent means the bar itself, matching the "" parent of the top-level rows, so one
    // table walk covers the bar and every submenu with the same lookup.
    const QList<QAction*> list = parent.isEmpty() ? w.menuBar()->actions() : w.menuNamed(parent.toStdString())->actions();
    return list;
}

// A menu's enabled state as the bar shows it is carried by its menuAction, not by the QMenu
// widget, so the test reads it there.
bool menuEnabled(MainWindow& w, const char* name) { return w.menuNamed(name)->menuAction()->isEnabled(); }

}  // namespace

// Each test builds its own WindowFixture, so no window state, answer queue or dialog count carries
// over between tests.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The state after start-up with no file: the caption and panel 2 both say "untitled", locus
    // drawing starts off (panel 3 shows "×軌" and only mnuLocusOff is checked), labels are shown
    // and axes are not.
    void startUpCaptionAndPanels() {
        WindowFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("[untitled] Zylen / Win 0.2.8"));
        QCOMPARE(f.window->statusBar()->objectName(), QStringLiteral("ZYStatus1"));
        QCOMPARE(f.panel(1), QStringLiteral("標準"));
        QCOMPARE(f.panel(2), QStringLiteral("untitled"));
        QCOMPARE(f.panel(3), QStringLiteral("×軌"));
        QCOMPARE(f.panel(4), QString());
        for (int i = 1; i <= 4; ++i) QVERIFY(f.window->panel(i)->isVisible());
        QVERIFY(f.window->action("mnuLocusOff")->isChecked());
        QVERIFY(!f.window->action("mnuLocusOn")->isChecked());
        QVERIFY(f.window->action("mnuOchrDisp")->isChecked());
        QVERIFY(!f.window->action("mnuOAxis")->isChecked());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        // 0.05 units per pixel is the default scale that zoom and resizing are measured against in
        // the tests below.
        QCOMPARE(f.app().view.unitsPerPixel, 0.05);
    }

    // "終了", Ctrl+Q and the title bar's close button ask before a changed
    // figure is lost; an unchanged one closes at once.
    void quittingAsksOnlyForAChangedFigure() {
        {
            // An untouched figure has nothing to lose, so close() hides the window at once without
            // the NewConstchk question.
            WindowFixture f;
            f.window->close();
            QVERIFY(!f.window->isVisible());
        }
        // One placed point makes the figure changed; from here each way of quitting must ask
        // first.
        WindowFixture f;
        f.menu("mnuPnewFreeP");
        f.click(1, 1);
        f.key(Qt::Key_Escape);
        f.window->close();  // the title bar's button
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.find<QLabel>("NewConstchk", "label1")->text(), QStringLiteral("現在の図は失われますが,終了しますか。"));
        QVERIFY(f.coreWindow("NewConstchk")->grab().save(outputPath(QStringLiteral("NewConstchk-quit.png"))));
        // Cancel keeps both the window and the single point placed above.
        f.answerDiscardQuestion("CommandCancel");
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.app().doc.count(kPoint), 1);
        // "保存しておく" with the save cancelled keeps the window and the figure.
        f.key(Qt::Key_Q, Qt::ControlModifier);
        // CommandSave opens exactly one save dialog; since the window stays visible, a save that
        // does not happen must not lead to quitting.
        f.answerDiscardQuestion("CommandSave");
        QCOMPARE(f.saveDialogs, 1);
        QVERIFY(f.window->isVisible());
        // The third route, the File menu's "終了", reaches the same question; only CommandYes lets
        // the window close.
        f.menu("mnuExit");
        f.answerDiscardQuestion("CommandYes");
        QVERIFY(!f.window->isVisible());
    }

    // The starting frame size is checked with a tolerance (±20 wide, ±40 high) because window
    // decorations differ between platforms, and the window must start near the centre of the
    // available screen.
    void windowSizeAndPlace() {
        WindowFixture f;
        const QRect frame = f.window->frameGeometry();
        QVERIFY2(std::abs(frame.width() - 452) <= 20 && std::abs(frame.height() - 395) <= 40,
                 qPrintable(QStringLiteral("%1 x %2").arg(frame.width()).arg(frame.height())));
        const QRect screen = f.window->screen()->availableGeometry();
        QVERIFY((frame.center() - screen.center()).manhattanLength() <= 40);
        // The canvas fills the client area above the status bar; SetScreen follows its size.
        const Canvas* c = f.canvas();
        // Half the canvas width in figure units, counted across width−1 pixel steps: a 441-pixel
        // canvas gives 440 × 0.05 / 2 = 11 units either side of the centre.
        QCOMPARE(f.app().view.halfWidth, (c->width() - 1) * 0.05 / 2);
        QCOMPARE(f.app().view.halfHeight, (c->height() - 1) * 0.05 / 2);
    }

    // Walks kExpectedMenu once, checking each row against the next unchecked action under its
    // parent, so both captions and order are verified without listing each menu separately.
    void everyMenuItemHasItsNameAndCaption() {
        WindowFixture f;
        MainWindow& w = *f.window;
        int items = 0;
        // Counts how many rows have been matched under each parent; a parent's count is also the
        // index of its next expected action.
        QMap<QString, int> position;  // next expected position under each parent
        for (const ExpectedItem& e : kExpectedMenu) {
            const QString name = QString::fromLatin1(e.name);
            const QString parent = QString::fromLatin1(e.parent);
            const QList<QAction*> shown = shownUnder(w, parent);
            const int at = position.value(parent, 0);
            // Fails with the item's name, rather than an index error from at(), when a menu shows
            // fewer actions than the table expects.
            QVERIFY2(at < shown.size(), e.name);
            QAction* a = shown.at(at);
            position[parent] = at + 1;
            QCOMPARE(a->objectName(), name);
            QCOMPARE(a->text(), QString::fromUtf8(e.caption));
            ++items;
        }
        // Nothing more than the table.
        for (auto it = position.begin(); it != position.end(); ++it) QCOMPARE(shownUnder(w, it.key()).size(), it.value());
        // The expected table and the program's own menu table must have the same number of
        // entries, so no item is missing from the test.
        QCOMPARE(items, static_cast<int>(menuTable().size()));

        // Items shown disabled and never enabled.
        for (const char* name : {"mnuDeformPts", "mnuVar"}) QVERIFY2(!w.action(name)->isEnabled(), name);
    }

    // Shortcuts must sit on the actions themselves, so they appear beside the captions in the
    // menus.
    void shortcutsBesideTheirItems() {
        WindowFixture f;
        const std::pair<const char*, const char*> shortcuts[] = {
            {"mnuNew", "Ctrl+N"}, {"mnuLoad", "Ctrl+O"}, {"mnuSave", "Ctrl+S"},       {"mnuExit", "Ctrl+Q"},
            {"mnuEundo", "Ctrl+Z"}, {"mnuCredo", "F4"}, {"mnuDeform1Pt", "Ctrl+D"}, {"mnuEditFigDataView", "Ctrl+L"},
            {"mnuZoomFit", "Ctrl+0"}, {"mnuHelpGuide", "F1"}, {"mnuCopyPicture", "Ctrl+C"},
        };
        // QKeySequence built from the portable text form, which compares equal to the action's
        // sequence regardless of platform modifier naming.
        for (auto [name, keys] : shortcuts) QCOMPARE(f.window->action(name)->shortcut(), QKeySequence(QString::fromLatin1(keys)));
        QCOMPARE(f.window->action("mnuSaveAs")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        // "最後抹消" keeps its place without the undo key.
        QVERIFY(f.window->action("mnuCundo")->shortcuts().isEmpty());
        // Redo of what was undone answers to both keys people expect.
        QCOMPARE(f.window->action("mnuEredo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
        // No action takes a key that a mode needs.
        const QKeySequence modeKeys[] = {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                         QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Left),
                                         QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Up),
                                         QKeySequence(Qt::Key_Down)};
        // Searches every QAction under the window, including any outside the menus, because
        // Return, Enter, Esc and the arrows are handled by the modes as plain key presses and a
        // shortcut on any of them would take the key first.
        for (QAction* a : f.window->findChildren<QAction*>())
            for (const QKeySequence& k : modeKeys) QVERIFY2(!a->shortcuts().contains(k), qPrintable(a->objectName()));
    }

    // Each shortcut is pressed as a key on the window, not triggered through its action, so the
    // test also covers key routing to the actions.
    void eachShortcutRunsItsItemInTheStandardMode() {
        // Ctrl+N with an empty figure starts placing points at once.
        {
            WindowFixture f;
            f.key(Qt::Key_N, Qt::ControlModifier);
            // The figure is empty, so Ctrl+N asks nothing and goes straight to placing points,
            // with 28 pushed on the mode stack.
            QCOMPARE(f.modes(), (std::vector<int>{2, 28}));
            // The placing mode owns Enter, the arrows and Esc.
            f.key(Qt::Key_Right);
            // One arrow step is 10 pixels at 0.05 units per pixel, so the point under placement
            // moves from x = 0 to 0.5.
            QVERIFY(std::abs(f.app().doc.point(1).x - 0.5) < 1e-9);
            f.key(Qt::Key_Return);
            QCOMPARE(f.app().doc.count(kPoint), 2);
            f.key(Qt::Key_Escape);
            QCOMPARE(f.modes(), (std::vector<int>{2}));
            // The count goes 2 after Return and back to 1 on Esc, so the point still following the
            // keys is dropped and only the accepted one stays.
            QCOMPARE(f.app().doc.count(kPoint), 1);

            f.key(Qt::Key_O, Qt::ControlModifier);
            // The figure now holds a point, so Ctrl+O asks the discard question first; only after
            // CommandYes does the open dialog appear.
            f.answerDiscardQuestion("CommandYes");  // the figure has a point now
            QCOMPARE(f.openDialogs, 1);
            f.key(Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(f.saveDialogs, 1);
            f.key(Qt::Key_L, Qt::ControlModifier);
            QVERIFY(f.coreWindow("TextViewer") && f.coreWindow("TextViewer")->isVisible());
            // Ctrl+L left the TextViewer window active; focus must return to the canvas or the
            // next Ctrl+Z would not reach the main window.
            f.window->activateWindow();
            f.canvas()->setFocus();
            f.key(Qt::Key_Z, Qt::ControlModifier);
            // One undo removes the only point placed, leaving the figure empty again.
            QCOMPARE(f.app().doc.count(kPoint), 0);
        }
        {
            WindowFixture f;
            f.menu("mnuPnewFreeP");
            f.click(0, 0);
            f.click(3, 0);
            f.key(Qt::Key_Escape);
            f.menu("mnuS2P");
            // Two Returns accept the highlighted candidates, the two points clicked above, as the
            // ends of the segment.
            f.key(Qt::Key_Return);
            f.key(Qt::Key_Return);
            QCOMPARE(f.app().doc.count(kLine), 1);
            // F4 is the shortcut of mnuCredo, so it gives the same mode stack {2, 17, 15} as
            // choosing "繰り返し(Redo)" from the menu.
            f.key(Qt::Key_F4);  // repeat: the line command again
            QCOMPARE(f.modes(), (std::vector<int>{2, 17, 15}));
            f.key(Qt::Key_Escape);
            QCOMPARE(f.modes(), (std::vector<int>{2}));

            // Ctrl+D is "1点を動かす": 6 and 13 are pushed while the point to drag is chosen; Return
            // takes the first candidate and leaves {2, 6}.
            f.key(Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(f.modes(), (std::vector<int>{2, 6, 13}));
            f.key(Qt::Key_Return);
            QCOMPARE(f.modes(), (std::vector<int>{2, 6}));
            // In the drag mode the file menu is off: its shortcuts do nothing.
            f.key(Qt::Key_N, Qt::ControlModifier);
            f.key(Qt::Key_O, Qt::ControlModifier);
            // The File menu is disabled in the drag, so neither Ctrl+N nor Ctrl+O opens a dialog
            // or the NewConstchk question.
            QCOMPARE(f.openDialogs, 0);
            QVERIFY(!f.coreWindow("NewConstchk") || !f.coreWindow("NewConstchk")->isVisible());
            const double y = f.app().doc.point(1).y;
            f.key(Qt::Key_Up);  // the arrows belong to the drag
            // Up moves the dragged point by one 10-pixel step, 0.5 units upward in figure y.
            QVERIFY(std::abs(f.app().doc.point(1).y - (y + 0.5)) < 1e-9);
            f.key(Qt::Key_Escape);
            QCOMPARE(f.modes(), (std::vector<int>{2}));

            // The drag changed the figure, so Ctrl+Q asks before the window closes.
            f.key(Qt::Key_Q, Qt::ControlModifier);
            f.answerDiscardQuestion("CommandYes");  // the figure has changed
            QVERIFY(!f.window->isVisible());
        }
    }

    void topLevelMenusFollowTheMode() {
        WindowFixture f;
        MainWindow& w = *f.window;
        for (const char* name : kTopLevel) QVERIFY2(menuEnabled(w, name), name);
        f.menu("mnuPnewFreeP");
        f.click(1, 1);
        f.key(Qt::Key_Escape);
        // With no candidate in the standard mode panel 4 has no frame; the frame appears only
        // while a candidate is named.
        QCOMPARE(w.panel(4)->frameShape(), QFrame::NoFrame);
        f.menu("mnuDeform1Pt");
        // Choosing the point to drag (mode 13): the menus keep their state;
        // panel 4 names the candidate, raised.
        for (const char* name : kTopLevel) QVERIFY2(menuEnabled(w, name), name);
        QCOMPARE(f.panel(4), QStringLiteral("点A"));
        QCOMPARE(w.panel(4)->frameShape(), QFrame::Panel);
        QCOMPARE(w.panel(4)->frameShadow(), QFrame::Raised);
        f.key(Qt::Key_Return);
        QCOMPARE(f.app().currentMode(), mode::kDeform);
        // During the drag five menus are turned off while Help, Zoom, Locus and Edit stay on, so
        // zoom and undo remain reachable mid-drag.
        for (const char* name : {"mnuFile", "mnuDeform", "mnuConstruction", "mnuMeasure", "mnuOption"})
            QVERIFY2(!menuEnabled(w, name), name);
        for (const char* name : {"mnuHelp", "mnuZom", "mnuLocus", "mnuEdit"}) QVERIFY2(menuEnabled(w, name), name);
        // The right button leaves the drag like Esc.
        f.click(0, 0, Qt::RightButton);
        QCOMPARE(f.app().currentMode(), mode::kStandard);
        for (const char* name : kTopLevel) QVERIFY2(menuEnabled(w, name), name);
    }

    // Panels 2 and 3 respond to clicks: 3 toggles locus drawing together with the menu check, 2
    // opens a file.
    void panelClicks() {
        WindowFixture f;
        QTest::mouseClick(f.window->panel(3), Qt::LeftButton);
        QCOMPARE(f.panel(3), QStringLiteral("軌"));
        QVERIFY(f.window->action("mnuLocusOn")->isChecked());
        QTest::mouseClick(f.window->panel(3), Qt::LeftButton);
        QCOMPARE(f.panel(3), QStringLiteral("×軌"));
        QTest::mouseClick(f.window->panel(2), Qt::LeftButton);
        // Opening a file from panel 2 leaves the mode stack as it was.
        QCOMPARE(f.openDialogs, 1);
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        // The first click into an empty figure offers to load one.
        f.click(0, 0);
        // A click on the canvas of an empty figure opens the file dialog instead of starting a
        // drag, so the count rises to 2 with no mode pushed.
        QCOMPARE(f.openDialogs, 2);
        QCOMPARE(f.modes(), (std::vector<int>{2}));
    }

    // The labels of panels 1 and 4 carry what the command waits for as their
    // tooltip; their texts stay the mode and the candidate.
    void panelToolTipsFollowTheCommand() {
        WindowFixture f;
        f.placePoints({{0, 0}, {4, 0}, {0, 3}});
        f.menu("mnuCgaisetsu");
        f.key(Qt::Key_Return);
        // After Return has accepted A, the tooltip reads step 2 of 3 of the circle command, and
        // panel 4 names the next candidate, B.
        for (int i : {1, 4}) QCOMPARE(f.window->panel(i)->toolTip(), QStringLiteral("円（３点）: 点 (2/3)"));
        QCOMPARE(f.panel(4), QStringLiteral("点B"));
        f.key(Qt::Key_Escape);
        for (int i : {1, 4}) QCOMPARE(f.window->panel(i)->toolTip(), QString());
    }

    // Each case is one menu item answered with one string; the expected values show out-of-range
    // answers are clamped and fractions dropped, e.g. width "12.7" gives 10 and "3.9" gives 3,
    // font "5.5" gives 6 and "12.5" gives 12, digits "2.9" gives 2.
    void inputBoxesClampTheirAnswers() {
        struct Case {
            const char* item;
            const char* answer;
            double expected;
        };
        const Case cases[] = {
            {"mnuWidth", "abc", 1}, {"mnuWidth", "12.7", 10}, {"mnuWidth", "3.9", 3}, {"mnuWidth", "", 1},
            {"mnuFont", "5.5", 6},  {"mnuFont", "200", 100},  {"mnuFont", "12.5", 12},
            {"mnuKeta", "-3", 0},   {"mnuKeta", "25", 20},    {"mnuKeta", "2.9", 2},
        };
        WindowFixture f;
        for (const Case& c : cases) {
            // The answer is queued before the item runs, so the input box the item opens is
            // answered at once from the queue.
            f.inputAnswers.push_back(c.answer);
            f.menu(c.item);
            const QString item = QString::fromLatin1(c.item);
            // Each item is read back from where it takes effect: line width and font size from the
            // drawing surface, digits from the settings.
            double value = item == "mnuWidth" ? f.app().surface().drawWidth()
                           : item == "mnuFont" ? f.app().surface().fontSize()
                                               : f.app().settings.digits;
            QVERIFY2(value == c.expected, qPrintable(item + " " + c.answer + " -> " + QString::number(value)));
        }
        // Prompts are recorded once per case, so indices 0, 4 and 7 are the first prompt of width,
        // font and digits in the order of the cases.
        QCOMPARE(QString::fromStdString(f.prompts.at(0)), QStringLiteral("1から10までの数値を入力してください"));
        QCOMPARE(QString::fromStdString(f.prompts.at(4)), QStringLiteral("フォントの大きさを入力してください"));
        QCOMPARE(QString::fromStdString(f.prompts.at(7)), QStringLiteral("測定値の小数点以下の表示桁数を入力してください"));
    }

    void zoomLimitAndVersionBox() {
        WindowFixture f;
        // Each zoom in halves the units per pixel; eight steps reach 0.05 / 2⁸ = 0.05 / 256 with
        // no message.
        for (int i = 0; i < 8; ++i) f.menu("mnuZoomIn");
        QVERIFY(f.messages.empty());
        QCOMPARE(f.app().view.unitsPerPixel, 0.05 / 256);
        // A ninth zoom in goes past the limit: a message is shown and the scale resets to the
        // default 0.05 instead of halving again.
        f.menu("mnuZoomIn");
        QCOMPARE(f.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.messages[0]), QStringLiteral("そろそろ限界ですので,元の画面に戻します"));
        QCOMPARE(f.app().view.unitsPerPixel, 0.05);
        f.menu("mnuZoomOut");
        // Zoom out doubles the scale, 0.05 to 0.1, and the half-width is recomputed from the same
        // canvas pixels at the new scale.
        QCOMPARE(f.app().view.unitsPerPixel, 0.1);
        QCOMPARE(f.app().view.halfWidth, (f.canvas()->width() - 1) * 0.1 / 2);
        f.menu("mnuZoomDefault");
        QCOMPARE(f.app().view.unitsPerPixel, 0.05);

        f.menu("mnuVersion");
        QCOMPARE(f.messages.size(), std::size_t{2});
        const QString version = QString::fromStdString(f.messages[1]);
        QVERIFY(version.contains(QStringLiteral("Zylen / Win")));
        QVERIFY(version.contains(QStringLiteral("0.2.8")));
    }

    // A resize must change only the visible area: the scale stays 0.05 units per pixel and the
    // figure is drawn again.
    void resizingKeepsTheScaleAndRedraws() {
        WindowFixture f;
        f.menu("mnuPnewFreeP");
        f.click(2, 1);
        f.key(Qt::Key_Escape);
        f.window->resize(640, 500);
        // QTRY_COMPARE waits because the canvas takes its new size through the event loop, after
        // resize() returns.
        QTRY_COMPARE(f.app().view.halfWidth, (f.canvas()->width() - 1) * 0.05 / 2);
        QCOMPARE(f.app().view.halfHeight, (f.canvas()->height() - 1) * 0.05 / 2);
        QCOMPARE(f.app().view.unitsPerPixel, 0.05);
        // The point is drawn again where it belongs in the larger window.
        const QImage image = f.window->surface().image();
        // toPixel gives logical pixels; multiplying by the image's device pixel ratio indexes the
        // backing image, which is larger on high-density screens.
        const QPointF at = f.window->surface().toPixel(2, 1) * image.devicePixelRatio();
        // Something other than the plain gray 192,192,192 is drawn where the point (2, 1) is, so
        // the point was redrawn at its place in the larger canvas.
        QVERIFY(image.pixelColor(at.toPoint()) != QColor(192, 192, 192));
    }

    // Each display item flips only its own setting: hiding labels, showing axes, and turning locus
    // on leave the other checks as they were.
    void displayToggles() {
        WindowFixture f;
        f.menu("mnuOchrDisp");
        QVERIFY(!f.window->action("mnuOchrDisp")->isChecked());
        QCOMPARE(f.app().settings.labelsHidden, kTrue);
        f.menu("mnuOAxis");
        QCOMPARE(f.app().view.axesShown, kTrue);
        f.menu("mnuLocusOn");
        QVERIFY(f.window->action("mnuOAxis")->isChecked());
        QCOMPARE(f.panel(3), QStringLiteral("軌"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window.moc"
