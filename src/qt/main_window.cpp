#include "qt/main_window.hpp"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QStatusBar>
#include <QTime>

#include <sstream>

#include "qt/canvas.hpp"
#include "qt/dialogs.hpp"
#include "render/platform_operations.hpp"
#include "shell/display_memory.hpp"
#include "shell/file_commands.hpp"
#include "shell/menu_reachable.hpp"
#include "shell/menu_table.hpp"
#include "shell/new_construction.hpp"
#include "shell/picture_export.hpp"
#include "shell/status.hpp"

namespace zylen::qt {

namespace {
constexpr int kTitleBarButtonsWidth = 160;  // pixels
constexpr int kFrameMilliseconds = 16;      // about the screen's 60 frames a second
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string str(const QString& s) { return s.toUtf8().toStdString(); }
}  // namespace

int coreKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        default: return 0;
    }
}

// ---- QtPlatform ----

DrawingSurface& QtPlatform::surface() { return window_.surface(); }

void QtPlatform::beep() { QApplication::beep(); }

std::unique_ptr<QMessageBox> messageBoxFor(QWidget* parent, std::string_view text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, qs(kAppTitle), qs(text), QMessageBox::Ok, parent);
    // A file name or a formula quoted in a message is shown as typed, never read as markup;
    // the box finds its own width and wraps the text (the title's width included).
    box->setTextFormat(Qt::PlainText);
    // Room for the caption with the title bar's buttons beside it, given by a
    // row of its own: a minimum width of the text would keep it from wrapping.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarButtonsWidth;
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

void QtPlatform::messageBox(std::string_view text) {
    if (messageHook) {
        messageHook(text);
        return;
    }
    window_.refreshCanvas();
    // Over the window it is about (a dialog's refusal over the dialog), which takes the focus back after it.
    QWidget* over = QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : &window_;
    messageBoxFor(over, text)->exec();
}

QString acceleratedCaption(const QuestionButton& button) {
    return qs(button.caption) + QStringLiteral("(&") + QChar::fromLatin1(button.accelerator) + QLatin1Char(')');
}

int QtPlatform::askQuestion(std::string_view title, std::string_view text, std::span<const QuestionButton> buttons,
                            int defaultButton, int escapeButton) {
    if (questionHook) return questionHook(text);
    window_.refreshCanvas();
    QMessageBox box(QMessageBox::Question, qs(title), qs(text), QMessageBox::NoButton, &window_);
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> pushButtons;
    for (const QuestionButton& b : buttons) {
        // Enter presses the button with the focus (QMessageBox's buttons are auto-default).
        pushButtons.push_back(box.addButton(acceleratedCaption(b), QMessageBox::ActionRole));
    }
    const auto at = [&](int i) { return i >= 0 && i < static_cast<int>(pushButtons.size()) ? pushButtons[static_cast<std::size_t>(i)] : nullptr; };
    if (QPushButton* d = at(defaultButton)) box.setDefaultButton(d);
    if (QPushButton* e = at(escapeButton)) box.setEscapeButton(e);
    box.exec();
    for (std::size_t i = 0; i < pushButtons.size(); ++i)
        if (box.clickedButton() == pushButtons[i]) return static_cast<int>(i);
    return escapeButton;
}

void QtPlatform::setCaption(std::string_view text, bool changed) {
    // The toolkit's own mark of a changed window stands where the core's
    // does: "[*]" shows as "*", or as whatever the platform shows instead.
    QString title = qs(text);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));  // a literal "[*]" in a file name
    if (changed && title.startsWith(qs(kChangedMark))) title.replace(0, static_cast<int>(kChangedMark.size()), QStringLiteral("[*]"));
    window_.setWindowTitle(title);
    window_.setWindowModified(changed);
}

void QtPlatform::setMenuEnabled(std::string_view item, bool enabled) {
    if (QMenu* menu = window_.menuNamed(item)) menu->menuAction()->setEnabled(enabled);
    if (QAction* action = window_.action(item)) action->setEnabled(enabled);
}

