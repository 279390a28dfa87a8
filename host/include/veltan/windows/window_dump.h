// The visible window tree as stable text, one line per window or control, children indented by
// two blanks, every text in double quotes: window captions and template ids, the main window's
// menu, controls with their ids, texts, check states and focus, selected tabs, list headers and
// rows (numbered from 1, as the operator's actions number them). Hidden windows and zero-width
// columns are left out.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "vetra/platform/ui/window.h"

namespace veltan::windows {

void dumpWindow(std::ostream& out, const vetra::ui::Window& window, int depth = 0);

// A text in double quotes, with backslash, quote, newline, tab and carriage return escaped.
std::string quotedText(std::string_view text);

// The word a dump names a window's kind with ("button", "list", "panel"...).
std::string kindName(const vetra::ui::Window& window);

}  // namespace veltan::windows
