#pragma once
// ZYwin: the main window. Its client area shows the persistent image of the
// surface; menus come from the core's menu table; every event is handed to the
// application object, one at a time.
#include <QLabel>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMap>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "qt/qt_surface.hpp"
#include "shell/app.hpp"

class QAction;
class QMenu;
class QMessageBox;

namespace zylen::qt {

class MainWindow;

// The platform on Qt. Tests may replace the modal boxes with scripted answers
// through the hooks (a real modal box would wait for a person).
class QtPlatform : public Platform {
public:
    explicit QtPlatform(MainWindow& window) : window_(window) {}

    std::function<void(std::string_view)> messageHook;
    std::function<std::string(std::string_view, std::string_view, std::string_view)> inputHook;
    std::function<std::optional<std::string>()> openHook;
    std::function<std::optional<std::string>()> saveHook;
    std::string proposedPicture;  // what the last picture dialog offered
    std::function<int(std::string_view)> questionHook;  // the question's text; the button's index back

    DrawingSurface& surface() override;
    void beep() override;
    void messageBox(std::string_view text) override;
    void setCaption(std::string_view text, bool changed) override;
    void setMenuEnabled(std::string_view item, bool enabled) override;
    void setMenuChecked(std::string_view item, bool checked) override;
    void setPanelText(int panel, std::string_view text) override;
    void setPanelBevel(int panel, Bevel bevel) override;
    void setPanelToolTip(int panel, std::string_view text) override;
    int askQuestion(std::string_view title, std::string_view text, std::span<const QuestionButton> buttons,
                    int defaultButton, int escapeButton) override;
    std::string inputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    bool keepsFilesInPlace() const override { return true; }
    std::optional<std::string> savePictureDialog(const FileDialogRequest& request) override;
    bool writeRasterPicture(const std::string& path, bool pdf, int width, int height, const FigureDrawer& draw) override;
    bool copyPicture(int width, int height, const FigureDrawer& draw) override;
    double clockSeconds() override;
    void startFrameClock() override;
    void stopFrameClock() override;
    void endProgram() override;
    void showWindow(WindowId id) override;
    void hideWindow(WindowId id) override;

private:
    MainWindow& window_;
};

class Canvas;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    App& app() { return *app_; }
    QtPlatform& platform() { return *platform_; }
    QtSurface& surface() { return surface_; }
    Canvas* canvas() { return canvas_; }
    QAction* action(std::string_view name) const;
    QMenu* menuNamed(std::string_view name) const;
    QLabel* panel(int i) const { return panels_[i]; }

    // Shows and hides the core's secondary windows (created on first use).
    void showCoreWindow(WindowId id);
    void hideCoreWindow(WindowId id);
    QWidget* coreWindow(WindowId id) const;

    // Repaints the canvas from the surface image.
    void refreshCanvas();
    // The figure takes the keys (a pick started from a secondary window).
    void focusFigure();
    // A menu item can be chosen now: it and every menu above it are enabled.
    bool reachable(std::string_view item) const;
    // Writes the window's size and place and the display settings to the
    // user's settings (also done on closing).
    void rememberSettings();
    // The frame clock: a timer that hands the application a tick per frame.
    void startFrameClock();
    void stopFrameClock();
    bool frameClockRunning() const { return frameClock_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();

    QtSurface surface_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<App> app_;
    Canvas* canvas_ = nullptr;
    QMap<QString, QAction*> actions_;
    QMap<QString, QMenu*> menus_;
    QLabel* panels_[5]{};
    QMap<int, QWidget*> windows_;
    QTimer frameClock_;
    QElapsedTimer frameTime_;
    friend class Canvas;
};

// A question box's button caption with its accelerator: "はい(&Y)".
QString acceleratedCaption(const QuestionButton& button);
// The plain-text message box of the window, not yet shown.
std::unique_ptr<QMessageBox> messageBoxFor(QWidget* parent, std::string_view text);

// Key code of the core (13 Enter, 27 Esc, 37..40 arrows), or 0 for other keys.
int coreKeyCode(int qtKey);

}  // namespace zylen::qt
