/*
 * Looks the item up. An item outside the table is allowed; otherwise it must not be always
 * disabled, and it and each ancestor found through parent names must be enabled. For example,
 * mnuPcrossLL also needs mnuPcross, mnuConstPoint and mnuConstruction.
 */
#include "shell/menu_reachable.hpp"

#include "shell/menu_table.hpp"

namespace zylen {

bool menuItemReachable(std::string_view item, const std::function<bool(std::string_view)>& enabled) {
    const MenuItem* entry = findMenuItem(item);
    if (entry == nullptr) return true;  // not in the table: App::menu decides
    if (entry->alwaysDisabled || !enabled(entry->name)) return false;
    while (!entry->parent.empty()) {
        entry = findMenuItem(entry->parent);
        if (entry == nullptr) break;
        if (!enabled(entry->name)) return false;
    }
    return true;
}

}  // namespace zylen
