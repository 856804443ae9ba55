#include "qt/startup.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <filesystem>

#include "persistence/construction_file.hpp"
#include "qt/main_window.hpp"
#include "shell/file_commands.hpp"

namespace zylen::qt {

void useCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

bool loadToolkitTranslations(QCoreApplication& application) {
    // The program speaks Japanese whatever the user's locale: so do Qt's dialogs.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool openStartupFile(MainWindow& window, const std::string& path) {
    // The whole path, as the file dialog gives it, so that the data view and a
    // later save name the same file whatever the working folder becomes.
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path, ec);
    const bool loaded = loadPath(window.app(), ec || path.empty() ? path : whole.string());
    window.refreshCanvas();
    return loaded;
}

}  // namespace zylen::qt
