#include "vetra/platform/ui/dialog.h"

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/geometry.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra::ui {
namespace {

ModalDriver& modalDriver() {
    static ModalDriver d;
    return d;
}

std::unique_ptr<Window> makeControl(Kind kind) {
    switch (kind) {
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::RadioButton:
        case Kind::GroupBox:
            return std::make_unique<Button>(kind);
        case Kind::Edit:
            return std::make_unique<Edit>();
        case Kind::ComboBox:
        case Kind::DropDownList:
            return std::make_unique<ComboBox>(kind);
        case Kind::ListView:
            return std::make_unique<ListView>();
        case Kind::TabControl:
            return std::make_unique<TabControl>();
        case Kind::DateTimePicker:
            return std::make_unique<DateTimePicker>();
        case Kind::Static:
        case Kind::OwnerDrawnStatic:
            return std::make_unique<Static>(kind);
        case Kind::Dialog:
            break;
    }
    return std::make_unique<Static>();
}

}  // namespace

ModalDriver setModalDriver(ModalDriver driver) {
    ModalDriver previous = std::move(modalDriver());
    modalDriver() = std::move(driver);
    return previous;
}

Dialog::Dialog(const DialogTemplate& dialogTemplate)
    : Window(Kind::Dialog, dialogTemplate.id), template_(dialogTemplate) {}

Dialog::~Dialog() {
    // Bound controls are members of the derived class and already gone; the plain ones go with
    // owned_.
    bound_.clear();
}

void Dialog::bindControl(int id, Window& control) {
    bound_[id] = &control;
}

bool Dialog::create(Window* parent) {
    if (created_)
        return false;
    setText(template_.caption);
    setRect(dialogRect(0, 0, template_.cx, template_.cy));
    for (const ControlTemplate& t : template_.controls) {
        Window* control = nullptr;
        if (auto b = bound_.find(t.id); b != bound_.end()) {
            control = b->second;
        } else {
            owned_.push_back(makeControl(t.kind));
            control = owned_.back().get();
        }
        control->setId(t.id);
        control->setText(t.text);
        control->setStyle(t.style);
        control->setRect(dialogRect(t.x, t.y, t.cx, t.cy));
        // A control kept from an earlier run starts as a new one would.
        control->show(true);
        control->enable(true);
        control->setParent(this);
        initialRects_[t.id] = control->rect();
    }
    initialClient_ = clientRect();
    if (template_.systemMenu)
        createSystemMenu();
    setParent(parent);
    // A top-level dialog gets its handle now, which lists it among the process's top-level
    // windows (the host finds the plug-ins' windows there).
    if (!parent)
        handle();
    // A child panel waits until its owner shows it.
    show(!template_.child);
    created_ = true;
    onInitDialog();
    return true;
}

bool Dialog::createOwned(Window* owner) {
    if (created_)
        return false;
    owner_.window = owner;
    return create(nullptr);
}

intptr_t Dialog::doModal(Window* owner) {
    if (!modalDriver())
        return -1;
    // A modal dialog is a top-level window of its own, owned by `owner` but not inside it: its
    // rectangle is on the screen and its keys stay with it.
    owner_.window = owner;
    // The focus goes back where it was when the dialog ends, if that window is still there.
    WindowWatch previousFocus(Window::focused());
    if (!created_ && !create(nullptr))
        return -1;
    show(true);
    running_ = true;
    result_ = kIdCancel;
    {
        ModalLoop loop;
        modalDriver()(*this);
        // A driver that leaves the dialog open closes it with the close box, which is the Cancel
        // command; a dialog that refuses even that is ended all the same.
        if (running_) {
            InputScope scope;
            command(kIdCancelButton);
        }
        if (running_)
            endDialog(kIdCancel);
        pumpMessages();
    }
    // The window is gone after a modal run; the next run builds it again from the template.
    onDestroy();
    setParent(nullptr);
    owner_.window = nullptr;
    if (previousFocus.window && previousFocus.window->visible())
        previousFocus.window->setFocus();
    return result_;
}

void Dialog::endDialog(intptr_t result) {
    result_ = result;
    running_ = false;
    show(false);
}

Window* Dialog::item(int id) const {
    return child(id);
}

void Dialog::clickButton(int id) {
    if (auto* b = dynamic_cast<Button*>(item(id))) {
        b->click();
        return;
    }
    // OK and Cancel also work without a button of that id, as the keyboard gives them.
    if (id == kIdOkButton || id == kIdCancelButton) {
        InputScope scope;
        command(id);
    }
}

void Dialog::onDestroy() {
    for (Window* c : std::vector<Window*>(children())) {
        c->onDestroy();
        c->setParent(nullptr);
    }
    owned_.clear();
    initialRects_.clear();
    created_ = false;
}

bool Dialog::onInitDialog() {
    for (Window* c : children()) {
        if (c->enabled() && c->kind() != Kind::Static && c->kind() != Kind::GroupBox) {
            if (visible())
                c->setFocus();
            break;
        }
    }
    return true;
}

bool Dialog::dispatchNotification(Notification&) {
    return false;
}

bool Dialog::onNotify(Notification& n) {
    if (dispatchNotification(n))
        return true;
    if (n.code == kClicked && n.id == kIdOkButton) {
        onOK();
        return true;
    }
    if (n.code == kClicked && n.id == kIdCancelButton) {
        onCancel();
        return true;
    }
    return false;
}

void Dialog::onClose() {
    command(kIdCancelButton);
}

bool Dialog::onKeyDown(Key key, bool) {
    if (key == Key::Enter)
        return command(kIdOkButton);
    if (key == Key::Escape)
        return command(kIdCancelButton);
    return false;
}

void Dialog::onSize(int width, int height) {
    if (!created_)
        return;
    const int dx = width - initialClient_.width();
    const int dy = height - initialClient_.height();
    for (const LayoutRule& rule : layout_) {
        Window* c = item(rule.id);
        const auto initial = initialRects_.find(rule.id);
        if (!c || initial == initialRects_.end())
            continue;
        const Rect& r = initial->second;
        const int left = r.left + dx * rule.moveX / 100;
        const int top = r.top + dy * rule.moveY / 100;
        c->setRect({left, top, left + r.width() + dx * rule.growX / 100,
                    top + r.height() + dy * rule.growY / 100});
    }
}

}  // namespace vetra::ui
