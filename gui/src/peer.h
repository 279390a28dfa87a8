// A peer: the widget that shows one window of the model. It reads the window's state in update()
// and hands the operator's input to Input, which runs the model's entry point and mirrors
// afterwards. Peers never keep state of their own that the model does not have.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "vetra/platform/ui/window.h"

namespace vetra::gui {

// What a peer needs of the front end.
class Input {
public:
    virtual ~Input() = default;
    // Runs an operator's action on the model (inside an input scope, with what a handler throws
    // shown in a message box), then mirrors the model.
    virtual void run(const std::function<void()>& action) = 0;
    // Whether the front end is writing the model's state into the widgets: the signals that
    // brings are not the operator's.
    virtual bool mirroring() const = 0;
};

class Peer {
public:
    Peer(ui::Window& window, QWidget* widget) : watch_(&window), widget_(widget) {}
    virtual ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // None once the window is destroyed.
    ui::Window* window() const { return watch_.window; }
    QWidget* widget() const { return widget_; }
    // Where the widgets of the window's children go, and where the model's client origin lies in
    // it.
    virtual QWidget* container() const { return widget_; }
    virtual QPoint clientOrigin() const { return {}; }
    // The widget's rectangle for the model's, in the parent's container (a drop-down list shows
    // its closed height, where the model's rectangle includes the list).
    virtual QRect geometryFor(const QRect& modelRect) const { return modelRect; }
    // Reads the window's own state (texts, items, checks, selection); visibility, enabling and
    // the rectangle are the front end's.
    virtual void update() {}

    unsigned visited = 0;  // the mirror pass that last reached this peer

private:
    ui::WindowWatch watch_;
    QPointer<QWidget> widget_;
};

// The peer for a window of any kind, its widget made under `parent` (none: a top-level window).
std::unique_ptr<Peer> makePeer(ui::Window& window, QWidget* parent, Input& input);
// The peers by kind, in the files named after them.
std::unique_ptr<Peer> makeControlPeer(ui::Window& window, QWidget* parent, Input& input);
std::unique_ptr<Peer> makeListPeer(ui::Window& window, QWidget* parent, Input& input);
// Push buttons, check boxes, radio buttons and group boxes.
std::unique_ptr<Peer> makeButtonPeer(ui::Window& window, QWidget* parent, Input& input);
// Single-line and multi-line edits.
std::unique_ptr<Peer> makeEditPeer(ui::Window& window, QWidget* parent, Input& input);

// The model's texts are UTF-8.
inline QString qText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string modelText(const QString& text) {
    return text.toUtf8().toStdString();
}

// Byte offsets of UTF-8 model texts and the UTF-16 positions of Qt's.
int utf16Position(const std::string& utf8, int byteOffset);
int utf8Offset(const QString& text, int position);

}  // namespace vetra::gui
