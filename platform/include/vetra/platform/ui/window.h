// The window model every dialog and control of the plug-in is written against. It keeps all state
// (texts, flags, rectangles, focus) and offers what an operator can do as entry points; a desktop
// front end only mirrors it through the observer and forwards input. Nothing here assumes a screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vetra/platform/ui/geometry.h"
#include "vetra/platform/ui/menu.h"

namespace vetra::ui {

class Window;

enum class Kind {
    Dialog,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Edit,
    ComboBox,
    DropDownList,
    ListView,
    TabControl,
    DateTimePicker,
    Static,
    OwnerDrawnStatic,
};

// Keys a dialog treats specially; every other key is Other.
enum class Key { Enter, Escape, Delete, Tab, Up, Down, Apps, Other };

// A notification from a control to its parent, or a command (menu item, button) to a window.
// The two values carry what the code defines; `result` is the parent's answer.
struct Notification {
    Window* from = nullptr;  // none for menu commands
    int id = 0;
    int code = 0;
    intptr_t value1 = 0;
    intptr_t value2 = 0;
    intptr_t result = 0;
};

// Notification codes of the standard controls.
inline constexpr int kClicked = 0;            // button, check box, radio button; also menu commands
inline constexpr int kEditChange = 0x300;     // edit text changed by typing
inline constexpr int kSelChange = 1;          // combo box selection changed by the operator
inline constexpr int kTabSelChange = -551;    // tab control selection changed by the operator
inline constexpr int kDateTimeChange = -759;  // date-time picker value changed by the operator

// A posted command (a picked menu item): wparam is the command id. The default message handler
// turns it into command(id).
inline constexpr uint32_t kCommandMessage = 0x0111;
// A request to close, posted: the window closes as with its close box.
inline constexpr uint32_t kCloseMessage = 0x0010;

// System commands (system-menu items and caption buttons): the standard ones; ids below 0xF000
// are the window's own items.
inline constexpr int kScMinimize = 0xF020;
inline constexpr int kScMaximize = 0xF030;
inline constexpr int kScClose = 0xF060;
inline constexpr int kScRestore = 0xF120;

// How a top-level window stands on the screen.
enum class ShowState { Normal, Minimized, Maximized };

// The sizes a top-level window may take, asked for whenever the operator sizes or maximises it.
struct MinMaxInfo {
    Point maxSize;       // a maximised window; the work area by default
    Point maxPosition;   // the upper left corner of a maximised window
    Point minTrackSize;  // the smallest size a frame drag gives
    Point maxTrackSize;  // the largest size a frame drag or maximising gives
};

// An icon by its resource id, drawn at a size in pixels.
struct Icon {
    int id = 0;  // 0: none
    int width = 0;
    int height = 0;
    friend bool operator==(const Icon&, const Icon&) = default;
};
enum class IconSize { Small, Large };
inline constexpr int kSmallIconPixels = 16;
inline constexpr int kLargeIconPixels = 32;

// Holds a window that may be destroyed meanwhile: then it holds none.
struct WindowWatch {
    explicit WindowWatch(Window* w);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    Window* window;

private:
    friend class Window;
    WindowWatch* previous_ = nullptr;
    WindowWatch* next_ = nullptr;
};

class Window {
public:
    explicit Window(Kind kind, int id = 0);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Kind kind() const { return kind_; }
    int id() const { return id_; }
    void setId(int id) { id_ = id; }

    // Children are not owned: the dialog that builds a window keeps it (Dialog::item).
    Window* parent() const { return parent_; }
    void setParent(Window* parent);
    const std::vector<Window*>& children() const { return children_; }
    Window* child(int id) const;
    // Whether `w` is this window or lies below it.
    bool contains(const Window* w) const;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool visible() const { return visible_; }
    void show(bool visible);
    bool enabled() const { return enabled_; }
    void enable(bool enabled);
    uint32_t style() const { return style_; }
    void setStyle(uint32_t style) { style_ = style; }

    // In the parent's client coordinates; for a window without parent, in screen coordinates.
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& rect);
    Rect clientRect() const { return {0, 0, rect_.width(), rect_.height()}; }
    Point clientToScreen(Point p) const;

