// The operator's hands: how an action of the session (operator_session.h) reaches a window once
// the session has found the window and made sure it may be touched. These hands call the model's
// entry points; a desktop front end gives the session hands of its own that make each gesture as
// mouse and key events on the widgets that show the windows.
#pragma once

#include <cstdint>
#include <string>

#include "veltan/windows/main_window.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/window.h"

namespace veltan::windows {

// A key held while a list row is clicked.
enum class Held { None, Ctrl, Shift };

class OperatorHands {
public:
    virtual ~OperatorHands() = default;

    // The mouse.
    // Chooses the main window's menu item by its path (levels with "/"); false when there is
    // no such item.
    virtual bool chooseMenuItem(MainWindow& main, const std::string& path);
    virtual void click(vetra::ui::Button& button);
    // Rows and columns from 0; a plain click is on the row's first cell.
    virtual void clickRow(vetra::ui::ListView& list, int row, Held held);
    virtual void clickHeader(vetra::ui::ListView& list, int column);
    // Row -1: the empty part below the rows.
    virtual void doubleClick(vetra::ui::ListView& list, int row, int column);
    virtual void rightClick(vetra::ui::ListView& list, int row);
    // Clicks into a control so that it gets the keyboard focus.
    virtual void focus(vetra::ui::Window& control);
    virtual void chooseTab(vetra::ui::TabControl& tabs, int index);
    virtual void chooseItem(vetra::ui::ComboBox& combo, int index);
    virtual void pickDate(vetra::ui::DateTimePicker& picker, int64_t seconds);

    // The keyboard.
    // Types at the edit's caret (the edit need not have the focus).
    virtual void type(vetra::ui::Edit& edit, const std::string& text);
    // Selects the edit's whole text and types over it.
    virtual void replace(vetra::ui::Edit& edit, const std::string& text);
    // A key pressed while `focused` has the keyboard focus.
    virtual void pressKey(vetra::ui::Window& focused, vetra::ui::Key key, bool control);
    virtual void backspace(vetra::ui::Edit& focused);

    // The frame of a top-level window.
    virtual void resize(vetra::ui::Window& top, int width, int height);
    virtual void systemCommand(vetra::ui::Window& top, int id);
};

}  // namespace veltan::windows
