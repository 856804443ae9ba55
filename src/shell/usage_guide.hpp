#pragma once
// "使い方": a short guide to the program, shown in a window of its own.
#include <string>

namespace zylen {

// Plain text, lines separated by "\n"; the shortcuts are read from the menu table.
std::string usageGuideText();

}  // namespace zylen
