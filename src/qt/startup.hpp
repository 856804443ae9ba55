#pragma once
// The window program's start-up after the command line has been read: the
// numeric locale and the file named on the command line.
#include <string>

class QCoreApplication;

namespace zylen::qt {

class MainWindow;

// The toolkit sets the locale from the environment when its application is
// created; numbers are read and written with "." whatever the user's locale.
void useCNumbers();

// Qt's own dialogs (file dialogs, their questions, the standard buttons)
// speak Japanese: the toolkit's translations as the system installed them.
// Returns false when they are not installed.
bool loadToolkitTranslations(QCoreApplication& application);

// Opens `path` as "例の読み込み" opens a chosen file (file name, caption,
// panel 2). A file that cannot be read gives the usual message box and the
// window stays empty. Call it once the window is shown.
bool openStartupFile(MainWindow& window, const std::string& path);

}  // namespace zylen::qt