void QtPlatform::setMenuChecked(std::string_view item, bool checked) {
    if (QAction* action = window_.action(item)) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

void QtPlatform::setPanelText(int panel, std::string_view text) {
    if (panel >= 1 && panel <= 4) window_.panel(panel)->setText(qs(text));
}

void QtPlatform::setPanelToolTip(int panel, std::string_view text) {
    if (panel >= 1 && panel <= 4) window_.panel(panel)->setToolTip(qs(text));
}

void QtPlatform::setPanelBevel(int panel, Bevel bevel) {
    if (panel < 1 || panel > 4) return;
    QLabel* label = window_.panel(panel);
    switch (bevel) {
        case Bevel::Flat: label->setFrameShadow(QFrame::Plain); label->setFrameShape(QFrame::NoFrame); break;
        case Bevel::Inset: label->setFrameShape(QFrame::Panel); label->setFrameShadow(QFrame::Sunken); break;
        case Bevel::Raised: label->setFrameShape(QFrame::Panel); label->setFrameShadow(QFrame::Raised); break;
    }
}

std::string QtPlatform::inputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    if (inputHook) return inputHook(prompt, title, defaultText);
    window_.refreshCanvas();
    bool ok = false;
    const QString answer = QInputDialog::getText(&window_, title.empty() ? qs(kAppTitle) : qs(title), qs(prompt),
                                                 QLineEdit::Normal, qs(defaultText), &ok);
    return ok ? str(answer) : std::string();
}

namespace {

QString fileFilters() {
    QStringList filters;
    for (std::string_view filter : kConstructionFileFilters) filters << qs(filter);
    return filters.join(QStringLiteral(";;"));
}

QString startingPath(const FileDialogRequest& request) {
    if (request.name.empty()) return qs(request.folder);
    return QDir(qs(request.folder)).filePath(qs(request.name));
}

}  // namespace

std::optional<std::string> QtPlatform::openFileDialog(const FileDialogRequest& request) {
    if (openHook) return openHook();
    window_.refreshCanvas();
    const QString path = QFileDialog::getOpenFileName(&window_, QString(), startingPath(request), fileFilters());
    if (path.isEmpty()) return std::nullopt;
    return str(path);
}

