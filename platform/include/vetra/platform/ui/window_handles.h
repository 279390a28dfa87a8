// Window handles: the numbers that name a window across the host interface (the owner of a
// plug-in's main window, the caller of a host dialog). A handle stays the same while its window
// lives and is never given to another window afterwards, so a handle kept too long names no
// window rather than a wrong one. The windows that have a handle are also the ones the host can
// list: the top-level windows of the process.
#pragma once

#include <cstdint>
#include <vector>

namespace vetra::ui {

class Window;

using WindowHandle = uintptr_t;  // 0 is "no window"

// The window's handle, given on the first call.
WindowHandle windowHandle(Window& window);
// The window with this handle; none when there is no such handle or its window is gone.
Window* windowFromHandle(WindowHandle handle);
// Every live window that has a handle and no parent, in the order they got their handles.
std::vector<Window*> topLevelWindows();

}  // namespace vetra::ui
