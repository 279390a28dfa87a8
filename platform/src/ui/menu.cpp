/*
 * Shows popup menus through a replaceable driver function. trackPopupMenu does nothing without a
 * driver or items.
 */
#include "vetra/platform/ui/menu.h"

#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/window.h"

namespace vetra::ui {
namespace {

MenuDriver& driver() {
    static MenuDriver d;
    return d;
}

}  // namespace

MenuDriver setMenuDriver(MenuDriver next) {
    MenuDriver previous = std::move(driver());
    driver() = std::move(next);
    return previous;
}

void trackPopupMenu(const PopupMenu& menu, Point screen, Window& owner) {
    if (!driver() || menu.items.empty())
        return;
    const int id = driver()(menu, screen);
    // Zero means nothing was chosen. Any other id is queued for the owner as a command, so it is
    // handled only when messages are pumped.
    if (id != 0)
        postMessage(owner, kCommandMessage, static_cast<uintptr_t>(id), 0);
}

}  // namespace vetra::ui
