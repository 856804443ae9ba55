/*
 * Qt windows for the core's dialogs, each a view of a state record kept in App. A CoreWindow
 * subclass builds its widgets once, and its signal handlers call core functions with App. After
 * actions that can change much, afterAction repaints the figure and re-syncs the window if it is
 * still shown. sync copies the core's state into the widgets, blocking signals, relying on
 * user-only signals or comparing text first, so that the copying does not call back into the core.
 * Closing through the title bar or Escape goes to closedByUser, which in most windows hides a
 * window the core already considers closed and otherwise asks the core to cancel. createCoreWindow
 * makes the window for a WindowId.
 */
#include "qt/dialogs.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/main_window.hpp"
#include "shell/app.hpp"
#include "shell/new_construction.hpp"
#include "shell/usage_guide.hpp"

namespace zylen::qt {

namespace {

// Converts with the explicit length, so the view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string str(const QString& s) { return s.toUtf8().toStdString(); }

QPushButton* button(QWidget* parent, const char* name, std::string_view caption) {
    auto* b = new QPushButton(qs(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons never become the default just by taking focus; each dialog names its default with
    // setDefault where it wants one.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, std::string_view text) {
    auto* l = new QLabel(qs(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

template <std::size_t N>
QComboBox* combo(QWidget* parent, const char* name, const std::array<std::string_view, N>& entries) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    for (std::string_view e : entries) c->addItem(qs(e));
    return c;
}

// Hidden controls are disabled too, so they cannot take focus or input.
void setShownAndEnabled(QWidget* w, bool on) {
    w->setEnabled(on);
    w->setVisible(on);
}

}  // namespace

// ---- CoreWindow ----

CoreWindow::CoreWindow(MainWindow& window, WindowId id) : QDialog(&window), window_(window), id_(id) {
    // Non-modal: the figure and other windows stay usable while this one is open.
    setModal(false);
    setSizeGripEnabled(false);
}

App& CoreWindow::app() { return window_.app(); }

// Escape reaches closedByUser instead of QDialog's own hiding.
void CoreWindow::reject() { closedByUser(); }

void CoreWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the core hides the window
    closedByUser();
}

// The canvas is refreshed after every action; the action may have hidden this window, and a hidden
// one is not synced.
void CoreWindow::afterAction() {
    window_.refreshCanvas();
    if (isVisible()) sync();
}

// Binds a button to a core function taking only App, followed by the usual refresh.
void CoreWindow::forwardClicks(QPushButton* button, void (*action)(App&)) {
    connect(button, &QPushButton::clicked, this, [this, action] {
        action(app());
        afterAction();
    });
}

// ---- ZYSelNum ----

NumberDialogWindow::NumberDialogWindow(MainWindow& window) : CoreWindow(window, WindowId::NumberDialog) {
    setObjectName(QStringLiteral("ZYSelNum"));
    setWindowTitle(QStringLiteral("数値の選択"));

    command1_ = button(this, "Command1", "既存の変数から選択する");
    numList_ = new QListWidget(this);
    numList_->setObjectName(QStringLiteral("NumList"));
    cmdOk_ = button(this, "Cmd_OK", "OK");
    // Cmd_OK is the dialog's default button; Enter in Text1 is caught by the event filter before
    // it can press it.
    cmdOk_->setDefault(true);
    cmdCancel_ = button(this, "Cmd_Cancel", "キャンセル");
    line1_ = new QFrame(this);
    line1_->setObjectName(QStringLiteral("Line1"));
    line1_->setFrameShape(QFrame::HLine);
    line1_->setFrameShadow(QFrame::Sunken);
    newNum_ = button(this, "NewNum", "新しい変数を追加する");
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    newNumOk_ = button(this, "NewNumOK", "OK");
    newNumCancel_ = button(this, "NewNumCancel", "キャンセル");
    label2_ = label(this, "Label2", "確認 :");
    label3_ = label(this, "Label3", "");
    label4_ = label(this, "Label4", "");
    // The two buttons that switch halves (numberDialogExistingHalf and numberDialogNewHalf below)
    // are bold.
    for (QPushButton* b : {command1_, newNum_}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }

    // Rows 2 and 3 hold the list half and rows 6 and 7 the typing half; sync shows and enables
    // only one of them at a time.
    auto* layout = new QGridLayout(this);
    layout->addWidget(label4_, 0, 0, 1, 3);
    layout->addWidget(command1_, 1, 0, 1, 3);
    layout->addWidget(numList_, 2, 0, 2, 2);
    layout->addWidget(cmdOk_, 2, 2);
    layout->addWidget(cmdCancel_, 3, 2, Qt::AlignTop);
    layout->addWidget(line1_, 4, 0, 1, 3);
    layout->addWidget(newNum_, 5, 0, 1, 3);
    layout->addWidget(text1_, 6, 0, 1, 2);
    layout->addWidget(newNumOk_, 6, 2);
    layout->addWidget(label2_, 7, 0);
    layout->addWidget(label3_, 7, 1);
    layout->addWidget(newNumCancel_, 7, 2);
    layout->setColumnStretch(1, 1);
    resize(360, 300);

    forwardClicks(command1_, numberDialogExistingHalf);
    forwardClicks(newNum_, numberDialogNewHalf);
    // Only a selected entry counts: OK without one cancels the step.
    const auto selectedRow = [this] {
        // Gives -1 when nothing is selected, else the row of the first selected item.
        const QList<QListWidgetItem*> items = numList_->selectedItems();
        return items.isEmpty() ? -1 : numList_->row(items.first());
    };
    // The core's selection follows the list as the user changes it; sync blocks these signals
    // while it refills.
    connect(numList_, &QListWidget::itemSelectionChanged, this,
            [this, selectedRow] { app().numberDialog.selected = selectedRow(); });
    // A double-click selects and accepts in one go.
    connect(numList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        app().numberDialog.selected = numList_->row(item);
        numberDialogOk(app());
        afterAction();
    });
    // The selection is read again at the click, not trusted from earlier signals.
    connect(cmdOk_, &QPushButton::clicked, this, [this, selectedRow] {
        app().numberDialog.selected = selectedRow();
        numberDialogOk(app());
        afterAction();
    });
    for (QPushButton* cancel : {cmdCancel_, newNumCancel_}) {
        forwardClicks(cancel, numberDialogCancel);
    }
    // Text equal to what the core already holds is ignored, so setting the field from the core's
    // state does not send it back; otherwise the core gets the text and the echo label is updated
    // at once, without a full sync.
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (str(text) == app().numberDialog.text) return;
        numberDialogTextChanged(app(), str(text));
        label3_->setText(qs(numberDialogEcho(app().numberDialog)));
    });
    auto newOk = [this] {
        // Only acts while the core shows the dialog on its typing half; an Enter arriving
        // otherwise is swallowed by the filter and does nothing.
        if (!app().numberDialog.visible || !app().numberDialog.newHalf) return;
        numberDialogNewOk(app());
        afterAction();
    };
    connect(newNumOk_, &QPushButton::clicked, this, newOk);
    // Kept so the event filter can run the same handler for Enter.
    newOk_ = newOk;
    text1_->installEventFilter(this);
}

bool NumberDialogWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in Text1 acts as its OK and goes no further: the next number input
    // may reopen this window with Cmd_OK as the default button.
    if (watched == text1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            newOk_();
            return true;
        }
    }
    return CoreWindow::eventFilter(watched, event);
}