std::optional<std::string> QtPlatform::saveFileDialog(const FileDialogRequest& request) {
    if (saveHook) return saveHook();
    window_.refreshCanvas();
    QFileDialog dialog(&window_, QString(), startingPath(request), fileFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(qs(kConstructionFileExtension.substr(1)));  // also for the overwrite question
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return str(dialog.selectedFiles().constFirst());
}

std::optional<std::string> QtPlatform::savePictureDialog(const FileDialogRequest& request) {
    proposedPicture = request.name;
    if (saveHook) return saveHook();
    window_.refreshCanvas();
    // One filter per kind: a name typed without an extension gets that of the chosen one.
    static const struct {
        QString filter, suffix;
    } kKinds[] = {{QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("png")},
                  {QStringLiteral("SVG 画像 (*.svg)"), QStringLiteral("svg")},
                  {QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")}};
    QStringList filters;
    for (const auto& kind : kKinds) filters << kind.filter;
    QFileDialog dialog(&window_, QStringLiteral("画像として保存"), startingPath(request), filters.join(QStringLiteral(";;")));
    dialog.setObjectName(QStringLiteral("PictureDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kKinds[0].suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        for (const auto& kind : kKinds)
            if (kind.filter == filter) dialog.setDefaultSuffix(kind.suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return str(dialog.selectedFiles().constFirst());
}

namespace {
// The figure drawn antialiased on an image of the window's size.
QImage figureImage(int width, int height, const Platform::FigureDrawer& draw) {
    QtSurface surface;
    surface.resize(width, height, 1.0);
    draw(surface);
    surface.flush();
    return surface.image();
}
}  // namespace

bool QtPlatform::writeRasterPicture(const std::string& path, bool pdf, int width, int height, const FigureDrawer& draw) {
    const QImage image = figureImage(width, height, draw);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (pdf) {
        // One page of the picture's size, a point per pixel; the figure as an image on it.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        writer.setCreator(qs(kAppTitle));
        QPainter painter(&writer);
        painter.drawImage(QRectF(0, 0, width, height), image);
        if (!painter.end()) return false;
    } else {
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) return false;
    }
    std::ostringstream ignored;
    return writePictureFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), ignored);
}

bool QtPlatform::copyPicture(int width, int height, const FigureDrawer& draw) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->setImage(figureImage(width, height, draw));
    return true;
}

double QtPlatform::clockSeconds() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void QtPlatform::startFrameClock() { window_.startFrameClock(); }

void QtPlatform::stopFrameClock() { window_.stopFrameClock(); }

void QtPlatform::endProgram() { window_.close(); }

void QtPlatform::showWindow(WindowId id) { window_.showCoreWindow(id); }

void QtPlatform::hideWindow(WindowId id) { window_.hideCoreWindow(id); }

#define ZYLEN_CHECK(name) ZYLEN_DECLARED_IN(QtPlatform, name)
ZYLEN_PLATFORM_OPERATIONS(ZYLEN_CHECK)
#undef ZYLEN_CHECK

// ---- MainWindow ----

namespace {

// The examples installed beside the program (share/zylen/examples), or those
// of the source tree when it runs from its build folder.
std::string installedExamplesFolder() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {QStringLiteral("../share/zylen/examples"), QStringLiteral("../examples")}) {
        const QString path = QDir::cleanPath(program.filePath(candidate));
        if (QDir(path).exists()) return str(path + QLatin1Char('/'));
    }
    return {};
}

// The user's settings file (in the user's config folder), only when the
// program has named its organisation: the program does at start; tests name a
// temporary folder or none, so they never touch the user's file.
std::unique_ptr<QSettings> userSettings() {
    if (QCoreApplication::organizationName().isEmpty()) return nullptr;
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

}  // namespace

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("ZYwin"));
    platform_ = std::make_unique<QtPlatform>(*this);
    app_ = std::make_unique<App>(*platform_);
    canvas_ = new Canvas(*this);
    setCentralWidget(canvas_);
    buildMenus();
    buildStatusBar();
    app_->start();
    app_->examplesFolder = installedExamplesFolder();
    // Logging out or shutting down with a changed figure: asked where the
    // session lets us, with the confirmation's own choices.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (app_->newConstruction.quitConfirmed || !app_->figureChangedSinceSaved()) return;
        if (!session.allowsInteraction()) return;
        const int answer = platform_->askQuestion("新規作図の確認", discardQuestion(AfterDiscard::Quit),
                                                  kDiscardButtons, kDiscardCancel, kDiscardCancel);
        if (answer == kDiscardYes || (answer == kDiscardSave && menuSave(*app_))) {
            app_->newConstruction.quitConfirmed = true;
            session.release();
        } else {
            session.cancel();
        }
    });
    const std::unique_ptr<QSettings> settings = userSettings();
    if (settings) app_->lastFolder = str(settings->value(QStringLiteral("files/lastFolder")).toString());
    if (settings && settings->contains(QStringLiteral("display/lineWidth"))) {
        RememberedDisplay d;
        d.labelsHidden = settings->value(QStringLiteral("display/labelsHidden"), false).toBool();
        d.lineWidth = settings->value(QStringLiteral("display/lineWidth"), 1).toInt();
        d.fontSize = settings->value(QStringLiteral("display/fontSize"), 9.0).toDouble();
        d.digits = settings->value(QStringLiteral("display/digits"), 0).toInt();
        d.axesShown = settings->value(QStringLiteral("display/axes"), false).toBool();
        applyRememberedDisplay(*app_, d);
    }
    if (!settings || !restoreGeometry(settings->value(QStringLiteral("window/geometry")).toByteArray())) {
        // First start: the size and place of the window as it has always opened.
        resize(452, 395);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - rect().center());
        }
    }
    canvas_->setFocus();
    frameClock_.setInterval(kFrameMilliseconds);
    frameClock_.setTimerType(Qt::PreciseTimer);
    frameTime_.start();
    connect(&frameClock_, &QTimer::timeout, this, [this] {
        app_->frameTick(static_cast<double>(frameTime_.nsecsElapsed()) * 1e-9);
        refreshCanvas();
    });
}

MainWindow::~MainWindow() {
    // The secondary windows talk to the App: they go while it still exists.
    const QList<QWidget*> windows = windows_.values();
    windows_.clear();
    qDeleteAll(windows);
}

QAction* MainWindow::action(std::string_view name) const { return actions_.value(qs(name), nullptr); }

QMenu* MainWindow::menuNamed(std::string_view name) const { return menus_.value(qs(name), nullptr); }

