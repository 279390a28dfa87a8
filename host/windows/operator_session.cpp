#include "veltan/windows/operator_session.h"

#include <algorithm>
#include <ctime>
#include <istream>
#include <ostream>

#include "veltan/windows/window_dump.h"
#include "veltan/windows/window_lookup.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/list_selection.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/system_menu.h"
#include "vetra/platform/ui/window_handles.h"

namespace veltan::windows {
namespace {

namespace ui = vetra::ui;

// Message-box buttons by the low four bits of its type, as the operator names them.
std::vector<std::string> buttonWords(unsigned type) {
    switch (type & 0xF) {
        case ui::kOkCancel:
            return {"ok", "cancel"};
        case 3:  // Yes, No, Cancel
            return {"yes", "no", "cancel"};
        case ui::kYesNo:
            return {"yes", "no"};
        default:
            return {"ok"};
    }
}

int answerId(const std::string& word) {
    if (word == "cancel")
        return ui::kIdCancel;
    if (word == "yes")
        return ui::kIdYes;
    if (word == "no")
        return ui::kIdNo;
    return ui::kIdOk;
}

// What closing the box gives: its Cancel or No, or the OK of a box with one button.
int closeAnswer(unsigned type) {
    const std::vector<std::string> words = buttonWords(type);
    return answerId(words.size() == 1 ? words.front() : words.back());
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : separator) + w;
    return out;
}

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
    for (int i = 0; i < count; ++i) {
        if (name(i) == text)
            return i;
    }
    if (const auto number = vetra::number::parseInt(text)) {
        if (*number >= 1 && *number <= count)
            return static_cast<int>(*number - 1);
    }
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(quotedText(name(i)));
    throw LookupError(describeControl(control) + " has no " + what + " " + quotedText(text) +
                      (names.empty() ? " (it has none)" : " (it has " + joined(names, ", ") + ")"));
}

bool shown(const ui::Window& w) {
    for (const ui::Window* p = &w; p; p = p->parent()) {
        if (!p->visible())
            return false;
    }
    return true;
}

}  // namespace

OperatorSession::OperatorSession(HostWindows& windows, std::istream& in, std::ostream& out,
                                 std::ostream& err, SessionOptions options)
    : windows_(windows), in_(in), out_(out), err_(err), options_(options) {
    previousModalDriver_ = ui::setModalDriver([this](ui::Dialog& d) { driveModal(d); });
    previousMenuDriver_ = ui::setMenuDriver(
        [this](const ui::PopupMenu& menu, ui::Point) { return trackPopup(menu); });
    windows_.setMessageBoxSink(
        [this](const std::string& text, const std::string& caption, unsigned type) {
            return showMessageBox(text, caption, type);
        });
    setCurrent(&windows_.mainWindow());
}

OperatorSession::~OperatorSession() {
    windows_.setMessageBoxSink({});
    ui::setMenuDriver(std::move(previousMenuDriver_));
    ui::setModalDriver(std::move(previousModalDriver_));
}

int OperatorSession::run() {
    loop([] { return false; });
    return failed_ ? kLineFailed : 0;
}

bool OperatorSession::ended() const {
    return failed_ || quit_ || inputEnded_ || windows_.mainWindow().closed();
}

void OperatorSession::loop(const std::function<bool()>& done) {
    while (!ended() && !done()) {
        if (options_.prompt)
            out_ << prompt() << std::flush;
        std::string line;
        if (!std::getline(in_, line)) {
            inputEnded_ = true;
            if (options_.prompt)
                out_ << "\n";
            return;
        }
        ++line_;
        perform(line);
        out_ << std::flush;
    }
}

void OperatorSession::perform(const std::string& line) {
    // A line the session cannot do fails; whatever a window's handler throws is the host's to
    // show, and the session goes on.
    try {
        const std::optional<Action> action = parseAction(line);
        if (!action)
            return;
        checkInput(*action);
        execute(*action);
    } catch (const ScriptSyntaxError& e) {
        fail(e.what());
    } catch (const LookupError& e) {
        fail(e.what());
    } catch (const std::exception& e) {
        windows_.showMessageBox(e.what(), MainWindow::kCaption, ui::kOk | ui::kIconError);
    } catch (...) {
        windows_.showMessageBox("Действие завершилось ошибкой.", MainWindow::kCaption,
                                ui::kOk | ui::kIconError);
    }
}

