/*
 * Turns one line of the operator language into an Action in parseAction. Words splits the line
 * into plain or quoted words and can hand back the rest of the line as one text. The first word is
 * looked up case-insensitively in kVerbs, and each verb then reads its own arguments through
 * helpers for ids, counts from 1, button words and dates. noMore rejects anything left over. A
 * blank or comment-only line gives nullopt, and any malformed line throws ScriptSyntaxError;
 * kOperatorLanguageHelp is the grammar as the operator sees it.
 */
#include "veltan/windows/operator_script.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include "vetra/platform/numbers.h"

namespace veltan::windows {
namespace {

// '\r' counts as a blank, so a line with a Windows line ending parses like one without.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The words of one line: plain words end at a blank; a word in double quotes may hold blanks and
// the escapes \" \\ \n \t. A "#" that starts a word starts a comment.
class Words {
public:
    // Holds only a view, so the line must outlive the Words object.
    explicit Words(std::string_view line) : line_(line) {}

    // Skipping blanks is a side effect here, so next and rest always start on a word. A '#' ends
    // the line only where a word starts, which keeps "a#b" a single word.
    bool atEnd() {
        skipBlanks();
        return pos_ >= line_.size() || line_[pos_] == '#';
    }

    // A plain word ends only at a blank, so quotes inside it, as in a"b, are kept as written.
    std::optional<std::string> next() {
        if (atEnd())
            return std::nullopt;
        if (line_[pos_] == '"')
            return quotedWord();
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !blank(line_[pos_]))
            ++pos_;
        return std::string(line_.substr(start, pos_ - start));
    }

    // The rest of the line as one text: a quoted word, or everything up to a comment with the
    // blanks around it left out. None when nothing is left ("" in quotes is a text).
    std::optional<std::string> rest() {
        if (atEnd())
            return std::nullopt;
        if (line_[pos_] == '"') {
            std::string text = quotedWord();
            if (!atEnd())
                throw ScriptSyntaxError("text after the closing quote: \"" +
                                        std::string(line_.substr(pos_)) + "\"");
            return text;
        }
        std::size_t end = pos_;
        // Inside a plain text, a '#' starts a comment only after a blank. For example, "hello  #
        // note" gives "hello", while "a#b" is kept whole. The character at pos_ is never '#',
        // because atEnd checked it, so end - 1 is read only once end has moved past pos_.
        while (end < line_.size() && !(line_[end] == '#' && blank(line_[end - 1])))
            ++end;
        while (end > pos_ && blank(line_[end - 1]))
            --end;
        std::string text(line_.substr(pos_, end - pos_));
        // The whole line is consumed, so a following noMore finds nothing.
        pos_ = line_.size();
        return text;
    }

    // Together with rewind, this lets the Type case look at a word and then take it back.
    std::size_t position() const { return pos_; }
    void rewind(std::size_t pos) { pos_ = pos; }

private:
    void skipBlanks() {
        while (pos_ < line_.size() && blank(line_[pos_]))
            ++pos_;
    }

