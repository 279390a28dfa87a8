/*
 * Gives the dialog controls their behaviour: buttons, edit fields, combo boxes, tabs, date-time
 * pickers and statics. Setters store state and call changed(). User-action methods (click, type,
 * deleteForward, backspace, choose, pick) first check that the control is enabled, then open an
 * InputScope, apply any change and finally notify the parent with a code. Each onDestroy puts the
 * control's own state back to its empty default.
 */
#include "vetra/platform/ui/controls.h"

#include <algorithm>

#include "vetra/platform/text.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra::ui {

void Button::setChecked(bool checked) {
    if (checked_ == checked)
        return;
    checked_ = checked;
    changed();
}

void Button::click() {
    if (!enabled() || !visible())
        return;
    InputScope scope;
    if (kind() == Kind::CheckBox) {
        setChecked(!checked_);
    } else if (kind() == Kind::RadioButton && parent()) {
        // The group: the radio buttons around this one, from a group start to the next.
        const std::vector<Window*>& siblings = parent()->children();
        // With siblings R1 (groupStart), R2, R3, R4 (groupStart), clicking R3 walks first back to
        // R1. The forward loop then checks only R3 and stops at R4, and a non-radio sibling ends
        // the group on either side.
        const auto self = std::find(siblings.begin(), siblings.end(), this);
        auto first = self;
        while (first != siblings.begin()) {
            auto* b = dynamic_cast<Button*>(*first);
            if (b && b->groupStart)
                break;
            auto* before = dynamic_cast<Button*>(*(first - 1));
            if (!before || before->kind() != Kind::RadioButton)
                break;
            --first;
        }
        for (auto it = first; it != siblings.end(); ++it) {
            auto* b = dynamic_cast<Button*>(*it);
            if (!b || b->kind() != Kind::RadioButton || (it != first && b->groupStart))
                break;
            b->setChecked(b == this);
        }
    } else if (kind() == Kind::RadioButton) {
        setChecked(true);
    }
    notifyParent(kClicked);
}

void Button::onDestroy() {
    checked_ = false;
}

void Edit::setSelection(int start, int end) {
    const int size = static_cast<int>(text().size());
    selStart_ = std::clamp(start, 0, size);
    // Positions are byte offsets, a negative end means end of text, and end never precedes start:
    // with 5 bytes, (3, -1) gives 3..5 and (4, 2) gives 4..4.
    selEnd_ = std::clamp(end < 0 ? size : end, selStart_, size);
    changed();
}

void Edit::selectAll() {
    setSelection(0, -1);
}

std::string Edit::selectedText() const {
    const int size = static_cast<int>(text().size());
    const int start = std::min(selStart_, size);
    const int end = std::clamp(selEnd_, start, size);
    return text().substr(start, end - start);
}

void Edit::type(const std::string& typed) {
    if (!enabled() || readOnly)
        return;
    InputScope scope;
    const int size = static_cast<int>(text().size());
    const int start = std::min(selStart_, size);
    const int end = std::clamp(selEnd_, start, size);
    std::string next = text();
    // Typing replaces the selection and leaves the caret after the inserted text: "hello" with
    // 1..3 selected and "XY" typed becomes "hXYlo" with the caret at 3.
    next.replace(start, end - start, typed);
    setText(std::move(next));
    selStart_ = selEnd_ = start + static_cast<int>(typed.size());
    notifyParent(kEditChange);
}

void Edit::deleteForward() {
    if (!enabled() || readOnly)
        return;
    InputScope scope;
    const int size = static_cast<int>(text().size());
    const int start = std::min(selStart_, size);
    int end = std::clamp(selEnd_, start, size);
    // An empty selection deletes the next character instead; at the end of the text there is none,
    // and no notification is sent.
    if (start == end) {
        if (end == size)
            return;
        // One character on: skip its UTF-8 continuation bytes.
        do {
            // For bytes 61 C3 A9 with the caret at 1, end moves to 2, then past the continuation
            // byte to 3.
            ++end;
        } while (end < size && (static_cast<unsigned char>(text()[end]) & 0xC0) == 0x80);
    }
    std::string next = text();
    next.erase(start, end - start);
    setText(std::move(next));
    selStart_ = selEnd_ = start;
    notifyParent(kEditChange);
}

bool Edit::onKeyDown(Key key, bool control) {
    if (key == Key::Delete) {
        deleteForward();
        return true;
    }
    return Window::onKeyDown(key, control);
}