void OperatorSession::fail(const std::string& message) {
    if (options_.stopOnError) {
        err_ << "veltan ui: line " << line_ << ": " << message << "\n";
        failed_ = true;
    } else {
        err_ << "error: " << message << "\n";
    }
}

OperatorSession::Open* OperatorSession::innermost() {
    return open_.empty() ? nullptr : open_.back();
}

void OperatorSession::checkInput(const Action& a) {
    const Open* open = innermost();
    const bool always = a.verb == Verb::Dump || a.verb == Verb::Echo || a.verb == Verb::Help ||
                        a.verb == Verb::Quit || a.verb == Verb::AutoAnswer;
    const bool boxVerb = a.verb == Verb::Answer;
    const bool popupVerb = a.verb == Verb::Popup || a.verb == Verb::Dismiss;
    if (open && open->what == Waiting::MessageBox && !always && !boxVerb)
        throw LookupError("a message box waits for an answer (answer " +
                          joined(buttonWords(open->boxType), "|") + "): " + open->description);
    if (open && open->what == Waiting::Popup && !always && !popupVerb)
        throw LookupError("a pop-up menu is open: choose an item (popup ITEM) or dismiss it");
    if (boxVerb && !(open && open->what == Waiting::MessageBox))
        throw LookupError("no message box waits for an answer");
    if (popupVerb && !(open && open->what == Waiting::Popup))
        throw LookupError("no pop-up menu is open");
    if (a.verb == Verb::Menu) {
        for (const Open* o : open_) {
            if (o->what == Waiting::Modal)
                throw LookupError("the main window's menu cannot be used while " + o->description +
                                  " is open");
        }
    }
}

void OperatorSession::setCurrent(ui::Window* window) {
    current_.window = window;
    currentName_ = window ? describeWindow(*window) : std::string();
}

ui::Window& OperatorSession::currentWindow() {
    ui::Window* w = current_.window;
    if (!w)
        throw LookupError(currentName_ + " is no longer open");
    if (!shown(*w))
        throw LookupError(describeWindow(*w) + " is not shown");
    for (auto o = open_.rbegin(); o != open_.rend(); ++o) {
        if ((*o)->what == Waiting::Modal && !(*o)->dialog->contains(w))
            throw LookupError((*o)->description + " is open: " + describeWindow(*w) +
                              " cannot be used until it ends");
        if ((*o)->what == Waiting::Modal)
            break;
    }
    return *w;
}

ui::Window& OperatorSession::control(const Action& a) {
    ui::Window& window = currentWindow();
    ui::Window& c = findControl(window, *a.control);
    checkEnabled(window, c);
    return c;
}

void OperatorSession::execute(const Action& a) {
    switch (a.verb) {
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
            if (!main.chooseMenuItem(a.text)) {
                std::vector<std::string> paths;
                for (const std::string& p : main.menuPaths())
                    paths.push_back(quotedText(p));
                throw LookupError("the menu has no item " + quotedText(a.text) + " (it has " +
                                  joined(paths, ", ") + ")");
            }
            break;
        }
        case Verb::Click:
            click(a);
            break;
        case Verb::DoubleClick: {
            auto& list = as<ui::ListView>(control(a), "a list", "");
            if (a.row && *a.row > list.itemCount())
                throw LookupError(describeControl(list) + " has " +
                                  std::to_string(list.itemCount()) + " rows, not " +
                                  std::to_string(*a.row));
            list.doubleClick(a.row ? *a.row - 1 : -1, a.column ? *a.column - 1 : 0);
            break;
        }
        case Verb::RightClick: {
            auto& list = as<ui::ListView>(control(a), "a list", ": only lists have context menus");
            if (a.row && *a.row > list.itemCount())
                throw LookupError(describeControl(list) + " has " +
                                  std::to_string(list.itemCount()) + " rows, not " +
                                  std::to_string(*a.row));
            // The middle of the row's first cell, or of the empty part below the rows.
            ui::Point point{list.clientRect().width() / 2, list.clientRect().height() - 1};
            if (a.row) {
                const ui::Rect cell = list.cellRect(*a.row - 1, 0);
                point = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            }
            list.rightClick(list.clientToScreen(point));
            break;
        }
        case Verb::Focus: {
            ui::Window& c = control(a);
            ui::InputScope scope;
            c.setFocus();
            break;
        }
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
        case Verb::Resize: {
            ui::Window& w = currentWindow();
            ui::InputScope scope;
            const ui::Rect r = w.rect();
            w.setRect({r.left, r.top, r.left + a.width, r.top + a.height});
            break;
        }
        case Verb::System:
            systemCommand(a);
            break;
        case Verb::Answer:
            answer(a);
            break;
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
        case Verb::Quit:
            quit_ = true;
            break;
    }
}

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
            as<ui::Button>(c, "a button", "").click();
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

