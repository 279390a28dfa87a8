#include "vetra/platform/ui/window.h"

#include <algorithm>

#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra::ui {
namespace {

Window* focusedWindow = nullptr;

// A running modal dialog stands on its own: its owner never sees the keys meant for it.
Window* keyParent(Window* w) {
    const auto* dialog = dynamic_cast<const Dialog*>(w);
    return dialog && dialog->running() ? nullptr : w->parent();
}

}  // namespace

Window::Window(Kind kind, int id) : kind_(kind), id_(id) {}

namespace {

// Places that remember a window (the focus to give back after a modal dialog) and must forget
// it when it goes. Constant-initialised, so it outlives every window, also windows that are static
// objects themselves and go only when the program ends.
std::vector<Window**> watches;

std::vector<Window**>& windowWatches() {
    return watches;
}

}  // namespace

WindowWatch::WindowWatch(Window* w) : window(w) {
    windowWatches().push_back(&window);
}

WindowWatch::~WindowWatch() {
    std::erase(windowWatches(), &window);
}

Window::~Window() {
    if (focusedWindow == this)
        focusedWindow = nullptr;
    for (Window** watch : windowWatches()) {
        if (*watch == this)
            *watch = nullptr;
    }
    for (Window* c : children_)
        c->parent_ = nullptr;
    children_.clear();
    if (parent_)
        std::erase(parent_->children_, this);
    forgetWindow(*this);
}

void Window::setParent(Window* parent) {
    if (parent_ == parent)
        return;
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
}

Window* Window::child(int id) const {
    for (Window* c : children_) {
        if (c->id_ == id)
            return c;
    }
    return nullptr;
}

bool Window::contains(const Window* w) const {
    for (; w; w = w->parent_) {
        if (w == this)
            return true;
    }
    return false;
}

void Window::setText(std::string text) {
    if (text_ == text)
        return;
    text_ = std::move(text);
    changed();
}

void Window::show(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    // A hidden window cannot keep the focus.
    if (!visible && contains(focusedWindow)) {
        Window* previous = focusedWindow;
        focusedWindow = nullptr;
        previous->onKillFocus(nullptr);
    }
    changed();
}

void Window::enable(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    changed();
}

void Window::setRect(const Rect& rect) {
    if (rect_ == rect)
        return;
    const bool resized = rect.width() != rect_.width() || rect.height() != rect_.height();
    rect_ = rect;
    if (resized)
        onSize(rect_.width(), rect_.height());
    changed();
}

Point Window::clientToScreen(Point p) const {
    for (const Window* w = this; w; w = w->parent_) {
        p.x += w->rect_.left;
        p.y += w->rect_.top;
    }
    return p;
}

Window* Window::focused() {
    return focusedWindow;
}

void Window::setFocus() {
    if (focusedWindow == this)
        return;
    Window* previous = focusedWindow;
    focusedWindow = this;
    // The window losing the focus hears of it first, as on a desktop; it may close itself then.
    if (previous)
        previous->onKillFocus(this);
    onSetFocus(previous);
    changed();
}

bool Window::onNotify(Notification&) {
    return false;
}

intptr_t Window::onMessage(uint32_t message, uintptr_t wparam, intptr_t) {
    if (message == kCommandMessage)
        command(static_cast<int>(wparam));
    return 0;
}

intptr_t Window::notifyParent(int code, intptr_t value1, intptr_t value2) {
    if (!parent_)
        return 0;
    Notification n{this, id_, code, value1, value2, 0};
    parent_->onNotify(n);
    return n.result;
}

bool Window::command(int id) {
    Notification n{nullptr, id, kClicked, 0, 0, 0};
    return onNotify(n);
}

void Window::pressKey(Key key, bool control) {
    Window* target = focusedWindow;
    if (!target)
        return;
    InputScope scope;
    for (Window* w = target; w; w = keyParent(w)) {
        if (w->preTranslateKey(*target, key, control))
            return;
    }
    for (Window* w = target; w; w = keyParent(w)) {
        if (w->onKeyDown(key, control))
            return;
    }
}

void Window::changed() {
    if (observer_)
        observer_(*this);
}

bool Window::preTranslateKey(Window&, Key, bool) {
    return false;
}

bool Window::onKeyDown(Key, bool) {
    return false;
}

void Window::onSetFocus(Window*) {}

void Window::onKillFocus(Window*) {}

void Window::onSize(int, int) {}

void Window::onDestroy() {}

}  // namespace vetra::ui
