#include "vetra/platform/ui/system_menu.h"

namespace vetra::ui {

std::vector<MenuItem>& systemMenu(Window& window) {
    if (!window.systemMenu())
        window.createSystemMenu();
    return window.systemMenu()->items;
}

const std::vector<MenuItem>* findSystemMenu(const Window& window) {
    // Reading the menu changes nothing; the accessor is non-const only because it hands out the
    // menu for appending.
    const PopupMenu* menu = const_cast<Window&>(window).systemMenu();
    return menu ? &menu->items : nullptr;
}

void chooseSystemCommand(Window& window, int id) {
    window.systemCommand(id);
}

}  // namespace vetra::ui
