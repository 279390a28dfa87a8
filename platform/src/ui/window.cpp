/*
 * Implements the base window. Each window links itself into a global live list when built; its
 * destructor unlinks it, nulls every WindowWatch on it, detaches parent and children, and drops
 * its queued messages. One global pointer holds the focus, and setFocus and show keep it
 * consistent, telling the losing window first. A key climbs from the focused window through its
 * parents twice, first through preTranslateKey and then onKeyDown, and stops at a running dialog.
 * System commands move a window between the normal, minimised and maximised states, saving and
 * restoring its normal rectangle.
 */
#include "vetra/platform/ui/window.h"

#include <algorithm>

#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/window_handles.h"

namespace vetra::ui {
namespace {

// The one window with the keyboard focus, or null. It is cleared when that window is destroyed or
// it or an ancestor is hidden.
Window* focusedWindow = nullptr;

// A running modal dialog stands on its own: its owner never sees the keys meant for it.
Window* keyParent(Window* w) {
    const auto* dialog = dynamic_cast<const Dialog*>(w);
    return dialog && dialog->running() ? nullptr : w->parent();
}

}  // namespace

namespace {

// Every window alive, and every place that remembers a window (the focus to give back after a
// modal dialog, the owner of a dialog) and must forget it when it goes. Both lists are linked
// through their members and start at plain pointers: nothing here is ever allocated or destroyed,
// so the lists outlive every window, also windows that are static objects of a library and go
// only when it is unloaded.
Window* firstLive = nullptr;
WindowWatch* firstWatch = nullptr;

// workArea returns this, the value shared by every window, until setWorkArea replaces it.
Rect screenWorkArea{0, 0, 1920, 1040};

}  // namespace

// The new window goes to the head of the live list; the back link lets the destructor unlink it in
// constant time.
Window::Window(Kind kind, int id) : kind_(kind), id_(id) {
    nextLive_ = firstLive;
    if (firstLive)
        firstLive->previousLive_ = this;
    firstLive = this;
}

// The watch joins the head of the watch list so a window's destructor can find it and null its
// pointer.
WindowWatch::WindowWatch(Window* w) : window(w) {
    next_ = firstWatch;
    if (firstWatch)
        firstWatch->previous_ = this;
    firstWatch = this;
}

// A head node has no previous, so it rewrites firstWatch instead.
WindowWatch::~WindowWatch() {
    (previous_ ? previous_->next_ : firstWatch) = next_;
    if (next_)
        next_->previous_ = previous_;
}

Window::~Window() {
    (previousLive_ ? previousLive_->nextLive_ : firstLive) = nextLive_;
    if (nextLive_)
        nextLive_->previousLive_ = previousLive_;
    if (focusedWindow == this)
        focusedWindow = nullptr;
    // Holders see the window become null and can tell it is gone instead of keeping a dangling
    // pointer.
    for (WindowWatch* watch = firstWatch; watch; watch = watch->next_) {
        if (watch->window == this)
            watch->window = nullptr;
    }
    // Children are only detached and live on without a parent.
    for (Window* c : children_)
        c->parent_ = nullptr;
    children_.clear();
    if (parent_)
        std::erase(parent_->children_, this);
    // Messages queued for this window are dropped, so the pump never calls a destroyed target.
    forgetWindow(*this);
}

// Setting the same parent again returns early, so the children list never gets a duplicate.
void Window::setParent(Window* parent) {
    if (parent_ == parent)
        return;
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
}

// Only direct children are searched, and the first with a matching id is returned.
Window* Window::child(int id) const {
    for (Window* c : children_) {
        if (c->id_ == id)
            return c;
    }
    return nullptr;
}

// True when w is this window or a descendant of it, found by walking up from w; null gives false.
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
        // The focus is cleared before onKillFocus runs, which gets null because no window gains
        // it.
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
    // onSize fires only when the size changes; a pure move only tells the observer.
    const bool resized = rect.width() != rect_.width() || rect.height() != rect_.height();
    rect_ = rect;
    if (resized)
        onSize(rect_.width(), rect_.height());
    changed();
}

// Adds the left and top of this window and of each ancestor, so each rectangle is taken as
// relative to its parent.
Point Window::clientToScreen(Point p) const {
    for (const Window* w = this; w; w = w->parent_) {
        p.x += w->rect_.left;
        p.y += w->rect_.top;
    }
    return p;
}

uintptr_t Window::handle() const {
    // The registry only watches the window; it changes nothing of it.
    return windowHandle(const_cast<Window&>(*this));
}

Window* Window::fromHandle(uintptr_t handle) {
    return windowFromHandle(handle);
}

Rect Window::workArea() {
    return screenWorkArea;
}

void Window::setWorkArea(const Rect& area) {
    screenWorkArea = area;
}

void Window::showNormal() {
    // A minimised or maximised window first gets back its saved normal rectangle.
    if (showState_ != ShowState::Normal)
        restoreNormal();
    show(true);
}

// The defaults fill the work area: the maximum size and maximum track size equal its size, the
// maximum position is its corner, and the minimum track size is zero. onGetMinMaxInfo may change
// them.
MinMaxInfo Window::minMaxInfo() {
    const Rect area = workArea();
    MinMaxInfo info{{area.width(), area.height()},
                    {area.left, area.top},
                    {0, 0},
                    {area.width(), area.height()}};
    onGetMinMaxInfo(info);
    return info;
}

