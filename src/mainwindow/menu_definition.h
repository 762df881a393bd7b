#pragma once
// The main window's menus as data: the menu bar and the three pop-up menus
// ("添加或删除按钮", "右键操作菜单", "树型框右键菜单"), item by item in the
// order of the window, with each item's translation key, command, shortcut
// and initial state.
#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

namespace MenuFlag {
inline constexpr uint32_t Hidden = 1;
inline constexpr uint32_t Disabled = 2;
inline constexpr uint32_t Checked = 4;    // implies checkable
inline constexpr uint32_t Checkable = 8;
inline constexpr uint32_t Popup = 16;     // a level-0 menu shown only as a pop-up
inline constexpr uint32_t DegreeItem = 32;  // caption = number text + translated "度"
}  // namespace MenuFlag

struct MenuItemDefinition {
    int level = 1;            // 0 a menu, 1 its item, 2 an item of a submenu
    std::string caption;      // design caption; "-" a separator
    std::string key;          // translation key; empty: not translated
    int module = 8;
    int window = 82;
    std::string command;      // empty: a menu title, submenu or inert item
    int argument = 0;
    std::string shortcut;     // QKeySequence text, "Ctrl+N"
    uint32_t flags = 0;
    std::string name;         // the item's own name where its caption is empty
};

// Every item of the four menus, menus in the order of the window.
const std::vector<MenuItemDefinition>& mainWindowMenus();

// The path of each item: the captions of its menu, submenu and itself joined
// by "/" ("编辑(&E)/分类选择/条形码(&B)"); the item's name stands for an empty
// caption, and a separator is "-N" with its position in its menu.
std::vector<std::string> menuItemPaths(const std::vector<MenuItemDefinition>& items);

// "新建(&N)" -> {"新建", "(&N)"}; a caption without mnemonic suffix -> {caption, ""}.
std::pair<std::string, std::string> splitMnemonicSuffix(const std::string& caption);

}  // namespace pelvanto
