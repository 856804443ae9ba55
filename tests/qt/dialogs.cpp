// The secondary windows on the real main window: what each shows, and what
// their buttons and lists do to the figure.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "shell/data_view.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {

// Collects a combo box's item texts in index order, so that a whole list of entries can be checked
// with one QCOMPARE against a QStringList. An empty box gives an empty list.
QStringList entriesOf(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Does the same for a list widget's rows. It is used to read NumList in the number dialog and the
// kind list in the binding dialog.
QStringList entriesOf(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Chooses a list entry with the keyboard, as a user does on a closed combo box.
void chooseEntry(QComboBox* box, int index) {
    // The focus makes the key clicks reach this box. Home first resets the selection to index 0,
    // so the number of Down presses equals the target index whatever was selected before. For
    // example, index 4 is Home, then four Downs.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    // Fails at once if the box ignored a key, for instance when Down stops at the last entry
    // before reaching the index.
    QCOMPARE(box->currentIndex(), index);
}

void typeInto(QLineEdit* edit, const char* text) {
    // Replaces the whole contents the way a user would: select all, delete, then type. The edit's
    // length limit and the dialog's reactions to edits therefore apply as they do for real input.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

void clickButton(QPushButton* b) {
    // A button that is missing, hidden or disabled fails the check instead of being clicked
    // silently. A failed QVERIFY returns from this helper only, but the test is already marked
    // failed.
    QVERIFY(b != nullptr);
    QVERIFY(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

// The eight colour entries shared by the point, line-locus and circle dialogs. Index 7 is a new
// point's colour. Index 0 leaves a circle undrawn, as the circle test shows.
const QStringList kColours{"書かない", "青", "緑", "水色", "赤", "紫", "黄", "黒"};

}  // namespace

// Each slot builds its own WindowFixture, so every test starts from a fresh window and an empty
// document.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Drives the number dialog through both of its halves. It checks what a typed number, a
    // double-clicked entry, OK with no selection and Escape each do to the document and to the
    // mode stack.
    void numberDialogHalvesAndButtons() {
        WindowFixture f;
        f.placePoints({{0, 0}, {4, 0}});
        f.menu("mnuCPN");  // "中心と半径": a point, then a number
        // Picks point 1 as the centre, after which the command opens the number dialog for the
        // radius.
        f.chooseByKeys(1);
        // The dialog is one widget found by object name. The pointers taken here stay valid, and
        // the test reuses them each time the dialog reopens.
        QWidget* w = f.coreWindow("ZYSelNum");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("数値の選択"));
        auto* command1 = f.find<QPushButton>("ZYSelNum", "Command1");
        auto* newNum = f.find<QPushButton>("ZYSelNum", "NewNum");
        auto* list = f.find<QListWidget>("ZYSelNum", "NumList");
        auto* ok = f.find<QPushButton>("ZYSelNum", "Cmd_OK");
        auto* text1 = f.find<QLineEdit>("ZYSelNum", "Text1");
        QCOMPARE(command1->text(), QStringLiteral("既存の変数から選択する"));
        QCOMPARE(newNum->text(), QStringLiteral("新しい変数を追加する"));
        QVERIFY(command1->font().bold() && newNum->font().bold());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // As the default button, OK is what Return presses in the existing-numbers half.
        QVERIFY(ok->isDefault());
        QCOMPARE(f.find<QPushButton>("ZYSelNum", "Cmd_Cancel")->text(), QStringLiteral("キャンセル"));
        QCOMPARE(f.find<QPushButton>("ZYSelNum", "NewNumOK")->text(), QStringLiteral("OK"));
        QCOMPARE(f.find<QPushButton>("ZYSelNum", "NewNumCancel")->text(), QStringLiteral("キャンセル"));
        QCOMPARE(f.find<QLabel>("ZYSelNum", "Label2")->text(), QStringLiteral("確認 :"));
        QVERIFY(f.find<QFrame>("ZYSelNum", "Line1") != nullptr);
        // The existing-numbers half: the list is on, the new-number controls off.
        QVERIFY(list->isVisible() && ok->isVisible());
        // The document holds no numbers yet, so the list starts empty.
        QCOMPARE(list->count(), 0);
        QVERIFY(!text1->isVisible() && !text1->isEnabled());
        QVERIFY(!f.find<QLabel>("ZYSelNum", "Label3")->isVisible());

        QVERIFY(w->grab().save(outputPath(QStringLiteral("ZYSelNum-existing.png"))));
        // The main window is held off while the dialog waits.
        f.click(4, 0);
        f.key(Qt::Key_Escape);
        QCOMPARE(f.modes(), (std::vector<int>{2, 17, 15}));

        // Switching halves hides the list and OK and shows Text1, now enabled.
        clickButton(newNum);
        QVERIFY(!list->isVisible() && !ok->isVisible());
        QVERIFY(text1->isVisible() && text1->isEnabled());
        typeInto(text1, "1.5cm");
        // Label3 echoes the parsed value. Typing "1.5cm" shows 1.5, and that value becomes the
        // number stored below.
        QCOMPARE(f.find<QLabel>("ZYSelNum", "Label3")->text(), QStringLiteral("1.5"));
        QVERIFY(w->grab().save(outputPath(QStringLiteral("ZYSelNum-new.png"))));
        // Return in Text1 accepts the new number. The dialog closes, the command completes and the
        // stack drops back to {2}. Number 1 holds 1.5, and circle 1 gets that radius.
        QTest::keyClick(text1, Qt::Key_Return);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(f.app().doc.count(kNumber), 1);
        QCOMPARE(f.app().doc.number(1).value, 1.5);
        QCOMPARE(f.app().doc.count(kCircle), 1);
        QCOMPARE(f.app().doc.circle(1).radius, 1.5);

        // Second use: the number is listed once; a double click takes it.
        f.menu("mnuCPN");
        // Point 2 is the centre of the second circle.
        f.chooseByKeys(2);
        QVERIFY(w->isVisible());
        // The list shows exactly the entries the application keeps in numberDialog.entries, one
        // row for the one number.
        QCOMPARE(entriesOf(list), QStringList{QString::fromStdString(f.app().numberDialog.entries.at(0))});
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral(" 1:")));
        // visualItemRect is in viewport coordinates, so the mouse events below are sent to the
        // viewport rather than to the list itself.
        const QRect row = list->visualItemRect(list->item(0));
        // A double click arrives as a click, then the double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        // The double click takes the existing number. A second circle gets radius 1.5, and no new
        // number record is added.
        QVERIFY(!w->isVisible());
        QCOMPARE(f.app().doc.count(kCircle), 2);
        QCOMPARE(f.app().doc.circle(2).radius, 1.5);
        QCOMPARE(f.app().doc.count(kNumber), 1);

        // OK with nothing selected cancels the step.
        f.menu("mnuCPN");
        f.chooseByKeys(1);
        // The list still holds just the one number, with no row selected.
        QCOMPARE(list->count(), 1);
        // OK with nothing chosen adds no circle, and the stack returns to {2}.
        clickButton(ok);
        QCOMPARE(f.app().doc.count(kCircle), 2);
        QCOMPARE(f.modes(), (std::vector<int>{2}));

        // "n等分" opens the new-number half with 2; closing the window cancels.
        f.menu("mnuPtoubun");
        // After two picked points the command asks for its number. The dialog opens straight on
        // the new-number half with "2" filled in.
        f.chooseByKeys(1);
        f.chooseByKeys(2);
        QVERIFY(w->isVisible());
        QVERIFY(text1->isVisible());
        QCOMPARE(text1->text(), QStringLiteral("2"));
        QCOMPARE(f.find<QLabel>("ZYSelNum", "Label3")->text(), QStringLiteral("2"));
        // Once the dialog is closed, the step count must be lower than this value, so cancelling
        // takes steps back out of the document rather than only hiding the window.
        const int steps = f.app().doc.stepCount;
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QVERIFY(f.app().doc.stepCount < steps);
    }

    // Two numbers are asked in a row. The Return that accepts x must not also answer y. Both are
    // typed as new numbers, and the point must come out at (2, -3.5).
    void enterForTheFirstOfTwoNumbersDoesNotAnswerTheSecond() {
        WindowFixture f;
        f.menu("mnuPxy");  // "xy座標を与える": x, then y, both from the existing-numbers half
        // No points are needed; the command opens the number dialog at once for x.
        QWidget* w = f.coreWindow("ZYSelNum");
        auto* text1 = f.find<QLineEdit>("ZYSelNum", "Text1");
        clickButton(f.find<QPushButton>("ZYSelNum", "NewNum"));
        typeInto(text1, "2");
        QTest::keyClick(text1, Qt::Key_Return);
        // Open again for y, listing x, nothing chosen yet.
        QVERIFY(w->isVisible());
        QCOMPARE(f.find<QListWidget>("ZYSelNum", "NumList")->count(), 1);
        QVERIFY(f.find<QListWidget>("ZYSelNum", "NumList")->selectedItems().isEmpty());
        QCOMPARE(f.modes(), (std::vector<int>{2, 17, 15}));
        clickButton(f.find<QPushButton>("ZYSelNum", "NewNum"));
        typeInto(text1, "-3.5");
        // Key_Enter, the keypad key, accepts the number just as Key_Return did for x.
        QTest::keyClick(text1, Qt::Key_Enter);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(f.app().doc.count(kPoint), 1);
        QCOMPARE(f.app().doc.point(1).x, 2.0);
        QCOMPARE(f.app().doc.point(1).y, -3.5);
    }

    // Checks the point attribute dialog's labels, entry lists and defaults. Chosen settings reach
    // the point record, Cancel writes nothing, and the drag choice is hidden for a constructed
    // point.
    void pointAttributeDialog() {
        WindowFixture f;
        f.placePoints({{0, 0}, {4, 0}, {0, 3}});
        f.menu("mnuEbasicPt");
        // The menu first enters the pick-edit mode. Picking point 1 opens PtAttribute, and the
        // stack is just {2} while it shows.
        QCOMPARE(f.app().currentMode(), mode::kPickEdit);
        f.chooseByKeys(1);
        QWidget* w = f.coreWindow("PtAttribute");
        QVERIFY(w && w->isVisible());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(w->windowTitle(), QStringLiteral("点の属性の設定"));
        const std::pair<const char*, const char*> labels[] = {{"LabelName", "名前"},       {"LabelClr", "色"},
                                                              {"LabelLocus", "軌跡の色"},  {"LabelKind", "表示形式"},
                                                              {"LabelIndependent", "変形時の選択"}};
        for (auto [name, text] : labels) QCOMPARE(f.find<QLabel>("PtAttribute", name)->text(), QString::fromUtf8(text));
        auto* name = f.find<QLineEdit>("PtAttribute", "TextName");
        auto* clr = f.find<QComboBox>("PtAttribute", "ComboClr");
        auto* locus = f.find<QComboBox>("PtAttribute", "ComboLocus");
        auto* kind = f.find<QComboBox>("PtAttribute", "ComboKind");
        auto* independent = f.find<QComboBox>("PtAttribute", "ComboIndependent");
        // The name field shows the name padded with spaces to ten characters: "A" and nine spaces.
        QCOMPARE(name->text(), QStringLiteral("A         "));
        QCOMPARE(name->maxLength(), 20);
        QCOMPARE(entriesOf(clr), kColours);
        QCOMPARE(entriesOf(locus), kColours);
        QCOMPARE(entriesOf(kind), (QStringList{"・", "×", "○", "□", "■", "Δ"}));
        QCOMPARE(entriesOf(independent), (QStringList{"可能", "不可能"}));
        QVERIFY(independent->isVisible());
        // A new point starts with colour 7, marker 0 and "可能" for independence.
        QCOMPARE(clr->currentIndex(), 7);
        QCOMPARE(kind->currentIndex(), 0);
        QCOMPARE(independent->currentIndex(), 0);
        QCOMPARE(f.find<QPushButton>("PtAttribute", "CommandOK")->text(), QStringLiteral("設定"));
        QCOMPARE(f.find<QPushButton>("PtAttribute", "CommandCancel")->text(), QStringLiteral("キャンセル"));

        QVERIFY(w->grab().save(outputPath(QStringLiteral("PtAttribute.png"))));
        // Twenty-six letters are typed; the edit keeps twenty because of maxLength.
        typeInto(name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QCOMPARE(name->text().size(), 20);
        chooseEntry(clr, 4);
        chooseEntry(locus, 2);
        chooseEntry(kind, 3);
        chooseEntry(independent, 1);  // "不可能"
        clickButton(f.find<QPushButton>("PtAttribute", "CommandOK"));
        QVERIFY(!w->isVisible());
        const PointRecord& a = f.app().doc.point(1);
        // The record keeps only the first ten of the twenty characters. str() gives the name
        // without the padding the field shows.
        QCOMPARE(QString::fromStdString(a.name.str()), QStringLiteral("ABCDEFGHIJ"));
        QCOMPARE(a.color, 4);
        QCOMPARE(a.locusColor, 2);
        QCOMPARE(a.marker, 3);
        QCOMPARE(a.independence, 1);
        // Not selectable any more when deforming.
        f.menu("mnuDeform1Pt");
        QCOMPARE(f.app().pick.candidateCount, 2);
        QCOMPARE(f.app().pick.current.index, 2);
        f.key(Qt::Key_Escape);

        // Reopened: the lists hold their entries once; Cancel writes nothing.
        f.menu("mnuEbasicPt");
        f.chooseByKeys(2);
        // Eight entries after reopening, so the lists are not filled a second time.
        QCOMPARE(clr->count(), 8);
        QCOMPARE(name->text(), QStringLiteral("B         "));
        typeInto(name, "Q");
        chooseEntry(clr, 1);
        // The name and colour were edited before Cancel, yet point 2 keeps "B" and colour 7.
        clickButton(f.find<QPushButton>("PtAttribute", "CommandCancel"));
        QVERIFY(!w->isVisible());
        QCOMPARE(QString::fromStdString(f.app().doc.point(2).name.str()), QStringLiteral("B"));
        QCOMPARE(f.app().doc.point(2).color, 7);

        // A constructed point has no drag choice.
        f.menu("mnuPjushin");
        // Three Returns take the command's picks by keyboard, and the command adds a fourth point.
        for (int i = 0; i < 3; ++i) f.key(Qt::Key_Return);
        QCOMPARE(f.app().doc.count(kPoint), 4);
        f.menu("mnuEbasicPt");
        f.chooseByKeys(4);
        // For the constructed point 4, both the independence combo and its label are hidden. OK
        // then leaves independence at 0.
        QVERIFY(!independent->isVisible());
        QVERIFY(!f.find<QLabel>("PtAttribute", "LabelIndependent")->isVisible());
        clickButton(f.find<QPushButton>("PtAttribute", "CommandOK"));
        QCOMPARE(f.app().doc.point(4).independence, 0);
    }

    // Turns a segment into a straight line, then sets a circle's colour to 0 and its locus colour
    // to 5. The circle must then vanish from the drawing.
    void lineAndCircleAttributeDialogs() {
        WindowFixture f;
        f.placePoints({{0, 0}, {4, 0}, {0, 3}});
        f.menu("mnuS2P");
        // Points 1 and 2 give a segment, so the line dialog opens on index 1, "線分".
        f.chooseByKeys(1);
        f.chooseByKeys(2);
        f.menu("mnuEbasicLine");
        f.chooseByKeys(1);
        QWidget* w = f.coreWindow("LineAttribute");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("直線の属性の設定"));
        auto* kind = f.find<QComboBox>("LineAttribute", "ComboKind");
        QCOMPARE(entriesOf(kind), (QStringList{"直線", "線分", "半直線", "半直線(逆)"}));
        QCOMPARE(kind->currentIndex(), 1);
        // find returns nullptr for a child the dialog lacks; lines have no independence choice.
        QVERIFY(f.find<QComboBox>("LineAttribute", "ComboIndependent") == nullptr);
        chooseEntry(kind, 0);
        clickButton(f.find<QPushButton>("LineAttribute", "CommandOK"));
        QCOMPARE(f.app().doc.line(1).lineKind, kStraight);
        // No segment left for the perpendicular bisector.
        f.menu("mnuLperpendicular");
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(f.messages.size(), std::size_t{1});

        f.menu("mnuC2P");
        // Centre point 1 at (0, 0) through point 3 at (0, 3) gives a radius of about 3. The check
        // allows 0.1 either way.
        f.chooseByKeys(1);
        f.chooseByKeys(3);
        const PointRecord& a = f.app().doc.point(1);
        const double r = f.app().doc.circle(1).radius;
        QVERIFY(r > 2.9 && r < 3.1);
        const QColor background(192, 192, 192);
        // The pixel at (a.x, a.y - r) lies on the circle. It is inked now, so the background
        // colour seen there later shows the circle was erased.
        QVERIFY(f.pixelAt(a.x, a.y - r) != background);
        f.menu("mnuLocusSetC");
        f.chooseByKeys(1);
        QWidget* c = f.coreWindow("CircleAttribute");
        QVERIFY(c && c->isVisible());
        QCOMPARE(c->windowTitle(), QStringLiteral("円の属性の設定"));
        // Circles have no kind combo, but they do have the same eight locus colours.
        QVERIFY(f.find<QComboBox>("CircleAttribute", "ComboKind") == nullptr);
        QCOMPARE(entriesOf(f.find<QComboBox>("CircleAttribute", "ComboLocus")), kColours);
        QVERIFY(c->grab().save(outputPath(QStringLiteral("CircleAttribute.png"))));
        chooseEntry(f.find<QComboBox>("CircleAttribute", "ComboClr"), 0);  // "書かない"
        chooseEntry(f.find<QComboBox>("CircleAttribute", "ComboLocus"), 5);
        clickButton(f.find<QPushButton>("CircleAttribute", "CommandOK"));
        QCOMPARE(f.app().doc.circle(1).color, 0);
        QCOMPARE(f.app().doc.circle(1).locusColor, 5);
        QCOMPARE(f.pixelAt(a.x, a.y - r), background);  // gone at the redraw
    }

    // Binds point 4 to the line through points 1 and 2 and drags it along. It then frees the point
    // in place and checks that Cancel leaves the binding alone.
    void bindingDialogAndFlow() {
        WindowFixture f;
        f.placePoints({{0, 0}, {4, 0}, {0, 3}, {2, 2}});
        f.menu("mnlL2P");
        f.chooseByKeys(1);
        f.chooseByKeys(2);
        f.menu("mnuEboundedPt");
        // Before a point is picked, the command waits in {2, 51, 52}; picking point 4 opens the
        // kind list.
        QCOMPARE(f.modes(), (std::vector<int>{2, 51, 52}));
        f.chooseByKeys(4);
        QWidget* w = f.coreWindow("SelGeoKindBounded");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("種類の選択"));
        QCOMPARE(f.find<QLabel>("SelGeoKindBounded", "Label1")->text(),
                 QStringLiteral("どの種類の幾何的対象の上に点を取りますか"));
        auto* list = f.find<QListWidget>("SelGeoKindBounded", "ComboKind");
        QCOMPARE(entriesOf(list), (QStringList{"フリーにする", "他の点と一致させる", "直線上に取る", "円上に取る"}));
        // A free point opens on row 0, "フリーにする".
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(f.find<QPushButton>("SelGeoKindBounded", "cmdOK")->text(), QStringLiteral("ＯＫ"));
        QCOMPARE(f.find<QPushButton>("SelGeoKindBounded", "CmdCancel")->text(), QStringLiteral("キャンセル"));

        QVERIFY(w->grab().save(outputPath(QStringLiteral("SelGeoKindBounded.png"))));
        // Row 2 is "直線上に取る"; OK then leads to {2, 53, 53} to pick the line on the canvas.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
        clickButton(f.find<QPushButton>("SelGeoKindBounded", "cmdOK"));
        QVERIFY(!w->isVisible());
        QCOMPARE(f.modes(), (std::vector<int>{2, 53, 53}));
        // The canvas takes the focus so that the Return picks the line instead of going to a
        // dialog.
        f.canvas()->setFocus();
        f.key(Qt::Key_Return);  // the only line
        // D sits on the line's first point and is dragged at once.
        const PointRecord& d = f.app().doc.point(4);
        QCOMPARE(f.modes(), (std::vector<int>{2, 6}));
        QCOMPARE(f.app().drag.draggedPoint, 4);
        QCOMPARE(d.x, f.app().doc.point(1).x);
        QCOMPARE(d.y, f.app().doc.point(1).y);
        // Pressed at (3, 2) and released at (2, -3), D follows the pointer's x to about 2. Its y
        // stays exactly on the horizontal line through point 1.
        f.press(3, 2);
        f.dragTo(2, -3);
        f.release(2, -3);
        QVERIFY(std::abs(d.x - 2) < 0.06);
        QVERIFY(std::abs(d.y - f.app().doc.point(1).y) < 1e-9);
        // The right click ends the drag and the stack returns to {2}.
        f.click(0, 0, Qt::RightButton);
        QCOMPARE(f.modes(), (std::vector<int>{2}));

        // A point on a circle opens with "円上に取る"; "フリーにする" frees it in place.
        f.app().doc.point(4).bindingKind = kOnCircle;
        f.app().doc.point(4).bindingTarget = 1;
        f.menu("mnuEboundedPt");
        f.chooseByKeys(4);
        QCOMPARE(list->currentRow(), 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
        // The coordinates are taken before OK, so the test can show that freeing the point keeps
        // it exactly where it was.
        const double x = d.x, y = d.y;
        clickButton(f.find<QPushButton>("SelGeoKindBounded", "cmdOK"));
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(d.bindingKind, kFree);
        QCOMPARE(d.x, x);
        QCOMPARE(d.y, y);

        // Cancel leaves the binding as it was.
        f.menu("mnuEboundedPt");
        f.chooseByKeys(4);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
        // Row 2 was clicked but then cancelled, so the point stays kFree and the stack returns to
        // {2}.
        clickButton(f.find<QPushButton>("SelGeoKindBounded", "CmdCancel"));
        QVERIFY(!w->isVisible());
        QCOMPARE(f.modes(), (std::vector<int>{2}));
        QCOMPARE(d.bindingKind, kFree);
    }

    // The text viewer shows the history text, the construction text of a drawn segment and that of
    // a loaded example. viewer.text keeps CR LF line ends, while the read-only widget shows LF.
    void textViewer() {
        WindowFixture f;
        f.menu("mnuEcallHis");
        QWidget* w = f.coreWindow("TextViewer");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("TextViewer"));
        auto* text = f.find<QPlainTextEdit>("TextViewer", "Text1");
        QVERIFY(text->isReadOnly());
        // On an empty document the history text is " 2" followed by CR LF. The widget shows the
        // same with a bare LF.
        QCOMPARE(QString::fromStdString(f.app().viewer.text), QStringLiteral(" 2\r\n"));
        QCOMPARE(text->toPlainText(), QStringLiteral(" 2\n"));

        f.placePoints({{1, 2}, {-3, 0.5}});
        f.menu("mnuS2P");
        f.chooseByKeys(1);
        f.chooseByKeys(2);
        // The main window is made active again before each menu use, while the viewer stays open.
        f.window->activateWindow();
        f.menu("mnuEditFigDataView");
        // constructionText gives the expected text. Its first line names the file, "untitled" for
        // a figure never saved.
        const QString core = QString::fromStdString(constructionText(f.app().doc, f.app().currentFile));
        QVERIFY(core.startsWith(QStringLiteral("FileName : untitled\r\n")));
        QCOMPARE(QString::fromStdString(f.app().viewer.text), core);
        QString shown = core;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(text->toPlainText(), shown);
        QVERIFY(w->grab().save(outputPath(QStringLiteral("TextViewer.png"))));

        // A loaded example.
        const std::string example = ZYLEN_SOURCE_DIR "/examples/nine-point-circle.zyl";
        // The fixture answers the next open-file dialog with this queued path.
        f.openAnswers.push_back(example);
        f.window->activateWindow();
        f.menu("mnuLoad");
        // The current figure has content, so loading first asks whether to discard it; CommandYes
        // accepts.
        f.answerDiscardQuestion("CommandYes");
        QVERIFY(f.app().doc.stepCount > 0);
        f.menu("mnuEditFigDataView");
        QString loaded = QString::fromStdString(constructionText(f.app().doc, example));
        // The header carries the path exactly as it was opened.
        QVERIFY(loaded.startsWith(QStringLiteral("FileName : ") + QString::fromStdString(example) + "\r\n"));
        QCOMPARE(QString::fromStdString(f.app().viewer.text), loaded);
        loaded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(text->toPlainText(), loaded);
        shown = loaded;
        // Typing into the box changes nothing.
        QTest::keyClicks(text, QStringLiteral("xyz"));
        QCOMPARE(text->toPlainText(), shown);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void newConstructionConfirmation() {
        WindowFixture f;
        f.placePoints({{1, 1}, {2, 1}});
        // Two points are present, so mnuNew asks before the figure is discarded.
        f.menu("mnuNew");
        QWidget* w = f.coreWindow("NewConstchk");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("新規作図の確認"));
        QCOMPARE(f.find<QLabel>("NewConstchk", "label1")->text(),
                 QStringLiteral("現在の図は失われますが,新しい図を作図しますか。"));
        auto* yes = f.find<QPushButton>("NewConstchk", "CommandYes");
        auto* save = f.find<QPushButton>("NewConstchk", "CommandSave");
        auto* cancel = f.find<QPushButton>("NewConstchk", "CommandCancel");
        // Each button with its Alt+letter.
        QCOMPARE(yes->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(save->text(), QStringLiteral("保存しておく(&S)"));
        QCOMPARE(cancel->text(), QStringLiteral("キャンセル(&C)"));
        // Left to right, the buttons are yes, save, then cancel.
        QVERIFY(yes->x() < save->x() && save->x() < cancel->x());
        // Cancel is the default, so a plain Return keeps the figure.
        QVERIFY(cancel->isDefault());
        QVERIFY(w->grab().save(outputPath(QStringLiteral("NewConstchk.png"))));
        // Enter takes the default button.
        QTest::keyClick(w, Qt::Key_Return);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.app().doc.count(kPoint), 2);
        // Enter presses the button that has the focus; Alt+C presses "キャンセル".
        f.menu("mnuNew");
        // With the focus on the save button, Return presses it rather than the default. No save
        // answer is queued, so the save dialog counts once and is cancelled.
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(f.saveDialogs, 1);
        QVERIFY(!w->isVisible());
        f.menu("mnuNew");
        QVERIFY(w->isVisible());
        // The key event goes to the dialog's window handle, so the dialog must be active before
        // Alt+C is sent.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!w->isVisible());  // a shortcut's click comes a moment later
        QCOMPARE(f.saveDialogs, 1);
        QCOMPARE(f.app().doc.count(kPoint), 2);

        // Save first: a cancelled save keeps the figure.
        f.menu("mnuNew");
        // Still no queued answer, so the save is cancelled again and both points remain.
        clickButton(save);
        QCOMPARE(f.saveDialogs, 2);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.app().doc.count(kPoint), 2);
        const QString path = outputPath(QStringLiteral("new_confirmation.zyl"));
        // Removing any old file makes the exists check prove that this save wrote it.
        QFile::remove(path);
        f.saveAnswers.push_back(path.toStdString());
        f.menu("mnuNew");
        clickButton(save);
        QVERIFY(QFile::exists(path));
        // After a completed save the figure is replaced. The new construction waits in {2, 28},
        // and Escape leaves it with no points.
        QCOMPARE(f.modes(), (std::vector<int>{2, 28}));
        f.key(Qt::Key_Escape);
        QCOMPARE(f.app().doc.count(kPoint), 0);

        f.placePoints({{1, 1}});
        f.menu("mnuNew");
        // "はい" skips saving and goes straight to the waiting new construction. There, a click at
        // (-1, -1) adds a point, found within 0.06 on x.
        clickButton(yes);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.modes(), (std::vector<int>{2, 28}));
        f.click(-1, -1);
        f.key(Qt::Key_Escape);
        QCOMPARE(f.app().doc.count(kPoint), 1);
        QVERIFY(std::abs(f.app().doc.point(1).x + 1) < 0.06);
    }
};

// QTEST_MAIN supplies main() and runs every private slot. Because DialogsTest uses Q_OBJECT inside
// this .cpp file, the generated dialogs.moc must be included here.
QTEST_MAIN(DialogsTest)
#include "dialogs.moc"
