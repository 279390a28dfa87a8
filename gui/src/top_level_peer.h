// The peer of a top-level window (the host's main window, a plug-in's window, a modal dialog): a
// window of the desktop whose client area is the model's, with a menu bar above it when the
// window has one. Resizing and closing it are the operator's and go to the model.
#pragma once

#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "peer.h"

namespace vetra::gui {

class TopLevelWidget;

class TopLevelPeer : public Peer {
public:
    TopLevelPeer(ui::Window& window, Input& input);
    ~TopLevelPeer() override;

    QWidget* container() const override;
    void update() override;
    // Places the widget and its client area for the model's rectangle.
    void place();

    // The menu bar: the items' paths ("A/B/C") and what choosing one does.
    void setMenu(const std::vector<std::string>& paths,
                 std::function<void(const std::string&)> choose);

private:
    TopLevelWidget* top_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::string> menuPaths_;
};

}  // namespace vetra::gui
