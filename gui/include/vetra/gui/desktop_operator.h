// The operator's hands on the desktop: each call is one gesture made of mouse and key events sent
// to the widget that shows a window of the model, as a person at the desktop makes it (a click at
// a button's centre or on a cell, one key event per typed character). The peers take the events as
// they take a person's, so what a gesture does is the widgets' and the model's business. The window
// of the gesture is activated first, as a person's click would.
//
// A call returns false when the window has no widget that takes the gesture (none is shown, the
// cell lies outside the list's view, the tab is not on the bar): then nothing was sent, and the
// caller may go to the model's entry point instead.
#pragma once

#include <cstdint>
#include <string>

#include "vetra/gui/front_end.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/window.h"

namespace vetra::gui {

class DesktopOperator {
public:
    enum class Held { None, Ctrl, Shift };

    explicit DesktopOperator(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

    // Opens the menu bar's menu with a click on its title and clicks the items of the path
    // ("A/B/C") in the menus that open.
    bool chooseMenuItem(const ui::Window& top, const std::string& path);
    // A left click at the centre of a push button, check box or radio button.
    bool click(const ui::Window& button);
    // A click on a row's cell (rows and columns from 0), with a key held; the list is scrolled
    // to the row first when it lies outside the view.
    bool clickCell(const ui::ListView& list, int row, int column, Held held = Held::None);
    bool clickHeader(const ui::ListView& list, int column);
    // Row -1: the empty part of the view below the rows.
    bool doubleClickCell(const ui::ListView& list, int row, int column);
    bool rightClickCell(const ui::ListView& list, int row);
    // Gives a control the keyboard focus: an edit is clicked where its caret stands, so that
    // typing goes on where the model's caret is; another control takes the focus as a click
    // gives it, without being pressed.
    bool focus(const ui::Window& control);
    // A click on the tab.
    bool chooseTab(const ui::TabControl& tabs, int index);
    // Opens the drop-down list with a click and clicks the item in it.
    bool chooseItem(const ui::ComboBox& combo, int index);
    // Sets the date and time in the picker's widget, as its calendar does.
    bool pickDate(const ui::DateTimePicker& picker, int64_t seconds);

    // Types into an edit, clicked into first when it has not the focus: one key event for each
    // character (UTF-8 text).
    bool type(const ui::Edit& edit, const std::string& text);
    // Clicks into the edit, selects its whole text with Ctrl+A and types over it.
    bool replace(const ui::Edit& edit, const std::string& text);
    // A key pressed and released where the desktop's keyboard focus is (the model's focused
    // window); Backspace is Key::Other with `backspace`.
    bool pressKey(ui::Key key, bool control);
    bool backspace();

    // Sizes a top-level window's client area as a frame drag does.
    bool resize(const ui::Window& top, int width, int height);
    // Close, minimise, maximise and restore as the window's frame buttons give them.
    bool systemCommand(const ui::Window& top, int id);

private:
    FrontEnd& frontEnd_;
};

}  // namespace vetra::gui
