// Every item of the menu table that a user can choose runs a command: an item
// added to the table without one would be chosen and do nothing, on every
// platform at once (both build their menus from the table).
#include <gtest/gtest.h>

#include <string>

#include "shell/app.hpp"
#include "shell/menu_table.hpp"

namespace zylen {
namespace {

bool hasChildren(const MenuItem& item) {
    for (const MenuItem& other : menuTable())
        if (other.parent == item.name) return true;
    return false;
}

TEST(MenuCommandsTest, EveryItemThatCanBeChosenRunsACommand) {
    for (const MenuItem& item : menuTable()) {
        if (hasChildren(item) || item.alwaysDisabled) continue;
        EXPECT_TRUE(menuItemHasCommand(item.name)) << std::string(item.name) << " \"" << std::string(item.caption)
                                                    << "\" does nothing when chosen";
    }
}

TEST(MenuCommandsTest, NoCommandForWhatCannotBeChosen) {
    for (const MenuItem& item : menuTable()) {
        if (hasChildren(item) || item.alwaysDisabled)
            EXPECT_FALSE(menuItemHasCommand(item.name)) << std::string(item.name);
    }
    EXPECT_FALSE(menuItemHasCommand("mnuNoSuchItem"));
}

}  // namespace
}  // namespace zylen