    // A window's handle, as it crosses the host's binary interface (an owner window passed to a
    // plug-in): the handle of a live window gives it back, any other value gives none. A handle
    // is never given to another window, also not to one made at the same address later (see
    // window_handles.h, where the numbers are kept).
    uintptr_t handle() const;
    static Window* fromHandle(uintptr_t handle);

    // Top-level windows: the screen's work area (where a maximised window goes), the show state,
    // the sizes the window accepts, its icons and its system menu.
    static Rect workArea();
    static void setWorkArea(const Rect& area);
    ShowState showState() const { return showState_; }
    // Program: shows the window in its normal state, restored when it was minimised or maximised.
    void showNormal();
    MinMaxInfo minMaxInfo();
    const Icon& icon(IconSize size) const;
    void setIcon(IconSize size, const Icon& icon);
    // None until createSystemMenu; the standard items first, the window may append its own.
    PopupMenu* systemMenu() { return systemMenu_.get(); }
    void createSystemMenu();

    // Operator: drags the frame to `rect`; the upper left corner goes where `rect` puts it and
    // the size stays within the track sizes. Only a window in its normal state can be dragged.
    void dragFrame(const Rect& rect);
    // Operator: the caption buttons and the system menu; each is a system command.
    void minimize() { systemCommand(kScMinimize); }
    void maximize() { systemCommand(kScMaximize); }
    void restore() { systemCommand(kScRestore); }
    void close() { systemCommand(kScClose); }
    // Operator: picks the system-menu item or caption button with the id.
    void systemCommand(int id);

    // Keyboard focus: one window at a time in the whole process.
    static Window* focused();
    bool hasFocus() const { return focused() == this; }
    void setFocus();

    // Called after every change of state a front end would show.
    void setObserver(std::function<void(Window&)> observer) { observer_ = std::move(observer); }

    // A notification from `n.from` (a child) or a command; returns whether it was handled.
    virtual bool onNotify(Notification& n);
    // A message posted to this window (message queue); returns the handler's result.
    virtual intptr_t onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam);
    // Sends a notification with this window's id to the parent and returns its answer
    // (0 when there is no parent or it does not handle the code).
    intptr_t notifyParent(int code, intptr_t value1 = 0, intptr_t value2 = 0);
    // A command with id reaches this window as a notification with code kClicked and no sender.
    bool command(int id);

    // Operator: a key pressed while this window has the focus. The windows from the focused one up
    // see it first (preTranslateKey); then the focused window; then the nearest dialog, which ends
    // itself on Enter (OK) and Escape (Cancel). The keys stay inside a running modal dialog.
    static void pressKey(Key key, bool control = false);

protected:
    void changed();
    // Returning true consumes the key before the focused window sees it.
    virtual bool preTranslateKey(Window& target, Key key, bool control);
    virtual bool onKeyDown(Key key, bool control);
    virtual void onSetFocus(Window* previous);
    virtual void onKillFocus(Window* next);
    virtual void onSize(int width, int height);
    // The sizes the window accepts; the default allows anything up to the work area.
    virtual void onGetMinMaxInfo(MinMaxInfo& info);
    // A system command; the default carries out the standard ones and ignores the rest.
    virtual void onSysCommand(int id);
    // The close box; the default does nothing (a dialog ends as with Cancel).
    virtual void onClose();
    // The window is destroyed while its object lives on (a control a dialog class keeps as a
    // member, after a modal run): it drops what it held as a window, so that the next run starts
    // from a fresh control.
    virtual void onDestroy();

private:
    friend class Dialog;
    void restoreNormal();
    Window* previousLive_ = nullptr;  // the list of live windows
    Window* nextLive_ = nullptr;
    Kind kind_;
    int id_;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    uint32_t style_ = 0;
    Rect rect_;
    ShowState showState_ = ShowState::Normal;
    Rect normalRect_;  // where a maximised or minimised window goes back to
    bool restoreMaximized_ = false;
    Icon icons_[2];
    std::unique_ptr<PopupMenu> systemMenu_;
    std::function<void(Window&)> observer_;
};

}  // namespace vetra::ui
