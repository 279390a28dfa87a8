#include "vetra/platform/ui/system_menu.h"

#include <algorithm>
#include <memory>

#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/window.h"

namespace vetra::ui {
namespace {

constexpr int kCommandMask = 0xFFF0;

struct Entry {
    std::unique_ptr<WindowWatch> watch;  // forgets the window when it is destroyed
    std::vector<MenuItem> items;
};

// On the one UI thread. Never destroyed: windows that are static objects may go after this
// file's statics at exit.
std::vector<Entry>& entries() {
    static auto* e = new std::vector<Entry>;
    return *e;
}

Entry* find(const Window& window) {
    std::erase_if(entries(), [](const Entry& e) { return e.watch->window == nullptr; });
    const auto e = std::find_if(entries().begin(), entries().end(),
                                [&](const Entry& entry) { return entry.watch->window == &window; });
    return e != entries().end() ? &*e : nullptr;
}

}  // namespace

std::vector<MenuItem>& systemMenu(Window& window) {
    if (Entry* e = find(window))
        return e->items;
    entries().push_back({std::make_unique<WindowWatch>(&window),
                         {{"Восстановить", kScRestore, false},
                          {"Свернуть", kScMinimize, false},
                          {"Развернуть", kScMaximize, false},
                          {"", 0, false},
                          {"Закрыть", kScClose, false}}});
    return entries().back().items;
}

const std::vector<MenuItem>* findSystemMenu(const Window& window) {
    const Entry* e = find(window);
    return e ? &e->items : nullptr;
}

void chooseSystemCommand(Window& window, int id) {
    InputScope scope;
    WindowWatch watch(&window);
    if (window.onMessage(kSysCommandMessage, static_cast<uintptr_t>(id), 0) == kSysCommandDone ||
        !watch.window)
        return;
    switch (id & kCommandMask) {
        case kScClose:
            if (dynamic_cast<Dialog*>(&window))
                window.command(Dialog::kIdCancelButton);
            else
                window.show(false);
            break;
        case kScMinimize:
            window.show(false);
            break;
        case kScRestore:
        case kScMaximize:
            window.show(true);
            break;
        default:
            break;
    }
}

}  // namespace vetra::ui