    // Any escape other than \n and \t keeps the escaped character, so \" gives a quote and \x
    // gives x. A backslash as the last character is kept literally, and the loop then ends without
    // a closing quote.
    std::string quotedWord() {
        std::string out;
        ++pos_;  // the opening quote
        while (pos_ < line_.size()) {
            const char c = line_[pos_++];
            if (c == '"')
                return out;
            if (c != '\\' || pos_ >= line_.size()) {
                out += c;
                continue;
            }
            const char e = line_[pos_++];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        throw ScriptSyntaxError("a text in quotes has no closing quote");
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

// Folds only ASCII letters; every other byte is left as it is.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return s;
}

// A value that parses but lies outside int's range gives nullopt, so callers report it as not a
// number instead of narrowing it.
std::optional<int> asInt(const std::string& word) {
    const auto value = vetra::number::parseInt(word);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

// The next word as a number; `what` names it in the message when it is missing or not one.
int number(Words& words, const std::string& verb, const std::string& what) {
    // A missing word and a word that is not a number get different messages, both naming `what`.
    const std::optional<std::string> word = words.next();
    if (!word)
        throw ScriptSyntaxError(verb + ": " + what + " is missing");
    const std::optional<int> value = asInt(*word);
    if (!value)
        throw ScriptSyntaxError(verb + ": " + what + " must be a number, not \"" + *word + "\"");
    return *value;
}

// A row, column, header, width or height: counted from 1.
int positive(Words& words, const std::string& verb, const std::string& what) {
    // Zero and negative numbers are refused here, which is why the session only checks upper
    // bounds.
    const int value = number(words, verb, what);
    if (value < 1)
        throw ScriptSyntaxError(verb + ": " + what + " counts from 1, not " +
                                std::to_string(value));
    return value;
}

// Reads one more word and throws if there is one, so extra arguments are never ignored.
void noMore(Words& words, const std::string& verb) {
    if (const auto extra = words.next())
        throw ScriptSyntaxError(verb + ": unexpected \"" + *extra + "\"");
}

// Uses rest, so the text keeps its inner blanks. A quoted "" is a valid empty text, and only a
// missing text throws.
std::string required(Words& words, const std::string& verb, const std::string& what) {
    std::optional<std::string> text = words.rest();
    if (!text)
        throw ScriptSyntaxError(verb + ": " + what + " is missing");
    return *text;
}

// "ok", "cancel", "yes", "no" (and "off" when allowed).
std::string button(Words& words, const std::string& verb, bool offAllowed) {
    // The answer is lowercased; a missing word gets an error without a quoted word.
    const std::optional<std::string> word = words.next();
    const std::string answer = word ? lower(*word) : std::string();
    const bool known = answer == "ok" || answer == "cancel" || answer == "yes" || answer == "no" ||
                       (offAllowed && answer == "off");
    if (!known)
        throw ScriptSyntaxError(verb + ": expected ok, cancel, yes or no" +
                                std::string(offAllowed ? " or off" : "") +
                                (word ? ", not \"" + *word + "\"" : std::string()));
    noMore(words, verb);
    return answer;
}

// DD.MM.YYYY and HH:MM[:SS], each part checked against its range.
void parseDate(Words& words, Action& a) {
    // Only ranges are checked here, so 31.02 passes; the session rejects dates that do not exist
    // when it builds the time.
    const std::optional<std::string> date = words.next();
    if (!date)
        throw ScriptSyntaxError("date: the date (DD.MM.YYYY) is missing");
    int used = 0;
    // The %n count must equal the word's length, so trailing characters are rejected. %2d allows
    // one-digit parts, as in 1.2.2024, and refuses three-digit ones, as in 123.01.2024.
    if (std::sscanf(date->c_str(), "%2d.%2d.%4d%n", &a.day, &a.month, &a.year, &used) != 3 ||
        used != static_cast<int>(date->size()) || a.day < 1 || a.day > 31 || a.month < 1 ||
        a.month > 12 || a.year < 1970)
        throw ScriptSyntaxError("date: expected a date as DD.MM.YYYY, not \"" + *date + "\"");
    if (const std::optional<std::string> time = words.next()) {
        int hm = 0, hms = 0;
        // %n does not count in sscanf's result, so 3 means seconds were read. Example: "09:30"
        // gives 2 parts and hm 5, which equals its length; "09:30:" also gives 2 parts, but hm 5
        // is less than its length 6, so it is rejected.
        const int parts =
            std::sscanf(time->c_str(), "%2d:%2d%n:%2d%n", &a.hour, &a.minute, &hm, &a.second, &hms);
        const int used = parts == 3 ? hms : hm;
        if (parts < 2 || used != static_cast<int>(time->size()) || a.hour > 23 || a.minute > 59 ||
            a.second > 59 || a.hour < 0 || a.minute < 0 || a.second < 0)
            throw ScriptSyntaxError("date: expected a time as HH:MM or HH:MM:SS, not \"" + *time +
                                    "\"");
    }
    noMore(words, "date");
}

// The verb is looked up in lowercase and must equal an entry exactly; the array's size must match
// the number of entries.
const std::array<std::pair<const char*, Verb>, 23> kVerbs = {{
    {"window", Verb::Window},
    {"menu", Verb::Menu},
    {"click", Verb::Click},
    {"double-click", Verb::DoubleClick},
    {"right-click", Verb::RightClick},
    {"focus", Verb::Focus},
    {"type", Verb::Type},
    {"replace", Verb::Replace},
    {"key", Verb::Key},
    {"tab", Verb::Tab},
    {"choose", Verb::Choose},
    {"date", Verb::Date},
    {"pick", Verb::Pick},
    {"resize", Verb::Resize},
    {"system", Verb::System},
    {"answer", Verb::Answer},
    {"auto-answer", Verb::AutoAnswer},
    {"popup", Verb::Popup},
    {"dismiss", Verb::Dismiss},
    {"dump", Verb::Dump},
    {"echo", Verb::Echo},
    {"help", Verb::Help},
    {"quit", Verb::Quit},
}};

}  // namespace

// Returns nullopt only when the line has no first word, which covers blank and comment-only lines.
std::optional<Action> parseAction(const std::string& line) {
    Words words(line);
    const std::optional<std::string> first = words.next();
    if (!first)
        return std::nullopt;
    const std::string verb = lower(*first);
    const auto known = std::find_if(kVerbs.begin(), kVerbs.end(),
                                    [&](const auto& entry) { return verb == entry.first; });
    if (known == kVerbs.end())
        throw ScriptSyntaxError("unknown action \"" + *first + "\" (help lists the actions)");
    Action a;
    a.verb = known->second;
    switch (a.verb) {
        case Verb::Window:
            a.text = required(words, verb, "the window (caption or template id)");
            break;
        case Verb::Menu:
            a.text = required(words, verb, "the menu path");
            break;
        // Either "row N", optionally followed by ctrl or shift, or "header N" may follow the id;
        // any other word throws.
        case Verb::Click: {
            a.control = number(words, verb, "the control id");
            if (const auto what = words.next()) {
                if (lower(*what) == "row") {
                    a.row = positive(words, verb, "the row");
                    if (const auto held = words.next()) {
                        const std::string key = lower(*held);
                        if (key != "ctrl" && key != "shift")
                            throw ScriptSyntaxError("click: after the row, ctrl or shift, not \"" +
                                                    *held + "\"");
                        a.modifier = key == "ctrl" ? Modifier::Ctrl : Modifier::Shift;
                    }
                } else if (lower(*what) == "header") {
                    a.header = positive(words, verb, "the column");
                } else {
                    throw ScriptSyntaxError(
                        "click: after the control id, row N or header N, not \"" + *what + "\"");
                }
            }
            noMore(words, verb);
            break;
        }
        case Verb::DoubleClick:
        case Verb::RightClick: {
            a.control = number(words, verb, "the control id");
            if (const auto what = words.next()) {
                if (lower(*what) != "row")
                    throw ScriptSyntaxError(verb + ": after the control id, row N, not \"" + *what +
                                            "\"");
                a.row = positive(words, verb, "the row");
                // Only double-click takes a column; "column" after a right-click row is caught by
                // noMore as an unexpected word.
                if (a.verb == Verb::DoubleClick) {
                    if (const auto col = words.next()) {
                        if (lower(*col) != "column")
                            throw ScriptSyntaxError(verb + ": after the row, column N, not \"" +
                                                    *col + "\"");
                        a.column = positive(words, verb, "the column");
                    }
                }
            }
            noMore(words, verb);
            break;
        }
        case Verb::Focus:
            a.control = number(words, verb, "the control id");
            noMore(words, verb);
            break;
        case Verb::Type: {
            // An id first only when a text follows it: "type 5" types "5" where the focus is.
            const std::size_t start = words.position();
            const std::optional<std::string> word = words.next();
            const std::optional<int> id = word ? asInt(*word) : std::nullopt;
            // Example: "type 5 abc" sets control 5 and text "abc", while "type 5" rewinds and
            // types the text "5".
            if (id && !words.atEnd()) {
                a.control = id;
            } else {
                words.rewind(start);
            }
            a.text = required(words, verb, "the text");
            break;
        }
        case Verb::Replace:
            a.control = number(words, verb, "the control id");
            a.text = required(words, verb, "the text");
            break;
        // A "ctrl+" prefix is accepted in any case and removed. For example, "Ctrl+Enter" gives
        // Ctrl and "enter". The error quotes the key as written.
        case Verb::Key: {
            const std::optional<std::string> key = words.next();
            if (!key)
                throw ScriptSyntaxError("key: the key is missing");
            a.text = lower(*key);
            if (a.text.rfind("ctrl+", 0) == 0) {
                a.modifier = Modifier::Ctrl;
                a.text = a.text.substr(5);
            }
            static const std::array<const char*, 10> kKeys = {"enter", "escape",   "esc", "delete",
                                                              "del",   "tab",      "up",  "down",
                                                              "apps",  "backspace"};
            if (std::none_of(kKeys.begin(), kKeys.end(),
                             [&](const char* k) { return a.text == k; }))
                throw ScriptSyntaxError("key: unknown key \"" + *key +
                                        "\" (Enter, Escape, Delete, Tab, Up, Down, Apps, "
                                        "Backspace, with ctrl+ when held)");
            noMore(words, verb);
            break;
        }
        case Verb::Tab:
            a.control = number(words, verb, "the control id");
            a.text = required(words, verb, "the tab (caption or number)");
            break;
        case Verb::Choose:
            a.control = number(words, verb, "the control id");
            a.text = required(words, verb, "the item (text or number)");
            break;
        case Verb::Date:
            a.control = number(words, verb, "the control id");
            parseDate(words, a);
            break;
        // Every remaining word is a value, quoted or plain; a word starting with '#' ends the list
        // as a comment.
        case Verb::Pick:
            while (const auto value = words.next())
                a.values.push_back(*value);
            if (a.values.empty())
                throw ScriptSyntaxError("pick: the values of the rows to select are missing");
            break;
        case Verb::Resize:
            a.width = positive(words, verb, "the width");
            a.height = positive(words, verb, "the height");
            noMore(words, verb);
            break;
        case Verb::System:
            a.text = required(words, verb, "the command");
            break;
        case Verb::Answer:
            a.text = button(words, verb, false);
            break;
        case Verb::AutoAnswer:
            a.text = button(words, verb, true);
            break;
        case Verb::Popup:
            a.text = required(words, verb, "the item");
            break;
        case Verb::Dump:
        case Verb::Echo:
            // Dump and echo accept an empty rest, which gives an empty text.
            a.text = words.rest().value_or("");
            break;
        case Verb::Dismiss:
        case Verb::Help:
        case Verb::Quit:
            noMore(words, verb);
            break;
    }
    return a;
}

// The text printed by the help action; the grammar parseAction accepts is described here for the
// operator.
const char* const kOperatorLanguageHelp =
    R"(Operator actions, one per line. A line starting with # is a comment (so is
the end of a line from a word starting with #); blank lines are skipped. A text
at the end of a line is taken as written, blanks included, or in double quotes
("\"", "\\", "\n" inside). Windows are named by caption or template id, controls
by id; rows, columns, tabs and items are counted from 1.

  window WINDOW                  act on this window from now on
  menu PATH                      choose the main window's menu item (levels with /)
  click ID                       click a button, check box or radio button
  click ID row N [ctrl|shift]    click a list row (with Ctrl or Shift held)
  click ID header N              click a list column header
  double-click ID [row N [column C]]
  right-click ID [row N]         ask a list for its context menu
  focus ID                       click into a control: it gets the keyboard focus
  type [ID] TEXT                 type into an edit (without ID: the focused one)
  replace ID TEXT                select an edit's whole text and type over it
  key [ctrl+]KEY                 Enter, Escape, Delete, Tab, Up, Down, Apps, Backspace
  tab ID CAPTION|N               select a tab
  choose ID ITEM|N               choose an item of a combo box or drop-down list
  date ID DD.MM.YYYY [HH:MM[:SS]]  pick a date and time (local time)
  pick VALUE...                  select the rows of the window's list whose first
                                 cell is each value (the assay ids in the picker)
  resize WIDTH HEIGHT            give the window this size (pixels)
  system COMMAND                 a system-menu command of the window: close,
                                 minimize, maximize, restore, an item's text or id
  answer ok|cancel|yes|no        answer the message box shown now
  auto-answer ok|cancel|yes|no|off   answer every message box by itself (ok and
                                 yes take its first button, cancel and no its last)
  popup ITEM                     choose an item of the pop-up menu shown now
  dismiss                        close the pop-up menu without choosing
  dump [WINDOW]                  print the visible windows, or one window
  echo TEXT                      print the text
  help                           print this
  quit                           end the session (as closing the main window does)

The session starts in the main window "Veltan". While a modal dialog runs, the
lines act on it until it ends; a message box waits for answer (or takes the
auto-answer), a pop-up menu for popup or dismiss. A line naming no such window
or control, or asking what cannot be done now (a disabled button, a window
behind a modal dialog), stops a script with its line number (exit status 2);
at the terminal it is reported and the session goes on.
)";

}  // namespace veltan::windows
