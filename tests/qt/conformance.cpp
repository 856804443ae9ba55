// The window has everything the core has: every window of the core's list
// (WindowId) can be shown under its object name, every menu item of the menu
// table is in the menu bar with its caption. That every platform operation is
// the window's own is checked when it builds (render/platform_operations.hpp);
// the page's test does the same for the page (tests/web/browser/conformance_test.js).
#include <QMenu>
#include <QtTest>

#include "shell/menu_table.hpp"
#include "window_fixture.hpp"

using namespace zylen;
using namespace zylen::qt;
using namespace zylen::qt::testing;

namespace {
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

class ConformanceTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowCanBeShown() {
        WindowFixture f;
        for (const WindowName& w : kWindowNames) {
            f.window->showCoreWindow(w.id);
            QWidget* shown = f.window->findChild<QWidget*>(qs(w.objectName));
            QVERIFY2(shown != nullptr && shown->isVisible(), w.objectName.data());
            QVERIFY2(!shown->windowTitle().isEmpty(), w.objectName.data());
            QCOMPARE(f.window->coreWindow(w.id), shown);
            shown->grab().save(outputPath(qs(w.objectName) + QStringLiteral(".png")));  // to look at
            f.window->hideCoreWindow(w.id);
            QVERIFY2(!shown->isVisible(), w.objectName.data());
        }
    }

    void everyMenuItemIsInTheMenuBar() {
        WindowFixture f;
        for (const MenuItem& item : menuTable()) {
            const std::string name(item.name);
            QAction* action = f.window->action(name);
            if (QMenu* menu = f.window->menuNamed(name)) action = menu->menuAction();
            QVERIFY2(action != nullptr, name.c_str());
            QCOMPARE(action->text(), qs(item.caption));
        }
    }
};

QTEST_MAIN(ConformanceTest)
#include "conformance.moc"
