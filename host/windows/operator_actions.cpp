/*
 * Carries out one parsed Action in OperatorSession::execute. Each action first finds the window or
 * control it names, then uses `as` to check that the control has the kind the action needs. Rows,
 * columns, tabs and items, which the operator counts from 1, are turned into 0-based indexes
 * before hands_ performs the gesture. Keyboard actions also require the focus to lie inside the
 * current window. Every refusal is a LookupError whose message names the control and, where it
 * can, says which action fits that control instead.
 */
#include "veltan/windows/operator_session.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <ostream>

#include "veltan/windows/window_dump.h"
#include "veltan/windows/window_lookup.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/system_menu.h"

// What each action does to the windows, through the entry points an operator's mouse and keyboard
// would use; the session (operator_session.cpp) decides which window the action may touch.
namespace veltan::windows {
namespace {

namespace ui = vetra::ui;

// Example: {"a", "b"} gives "a, b", and an empty list gives "".
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : ", ") + w;
    return out;
}

// Uses dynamic_cast to check the control's type. On a mismatch, hint is appended right after
// `what`, so a non-empty hint starts with its own ": ".
template <class T>
T& as(ui::Window& control, const char* what, const std::string& hint) {
    auto* typed = dynamic_cast<T*>(&control);
    if (!typed)
        throw LookupError(describeControl(control) + " is not " + what + hint);
    return *typed;
}

// An index counted from 1 by the operator, or a text matched against the names.
int indexOf(const std::string& text, int count, const std::function<std::string(int)>& name,
            const std::string& what, const ui::Window& control) {
    // Names are tried before numbers, so a tab captioned "2" is chosen by the text "2" even when
    // it is not the second tab.
    for (int i = 0; i < count; ++i) {
        if (name(i) == text)
            return i;
    }
    // Example: with 3 items and no item named "2", the text "2" gives index 1. A number outside
    // 1..count falls through to the error below.
    if (const auto number = vetra::number::parseInt(text)) {
        if (*number >= 1 && *number <= count)
            return static_cast<int>(*number - 1);
    }
    // The error lists every name in quotes, or says "(it has none)" when count is 0.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(quotedText(name(i)));
    throw LookupError(describeControl(control) + " has no " + what + " " + quotedText(text) +
                      (names.empty() ? " (it has none)" : " (it has " + joined(names) + ")"));
}

}  // namespace