// Rebuilds the dialog from the core's number dialog state: list and selection, typed text, echo,
// purpose, and which half is shown.
void NumberDialogWindow::sync() {
    const NumberDialogState& s = app().numberDialog;
    {
        // Blocked so that clearing and refilling does not write a selection back into the core.
        const QSignalBlocker block(numList_);
        numList_->clear();
        for (const std::string& entry : s.entries) numList_->addItem(qs(entry));
        // A selection outside the refilled list clears it, so OK then sees -1.
        if (s.selected >= 0 && s.selected < numList_->count()) {
            numList_->setCurrentRow(s.selected);
        } else {
            numList_->clearSelection();
        }
    }
    // Only a changed text is set, which keeps the cursor and selection of an unchanged field.
    if (text1_->text() != qs(s.text)) {
        const QSignalBlocker block(text1_);
        text1_->setText(qs(s.text));
    }
    label3_->setText(qs(numberDialogEcho(s)));
    label4_->setText(qs(s.purpose));
    // The purpose line shows only when the core gives one.
    label4_->setVisible(!s.purpose.empty());
    const bool newHalf = s.newHalf;
    for (QWidget* w : std::initializer_list<QWidget*>{numList_, cmdOk_, cmdCancel_}) setShownAndEnabled(w, !newHalf);
    for (QWidget* w : std::initializer_list<QWidget*>{text1_, newNumOk_, newNumCancel_}) setShownAndEnabled(w, newHalf);
    label2_->setVisible(newHalf);
    label3_->setVisible(newHalf);
    // Focus moves to the shown half; the text is selected whole so typing replaces it.
    if (newHalf) {
        text1_->setFocus();
        text1_->selectAll();
    } else {
        numList_->setFocus();
    }
}

