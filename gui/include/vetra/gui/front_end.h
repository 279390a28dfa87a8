// The desktop front end of the window model: every shown window of the process gets a Qt 6
// Widgets peer (one generic peer per window kind) that mirrors the model's state, and every input
// the operator gives a peer (clicks, keys, typing, header drags, resizes, closing) goes to the
// model's entry points; the model stays the one place that holds state. The front end also acts
// for the model's drivers: modal dialogs run a real modal loop, pop-up menus are real menus and
// message boxes real message boxes.
//
// This header names no Qt type beyond a forward declaration, so the host's command line uses it
// without seeing Qt.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/window.h"

class QWidget;

namespace vetra::gui {

class FrontEnd {
public:
    // Makes the application object when the process has none yet (a test makes its own), with
    // the front end's font and style, and installs the modal and menu drivers.
    FrontEnd();
    // Puts the previous drivers back and drops every peer.
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // A message box shown as a desktop message box; returns the operator's answer (kIdOk, ...).
    int messageBox(const std::string& text, const std::string& caption, unsigned type);
    ui::MessageBoxSink messageBoxSink();

    // A menu bar above the client area of a top-level window: items named by paths whose levels
    // are separated by "/", read again whenever the window is mirrored; choosing one calls
    // `choose` with its path.
    void setMenuBar(ui::Window& window, std::function<std::vector<std::string>()> paths,
                    std::function<void(const std::string&)> choose);

    // Mirrors the model now: peers for the shown top-level windows and everything in them, none
    // for what is gone or hidden. Input handled by a peer mirrors by itself; a change made by a
    // program mirrors on the next turn of the event loop.
    void sync();

    // The widget that shows a window, none when it has no peer.
    QWidget* widgetOf(const ui::Window& window) const;
    // The top-level window opened last of those shown, none when none is.
    ui::Window* topWindow() const;
    // Saves a picture of a top-level window's widget as PNG; false when it has none or the file
    // cannot be written.
    bool saveScreenshot(const ui::Window& window, const std::string& pngPath);

    // Runs the event loop until `done` holds (checked after every mirror and a few times a
    // second).
    void runUntil(const std::function<bool()>& done);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vetra::gui