void OperatorSession::clickList(ui::Window& c, const Action& a) {
    auto& list = as<ui::ListView>(c, "a list", ": only lists have rows and headers");
    if (a.header) {
        if (*a.header > list.columnCount())
            throw LookupError(describeControl(list) + " has " + std::to_string(list.columnCount()) +
                              " columns, not " + std::to_string(*a.header));
        list.clickHeader(*a.header - 1);
        return;
    }
    if (*a.row > list.itemCount())
        throw LookupError(describeControl(list) + " has " + std::to_string(list.itemCount()) +
                          " rows, not " + std::to_string(*a.row));
    switch (a.modifier) {
        case Modifier::Ctrl:
            ui::ctrlClickRow(list, *a.row - 1);
            break;
        case Modifier::Shift:
            ui::shiftClickRow(list, *a.row - 1);
            break;
        case Modifier::None:
            list.clickRow(*a.row - 1, 0);
            break;
    }
}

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
    if (edit.readOnly)
        throw LookupError(describeControl(edit) + " is read-only");
    if (a.verb == Verb::Replace) {
        ui::InputScope scope;
        edit.setFocus();
        edit.selectAll();
        edit.type(a.text);
    } else {
        edit.type(a.text);
    }
}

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
    if (k == "backspace") {
        auto& edit = as<ui::Edit>(*focused, "an edit", ": Backspace erases in edits");
        edit.backspace();
        return;
    }
    if (k == "apps") {
        // The context-menu key: a list opens its menu; other windows see the key.
        if (auto* list = dynamic_cast<ui::ListView*>(focused)) {
            list->contextMenuKey();
            return;
        }
        ui::Window::pressKey(ui::Key::Apps, ctrl);
        return;
    }
    const ui::Key key = k == "enter"                  ? ui::Key::Enter
                        : k == "escape" || k == "esc" ? ui::Key::Escape
                        : k == "delete" || k == "del" ? ui::Key::Delete
                        : k == "tab"                  ? ui::Key::Tab
                        : k == "up"                   ? ui::Key::Up
                        : k == "down"                 ? ui::Key::Down
                                                      : ui::Key::Other;
    ui::Window::pressKey(key, ctrl);
}

void OperatorSession::chooseTab(const Action& a) {
    auto& tabs = as<ui::TabControl>(control(a), "a tab control", "");
    const int index = indexOf(
        a.text, tabs.count(), [&](int i) { return tabs.caption(i); }, "tab", tabs);
    tabs.choose(index);
}

void OperatorSession::chooseItem(const Action& a) {
    auto& combo = as<ui::ComboBox>(control(a), "a combo box or drop-down list", "");
    const int index = indexOf(
        a.text, combo.count(), [&](int i) { return combo.itemText(i); }, "item", combo);
    combo.choose(index);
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
    picker.pick(static_cast<int64_t>(seconds));
}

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
    list.clickRow(rows.front(), 0);
    for (std::size_t i = 1; i < rows.size(); ++i)
        ui::ctrlClickRow(list, rows[i]);
}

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
    ui::chooseSystemCommand(w, id);
}

