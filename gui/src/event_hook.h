// An event filter made of a function, so that a peer can take input before its widget does
// without a class of its own for each widget.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace vetra::gui {

class EventHook : public QObject {
public:
    // `handle` returns true to consume the event. The hook belongs to `target`.
    EventHook(QObject* target, std::function<bool(QEvent*)> handle)
        : QObject(target), handle_(std::move(handle)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return handle_(event); }

private:
    std::function<bool(QEvent*)> handle_;
};

}  // namespace vetra::gui
