// The standard controls of the dialogs: buttons, check boxes, radio buttons, group boxes, edits,
// combo boxes, tab controls, date-time pickers and statics. Methods named after an operator's
// action (click, type, choose, pick) are entry points that notify the parent; the others change
// state the way a program does, without notification.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vetra/platform/gfx/device_context.h"
#include "vetra/platform/ui/window.h"

namespace vetra::ui {

// Push button, check box, radio button or group box (kind decides).
class Button : public Window {
public:
    explicit Button(Kind kind = Kind::Button, int id = 0) : Window(kind, id) {}

    bool checked() const { return checked_; }
    void setChecked(bool checked);
    // A radio button with this flag starts a group; the group runs to the next one that has it.
    bool groupStart = false;

    // Operator: a click on an enabled, visible button. A check box toggles, a radio button becomes
    // the checked one of its group; then the parent is told (kClicked).
    void click();

protected:
    void onDestroy() override;

private:
    bool checked_ = false;
};

enum class TextAlign { Left, Centre, Right };

class Edit : public Window {
public:
    explicit Edit(int id = 0) : Window(Kind::Edit, id) {}

    bool readOnly = false;
    bool multiLine = false;
    TextAlign align = TextAlign::Left;

    // The selection in bytes of the text; typing replaces it.
    int selectionStart() const { return selStart_; }
    int selectionEnd() const { return selEnd_; }
    void setSelection(int start, int end);
    void selectAll();
    std::string selectedText() const;

    // Operator: types text at the caret, replacing the selection (nothing when read-only); the
    // parent is told (kEditChange).
    void type(const std::string& text);
    // Operator: erases the selection, or the character before the caret.
    void backspace();
    // Operator: the Delete key: erases the selection, or the character after the caret.
    void deleteForward();

protected:
    bool onKeyDown(Key key, bool control) override;
    void onDestroy() override;

private:
    int selStart_ = 0;
    int selEnd_ = 0;
};

// A combo box with an edit part, or a drop-down list (kind decides).
class ComboBox : public Window {
public:
    explicit ComboBox(Kind kind = Kind::DropDownList, int id = 0) : Window(kind, id) {}

    // A sorted list keeps its items in alphabetical order, letter case ignored
    // (text::compareNoCase): an added item goes after the items that do not sort after it.
    bool sorted = false;

    // Returns the index the item got.
    int addString(std::string item, intptr_t data = 0);
    void resetContent();
    int count() const { return static_cast<int>(items_.size()); }
    const std::string& itemText(int index) const { return items_.at(index).text; }
    intptr_t itemData(int index) const { return items_.at(index).data; }
    int currentSelection() const { return selection_; }
    // -1 clears the selection; the text follows the selected item.
    void setCurrentSelection(int index);

    // Operator: picks an item from the list; the parent is told (kSelChange).
    void choose(int index);

protected:
    void onDestroy() override;

private:
    struct Item {
        std::string text;
        intptr_t data;
    };
    std::vector<Item> items_;
    int selection_ = -1;
};

class TabControl : public Window {
public:
    explicit TabControl(int id = 0) : Window(Kind::TabControl, id) {}

    int insertItem(int index, std::string caption);
    int count() const { return static_cast<int>(captions_.size()); }
    const std::string& caption(int index) const { return captions_.at(index); }
    int currentSelection() const { return selection_; }
    void setCurrentSelection(int index);

    // Operator: clicks a tab; the parent is told (kTabSelChange) when the selection changed.
    void choose(int index);

protected:
    void onDestroy() override;

private:
    std::vector<std::string> captions_;
    int selection_ = -1;
};

// A date and time as seconds since 1970-01-01 00:00 UTC.
class DateTimePicker : public Window {
public:
    explicit DateTimePicker(int id = 0) : Window(Kind::DateTimePicker, id) {}

    int64_t time() const { return time_; }
    void setTime(int64_t seconds);

    // Operator: picks a date and time; the parent is told (kDateTimeChange).
    void pick(int64_t seconds);

    // How the date is shown, in the picker's own notation ("dd.MM.yyyy hh:mm"); empty: the
    // system's short date.
    std::string format;

protected:
    void onDestroy() override;

private:
    int64_t time_ = 0;
};

// A text label, a picture (an icon), or an owner-drawn area that its owner paints through `draw`.
class Static : public Window {
public:
    explicit Static(Kind kind = Kind::Static, int id = 0) : Window(kind, id) {}

    // The owner's painting of an owner-drawn static: `dc` covers the control's client area, its
    // upper left corner at (0, 0) (clientRect()).
    std::function<void(Static&, gfx::DeviceContext& dc)> draw;
    // Paints an owner-drawn static into `dc` through `draw`, as a screen does whenever the
    // control shows; nothing for other statics or without `draw`.
    void paint(gfx::DeviceContext& dc);
    // Asks for an owner-drawn static to be painted again at once: the observer is told, and a
    // screen that shows the control paints it through paint().
    void redraw();

    // A static that tells its parent of clicks (kClicked, with the position in its client area
    // as the two values).
    bool notifiesClicks = false;
    // Operator: a click at `at` (client coordinates) on an enabled, visible static that notifies
    // clicks.
    void click(Point at);

    // The icon a picture static shows, drawn at the icon's own size whatever the control's.
    const Icon& image() const { return image_; }
    void setImage(const Icon& icon);

protected:
    void onDestroy() override;

private:
    Icon image_;
};

}  // namespace vetra::ui
