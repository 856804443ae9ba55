#pragma once
// The menu bar as one table: every item's object name, caption, parent, and
// whether it starts (and stays) disabled. The Qt window builds its menus from it
// and hands chosen items back to App::menu.
#include <span>
#include <string_view>

namespace zylen {

struct MenuItem {
    std::string_view name;     // object name, e.g. "mnuPcrossLL"
    std::string_view caption;  // exactly as shown
    std::string_view parent;   // "" for a top-level menu
    bool alwaysDisabled = false;
    std::string_view shortcut = {};  // e.g. "Ctrl+N", shown beside the caption; alternatives after "; "
    // What the page offers instead, where a browser keeps a key for itself
    // (Ctrl+N opens a browser window); empty: the same as `shortcut`.
    std::string_view pageShortcut = {};
};

std::span<const MenuItem> menuTable();
const MenuItem* findMenuItem(std::string_view name);
// Top-level menus switched by mode (mnuEdit is never disabled).
bool isTopLevel(const MenuItem& item);

}  // namespace zylen
