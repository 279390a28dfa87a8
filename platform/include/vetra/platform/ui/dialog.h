// Dialogs built from templates: the controls with ids, kinds, texts, styles and positions in
// dialog units. A dialog runs either as a child panel (create) or modally (doModal, driven by the
// modal driver the host installs) and dispatches its controls' notifications through its message
// map.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vetra/platform/ui/window.h"

namespace vetra::ui {

struct ControlTemplate {
    int id = 0;
    Kind kind = Kind::Static;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    uint32_t style = 0;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    std::string font = "MS Shell Dlg";
    int fontSize = 8;
    int cx = 0, cy = 0;       // dialog units
    bool child = false;       // a borderless child panel, not shown until its owner shows it
    bool systemMenu = false;  // a top-level dialog with a system menu
    std::vector<ControlTemplate> controls;
};

// Proportional layout: how a control follows a change of the dialog's size, in per cent of the
// change.
struct LayoutRule {
    int id = 0;
    int moveX = 0, moveY = 0, growX = 0, growY = 0;
};

class Dialog;
// Acts as the operator of a modal dialog: clicks and types through its entry points, and ends it.
using ModalDriver = std::function<void(Dialog& dialog)>;
// Installs a driver and returns the previous one.
ModalDriver setModalDriver(ModalDriver driver);

class Dialog : public Window {
public:
    explicit Dialog(const DialogTemplate& dialogTemplate);
    ~Dialog() override;

    const DialogTemplate& dialogTemplate() const { return template_; }

    // Before creation: the template's control `id` is this object (a member of the dialog class)
    // instead of a plain control of its kind.
    void bindControl(int id, Window& control);
    // Builds the controls as children of this dialog, places it under `parent` and initialises it.
    bool create(Window* parent);
    // Builds the dialog as a modeless pop-up owned by `owner`: a top-level window of its own that
    // stands on the screen, not inside the owner (which may be none).
    bool createOwned(Window* owner);
    bool created() const { return created_; }
    // Runs the dialog until endDialog and returns its result: kIdOk, kIdCancel or what the dialog
    // passes. Without a modal driver no dialog can be shown and the result is -1; a driver that
    // returns with the dialog still open closes it as the close box would (kIdCancel).
    intptr_t doModal(Window* owner);
    // Ends a modal dialog with the result; a child panel is hidden.
    void endDialog(intptr_t result);
    bool running() const { return running_; }
    // The window a running modal dialog or a modeless pop-up belongs to; none otherwise, and none
    // once that window is gone.
    Window* owner() const { return owner_.window; }

    Window* item(int id) const;
    template <class T>
    T& itemAs(int id) const {
        return dynamic_cast<T&>(*item(id));
    }

    void setLayout(std::vector<LayoutRule> rules) { layout_ = std::move(rules); }

    // Operator: clicks the button with the id (OK and Cancel included).
    void clickButton(int id);

    static constexpr int kIdOkButton = 1;
    static constexpr int kIdCancelButton = 2;

protected:
    // After the controls exist; the default gives the focus to the first enabled control.
    virtual bool onInitDialog();
    virtual void onOK() { endDialog(1); }
    virtual void onCancel() { endDialog(2); }
    // The dialog's own message map; the default handles nothing.
    virtual bool dispatchNotification(Notification& n);

    bool onNotify(Notification& n) override;
    bool onKeyDown(Key key, bool control) override;
    void onSize(int width, int height) override;
    // The close box is the Cancel command.
    void onClose() override;
    // The controls go; a control kept as a member forgets its state, a nested panel its creation.
    void onDestroy() override;

private:
    friend class Window;
    DialogTemplate template_;
    std::map<int, Window*> bound_;
    std::vector<std::unique_ptr<Window>> owned_;
    std::map<int, Rect> initialRects_;
    Rect initialClient_;
    std::vector<LayoutRule> layout_;
    bool created_ = false;
    bool running_ = false;
    intptr_t result_ = 0;
    WindowWatch owner_{nullptr};
};

}  // namespace vetra::ui
