/*
 * Performs the gestures an operator session has already checked, on the ui model. Rows and columns
 * arrive 0-based, and a row of -1 means no row. Gestures that move the focus, select text or
 * change a window's rectangle open an InputScope for their duration. The others call the control
 * directly, except a right-click, which first works out a screen point, and the Apps key, which a
 * list turns into its context menu.
 */
#include "veltan/windows/operator_hands.h"

#include "vetra/platform/ui/list_selection.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/system_menu.h"

// The hands without a desktop: every gesture is the model's entry point of it.
namespace veltan::windows {

namespace ui = vetra::ui;

bool OperatorHands::chooseMenuItem(MainWindow& main, const std::string& path) {
    return main.chooseMenuItem(path);
}

void OperatorHands::click(ui::Button& button) {
    button.click();
}

// Ctrl and Shift go through the list_selection helpers; a plain click is a click on the row's
// first column.
void OperatorHands::clickRow(ui::ListView& list, int row, Held held) {
    switch (held) {
        case Held::Ctrl:
            ui::ctrlClickRow(list, row);
            break;
        case Held::Shift:
            ui::shiftClickRow(list, row);
            break;
        case Held::None:
            list.clickRow(row, 0);
            break;
    }
}

void OperatorHands::clickHeader(ui::ListView& list, int column) {
    list.clickHeader(column);
}

void OperatorHands::doubleClick(ui::ListView& list, int row, int column) {
    list.doubleClick(row, column);
}

// Example: a first cell spanning 10..90 across and 20..36 down gives the point (50, 28). The point
// is in client coordinates and is turned into screen coordinates before the click.
void OperatorHands::rightClick(ui::ListView& list, int row) {
    // The middle of the row's first cell, or of the empty part below the rows.
    ui::Point point{list.clientRect().width() / 2, list.clientRect().height() - 1};
    if (row >= 0) {
        const ui::Rect cell = list.cellRect(row, 0);
        point = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    list.rightClick(list.clientToScreen(point));
}

void OperatorHands::focus(ui::Window& control) {
    ui::InputScope scope;
    control.setFocus();
}

void OperatorHands::chooseTab(ui::TabControl& tabs, int index) {
    tabs.choose(index);
}

void OperatorHands::chooseItem(ui::ComboBox& combo, int index) {
    combo.choose(index);
}

void OperatorHands::pickDate(ui::DateTimePicker& picker, int64_t seconds) {
    picker.pick(seconds);
}

void OperatorHands::type(ui::Edit& edit, const std::string& text) {
    edit.type(text);
}

// The focus comes first, then all the text is selected, so the typed text replaces the whole
// content instead of being added to it.
void OperatorHands::replace(ui::Edit& edit, const std::string& text) {
    ui::InputScope scope;
    edit.setFocus();
    edit.selectAll();
    edit.type(text);
}

void OperatorHands::pressKey(ui::Window& focused, ui::Key key, bool control) {
    // The context-menu key: a list opens its menu; other windows see the key.
    if (key == ui::Key::Apps) {
        if (auto* list = dynamic_cast<ui::ListView*>(&focused)) {
            list->contextMenuKey();
            return;
        }
    }
    ui::Window::pressKey(key, control);
}

void OperatorHands::backspace(ui::Edit& focused) {
    focused.backspace();
}

// The top-left corner stays where it is. For example, a window with left 100 resized to width 300
// gets right 400.
void OperatorHands::resize(ui::Window& top, int width, int height) {
    ui::InputScope scope;
    const ui::Rect r = top.rect();
    top.setRect({r.left, r.top, r.left + width, r.top + height});
}

void OperatorHands::systemCommand(ui::Window& top, int id) {
    ui::chooseSystemCommand(top, id);
}

}  // namespace veltan::windows