void OperatorSession::execute(const Action& a) {
    switch (a.verb) {
        // open_ is searched from its newest entry. Only the first Modal entry decides: a window
        // outside that dialog is refused, and the break means older modal dialogs are not checked.
        case Verb::Window: {
            ui::Window& w = findWindow(a.text);
            for (auto o = open_.rbegin(); o != open_.rend(); ++o) {
                if ((*o)->what != Waiting::Modal)
                    continue;
                if (!(*o)->dialog->contains(&w))
                    throw LookupError((*o)->description + " is open: " + describeWindow(w) +
                                      " cannot be used until it ends");
                break;
            }
            setCurrent(&w);
            break;
        }
        case Verb::Menu: {
            MainWindow& main = windows_.mainWindow();
            // When the path is unknown, the error lists every menu path in the order menuPaths
            // gives them.
            if (!hands_.chooseMenuItem(main, a.text)) {
                std::vector<std::string> paths;
                for (const std::string& p : main.menuPaths())
                    paths.push_back(quotedText(p));
                throw LookupError("the menu has no item " + quotedText(a.text) + " (it has " +
                                  joined(paths) + ")");
            }
            break;
        }
        case Verb::Click:
            click(a);
            break;
        // Only the upper bound of the row is checked here; the parser already ensures rows count
        // from 1.
        case Verb::DoubleClick: {
            auto& list = as<ui::ListView>(control(a), "a list", "");
            if (a.row && *a.row > list.itemCount())
                throw LookupError(describeControl(list) + " has " +
                                  std::to_string(list.itemCount()) + " rows, not " +
                                  std::to_string(*a.row));
            // With no row, -1 is passed, and with no column, the first column (0) is used.
            hands_.doubleClick(list, a.row ? *a.row - 1 : -1, a.column ? *a.column - 1 : 0);
            break;
        }
        case Verb::RightClick: {
            auto& list = as<ui::ListView>(control(a), "a list", ": only lists have context menus");
            if (a.row && *a.row > list.itemCount())
                throw LookupError(describeControl(list) + " has " +
                                  std::to_string(list.itemCount()) + " rows, not " +
                                  std::to_string(*a.row));
            // A missing row gives -1, which the hands treat as the empty area below the rows.
            hands_.rightClick(list, a.row ? *a.row - 1 : -1);
            break;
        }
        case Verb::Focus:
            hands_.focus(control(a));
            break;
        case Verb::Type:
        case Verb::Replace:
            typeText(a);
            break;
        case Verb::Key:
            pressKey(a);
            break;
        case Verb::Tab:
            chooseTab(a);
            break;
        case Verb::Choose:
            chooseItem(a);
            break;
        case Verb::Date:
            pickDate(a);
            break;
        case Verb::Pick:
            pickRows(a);
            break;
        case Verb::Resize:
            hands_.resize(currentWindow(), a.width, a.height);
            break;
        case Verb::System:
            systemCommand(a);
            break;
        case Verb::Answer:
            answer(a);
            break;
        // The parser stores answers in lowercase, so "off" is the only word that clears the
        // automatic answer.
        case Verb::AutoAnswer:
            if (a.text == "off")
                autoAnswer_.reset();
            else
                autoAnswer_ = a.text;
            break;
        case Verb::Popup:
        case Verb::Dismiss:
            choosePopup(a);
            break;
        case Verb::Dump:
            dump(a.text);
            break;
        case Verb::Echo:
            out_ << a.text << "\n";
            break;
        case Verb::Help:
            out_ << kOperatorLanguageHelp;
            break;
        // Only sets quit_; whatever reads that flag decides when the session ends.
        case Verb::Quit:
            quit_ = true;
            break;
    }
}

// A row or header in the action sends it to clickList. Otherwise the control's kind decides: only
// buttons, check boxes and radio buttons are clicked, and each other kind gets an error naming the
// action that fits it, for example "click 5 row N" for a list with id 5.
void OperatorSession::click(const Action& a) {
    ui::Window& c = control(a);
    if (a.row || a.header) {
        clickList(c, a);
        return;
    }
    switch (c.kind()) {
        case ui::Kind::Button:
        case ui::Kind::CheckBox:
        case ui::Kind::RadioButton:
            hands_.click(as<ui::Button>(c, "a button", ""));
            return;
        case ui::Kind::ListView:
            throw LookupError(describeControl(c) + " is a list: click one of its rows (click " +
                              std::to_string(c.id()) + " row N)");
        case ui::Kind::TabControl:
            throw LookupError(describeControl(c) + " is a tab control: choose a tab (tab " +
                              std::to_string(c.id()) + " CAPTION)");
        case ui::Kind::Edit:
            throw LookupError(describeControl(c) + " is an edit: focus, type or replace");
        case ui::Kind::ComboBox:
        case ui::Kind::DropDownList:
            throw LookupError(describeControl(c) + " is a list of items: choose one (choose " +
                              std::to_string(c.id()) + " ITEM)");
        case ui::Kind::DateTimePicker:
            throw LookupError(describeControl(c) + " is a date: pick one (date " +
                              std::to_string(c.id()) + " DD.MM.YYYY)");
        default:
            throw LookupError(describeControl(c) + " does nothing when clicked");
    }
}

