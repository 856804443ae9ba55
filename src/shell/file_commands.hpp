#pragma once
// "例の読み込み" and "保存" around the construction file: the file dialogs,
// the loading and saving modes, what goes with the old figure, the messages,
// the caption and status panel 2.
#include <string>
#include <string_view>

namespace zylen {

struct App;

// Return true when the file was read/written.
bool menuLoad(App& app);
// "名前を付けて保存": always asks for the file.
bool menuSave(App& app);
// "保存": writes the current file again without a dialog (asking first when
// someone else changed it on disk since it was loaded or saved); a figure
// without a file asks as "名前を付けて保存" does.
bool menuSaveOver(App& app);
// Whether the current file now holds something else than it held when it was
// last loaded or saved.
bool fileChangedOnDisk(const App& app);
std::string changedFileQuestion(const std::string& path);
// Loads a given path as "例の読み込み" does (the start-up argument).
bool loadPath(App& app, const std::string& path);
// A save written by the core that then did not reach its place outside (the
// page's file or download): the save's failure message with `reason`, and the
// figure counts as changed again, so nothing discards it without asking.
void saveNotDelivered(App& app, std::string_view reason);

}  // namespace zylen
