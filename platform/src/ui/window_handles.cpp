#include "vetra/platform/ui/window_handles.h"

#include <algorithm>
#include <memory>

#include "vetra/platform/ui/window.h"

namespace vetra::ui {
namespace {

// Handles start well above the small numbers a caller might pass by mistake (0, 1, a count) and
// step by 4, as pointer-like values do.
constexpr WindowHandle kFirstHandle = 0x10000;
constexpr WindowHandle kHandleStep = 4;

struct Entry {
    WindowHandle handle;
    std::unique_ptr<WindowWatch> watch;  // forgets the window when it is destroyed
};

// All of it lives on the one UI thread. Never destroyed: windows that are static objects of a
// plug-in or the host may go after this file's statics at exit, and their watches with them.
std::vector<Entry>& entries() {
    static auto* e = new std::vector<Entry>;
    return *e;
}
WindowHandle nextHandle = kFirstHandle;

// A destroyed window's entry goes; its handle is not given again.
void forgetDestroyed() {
    std::erase_if(entries(), [](const Entry& e) { return e.watch->window == nullptr; });
}

}  // namespace

WindowHandle windowHandle(Window& window) {
    forgetDestroyed();
    const auto known = std::find_if(entries().begin(), entries().end(),
                                    [&](const Entry& e) { return e.watch->window == &window; });
    if (known != entries().end())
        return known->handle;
    const WindowHandle handle = nextHandle;
    nextHandle += kHandleStep;
    entries().push_back({handle, std::make_unique<WindowWatch>(&window)});
    return handle;
}

Window* windowFromHandle(WindowHandle handle) {
    const auto e = std::find_if(entries().begin(), entries().end(),
                                [&](const Entry& entry) { return entry.handle == handle; });
    return e != entries().end() ? e->watch->window : nullptr;
}

std::vector<Window*> topLevelWindows() {
    forgetDestroyed();
    std::vector<Window*> out;
    for (const Entry& e : entries()) {
        if (!e.watch->window->parent())
            out.push_back(e.watch->window);
    }
    return out;
}

}  // namespace vetra::ui
