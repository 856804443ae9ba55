#pragma once
// "例の読み込み" and "保存" around the construction file: the file dialogs,
// the loading and saving modes, what goes with the old figure, the messages,
// the caption and status panel 2.
#include <string>

namespace zylen {

struct App;

// Return true when the file was read/written.
bool menuLoad(App& app);
bool menuSave(App& app);
// Loads a given path as "例の読み込み" does (the start-up argument).
bool loadPath(App& app, const std::string& path);

}  // namespace zylen