void MainWindow::buildMenus() {
    // An item with children becomes a menu; a leaf becomes an action.
    auto hasChildren = [](std::string_view name) {
        for (const MenuItem& item : menuTable())
            if (item.parent == name) return true;
        return false;
    };
    for (const MenuItem& item : menuTable()) {
        QMenu* parent = item.parent.empty() ? nullptr : menus_.value(qs(item.parent), nullptr);
        if (hasChildren(item.name)) {
            QMenu* menu = parent ? parent->addMenu(qs(item.caption)) : menuBar()->addMenu(qs(item.caption));
            menu->setObjectName(qs(item.name));
            menu->menuAction()->setObjectName(qs(item.name));
            menus_.insert(qs(item.name), menu);
            continue;
        }
        QAction* action = parent ? parent->addAction(qs(item.caption)) : menuBar()->addAction(qs(item.caption));
        action->setObjectName(qs(item.name));
        if (!item.shortcut.empty()) {
            action->setShortcuts(QKeySequence::listFromString(qs(item.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        if (item.alwaysDisabled) action->setEnabled(false);
        const std::string name(item.name);
        connect(action, &QAction::triggered, this, [this, action, name] {
            // A check mark shows what the core sets, not a toggle of Qt's own:
            // the one Qt has just made is taken back.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            // A shortcut must not run an item whose menu the mode has switched
            // off; not every platform's menu bar sees to that.
            if (!reachable(name)) return;
            app_->menu(name);
            refreshCanvas();
        });
        actions_.insert(qs(item.name), action);
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("ZYStatus1"));
    bar->setSizeGripEnabled(false);
    for (int i = 1; i <= 4; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("ZYStatus1Panel%1").arg(i));
        label->setTextFormat(Qt::PlainText);  // names and file names are shown as typed
        label->setMargin(2);
        // Panel 3 holds one or two characters; panel 4 takes the rest of the bar.
        static constexpr int kMinimumWidth[] = {0, 96, 80, 28, 60};
        label->setMinimumWidth(kMinimumWidth[i]);
        label->installEventFilter(this);
        bar->addWidget(label, i == 4 ? 1 : 0);
        panels_[i] = label;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 4; ++i) {
            if (watched == panels_[i]) {
                app_->panelClick(i);
                refreshCanvas();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the window (focus elsewhere) still go to the figure.
    const int key = coreKeyCode(event->key());
    if (key != 0) {
        app_->keyDown(key, 0);
        refreshCanvas();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::startFrameClock() { frameClock_.start(); }

void MainWindow::stopFrameClock() { frameClock_.stop(); }

void MainWindow::refreshCanvas() {
    if (canvas_) canvas_->update();
}

bool MainWindow::reachable(std::string_view item) const {
    return menuItemReachable(item, [this](std::string_view name) {
        if (const QMenu* menu = menuNamed(name)) return menu->menuAction()->isEnabled();
        const QAction* a = action(name);
        return a == nullptr || a->isEnabled();
    });
}

void MainWindow::showCoreWindow(WindowId id) {
    // Created on first use, afterwards only shown and hidden again.
    CoreWindow* w = static_cast<CoreWindow*>(coreWindow(id));
    if (w == nullptr) {
        w = createCoreWindow(*this, id);
        windows_.insert(static_cast<int>(id), w);
    }
    w->sync();
    w->show();
    w->raise();
    w->activateWindow();
}

void MainWindow::hideCoreWindow(WindowId id) {
    if (QWidget* w = coreWindow(id)) w->hide();
    focusFigure();
}

void MainWindow::focusFigure() {
    if (canvas_ != nullptr && isVisible()) {
        activateWindow();
        canvas_->setFocus();
    }
}

void MainWindow::rememberSettings() {
    const std::unique_ptr<QSettings> settings = userSettings();
    if (!settings) return;
    const RememberedDisplay d = rememberedDisplay(*app_);
    settings->setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings->setValue(QStringLiteral("files/lastFolder"), qs(app_->lastFolder));
    settings->setValue(QStringLiteral("display/labelsHidden"), d.labelsHidden);
    settings->setValue(QStringLiteral("display/lineWidth"), d.lineWidth);
    settings->setValue(QStringLiteral("display/fontSize"), d.fontSize);
    settings->setValue(QStringLiteral("display/digits"), d.digits);
    settings->setValue(QStringLiteral("display/axes"), d.axesShown);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A changed figure is not thrown away without asking; the question's
    // "はい" (or a successful save) closes the window again.
    if (!mayCloseWindow(*app_)) {
        refreshCanvas();
        event->ignore();
        return;
    }
    rememberSettings();
    for (QWidget* w : std::as_const(windows_)) w->hide();
    QMainWindow::closeEvent(event);
}

QWidget* MainWindow::coreWindow(WindowId id) const { return windows_.value(static_cast<int>(id), nullptr); }

}  // namespace zylen::qt