void NumberDialogWindow::closedByUser() {
    // When the core already counts the dialog as closed, the window is just hidden; otherwise
    // closing counts as Cancel.
    if (!app().numberDialog.visible) {
        hide();
        return;
    }
    numberDialogCancel(app());
    afterAction();
}

// ---- PtAttribute, LineAttribute, CircleAttribute ----

namespace {
// Any kind other than line or circle gets the point window.
WindowId attributeWindowId(int kind) {
    if (kind == kLine) return WindowId::LineAttribute;
    if (kind == kCircle) return WindowId::CircleAttribute;
    return WindowId::PointAttribute;
}
}  // namespace

AttributeWindow::AttributeWindow(MainWindow& window, int kind)
    : CoreWindow(window, attributeWindowId(kind)), kind_(kind) {
    switch (kind) {
        case kPoint:
            setObjectName(QStringLiteral("PtAttribute"));
            setWindowTitle(QStringLiteral("点の属性の設定"));
            break;
        case kLine:
            setObjectName(QStringLiteral("LineAttribute"));
            setWindowTitle(QStringLiteral("直線の属性の設定"));
            break;
        // Every kind but point and line gets the circle names.
        default:
            setObjectName(QStringLiteral("CircleAttribute"));
            setWindowTitle(QStringLiteral("円の属性の設定"));
            break;
    }
    auto* grid = new QGridLayout;
    int row = 0;
    textName_ = new QLineEdit(this);
    textName_->setObjectName(QStringLiteral("TextName"));
    textName_->setMaxLength(kTextNameMaxLength);
    grid->addWidget(label(this, "LabelName", "名前"), row, 0);
    grid->addWidget(textName_, row++, 1);
    // The colour and locus combos share colourEntries, so the same index names the same colour in
    // both.
    comboClr_ = combo(this, "ComboClr", colourEntries());
    grid->addWidget(label(this, "LabelClr", "色"), row, 0);
    grid->addWidget(comboClr_, row++, 1);
    comboLocus_ = combo(this, "ComboLocus", colourEntries());
    grid->addWidget(label(this, "LabelLocus", "軌跡の色"), row, 0);
    grid->addWidget(comboLocus_, row++, 1);
    // Circles have no kind combo and only points have the independence one; forward and set below
    // skip a null box.
    if (kind == kPoint || kind == kLine) {
        comboKind_ = kind == kPoint ? combo(this, "ComboKind", markerEntries())
                                    : combo(this, "ComboKind", lineKindEntries());
        grid->addWidget(label(this, "LabelKind", "表示形式"), row, 0);
        grid->addWidget(comboKind_, row++, 1);
    }
    if (kind == kPoint) {
        comboIndependent_ = combo(this, "ComboIndependent", independenceEntries());
        labelIndependent_ = label(this, "LabelIndependent", "変形時の選択");
        grid->addWidget(labelIndependent_, row, 0);
        grid->addWidget(comboIndependent_, row++, 1);
    }
    grid->setColumnStretch(1, 1);

    // The grid sits above a stretch, keeping the buttons at the bottom as the window grows.
    auto* ok = button(this, "CommandOK", "設定");
    auto* cancel = button(this, "CommandCancel", "キャンセル");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // textEdited fires only for user edits, so sync's setText on this field does not call back
    // into the core.
    connect(textName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { attributeSetName(app(), kind_, str(text)); });
    // Connects a combo, if present, to attributeChoose; activated fires only on a user choice, so
    // sync's setCurrentIndex does not echo back.
    const auto forward = [this](QComboBox* box, AttributeCombo which) {
        if (box == nullptr) return;
        connect(box, &QComboBox::activated, this, [this, which](int index) { attributeChoose(app(), kind_, which, index); });
    };
    forward(comboClr_, AttributeCombo::Colour);
    forward(comboLocus_, AttributeCombo::Locus);
    forward(comboKind_, AttributeCombo::Kind);
    forward(comboIndependent_, AttributeCombo::Independent);
    connect(ok, &QPushButton::clicked, this, [this] {
        attributeOk(app(), kind_);
        afterAction();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        attributeCancel(app(), kind_);
        afterAction();
    });
}

