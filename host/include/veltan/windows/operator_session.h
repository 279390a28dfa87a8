// A session of the operator's actions (operator_script.h) against the host's windows and the
// plug-ins' windows in them: `veltan ui` reads them from a script or the terminal. It acts as the
// operator of every modal dialog (the modal driver), every pop-up menu (the menu driver) and every
// message box (the host's message-box sink): while one of them is open, the following lines act
// on it.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "veltan/windows/host_windows.h"
#include "veltan/windows/operator_hands.h"
#include "veltan/windows/operator_script.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/menu.h"
#include "vetra/platform/ui/window.h"

namespace veltan::windows {

struct SessionOptions {
    // A script stops at its first failing line; at the terminal the line is reported and the
    // session goes on.
    bool stopOnError = true;
    // Print a prompt before each line (a person at a terminal).
    bool prompt = false;
    // What performs the gestures; none: the model's entry points (OperatorHands itself).
    OperatorHands* hands = nullptr;
    // Called once when the input ends, while what the lines opened (a modal dialog, a message
    // box, a pop-up menu) is still open.
    std::function<void()> atInputEnd;
};

class OperatorSession {
public:
    static constexpr int kLineFailed = 2;  // the exit status of a script stopped by a line

    // Installs the drivers; `out` gets dumps, message boxes and pop-up menus, `err` the failures.
    OperatorSession(HostWindows& windows, std::istream& in, std::ostream& out, std::ostream& err,
                    SessionOptions options = {});
    // Puts the previous drivers back.
    ~OperatorSession();
    OperatorSession(const OperatorSession&) = delete;
    OperatorSession& operator=(const OperatorSession&) = delete;

    // Performs the lines until the input ends, `quit`, the main window is closed, or a script
    // line fails. Returns 0, or kLineFailed.
    int run();

private:
    enum class Waiting { Modal, MessageBox, Popup };
    struct Open {  // what the operator is in now, innermost last
        Waiting what;
        vetra::ui::Dialog* dialog = nullptr;         // Modal
        unsigned boxType = 0;                        // MessageBox
        const vetra::ui::PopupMenu* menu = nullptr;  // Popup
        std::optional<int> answer;                   // MessageBox and Popup
        bool done = false;                           // MessageBox and Popup
        std::string description;
    };

    // Reads and performs lines until `done` holds, or the session ends.
    void loop(const std::function<bool()>& done);
    bool ended() const;
    void perform(const std::string& line);
    void execute(const Action& action);
    void fail(const std::string& message);

    // The drivers.
    void driveModal(vetra::ui::Dialog& dialog);
    int showMessageBox(const std::string& text, const std::string& caption, unsigned type);
    int trackPopup(const vetra::ui::PopupMenu& menu);

    // What an action works on.
    Open* innermost();
    vetra::ui::Window& currentWindow();
    vetra::ui::Window& control(const Action& action);
    void checkInput(const Action& action);
    void setCurrent(vetra::ui::Window* window);

    // The actions that need more than a line.
    void click(const Action& action);
    void clickList(vetra::ui::Window& control, const Action& action);
    void typeText(const Action& action);
    void pressKey(const Action& action);
    void chooseTab(const Action& action);
    void chooseItem(const Action& action);
    void pickDate(const Action& action);
    void pickRows(const Action& action);
    void systemCommand(const Action& action);
    void answer(const Action& action);
    void choosePopup(const Action& action);
    void dump(const std::string& window);
    std::string prompt();

    HostWindows& windows_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    SessionOptions options_;
    OperatorHands modelHands_;
    OperatorHands& hands_;
    int line_ = 0;
    bool failed_ = false;
    bool quit_ = false;
    bool inputEnded_ = false;
    vetra::ui::WindowWatch current_{nullptr};
    std::string currentName_;  // says which window is gone when it is
    std::vector<Open*> open_;
    std::optional<std::string> autoAnswer_;
    vetra::ui::ModalDriver previousModalDriver_;
    vetra::ui::MenuDriver previousMenuDriver_;
};

}  // namespace veltan::windows
