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

    // From now on the hook passes every event on: its peer is gone while the widget waits for
    // its deferred deletion (and may still see a focus change).
    void deactivate() { active_ = false; }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return active_ && handle_(event); }

private:
    std::function<bool(QEvent*)> handle_;
    bool active_ = true;
};

}  // namespace vetra::gui