// Refills every control from the core's dialog state for this kind.
void AttributeWindow::sync() {
    const AttributeDialogState& s = attributeDialog(app(), kind_);
    textName_->setText(qs(s.textName));
    // An index outside the combo's entries shows no choice (-1).
    const auto set = [](QComboBox* box, int position) {
        if (box == nullptr) return;
        const QSignalBlocker block(box);
        box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
    };
    set(comboClr_, s.comboClr);
    set(comboLocus_, s.comboLocus);
    set(comboKind_, s.comboKind);
    if (comboIndependent_ != nullptr) {
        set(comboIndependent_, s.comboIndependent);
        // Both the combo and its label follow the core's independentVisible flag.
        comboIndependent_->setVisible(s.independentVisible);
        labelIndependent_->setVisible(s.independentVisible);
    }
}

void AttributeWindow::closedByUser() {
    // As in the number dialog: hide if the core has closed it, else cancel through the core.
    if (!attributeDialog(app(), kind_).visible) {
        hide();
        return;
    }
    attributeCancel(app(), kind_);
    afterAction();
}

// ---- SelGeoKindBounded ----

BindKindWindow::BindKindWindow(MainWindow& window) : CoreWindow(window, WindowId::BindKind) {
    setObjectName(QStringLiteral("SelGeoKindBounded"));
    setWindowTitle(QStringLiteral("種類の選択"));
    comboKind_ = new QListWidget(this);
    comboKind_->setObjectName(QStringLiteral("ComboKind"));
    // Rows come from bindingKindEntries; the row number is what goes to the core.
    for (std::string_view e : bindingKindEntries()) comboKind_->addItem(qs(e));
    auto* ok = button(this, "cmdOK", "ＯＫ");
    auto* cancel = button(this, "CmdCancel", "キャンセル");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, "Label1", "どの種類の幾何的対象の上に点を取りますか"));
    layout->addWidget(comboKind_);
    layout->addLayout(buttons);
    resize(340, 220);

    // Each row change is passed to the core as the user moves through the list.
    connect(comboKind_, &QListWidget::currentRowChanged, this, [this](int row) { bindChooseKind(app(), row); });
    forwardClicks(ok, bindKindChosen);
    forwardClicks(cancel, bindCancel);
}

