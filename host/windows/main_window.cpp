/*
 * Implements the main window as a dialog whose menu is a list of path strings: the host's own
 * items, registered through addHostItem, followed by the plug-in items from host_.menu().
 * chooseMenuItem turns a path into a numeric command id and posts a command message to the window.
 * dispatchNotification hands click notifications with an id of 100 or more to runCommand, which
 * maps the id back to a host action or to a plug-in command on the bus. A close from the system
 * menu only hides the window and sets closed_, and any exception a command throws becomes an error
 * message box.
 */
#include "veltan/windows/main_window.h"

#include <algorithm>
#include <exception>

#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/system_menu.h"

namespace veltan::windows {
namespace {

using vetra::ui::Notification;

// Menu command ids: the host's items from 100, the plug-ins' from 1000 (index in the host's list
// of plug-in items, which only grows while the host runs).
constexpr int kFirstHostItem = 100;
// Example: with two host items (ids 100 and 101), the third plug-in menu item has index 2 and gets
// id 1002, and runCommand turns 1002 back into index 2.
constexpr int kFirstPluginItem = 1000;

// Takes the template id and caption from MainWindow's constants; the size is 480 by 300 in the
// template's units.
vetra::ui::DialogTemplate mainTemplate() {
    vetra::ui::DialogTemplate t;
    t.id = MainWindow::kTemplateId;
    t.caption = MainWindow::kCaption;
    t.cx = 480;
    t.cy = 300;
    return t;
}

}  // namespace

// The window is created at once with no owner, and its handle is kept because runCommand passes it
// to the bus as the owner of each plug-in command.
MainWindow::MainWindow(Host& host) : Dialog(mainTemplate()), host_(host) {
    create(nullptr);
    handle_ = vetra::ui::windowHandle(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::addHostItem(std::string path, std::function<void()> action) {
    hostItems_.push_back({std::move(path), std::move(action)});
}

// Host items come first and plug-in texts follow, the same order chooseMenuItem searches in; the
// operator session lists these paths when a menu path is not found.
std::vector<std::string> MainWindow::menuPaths() const {
    std::vector<std::string> paths;
    for (const HostItem& item : hostItems_)
        paths.push_back(item.path);
    for (const MenuItem& item : host_.menu())
        paths.push_back(item.text);
    return paths;
}

// The first matching host item wins over a plug-in item with the same text. For example, the
// second host item gives id 101. The command is posted rather than run here, so it runs only when
// the message queue delivers it; false means no item has this path.
bool MainWindow::chooseMenuItem(const std::string& path) {
    int id = 0;
    const auto own = std::find_if(hostItems_.begin(), hostItems_.end(),
                                  [&](const HostItem& item) { return item.path == path; });
    if (own != hostItems_.end()) {
        id = kFirstHostItem + static_cast<int>(own - hostItems_.begin());
    } else {
        const std::vector<MenuItem>& items = host_.menu();
        const auto plugin = std::find_if(items.begin(), items.end(),
                                         [&](const MenuItem& item) { return item.text == path; });
        if (plugin == items.end())
            return false;
        id = kFirstPluginItem + static_cast<int>(plugin - items.begin());
    }
    vetra::ui::InputScope scope;
    vetra::ui::postMessage(*this, vetra::ui::kCommandMessage, static_cast<uintptr_t>(id), 0);
    return true;
}

// The low four bits are masked off before the comparison, so every close variant is caught; any
// other system command goes on to Dialog unchanged.
void MainWindow::onSysCommand(int id) {
    if ((id & 0xFFF0) != vetra::ui::kScClose) {
        Dialog::onSysCommand(id);
        return;
    }
    closed_ = true;
    show(false);
}

// Returning false leaves the notification to other handlers. Only a click with no from and an id
// at or above the first host id counts as a menu command.
bool MainWindow::dispatchNotification(Notification& n) {
    if (n.from || n.code != vetra::ui::kClicked || n.id < kFirstHostItem)
        return false;
    runCommand(n.id);
    return true;
}

// A plug-in id is checked against the menu's current size, so an id beyond the list does nothing.
// The command string is copied out before the call, so the call holds no reference into the menu
// list.
void MainWindow::runCommand(int id) {
    // Whatever a command throws ends here: the host stays, and the operator is told.
    try {
        if (id >= kFirstPluginItem) {
            const std::size_t index = static_cast<std::size_t>(id - kFirstPluginItem);
            if (index < host_.menu().size()) {
                const std::string command = host_.menu()[index].command;
                host_.bus().callCommand(command, handle_, 0);
            }
        } else if (const std::size_t index = static_cast<std::size_t>(id - kFirstHostItem);
                   index < hostItems_.size()) {
            hostItems_[index].action();
        }
    } catch (const std::exception& e) {
        vetra::ui::messageBox(e.what(), kCaption, vetra::ui::kOk | vetra::ui::kIconError);
    } catch (...) {
        vetra::ui::messageBox("Команда завершилась ошибкой.", kCaption,
                              vetra::ui::kOk | vetra::ui::kIconError);
    }
}

}  // namespace veltan::windows
