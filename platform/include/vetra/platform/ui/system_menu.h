// The system menu of a top-level window named by its window, for code that reaches windows from
// outside (the host's operator actions and window dump): the window keeps the menu itself
// (Window::systemMenu) and hears the commands chosen in it (Window::onSysCommand).
#pragma once

#include <vector>

#include "vetra/platform/ui/menu.h"
#include "vetra/platform/ui/window.h"

namespace vetra::ui {

// The window's system menu, made with the standard items first when it has none; the window may
// append its own items.
std::vector<MenuItem>& systemMenu(Window& window);
// The system menu when the window has one, otherwise none.
const std::vector<MenuItem>* findSystemMenu(const Window& window);

// Operator: chooses a system command of a window (also one that is not in its menu, as a key
// such as Alt+F4 gives it); the same as Window::systemCommand.
void chooseSystemCommand(Window& window, int id);

}  // namespace vetra::ui