const Icon& Window::icon(IconSize size) const {
    // Slot 1 holds the large icon, and slot 0 every other size.
    return icons_[size == IconSize::Large ? 1 : 0];
}

void Window::setIcon(IconSize size, const Icon& icon) {
    icons_[size == IconSize::Large ? 1 : 0] = icon;
    changed();
}

// Replaces any existing system menu with four commands, with a separator before the close entry.
void Window::createSystemMenu() {
    systemMenu_ = std::make_unique<PopupMenu>();
    systemMenu_->append("Восстановить", kScRestore, false);
    systemMenu_->append("Свернуть", kScMinimize, false);
    systemMenu_->append("Развернуть", kScMaximize, false);
    systemMenu_->appendSeparator();
    systemMenu_->append("Закрыть", kScClose, false);
    changed();
}

void Window::dragFrame(const Rect& rect) {
    // Only a visible window in the normal state can be dragged.
    if (showState_ != ShowState::Normal || !visible())
        return;
    InputScope scope;
    const MinMaxInfo info = minMaxInfo();
    // If the track limits cross, the upper bound is raised to the minimum so clamp never gets lo >
    // hi. A minimum of 100, a maximum of 80 and a request of 50 give 100.
    const int width = std::clamp(rect.width(), info.minTrackSize.x,
                                 std::max(info.minTrackSize.x, info.maxTrackSize.x));
    const int height = std::clamp(rect.height(), info.minTrackSize.y,
                                  std::max(info.minTrackSize.y, info.maxTrackSize.y));
    // The dragged left and top are kept; only the width and height are limited.
    setRect({rect.left, rect.top, rect.left + width, rect.top + height});
}

void Window::systemCommand(int id) {
    InputScope scope;
    onSysCommand(id);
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
    // onSetFocus gets the previous holder, which may be null.
    onSetFocus(previous);
    changed();
}

bool Window::onNotify(Notification&) {
    return false;
}

intptr_t Window::onMessage(uint32_t message, uintptr_t wparam, intptr_t) {
    // A command message carries its id in wparam, as trackPopupMenu posts it.
    if (message == kCommandMessage)
        command(static_cast<int>(wparam));
    else if (message == kCloseMessage)
        close();
    return 0;
}

intptr_t Window::notifyParent(int code, intptr_t value1, intptr_t value2) {
    if (!parent_)
        return 0;
    // The parent may set result, which goes back to the caller; without a parent the result is 0.
    Notification n{this, id_, code, value1, value2, 0};
    parent_->onNotify(n);
    return n.result;
}

bool Window::command(int id) {
    // A command reaches the window itself as a kClicked notification with no source window.
    Notification n{nullptr, id, kClicked, 0, 0, 0};
    return onNotify(n);
}

void Window::pressKey(Key key, bool control) {
    // With no focused window the key is dropped.
    Window* target = focusedWindow;
    if (!target)
        return;
    InputScope scope;
    // In the first pass any window from the target upwards may claim the key before onKeyDown sees
    // it.
    for (Window* w = target; w; w = keyParent(w)) {
        if (w->preTranslateKey(*target, key, control))
            return;
    }
    for (Window* w = target; w; w = keyParent(w)) {
        if (w->onKeyDown(key, control))
            return;
    }
}

// With no observer set, a change notifies no one.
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

void Window::onGetMinMaxInfo(MinMaxInfo&) {}

void Window::onSysCommand(int id) {
    // The low four bits are the system's own; the command is in the others.
    switch (id & 0xFFF0) {
        case kScMinimize:
            // A second minimise does nothing. From the normal state the current rectangle is saved
            // first.
            if (showState_ == ShowState::Minimized)
                break;
            if (showState_ == ShowState::Normal)
                normalRect_ = rect_;
            // Restoring a window minimised from maximised maximises it again.
            restoreMaximized_ = showState_ == ShowState::Maximized;
            showState_ = ShowState::Minimized;
            changed();
            break;
        case kScMaximize: {
            if (showState_ == ShowState::Maximized)
                break;
            if (showState_ == ShowState::Normal)
                normalRect_ = rect_;
            const MinMaxInfo info = minMaxInfo();
            // Each dimension takes the smaller of the maximum size and the maximum track size.
            const int width = std::min(info.maxSize.x, info.maxTrackSize.x);
            const int height = std::min(info.maxSize.y, info.maxTrackSize.y);
            // The state changes before setRect, so onSize already sees the window maximised.
            showState_ = ShowState::Maximized;
            setRect({info.maxPosition.x, info.maxPosition.y, info.maxPosition.x + width,
                     info.maxPosition.y + height});
            changed();
            break;
        }
        case kScRestore:
            // A window minimised from maximised goes back to maximised without touching its
            // rectangle. Any other state except normal gets the saved normal rectangle.
            if (showState_ == ShowState::Minimized && restoreMaximized_) {
                showState_ = ShowState::Maximized;
                changed();
            } else if (showState_ != ShowState::Normal) {
                restoreNormal();
            }
            break;
        case kScClose:
            // Close only calls the onClose hook, which is empty by default.
            onClose();
            break;
        default:
            break;
    }
}

// The state is normal before setRect, so onSize sees it; showNormal and restore both come through
// here.
void Window::restoreNormal() {
    showState_ = ShowState::Normal;
    setRect(normalRect_);
    changed();
}

void Window::onClose() {}

void Window::onDestroy() {}

}  // namespace vetra::ui
