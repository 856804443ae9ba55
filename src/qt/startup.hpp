#pragma once
// The window program's start-up after the command line has been read: the
// numeric locale and the file named on the command line.
#include <string>

namespace zylen::qt {

class MainWindow;

// The toolkit sets the locale from the environment when its application is
// created; numbers are read and written with "." whatever the user's locale.
void useCNumbers();

// Opens `path` as "例の読み込み" opens a chosen file (file name, caption,
// panel 2). A file that cannot be read gives the usual message box and the
// window stays empty. Call it once the window is shown.
bool openStartupFile(MainWindow& window, const std::string& path);

}  // namespace zylen::qt
