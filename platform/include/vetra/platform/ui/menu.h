// Pop-up menus. Which item the operator picks is decided by the menu driver the host installs (a
// real menu on a desktop, a script in tests); the picked item reaches the owner window as a command
// after the current handler, as a tracked menu posts its command.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vetra/platform/ui/geometry.h"

namespace vetra::ui {

class Window;

struct MenuItem {
    std::string text;
    int id = 0;
    bool checked = false;
    bool separator = false;  // a line between groups of items; never picked
};

struct PopupMenu {
    std::vector<MenuItem> items;
    void append(std::string text, int id, bool checked) {
        items.push_back({std::move(text), id, checked});
    }
    void appendSeparator() { items.push_back({{}, 0, false, true}); }
};

// Returns the id of the picked item, or 0 when the menu is dismissed.
using MenuDriver = std::function<int(const PopupMenu& menu, Point screen)>;

// Installs a driver and returns the previous one. Without a driver every menu is dismissed.
MenuDriver setMenuDriver(MenuDriver driver);
// Shows the menu at a screen point, tracked with the right mouse button.
void trackPopupMenu(const PopupMenu& menu, Point screen, Window& owner);

}  // namespace vetra::ui