void BindKindWindow::sync() {
    // Blocked so that restoring the core's row does not call bindChooseKind back.
    const QSignalBlocker block(comboKind_);
    comboKind_->setCurrentRow(app().bind.comboKind);
    // Focus goes to the list so the arrow keys choose a kind.
    comboKind_->setFocus();
}

void BindKindWindow::closedByUser() {
    if (!app().bind.visible) {
        hide();
        return;
    }
    bindCancel(app());
    afterAction();
}

// ---- TextViewer ----

TextViewerWindow::TextViewerWindow(MainWindow& window) : CoreWindow(window, WindowId::TextViewer) {
    setObjectName(QStringLiteral("TextViewer"));
    setWindowTitle(QStringLiteral("TextViewer"));
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    // Long lines scroll rather than wrap.
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The views line up fixed-width fields: a monospaced face with Japanese glyphs.
    QFont font(QStringLiteral("IPAGothic"));
    // The style hint and fixed pitch let Qt fall back to some monospaced face if the named one is
    // missing.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    text1_->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text1_);
    resize(480, 400);
}

// Shows the core's viewer text, replacing whatever was there.
void TextViewerWindow::sync() {
    QString text = qs(app().viewer.text);
    // CR LF pairs become single newlines before display.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text1_->setPlainText(text);
}

void TextViewerWindow::closedByUser() {
    // Closing only clears the viewer's visible flag and hides; no core function is called.
    app().viewer.visible = false;
    hide();
}

// ---- NewConstchk ----

NewConstructionWindow::NewConstructionWindow(MainWindow& window) : CoreWindow(window, WindowId::NewConstruction) {
    setObjectName(QStringLiteral("NewConstchk"));
    setWindowTitle(QStringLiteral("新規作図の確認"));
    // Enter presses the button with the focus; Alt and its letter presses it too.
    const auto questionButton = [this](const char* name, int which) {
        auto* b = button(this, name, "");
        b->setText(acceleratedCaption(kDiscardButtons[which]));
        b->setAutoDefault(true);
        return b;
    };
    auto* yes = questionButton("CommandYes", kDiscardYes);
    auto* save = questionButton("CommandSave", kDiscardSave);
    auto* cancel = questionButton("CommandCancel", kDiscardCancel);
    // Cancel is the default until another button takes focus.
    cancel->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yes);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    // This question stays until sync receives a non-empty one from the core.
    question_ = label(this, "label1", "現在の図は失われますが,新しい図を作図しますか。");
    // Plain text, so a question text from the core is never read as rich text.
    question_->setTextFormat(Qt::PlainText);
    layout->addWidget(question_);
    layout->addLayout(buttons);

    forwardClicks(yes, newConstructionYes);
    forwardClicks(save, newConstructionSave);
    forwardClicks(cancel, newConstructionCancel);
}

void NewConstructionWindow::sync() {
    // What "はい" goes on to do: a new figure, loading another, or quitting.
    if (!app().newConstruction.question.empty()) question_->setText(qs(app().newConstruction.question));
}

void NewConstructionWindow::closedByUser() {
    // Closing always counts as Cancel, with no visibility check.
    newConstructionCancel(app());
    afterAction();
}

// ---- 数式 ----

