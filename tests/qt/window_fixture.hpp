#pragma once
// Shared by the Qt tests: a main window shown on the offscreen platform whose
// modal boxes are answered by the test, and helpers that click and type on it
// as a user would.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/canvas.hpp"
#include "qt/main_window.hpp"
#include "shell/pick.hpp"

namespace zylen::qt::testing {

class WindowFixture {
public:
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> messages;
    std::vector<std::string> prompts;
    std::deque<std::string> inputAnswers;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    int openDialogs = 0;
    int saveDialogs = 0;

    WindowFixture() {
        // "終了" closes the window; the test run goes on.
        QApplication::setQuitOnLastWindowClosed(false);
        window = std::make_unique<MainWindow>();
        QtPlatform& p = window->platform();
        p.messageHook = [this](std::string_view text) { messages.emplace_back(text); };
        p.inputHook = [this](std::string_view prompt, std::string_view, std::string_view) {
            prompts.emplace_back(prompt);
            if (inputAnswers.empty()) return std::string();
            std::string answer = inputAnswers.front();
            inputAnswers.pop_front();
            return answer;
        };
        p.openHook = [this]() -> std::optional<std::string> {
            ++openDialogs;
            if (openAnswers.empty()) return std::nullopt;
            auto answer = openAnswers.front();
            openAnswers.pop_front();
            return answer;
        };
        p.saveHook = [this]() -> std::optional<std::string> {
            ++saveDialogs;
            if (saveAnswers.empty()) return std::nullopt;
            auto answer = saveAnswers.front();
            saveAnswers.pop_front();
            return answer;
        };
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        window->activateWindow();
        window->canvas()->setFocus();
    }

    App& app() { return window->app(); }
    Canvas* canvas() { return window->canvas(); }

    std::vector<int> modes() {
        std::vector<int> out;
        for (int i = 1; i <= app().modes.top(); ++i) out.push_back(app().modes.entry(i));
        return out;
    }

    QPoint pixelOf(double x, double y) { return window->surface().toPixel(x, y).toPoint(); }

    void click(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(canvas(), button, Qt::NoModifier, pixelOf(x, y));
    }
    void press(double x, double y) { QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, pixelOf(x, y)); }
    void release(double x, double y) {
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, pixelOf(x, y));
    }
    // A move with the left button held.
    void dragTo(double x, double y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(pixelOf(x, y)), canvas()->mapToGlobal(QPointF(pixelOf(x, y))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &move);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(canvas(), k, m); }

    // Chooses the menu item as the user does: through its action.
    void menu(const char* name) {
        QAction* a = window->action(name);
        QVERIFY2(a != nullptr, name);
        QVERIFY2(window->reachable(name), name);
        a->trigger();
    }

    // Selects an object in a running pick by two clicks on it (the first only
    // moves the highlight unless it is the current candidate already).
    void pickAt(double x, double y) {
        const bool alreadyCurrent = nearestCandidate(app().pick, app().doc, x, y).index == app().pick.current.index;
        click(x, y);
        if (!alreadyCurrent) click(x, y);
    }

    // Moves the highlight of the running pick to object `index` with the
    // arrow keys and accepts it with Enter.
    void chooseByKeys(int index) {
        for (int i = 0; i <= kCapacity && app().pick.current.index != index; ++i) key(Qt::Key_Down);
        QCOMPARE(app().pick.current.index, index);
        key(Qt::Key_Return);
    }

    // Places free points by clicks and leaves the placing with Esc.
    void placePoints(std::initializer_list<std::pair<double, double>> points) {
        menu("mnuPnewFreeP");
        for (auto [x, y] : points) click(x, y);
        key(Qt::Key_Escape);
    }

    // The figure's pixel at a world point (device pixels of the surface image).
    QColor pixelAt(double x, double y) {
        const QImage& image = window->surface().image();
        return image.pixelColor((window->surface().toPixel(x, y) * image.devicePixelRatio()).toPoint());
    }

    template <typename T>
    T* find(const char* windowName, const char* control) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(windowName));
        return w ? w->findChild<T*>(QString::fromLatin1(control)) : nullptr;
    }
    QWidget* coreWindow(const char* name) { return window->findChild<QWidget*>(QString::fromLatin1(name)); }

    // Clicks a button of the question asked before a changed figure is given up.
    void answerDiscardQuestion(const char* button) {
        QWidget* question = coreWindow("NewConstchk");
        QVERIFY2(question && question->isVisible(), "no question was asked");
        auto* b = find<QPushButton>("NewConstchk", button);
        QVERIFY2(b != nullptr, button);
        b->click();
    }

    QString panel(int i) { return window->panel(i)->text(); }
};

inline QString outputPath(const QString& file) {
    QDir().mkpath(QStringLiteral(ZYLEN_BINARY_DIR "/qt-output"));
    return QStringLiteral(ZYLEN_BINARY_DIR "/qt-output/") + file;
}

}  // namespace zylen::qt::testing
