/*
 * Runs a scripted operator over the host's windows: each input line is parsed into an action,
 * checked against whatever is waiting on the operator, then executed or reported. The constructor
 * installs itself as the driver for modal dialogs and pop-up menus and as the host's message-box
 * sink, and the destructor puts the earlier drivers back. Each modal dialog, message box or pop-up
 * pushes an Open entry onto open_ and runs a nested loop until that entry is finished. Lines are
 * read from the same stream at every level of nesting. Checks before each action use the innermost
 * entry and the current window.
 */
#include "veltan/windows/operator_session.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <ostream>

#include "veltan/windows/window_dump.h"
#include "veltan/windows/window_lookup.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/window_handles.h"

// The session: which line comes next, what the operator is in now (a modal dialog, a message box,
// a pop-up menu) and what may be touched while it is open; the drivers that make the session the
// operator of everything that opens. What each action does is in operator_actions.cpp.
namespace veltan::windows {
namespace {

namespace ui = vetra::ui;

// Message-box buttons by the low four bits of its type, as the operator names them.
std::vector<std::string> buttonWords(unsigned type) {
    // Any type whose low bits match none of these cases is treated as a single OK button.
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

// Unknown words map to OK. answer() checks the word against buttonWords first, so only listed
// buttons reach this.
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
    // For example, an OK/Cancel box gives cancel, a Yes/No box gives no, and an OK-only box gives
    // ok.
    const std::vector<std::string> words = buttonWords(type);
    return answerId(words.size() == 1 ? words.front() : words.back());
}

// The separator goes only between words: {"ok", "cancel"} joined with "|" gives "ok|cancel", and
// an empty list gives "".
std::string joined(const std::vector<std::string>& words, const char* separator) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : separator) + w;
    return out;
}

// A window counts as shown only if it and every ancestor up its parent chain is visible.
bool shown(const ui::Window& w) {
    for (const ui::Window* p = &w; p; p = p->parent()) {
        if (!p->visible())
            return false;
    }
    return true;
}

}  // namespace

// hands_ binds to the caller's hands when options supply them, and otherwise to the session's own
// modelHands_.
OperatorSession::OperatorSession(HostWindows& windows, std::istream& in, std::ostream& out,
                                 std::ostream& err, SessionOptions options)
    : windows_(windows),
      in_(in),
      out_(out),
      err_(err),
      options_(options),
      hands_(options.hands ? *options.hands : modelHands_) {
    // The previous drivers are kept so the destructor can restore them. The lambdas capture this,
    // so the session must outlive any dialog or menu it drives.
    previousModalDriver_ = ui::setModalDriver([this](ui::Dialog& d) { driveModal(d); });
    previousMenuDriver_ = ui::setMenuDriver(
        [this](const ui::PopupMenu& menu, ui::Point) { return trackPopup(menu); });
    windows_.setMessageBoxSink(
        [this](const std::string& text, const std::string& caption, unsigned type) {
            return showMessageBox(text, caption, type);
        });
    // The session starts on the main window. driveModal later moves the current window into each
    // dialog and back.
    setCurrent(&windows_.mainWindow());
}

OperatorSession::~OperatorSession() {
    // The sink is cleared before the drivers are restored, so no message box reaches a session
    // that is being destroyed.
    windows_.setMessageBoxSink({});
    ui::setMenuDriver(std::move(previousMenuDriver_));
    ui::setModalDriver(std::move(previousModalDriver_));
}

int OperatorSession::run() {
    // The outer loop has no finishing condition of its own and runs until ended() turns true.
    loop([] { return false; });
    return failed_ ? kLineFailed : 0;
}

bool OperatorSession::ended() const {
    // Any of these also unwinds every nested loop, because each one checks ended() before reading
    // the next line.
    return failed_ || quit_ || inputEnded_ || windows_.mainWindow().closed();
}

// This runs once at top level and again, nested, for each open dialog, box or menu. done() lets a
// nested level return as soon as its own entry finishes, while the outer levels keep reading.
void OperatorSession::loop(const std::function<bool()>& done) {
    while (!ended() && !done()) {
        if (options_.prompt)
            out_ << prompt() << std::flush;
        std::string line;
        // End of input marks the whole session ended, not just this level. Callers then take their
        // fallback answers.
        if (!std::getline(in_, line)) {
            inputEnded_ = true;
            if (options_.atInputEnd)
                options_.atInputEnd();
            if (options_.prompt)
                out_ << "\n";
            return;
        }
        // The counter increments before the line is performed, so error messages name the line
        // being performed.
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
        // parseAction returns nothing for a line that needs no action, and that is not an error.
        if (!action)
            return;
        checkInput(*action);
        execute(*action);
    } catch (const ScriptSyntaxError& e) {
        fail(e.what());
    } catch (const LookupError& e) {
        fail(e.what());
    } catch (const std::exception& e) {
        // Other exceptions come from the action itself. They are shown to the operator as an error
        // box in the host's caption and do not fail the line.
        windows_.showMessageBox(e.what(), MainWindow::kCaption, ui::kOk | ui::kIconError);
    } catch (...) {
        // The text passed here is fixed and is used when the thrown object carries no message.
        windows_.showMessageBox("Действие завершилось ошибкой.", MainWindow::kCaption,
                                ui::kOk | ui::kIconError);
    }
}