FormulaWindow::FormulaWindow(MainWindow& window) : CoreWindow(window, WindowId::FormulaDialog) {
    setObjectName(QStringLiteral("FormulaDialog"));
    setWindowTitle(QStringLiteral("数式"));
    numList_ = new QListWidget(this);
    numList_->setObjectName(QStringLiteral("NumList"));
    auto* insert = button(this, "CmdInsert", "式に入れる");
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setPlaceholderText(QStringLiteral("x1+x2*x3"));
    text1_->setMaxLength(kFormulaMaxLength);
    preview_ = label(this, "LabelValue", "");
    preview_->setWordWrap(true);
    auto* ok = button(this, "CommandOK", "OK");
    ok->setDefault(true);
    auto* cancel = button(this, "CommandCancel", "キャンセル");

    auto* layout = new QGridLayout(this);
    layout->addWidget(label(this, "LabelList", "数値(ダブルクリックで式に入れる)"), 0, 0, 1, 2);
    layout->addWidget(numList_, 1, 0, 1, 2);
    layout->addWidget(insert, 1, 2, Qt::AlignTop);
    layout->addWidget(label(this, "LabelFormula", "式 (+ - * / ^ でつなぐ。^ / * - + の順に計算)"), 2, 0, 1, 3);
    layout->addWidget(text1_, 3, 0, 1, 2);
    layout->addWidget(ok, 3, 2);
    layout->addWidget(label(this, "LabelCheck", "確認 :"), 4, 0, Qt::AlignTop);
    layout->addWidget(preview_, 4, 1);
    layout->addWidget(cancel, 4, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    resize(420, 320);

    // Inserts the current row into the formula through the core, refreshes, and returns focus to
    // the formula field for further typing.
    const auto insertSelected = [this] {
        formulaDialogInsert(app(), numList_->currentRow());
        afterAction();
        text1_->setFocus();
    };
    connect(insert, &QPushButton::clicked, this, insertSelected);
    connect(numList_, &QListWidget::itemDoubleClicked, this, insertSelected);
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (str(text) == app().formulaDialog.text) return;
        formulaDialogTextChanged(app(), str(text));
        // The preview label is updated at once from the core's result, without a full sync.
        preview_->setText(qs(app().formulaDialog.preview));
    });
    connect(text1_, &QLineEdit::returnPressed, ok, &QPushButton::click);
    connect(ok, &QPushButton::clicked, this, [this] {
        formulaDialogOk(app());
        afterAction();
        // Refused with a message: the formula is to be mended where it is typed.
        if (isVisible()) {
            activateWindow();
            text1_->setFocus();
        }
    });
    forwardClicks(cancel, formulaDialogCancel);
    // Kept for the event filter's Enter handling.
    insertSelected_ = insertSelected;
    numList_->installEventFilter(this);
}

bool FormulaWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a number puts it into the formula (and does not press OK).
    if (watched == numList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is swallowed even with no current row, so it never reaches OK.
            if (numList_->currentRow() >= 0) insertSelected_();
            return true;
        }
    }
    return CoreWindow::eventFilter(watched, event);
}

void FormulaWindow::sync() {
    const FormulaDialogState& s = app().formulaDialog;
    {
        const QSignalBlocker block(numList_);
        numList_->clear();
        for (const std::string& entry : s.entries) numList_->addItem(qs(entry));
        // An out-of-range selection leaves no current row after the clear.
        if (s.selected >= 0 && s.selected < numList_->count()) numList_->setCurrentRow(s.selected);
    }
    // Not blocked: the textChanged handler then sees the core's own text and returns early.
    if (text1_->text() != qs(s.text)) text1_->setText(qs(s.text));
    preview_->setText(qs(s.preview));
    // Each sync leaves the focus in the formula field.
    text1_->setFocus();
}

void FormulaWindow::closedByUser() {
    if (!app().formulaDialog.visible) {
        hide();
        return;
    }
    formulaDialogCancel(app());
    afterAction();
}

// ---- 使い方 ----

