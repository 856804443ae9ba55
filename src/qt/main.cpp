#include <QApplication>
#include <iostream>

#include "qt/bench_command.hpp"
#include "qt/export_command.hpp"
#include "qt/main_window.hpp"
#include "qt/startup.hpp"
#include "persistence/file_io.hpp"
#include "shell/cli.hpp"

int main(int argc, char* argv[]) {
    // A save past `ulimit -f` then fails with a message instead of killing the window with its figure.
    zylen::letOversizedWritesFail();
    // Requests such as --dump and --export run without a display: before any
    // Qt application exists (those that draw with Qt create an offscreen one).
    static constexpr zylen::ToolkitRun kToolkitRuns[] = {
        {"--export", zylen::qt::exportCommand},
        {"--bench", zylen::qt::dragBenchCommand},
    };
    if (const std::optional<int> status = zylen::runCommandLine(argc, argv, std::cout, std::cerr, kToolkitRuns))
        return *status;
    // Read before the application takes its own options out of argv.
    const std::optional<std::string> file = zylen::fileToOpen(argc, argv);

    QApplication application(argc, argv);
    // Names the user's settings file (~/.config/Zylen/zylen.ini).
    QCoreApplication::setOrganizationName(QStringLiteral("Zylen"));
    QCoreApplication::setApplicationName(QStringLiteral("zylen"));
    zylen::qt::useCNumbers();
    zylen::qt::loadToolkitTranslations(application);
    zylen::qt::MainWindow window;
    window.show();
    if (file) zylen::qt::openStartupFile(window, *file);
    return application.exec();
}