void Edit::backspace() {
    if (!enabled() || readOnly)
        return;
    InputScope scope;
    const int size = static_cast<int>(text().size());
    int start = std::min(selStart_, size);
    const int end = std::clamp(selEnd_, start, size);
    if (start == end) {
        if (start == 0)
            return;
        // One character back: skip UTF-8 continuation bytes.
        do {
            // From caret 3 in those same bytes, start skips A9 at 2 and stops on the lead byte C3
            // at 1.
            --start;
        } while (start > 0 && (static_cast<unsigned char>(text()[start]) & 0xC0) == 0x80);
    }
    std::string next = text();
    next.erase(start, end - start);
    setText(std::move(next));
    selStart_ = selEnd_ = start;
    notifyParent(kEditChange);
}

void Edit::onDestroy() {
    selStart_ = selEnd_ = 0;
}

int ComboBox::addString(std::string item, intptr_t data) {
    auto at = items_.end();
    if (sorted) {
        // upper_bound with a case-insensitive order puts a new item after any items that compare
        // equal to it, so those keep their insertion order.
        at = std::upper_bound(items_.begin(), items_.end(), item,
                              [](const std::string& text, const Item& i) {
                                  return text::compareNoCase(text, i.text) < 0;
                              });
    }
    // With [a, c] and c selected at 1, adding b sorted gives index 1 and the selection moves to 2,
    // still on c. A selection of -1 is never shifted.
    const int index = static_cast<int>(at - items_.begin());
    items_.insert(at, {std::move(item), data});
    // The selection stays on its item.
    if (selection_ >= index)
        ++selection_;
    changed();
    return index;
}

void ComboBox::resetContent() {
    items_.clear();
    selection_ = -1;
    changed();
}

void ComboBox::setCurrentSelection(int index) {
    selection_ = index >= 0 && index < count() ? index : -1;
    setText(selection_ >= 0 ? items_[selection_].text : std::string());
    changed();
}

void ComboBox::choose(int index) {
    // Unlike setCurrentSelection, an invalid index is ignored here instead of clearing the
    // selection, and no notification goes out.
    if (!enabled() || index < 0 || index >= count())
        return;
    InputScope scope;
    setCurrentSelection(index);
    notifyParent(kSelChange);
}

void ComboBox::onDestroy() {
    items_.clear();
    selection_ = -1;
}

int TabControl::insertItem(int index, std::string caption) {
    index = std::clamp(index, 0, count());
    captions_.insert(captions_.begin() + index, std::move(caption));
    // The first tab becomes selected. A later tab inserted at or before the selected one moves the
    // selection on: [A, B] with B selected, inserting at 0, selects index 2.
    if (selection_ < 0)
        selection_ = 0;
    else if (selection_ >= index && count() > 1)
        ++selection_;
    changed();
    return index;
}

void TabControl::setCurrentSelection(int index) {
    if (index < 0 || index >= count() || index == selection_)
        return;
    selection_ = index;
    changed();
}

void TabControl::choose(int index) {
    if (!enabled() || index < 0 || index >= count() || index == selection_)
        return;
    InputScope scope;
    setCurrentSelection(index);
    notifyParent(kTabSelChange);
}

void TabControl::onDestroy() {
    captions_.clear();
    selection_ = -1;
}

void DateTimePicker::setTime(int64_t seconds) {
    if (time_ == seconds)
        return;
    time_ = seconds;
    changed();
}

void DateTimePicker::pick(int64_t seconds) {
    if (!enabled())
        return;
    InputScope scope;
    // The parent is notified even when setTime finds the time unchanged.
    setTime(seconds);
    notifyParent(kDateTimeChange);
}

void DateTimePicker::onDestroy() {
    time_ = 0;
}

void Static::paint(gfx::DeviceContext& dc) {
    if (kind() == Kind::OwnerDrawnStatic && draw)
        draw(*this, dc);
}

void Static::redraw() {
    if (kind() == Kind::OwnerDrawnStatic)
        changed();
}

void Static::click(Point at) {
    if (!notifiesClicks || !enabled() || !visible())
        return;
    InputScope scope;
    // The click position goes to the parent along with the notification.
    notifyParent(kClicked, at.x, at.y);
}

void Static::setImage(const Icon& icon) {
    if (image_ == icon)
        return;
    image_ = icon;
    changed();
}

void Static::onDestroy() {
    image_ = {};
}

}  // namespace vetra::ui