// Reached only when the action has a row or a header, so a.row is set whenever a.header is not.
// The header wins when both are set.
void OperatorSession::clickList(ui::Window& c, const Action& a) {
    auto& list = as<ui::ListView>(c, "a list", ": only lists have rows and headers");
    if (a.header) {
        if (*a.header > list.columnCount())
            throw LookupError(describeControl(list) + " has " + std::to_string(list.columnCount()) +
                              " columns, not " + std::to_string(*a.header));
        // Example: "header 3" clicks column index 2.
        hands_.clickHeader(list, *a.header - 1);
        return;
    }
    if (*a.row > list.itemCount())
        throw LookupError(describeControl(list) + " has " + std::to_string(list.itemCount()) +
                          " rows, not " + std::to_string(*a.row));
    // Maps the parser's modifier to the key the hands hold during the click; no modifier gives a
    // plain click.
    const Held held = a.modifier == Modifier::Ctrl    ? Held::Ctrl
                      : a.modifier == Modifier::Shift ? Held::Shift
                                                      : Held::None;
    hands_.clickRow(list, *a.row - 1, held);
}

// With an id the named control is used. Without one, the focused window is used, and it must lie
// inside the current window so that text never goes to a window the session is not acting on.
void OperatorSession::typeText(const Action& a) {
    ui::Window* target = nullptr;
    if (a.control) {
        target = &control(a);
    } else {
        target = ui::Window::focused();
        if (!target)
            throw LookupError("no window has the keyboard focus: type ID TEXT names the edit");
        const ui::Window& window = currentWindow();
        if (!window.contains(target))
            throw LookupError("the keyboard focus is not in " + describeWindow(window));
    }
    auto& edit = as<ui::Edit>(*target, "an edit", "");
    // A read-only edit is refused here instead of being handed a typing gesture.
    if (edit.readOnly)
        throw LookupError(describeControl(edit) + " is read-only");
    if (a.verb == Verb::Replace)
        hands_.replace(edit, a.text);
    else
        hands_.type(edit, a.text);
}

// The focus must lie inside the current window. The error names where the focus actually is, to
// show where it went.
void OperatorSession::pressKey(const Action& a) {
    ui::Window* focused = ui::Window::focused();
    if (!focused)
        throw LookupError("no window has the keyboard focus (focus ID gives it one)");
    const ui::Window& window = currentWindow();
    if (!window.contains(focused))
        throw LookupError("the keyboard focus is not in " + describeWindow(window) + " but on " +
                          describeControl(*focused));
    const bool ctrl = a.modifier == Modifier::Ctrl;
    const std::string& k = a.text;
    // Backspace goes to the edit's own erase gesture, so it is accepted only on an edit.
    if (k == "backspace") {
        hands_.backspace(as<ui::Edit>(*focused, "an edit", ": Backspace erases in edits"));
        return;
    }
    // The parser has already removed a "ctrl+" prefix and limited the key to its list, so every
    // parsed key matches one of these names.
    const ui::Key key = k == "apps"                   ? ui::Key::Apps
                        : k == "enter"                ? ui::Key::Enter
                        : k == "escape" || k == "esc" ? ui::Key::Escape
                        : k == "delete" || k == "del" ? ui::Key::Delete
                        : k == "tab"                  ? ui::Key::Tab
                        : k == "up"                   ? ui::Key::Up
                        : k == "down"                 ? ui::Key::Down
                                                      : ui::Key::Other;
    hands_.pressKey(*focused, key, ctrl);
}

void OperatorSession::chooseTab(const Action& a) {
    auto& tabs = as<ui::TabControl>(control(a), "a tab control", "");
    const int index = indexOf(
        a.text, tabs.count(), [&](int i) { return tabs.caption(i); }, "tab", tabs);
    hands_.chooseTab(tabs, index);
}

void OperatorSession::chooseItem(const Action& a) {
    auto& combo = as<ui::ComboBox>(control(a), "a combo box or drop-down list", "");
    const int index = indexOf(
        a.text, combo.count(), [&](int i) { return combo.itemText(i); }, "item", combo);
    hands_.chooseItem(combo, index);
}