void OperatorSession::answer(const Action& a) {
    Open& box = *innermost();
    const std::vector<std::string> words = buttonWords(box.boxType);
    if (std::find(words.begin(), words.end(), a.text) == words.end())
        throw LookupError("the message box has no button " + a.text + " (it has " +
                          joined(words, ", ") + ")");
    box.answer = answerId(a.text);
    box.done = true;
}

void OperatorSession::choosePopup(const Action& a) {
    Open& popup = *innermost();
    if (a.verb == Verb::Dismiss) {
        popup.done = true;
        return;
    }
    std::vector<std::string> names;
    for (const ui::MenuItem& item : popup.menu->items) {
        if (item.id == 0)
            continue;
        if (item.text == a.text) {
            popup.answer = item.id;
            popup.done = true;
            return;
        }
        names.push_back(quotedText(item.text));
    }
    throw LookupError("the pop-up menu has no item " + quotedText(a.text) + " (it has " +
                      joined(names, ", ") + ")");
}

void OperatorSession::dump(const std::string& name) {
    if (!name.empty()) {
        dumpWindow(out_, findWindow(name));
        return;
    }
    for (ui::Window* w : openWindows())
        dumpWindow(out_, *w);
    for (const Open* o : open_) {
        if (o->what != Waiting::Modal)
            out_ << o->description << "\n";
    }
}

std::string OperatorSession::prompt() {
    const Open* open = innermost();
    if (open && open->what == Waiting::MessageBox)
        return "answer> ";
    if (open && open->what == Waiting::Popup)
        return "popup> ";
    const ui::Window* w = current_.window;
    if (!w)
        return "> ";
    return (w->text().empty() ? "[" + describeWindow(*w) + "]" : w->text()) + "> ";
}

void OperatorSession::driveModal(ui::Dialog& dialog) {
    ui::windowHandle(dialog);
    out_ << "dialog " << quotedText(dialog.text()) << " [" << dialog.dialogTemplate().id
         << "] opened\n";
    Open open{Waiting::Modal, &dialog, 0, nullptr, std::nullopt, false, describeWindow(dialog)};
    ui::WindowWatch previous(current_.window);
    const std::string previousName = currentName_;
    setCurrent(&dialog);
    open_.push_back(&open);
    loop([&] { return !dialog.running(); });
    open_.pop_back();
    current_.window = previous.window;
    currentName_ = previousName;
}

int OperatorSession::showMessageBox(const std::string& text, const std::string& caption,
                                    unsigned type) {
    const std::string description = "message box " + quotedText(caption) + ": " + quotedText(text) +
                                    " (" + joined(buttonWords(type), ", ") + ")";
    out_ << description << "\n";
    if (ended())
        return closeAnswer(type);
    if (autoAnswer_) {
        const std::vector<std::string> words = buttonWords(type);
        const bool first = *autoAnswer_ == "ok" || *autoAnswer_ == "yes";
        const std::string& chosen = first ? words.front() : words.back();
        out_ << "  answered " << chosen << "\n";
        return answerId(chosen);
    }
    Open open{Waiting::MessageBox, nullptr, type, nullptr, std::nullopt, false, description};
    open_.push_back(&open);
    loop([&] { return open.done; });
    open_.pop_back();
    return open.answer.value_or(closeAnswer(type));
}

int OperatorSession::trackPopup(const ui::PopupMenu& menu) {
    std::string description = "popup menu";
    for (const ui::MenuItem& item : menu.items) {
        description += "\n  " + (item.id == 0 ? std::string("-") : quotedText(item.text)) +
                       (item.checked ? " (checked)" : "");
    }
    out_ << description << "\n";
    if (ended())
        return 0;
    Open open{Waiting::Popup, nullptr, 0, &menu, std::nullopt, false, description};
    open_.push_back(&open);
    loop([&] { return open.done; });
    open_.pop_back();
    return open.answer.value_or(0);
}

}  // namespace veltan::windows
