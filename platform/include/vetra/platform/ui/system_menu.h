// The system menu of a top-level window (the menu behind its caption bar icon) and the system
// commands an operator chooses there: restore, minimise, maximise, close, and the items a window
// adds itself (an about box, for instance).
#pragma once

#include <cstdint>
#include <vector>

#include "vetra/platform/ui/menu.h"

namespace vetra::ui {

class Window;

// A system command reaches the window as this message: wparam is the command id, lparam 0.
inline constexpr uint32_t kSysCommandMessage = 0x0112;
// The window returns this when it carried the command out itself; any other answer leaves it to
// the default (see chooseSystemCommand).
inline constexpr intptr_t kSysCommandDone = 1;

// Standard commands; the low four bits of a command are free, so a handler compares id & 0xFFF0.
inline constexpr int kScMinimize = 0xF020;
inline constexpr int kScMaximize = 0xF030;
inline constexpr int kScClose = 0xF060;
inline constexpr int kScRestore = 0xF120;

// The window's system menu, made with the standard items on first use; a window appends its own
// items (a separator is an item with id 0 and no text). Kept until the window goes.
std::vector<MenuItem>& systemMenu(Window& window);
// The system menu when the window has been given one, otherwise none.
const std::vector<MenuItem>* findSystemMenu(const Window& window);

// Operator: chooses a system command of a window (also one that is not in its menu, as a key
// such as Alt+F4 gives it). The window hears it first; when it does not carry it out, the
// default follows: Close is the close box (a dialog gets the Cancel command, any other window is
// hidden), Minimize hides the window, Restore and Maximize show it.
void chooseSystemCommand(Window& window, int id);

}  // namespace vetra::ui
