// What an operator's action names: windows by caption or template id, controls by id, among the
// windows an operator can see.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "vetra/platform/ui/window.h"

namespace veltan::windows {

// An action names a window or control that is not there, or one that cannot take it now.
class LookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The visible top-level windows: those with a handle and no parent, in the order they got it.
std::vector<vetra::ui::Window*> openWindows();

// A visible window (top-level, or a panel inside one) whose caption is `name`, or whose template
// id it is when `name` is a number. Throws LookupError when none or several are open.
vetra::ui::Window& findWindow(const std::string& name);

// The visible control with this id below `window` (panels included). Throws LookupError when
// there is none, it is hidden, or several panels have one.
vetra::ui::Window& findControl(vetra::ui::Window& window, int id);

// Throws LookupError when the control, or a window between it and `window`, is disabled.
void checkEnabled(const vetra::ui::Window& window, const vetra::ui::Window& control);

// «caption» [template id] of a window; kind, id and text of a control.
std::string describeWindow(const vetra::ui::Window& window);
std::string describeControl(const vetra::ui::Window& control);

}  // namespace veltan::windows
