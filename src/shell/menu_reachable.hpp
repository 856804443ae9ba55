#pragma once
// Whether a chosen menu item may run: a shortcut must not run an item that is
// disabled itself or lies under a disabled menu (the mode switched it off).
// Every platform asks the same question of its own menu state.
#include <functional>
#include <string_view>

namespace zylen {

// `enabled(name)`: the platform's current enabled state of that item or menu.
bool menuItemReachable(std::string_view item, const std::function<bool(std::string_view)>& enabled);

}  // namespace zylen