void OperatorSession::fail(const std::string& message) {
    // With stopOnError, failed_ ends the session and makes run() return kLineFailed. Otherwise the
    // error is only printed and reading goes on.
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
    // These verbs are allowed whatever is open. Answer and the pop-up verbs are allowed only when
    // their own kind of entry is innermost.
    const bool always = a.verb == Verb::Dump || a.verb == Verb::Echo || a.verb == Verb::Help ||
                        a.verb == Verb::Quit || a.verb == Verb::AutoAnswer;
    const bool boxVerb = a.verb == Verb::Answer;
    const bool popupVerb = a.verb == Verb::Popup || a.verb == Verb::Dismiss;
    // Example: with an OK/Cancel box open, any other verb fails with "answer ok|cancel" and the
    // box's description.
    if (open && open->what == Waiting::MessageBox && !always && !boxVerb)
        throw LookupError("a message box waits for an answer (answer " +
                          joined(buttonWords(open->boxType), "|") + "): " + open->description);
    if (open && open->what == Waiting::Popup && !always && !popupVerb)
        throw LookupError("a pop-up menu is open: choose an item (popup ITEM) or dismiss it");
    if (boxVerb && !(open && open->what == Waiting::MessageBox))
        throw LookupError("no message box waits for an answer");
    if (popupVerb && !(open && open->what == Waiting::Popup))
        throw LookupError("no pop-up menu is open");
    // The menu is refused while any modal dialog is on the stack, even one hidden under a message
    // box or pop-up.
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
    // The name is cached so that an error can still name the window after it has gone.
    currentName_ = window ? describeWindow(*window) : std::string();
}

ui::Window& OperatorSession::currentWindow() {
    ui::Window* w = current_.window;
    if (!w)
        throw LookupError(currentName_ + " is no longer open");
    if (!shown(*w))
        throw LookupError(describeWindow(*w) + " is not shown");
    // The walk goes outward from the innermost entry. Boxes and pop-ups are skipped, and only the
    // innermost modal dialog decides: the window must lie inside it.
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

void OperatorSession::answer(const Action& a) {
    // checkInput has already ensured that the innermost entry is a message box.
    Open& box = *innermost();
    const std::vector<std::string> words = buttonWords(box.boxType);
    if (std::find(words.begin(), words.end(), a.text) == words.end())
        throw LookupError("the message box has no button " + a.text + " (it has " +
                          joined(words, ", ") + ")");
    box.answer = answerId(a.text);
    // Setting done ends the nested loop in showMessageBox.
    box.done = true;
}

void OperatorSession::choosePopup(const Action& a) {
    Open& popup = *innermost();
    // Dismiss leaves answer empty, so trackPopup returns 0.
    if (a.verb == Verb::Dismiss) {
        popup.done = true;
        return;
    }
    std::vector<std::string> names;
    // Separators (id 0) can't be chosen and aren't listed as choices. Items match on exact text,
    // and the first match wins.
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
    // Modal dialogs appear through the window tree. Message boxes and pop-ups have no window
    // there, so only their descriptions are printed.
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
    // A window without a title prompts with its bracketed description instead.
    return (w->text().empty() ? "[" + describeWindow(*w) + "]" : w->text()) + "> ";
}

void OperatorSession::driveModal(ui::Dialog& dialog) {
    ui::windowHandle(dialog);
    out_ << "dialog " << quotedText(dialog.text()) << " [" << dialog.dialogTemplate().id
         << "] opened\n";
    // The Open entry lives in this stack frame, so it must be popped before the function returns.
    Open open{Waiting::Modal, &dialog, 0, nullptr, std::nullopt, false, describeWindow(dialog)};
    // previous tracks the window through a WindowWatch. The restored current window is null if
    // that window went away while the dialog ran.
    ui::WindowWatch previous(current_.window);
    const std::string previousName = currentName_;
    setCurrent(&dialog);
    open_.push_back(&open);
    // The loop ends once the dialog stops running, or when the session ends.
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
    // An ended session answers at once, as if the box were closed, so host code can carry on.
    if (ended())
        return closeAnswer(type);
    if (autoAnswer_) {
        const std::vector<std::string> words = buttonWords(type);
        // "ok" or "yes" picks the first button and any other word picks the last. For example,
        // with Yes/No/Cancel and auto-answer "no", the box gets cancel.
        const bool first = *autoAnswer_ == "ok" || *autoAnswer_ == "yes";
        const std::string& chosen = first ? words.front() : words.back();
        out_ << "  answered " << chosen << "\n";
        return answerId(chosen);
    }
    Open open{Waiting::MessageBox, nullptr, type, nullptr, std::nullopt, false, description};
    open_.push_back(&open);
    loop([&] { return open.done; });
    open_.pop_back();
    // If the loop ended without an answer (input end, quit or failure), the close answer is used.
    return open.answer.value_or(closeAnswer(type));
}

int OperatorSession::trackPopup(const ui::PopupMenu& menu) {
    std::string description = "popup menu";
    for (const ui::MenuItem& item : menu.items) {
        // Separators are listed as "-", so the operator sees the menu's full layout.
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
    // A result of 0 means no item was chosen, from either dismiss or an ended session.
    return open.answer.value_or(0);
}

}  // namespace veltan::windows
