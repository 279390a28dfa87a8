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

namespace {

// Every window alive, so that a handle from outside can be checked before it is used. Never
// destroyed: windows that are static objects of a library may go after this unit's statics.
std::vector<const Window*>& liveWindows() {
    static auto* windows = new std::vector<const Window*>;
    return *windows;
}

Rect screenWorkArea{0, 0, 1920, 1040};

}  // namespace

Window::Window(Kind kind, int id) : kind_(kind), id_(id) {
    liveWindows().push_back(this);
}

namespace {

// Places that remember a window (the focus to give back after a modal dialog, the owner of a
// dialog) and must forget it when it goes. Never destroyed, so it outlives every window, also
// windows that are static objects themselves and go only when the program ends.
std::vector<Window**>& windowWatches() {
    static auto* watches = new std::vector<Window**>;
    return *watches;
}

}  // namespace

WindowWatch::WindowWatch(Window* w) : window(w) {
    windowWatches().push_back(&window);
}

WindowWatch::~WindowWatch() {
    std::erase(windowWatches(), &window);
}

Window::~Window() {
    // Windows tend to go in the reverse order of their making: search from the back.
    std::vector<const Window*>& live = liveWindows();
    if (const auto it = std::find(live.rbegin(), live.rend(), this); it != live.rend())
        live.erase(std::next(it).base());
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

Window* Window::fromHandle(uintptr_t handle) {
    for (const Window* w : liveWindows()) {
        if (w->handle() == handle)
            return const_cast<Window*>(w);
    }
    return nullptr;
}

Rect Window::workArea() {
    return screenWorkArea;
}

void Window::setWorkArea(const Rect& area) {
    screenWorkArea = area;
}

void Window::showNormal() {
    if (showState_ != ShowState::Normal)
        restoreNormal();
    show(true);
}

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
    return icons_[size == IconSize::Large ? 1 : 0];
}

void Window::setIcon(IconSize size, const Icon& icon) {
    icons_[size == IconSize::Large ? 1 : 0] = icon;
    changed();
}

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
    if (showState_ != ShowState::Normal || !visible())
        return;
    InputScope scope;
    const MinMaxInfo info = minMaxInfo();
    const int width = std::clamp(rect.width(), info.minTrackSize.x,
                                 std::max(info.minTrackSize.x, info.maxTrackSize.x));
    const int height = std::clamp(rect.height(), info.minTrackSize.y,
                                  std::max(info.minTrackSize.y, info.maxTrackSize.y));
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

void Window::onGetMinMaxInfo(MinMaxInfo&) {}

void Window::onSysCommand(int id) {
    // The low four bits are the system's own; the command is in the others.
    switch (id & 0xFFF0) {
        case kScMinimize:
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
            const int width = std::min(info.maxSize.x, info.maxTrackSize.x);
            const int height = std::min(info.maxSize.y, info.maxTrackSize.y);
            showState_ = ShowState::Maximized;
            setRect({info.maxPosition.x, info.maxPosition.y, info.maxPosition.x + width,
                     info.maxPosition.y + height});
            changed();
            break;
        }
        case kScRestore:
            if (showState_ == ShowState::Minimized && restoreMaximized_) {
                showState_ = ShowState::Maximized;
                changed();
            } else if (showState_ != ShowState::Normal) {
                restoreNormal();
            }
            break;
        case kScClose:
            onClose();
            break;
        default:
            break;
    }
}

void Window::restoreNormal() {
    showState_ = ShowState::Normal;
    setRect(normalRect_);
    changed();
}

void Window::onClose() {}

void Window::onDestroy() {}

}  // namespace vetra::ui