UsageGuideWindow::UsageGuideWindow(MainWindow& window) : CoreWindow(window, WindowId::UsageGuide) {
    setObjectName(QStringLiteral("UsageGuide"));
    setWindowTitle(QStringLiteral("使い方"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setReadOnly(true);
    auto* close = button(this, "CommandClose", "閉じる");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(600, 520);
    // The button closes the same way as the title bar.
    connect(close, &QPushButton::clicked, this, [this] { closedByUser(); });
}

// The text is set afresh on every sync.
void UsageGuideWindow::sync() { text_->setPlainText(qs(usageGuideText())); }

// The figure takes the keys again, as after any window the core hides.
void UsageGuideWindow::closedByUser() { window_.hideCoreWindow(id()); }

// ---- 変数の属性の設定 ----

NumberAttributeWindow::NumberAttributeWindow(MainWindow& window) : CoreWindow(window, WindowId::NumberAttribute) {
    setObjectName(QStringLiteral("NumAttribute"));
    setWindowTitle(QStringLiteral("変数の属性の設定"));
    numList_ = new QListWidget(this);
    numList_->setObjectName(QStringLiteral("NumList"));
    textName_ = new QLineEdit(this);
    textName_->setObjectName(QStringLiteral("TextName"));
    textName_->setMaxLength(kNumberNameMaxLength);
    auto* ok = button(this, "CommandOK", "設定");
    ok->setDefault(true);
    auto* cancel = button(this, "CommandCancel", "キャンセル");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* name = new QHBoxLayout;
    name->addWidget(label(this, "LabelName", "名前"));
    name->addWidget(textName_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numList_);
    layout->addLayout(name);
    layout->addLayout(buttons);
    resize(360, 260);

    connect(numList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row the core already has is not chosen again; otherwise the choice is followed by
        // afterAction, whose sync refills the name field from the core's state.
        if (row == app().numberAttribute.selected) return;
        numberAttributeChoose(app(), row);
        afterAction();
    });
    connect(textName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { numberAttributeSetName(app(), str(text)); });
    connect(textName_, &QLineEdit::returnPressed, ok, &QPushButton::click);
    forwardClicks(ok, numberAttributeOk);
    forwardClicks(cancel, numberAttributeCancel);
}

void NumberAttributeWindow::sync() {
    const NumberAttributeState& s = app().numberAttribute;
    {
        const QSignalBlocker block(numList_);
        numList_->clear();
        for (const std::string& entry : s.entries) numList_->addItem(qs(entry));
        // A selected value of -1 leaves no current row.
        numList_->setCurrentRow(s.selected);
    }
    // Set only when it differs, keeping an unchanged field's cursor; textEdited does not fire for
    // this anyway.
    if (textName_->text() != qs(s.textName)) textName_->setText(qs(s.textName));
    textName_->setFocus();
    // Selected whole so typing replaces the name.
    textName_->selectAll();
}

void NumberAttributeWindow::closedByUser() {
    if (!app().numberAttribute.visible) {
        hide();
        return;
    }
    numberAttributeCancel(app());
    afterAction();
}

// ---- 関係を調べる ----

RelationWindow::RelationWindow(MainWindow& window) : CoreWindow(window, WindowId::RelationDialog) {
    setObjectName(QStringLiteral("RelationDialog"));
    setWindowTitle(QStringLiteral("関係を調べる"));
    comboRelation_ = new QComboBox(this);
    comboRelation_->setObjectName(QStringLiteral("ComboRelation"));
    // Captions come from relationKinds in order, so a combo index is the relation's index there.
    for (const RelationKind& kind : relationKinds()) comboRelation_->addItem(qs(kind.caption));
    labelNumbers_ = label(this, "LabelNumbers", "比べる数");
    comboNumber1_ = new QComboBox(this);
    comboNumber1_->setObjectName(QStringLiteral("ComboNumber1"));
    comboNumber2_ = new QComboBox(this);
    comboNumber2_->setObjectName(QStringLiteral("ComboNumber2"));
    labelObjects_ = label(this, "LabelObjects", "");
    labelObjects_->setTextFormat(Qt::PlainText);  // names as typed
    labelResult_ = label(this, "LabelResult", "");
    labelResult_->setTextFormat(Qt::PlainText);
    labelResult_->setWordWrap(true);
    // Leaves room for four lines of result text.
    labelResult_->setMinimumHeight(labelResult_->fontMetrics().lineSpacing() * 4);
    labelResult_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* check = button(this, "CmdCheck", "調べる");
    check->setDefault(true);
    counterexample_ = button(this, "CmdCounterexample", "反例を表示する");
    auto* close = button(this, "CmdClose", "閉じる");

    auto* layout = new QGridLayout(this);
    layout->addWidget(label(this, "LabelRelation", "関係"), 0, 0);
    layout->addWidget(comboRelation_, 0, 1, 1, 2);
    layout->addWidget(labelNumbers_, 1, 0);
    layout->addWidget(comboNumber1_, 1, 1);
    layout->addWidget(comboNumber2_, 1, 2);
    layout->addWidget(labelObjects_, 2, 0, 1, 3);
    layout->addWidget(labelResult_, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(check);
    buttons->addWidget(counterexample_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    resize(420, 240);

    // A new relation goes through afterAction, so sync shows or hides the number combos for it at
    // once.
    connect(comboRelation_, &QComboBox::activated, this, [this](int index) {
        relationDialogChoose(app(), index);
        afterAction();
    });
    // The number choices are only recorded; no sync follows.
    connect(comboNumber1_, &QComboBox::activated, this, [this](int index) { relationDialogNumber(app(), 1, index); });
    connect(comboNumber2_, &QComboBox::activated, this, [this](int index) { relationDialogNumber(app(), 2, index); });
    connect(check, &QPushButton::clicked, this, [this] {
        relationDialogCheck(app());
        afterAction();
        // The objects are picked on the figure, with the mouse or the keys.
        if (app().currentMode() == mode::kPickRelation) window_.focusFigure();
    });
    forwardClicks(counterexample_, relationDialogCounterexample);
    forwardClicks(close, relationDialogClose);
}

// Mirrors the relation dialog state, refilling the number combos each time.
void RelationWindow::sync() {
    const RelationDialogState& s = app().relationDialog;
    {
        const QSignalBlocker block(comboRelation_);
        comboRelation_->setCurrentIndex(s.relation);
    }
    // The number row appears only for relations that take numbers.
    const bool numbers = relationTakesNumbers(s.relation);
    for (QWidget* w : std::initializer_list<QWidget*>{labelNumbers_, comboNumber1_, comboNumber2_}) w->setVisible(numbers);
    // Both combos are refilled from the same entries under a signal block, each restored to its
    // own position.
    for (auto [box, position] : {std::pair{comboNumber1_, s.number1}, std::pair{comboNumber2_, s.number2}}) {
        const QSignalBlocker block(box);
        box->clear();
        for (const std::string& entry : s.numberEntries) box->addItem(qs(entry));
        box->setCurrentIndex(position);
    }
    labelObjects_->setText(qs(s.objectsText));
    QStringList lines;
    for (const std::string& line : s.result) lines << qs(line);
    // Result lines are joined with newlines into the one word-wrapped label.
    labelResult_->setText(lines.join(QLatin1Char('\n')));
    // The counterexample button is usable only when the core says one exists.
    counterexample_->setEnabled(s.counterexampleAvailable);
}

void RelationWindow::closedByUser() {
    // Closing always goes through relationDialogClose, whatever the core's state.
    relationDialogClose(app());
    afterAction();
}

// Builds the Qt window for a core window id; the three attribute windows share one class, told
// apart by kind.
CoreWindow* createCoreWindow(MainWindow& window, WindowId id) {
    switch (id) {
        case WindowId::NumberDialog: return new NumberDialogWindow(window);
        case WindowId::PointAttribute: return new AttributeWindow(window, kPoint);
        case WindowId::LineAttribute: return new AttributeWindow(window, kLine);
        case WindowId::CircleAttribute: return new AttributeWindow(window, kCircle);
        case WindowId::BindKind: return new BindKindWindow(window);
        case WindowId::TextViewer: return new TextViewerWindow(window);
        case WindowId::NewConstruction: return new NewConstructionWindow(window);
        case WindowId::FormulaDialog: return new FormulaWindow(window);
        case WindowId::UsageGuide: return new UsageGuideWindow(window);
        case WindowId::NumberAttribute: return new NumberAttributeWindow(window);
        case WindowId::RelationDialog: return new RelationWindow(window);
    }
    // A WindowId value not listed above gives no window.
    return nullptr;
}

}  // namespace zylen::qt
