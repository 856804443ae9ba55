#include <QApplication>
#include <iostream>

#include "qt/main_window.hpp"
#include "shell/cli.hpp"

int main(int argc, char* argv[]) {
    // Requests such as --dump run without a display: before any Qt object exists.
    if (const std::optional<int> status = zylen::runCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    QApplication application(argc, argv);
    zylen::qt::MainWindow window;
    window.show();
    return application.exec();
}
