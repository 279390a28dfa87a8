// The operator's action language of `veltan ui`: one action per line, as a person would work the
// windows. This file reads a line into an Action; the session (operator_session.h) performs it.
// The language is described for the operator in kOperatorLanguageHelp.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltan::windows {

enum class Verb {
    Window,       // window WINDOW
    Menu,         // menu PATH
    Click,        // click ID [row N [ctrl|shift] | header N]
    DoubleClick,  // double-click ID row N [column C]
    RightClick,   // right-click ID [row N]
    Focus,        // focus ID
    Type,         // type [ID] TEXT
    Replace,      // replace ID TEXT
    Key,          // key [ctrl+]KEY
    Tab,          // tab ID CAPTION|N
    Choose,       // choose ID ITEM|N
    Date,         // date ID DD.MM.YYYY [HH:MM[:SS]]
    Pick,         // pick VALUE...
    Resize,       // resize WIDTH HEIGHT
    System,       // system COMMAND
    Answer,       // answer BUTTON
    AutoAnswer,   // auto-answer BUTTON|off
    Popup,        // popup ITEM
    Dismiss,      // dismiss
    Dump,         // dump [WINDOW]
    Echo,         // echo TEXT
    Help,         // help
    Quit,         // quit
};

enum class Modifier { None, Ctrl, Shift };

struct Action {
    Verb verb = Verb::Help;
    std::optional<int> control;  // the control id
    std::optional<int> row;      // from 1
    std::optional<int> column;   // from 1
    std::optional<int> header;   // from 1
    Modifier modifier = Modifier::None;
    // The window, menu path, typed text, key, tab or item, command, button or echo text.
    std::string text;
    std::vector<std::string> values;  // pick
    int width = 0, height = 0;        // resize, pixels
    // date: the date and time as written (day, month, year, hour, minute, second)
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};

// A line the language cannot read; the message says what was expected.
class ScriptSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one line. Blank lines and comments give none; a line that is not an action throws
// ScriptSyntaxError.
std::optional<Action> parseAction(const std::string& line);

// What `veltan ui --help` and the `help` action print.
extern const char* const kOperatorLanguageHelp;

}  // namespace veltan::windows