void OperatorSession::pickDate(const Action& a) {
    auto& picker = as<ui::DateTimePicker>(control(a), "a date picker", "");
    std::tm local{};
    local.tm_year = a.year - 1900;
    local.tm_mon = a.month - 1;
    local.tm_mday = a.day;
    local.tm_hour = a.hour;
    local.tm_min = a.minute;
    local.tm_sec = a.second;
    local.tm_isdst = -1;  // as the local time zone has it on that day
    const std::time_t seconds = std::mktime(&local);
    if (seconds == -1 || local.tm_mday != a.day)
        throw LookupError("there is no such date: " + std::to_string(a.day) + "." +
                          std::to_string(a.month) + "." + std::to_string(a.year));
    hands_.pickDate(picker, static_cast<int64_t>(seconds));
}

// Collects every visible list view below the current window, including lists nested in visible
// children; a hidden child's whole subtree is skipped. There must be exactly one such list.
void OperatorSession::pickRows(const Action& a) {
    ui::Window& window = currentWindow();
    std::vector<ui::ListView*> lists;
    std::function<void(ui::Window&)> collect = [&](ui::Window& w) {
        for (ui::Window* child : w.children()) {
            if (!child->visible())
                continue;
            if (auto* list = dynamic_cast<ui::ListView*>(child))
                lists.push_back(list);
            collect(*child);
        }
    };
    collect(window);
    if (lists.size() != 1)
        throw LookupError(describeWindow(window) + " shows " + std::to_string(lists.size()) +
                          " lists; pick works in a window with one (click ID row N otherwise)");
    ui::ListView& list = *lists.front();
    checkEnabled(window, list);
    std::vector<int> rows;
    // Each value picks the first row whose first cell equals it, and a value repeated in the
    // action is selected once.
    for (const std::string& value : a.values) {
        int found = -1;
        for (int r = 0; r < list.itemCount() && found < 0; ++r) {
            if (list.itemText(r, 0) == value)
                found = r;
        }
        if (found < 0)
            throw LookupError(describeControl(list) + " has no row " + quotedText(value));
        if (std::find(rows.begin(), rows.end(), found) == rows.end())
            rows.push_back(found);
    }
    // The first row gets a plain click, which replaces any selection, and the rest get
    // Ctrl-clicks, which add to it. Example: values "7 3 7" give a plain click on the row of 7 and
    // then a Ctrl-click on the row of 3.
    hands_.clickRow(list, rows.front(), Held::None);
    for (std::size_t i = 1; i < rows.size(); ++i)
        hands_.clickRow(list, rows[i], Held::Ctrl);
}

// The four named commands are matched case-insensitively, in ASCII only, with both spellings
// accepted. A number is used as the command id directly. Any other text is compared, case and all,
// with the system-menu items: items with id 0 are skipped and the last match wins.
void OperatorSession::systemCommand(const Action& a) {
    ui::Window& w = currentWindow();
    std::string word = a.text;
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    int id = 0;
    if (word == "close") {
        id = ui::kScClose;
    } else if (word == "minimize" || word == "minimise") {
        id = ui::kScMinimize;
    } else if (word == "maximize" || word == "maximise") {
        id = ui::kScMaximize;
    } else if (word == "restore") {
        id = ui::kScRestore;
    } else if (const auto number = vetra::number::parseInt(a.text)) {
        id = static_cast<int>(*number);
    } else {
        const std::vector<ui::MenuItem>* menu = ui::findSystemMenu(w);
        if (menu) {
            for (const ui::MenuItem& item : *menu) {
                if (item.id != 0 && item.text == a.text)
                    id = item.id;
            }
        }
        if (id == 0)
            throw LookupError(describeWindow(w) + " has no system-menu item " + quotedText(a.text));
    }
    hands_.systemCommand(w, id);
}

}  // namespace veltan::windows
