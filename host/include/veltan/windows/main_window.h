// The host's main window: a frame whose menu bar holds the host's own items and the items the
// plug-ins add ("MainMenu/CreateNewMenu"), and the owner of the windows the plug-ins open. An item
// path names its levels separated by "/".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "veltan/host.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/window_handles.h"

namespace veltan::windows {

class MainWindow : public vetra::ui::Dialog {
public:
    static constexpr int kTemplateId = 9000;
    static constexpr const char* kCaption = "Veltan";

    // Creates the window (visible, top-level) and gives it its handle.
    explicit MainWindow(Host& host);
    ~MainWindow() override;

    vetra::ui::WindowHandle handle() const { return handle_; }

    // A menu item of the host itself; its action runs when the operator chooses it.
    void addHostItem(std::string path, std::function<void()> action);
    // The menu as it stands: the host's items, then the plug-ins' in the order they added them.
    std::vector<std::string> menuPaths() const;
    // Operator: chooses the item with this path. Its command runs after the current handler, as a
    // chosen menu item posts it; a plug-in's command gets this window's handle as wparam. False
    // when no item has that path.
    bool chooseMenuItem(const std::string& path);

    // Whether the operator closed the window, which ends the host's session.
    bool closed() const { return closed_; }

protected:
    // The close box hides the window and ends the host's session.
    void onSysCommand(int id) override;
    bool dispatchNotification(vetra::ui::Notification& n) override;
    // A frame is not a dialog: Enter and Escape do not end it.
    void onOK() override {}
    void onCancel() override {}

private:
    struct HostItem {
        std::string path;
        std::function<void()> action;
    };
    void runCommand(int id);

    Host& host_;
    std::vector<HostItem> hostItems_;
    vetra::ui::WindowHandle handle_ = 0;
    bool closed_ = false;
};

}  // namespace veltan::windows
