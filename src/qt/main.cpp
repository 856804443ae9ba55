#include <QApplication>

#include "qt/main_window.hpp"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    zylen::qt::MainWindow window;
    window.show();
    return application.exec();
}
