/*
 * Command-line drag benchmark for the window program: parses the arguments, makes a Qt GUI
 * application if none exists, and runs the shared benchmark on a QtSurface sized from the options,
 * with a callback that flushes it.
 */
#include "qt/bench_command.hpp"

#include <QGuiApplication>
#include <memory>

#include "qt/qt_surface.hpp"
#include "shell/cli.hpp"

namespace zylen::qt {

std::optional<DragBenchReport> runDragBench(const DragBenchOptions& options, std::ostream& err) {
    QtSurface surface;
    surface.resize(options.width, options.height, 1.0);
    return zylen::runDragBench(options, surface, [&surface] { surface.flush(); }, err);
}

int dragBenchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const std::optional<DragBenchOptions> options = parseDragBenchArguments(arguments, err);
    if (!options) return kExitUsage;
    // Without a display: the offscreen platform, before the application exists.
    int argc = 1;
    char name[] = "zylen";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> application;
    // argc and argv, declared first, outlive the application as Qt requires; the platform variable
    // is set before the application is built.
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    return printDragBench(runDragBench(*options, err), out, err);
}

}  // namespace zylen::qt
