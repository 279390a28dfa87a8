// Reading the operator's action lines: what each line means, and what a bad one is told.
#include "veltan/windows/operator_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltan::windows {
namespace {

// A blank, whitespace-only or comment line reads as no action at all (an empty optional), not as
// an error.
TEST(OperatorScript, BlankLinesAndCommentsAreNoActions) {
    // The lone "\r" stands for what remains of an empty line read from text with CRLF endings.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseAction(line).has_value());
    }
}

// Besides plain reading, the cases pin down several rules: verbs, "row" and modifiers are matched
// without regard to case; key names and answers come back in lower case; a "#" inside quotes is
// text while an unquoted one starts a comment and the blanks before it are dropped.
TEST(OperatorScript, ReadsEachAction) {
    struct Case {
        const char* line;
        Verb verb;
        std::optional<int> control;
        std::optional<int> row;
        std::string text;
        // Defaults to None so that only the cases with ctrl or shift need to name it.
        Modifier modifier = Modifier::None;
    };
    // "type 12,5" has no control because 12,5 is not a whole number, yet "type 5" also has none: a
    // lone number is the text. Escapes work only inside quotes, so an unquoted \n stays two
    // characters while a quoted one becomes a newline, and "dump 101" keeps 101 as text.
    const Case cases[] = {
        {"window Окно модуля", Verb::Window, {}, {}, "Окно модуля"},
        {"window \"Окно # модуля\"", Verb::Window, {}, {}, "Окно # модуля"},
        {"menu Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа  # the item",
         Verb::Menu,
         {},
         {},
         "Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа"},
        {"MENU Файл/Открыть", Verb::Menu, {}, {}, "Файл/Открыть"},
        {"click 1018", Verb::Click, 1018, {}, ""},
        {"click 1001 row 3", Verb::Click, 1001, 3, ""},
        {"click 1001 row 3 ctrl", Verb::Click, 1001, 3, "", Modifier::Ctrl},
        {"click 1001 ROW 3 Shift", Verb::Click, 1001, 3, "", Modifier::Shift},
        {"double-click 1001 row 2", Verb::DoubleClick, 1001, 2, ""},
        {"right-click 1001", Verb::RightClick, 1001, {}, ""},
        {"focus 1005", Verb::Focus, 1005, {}, ""},
        {"type 1001 12,5", Verb::Type, 1001, {}, "12,5"},
        {"type 12,5", Verb::Type, {}, {}, "12,5"},
        {"type 5", Verb::Type, {}, {}, "5"},
        {"type 1001 \"  два  пробела \\\"и кавычки\\\"\"",
         Verb::Type,
         1001,
         {},
         "  два  пробела \"и кавычки\""},
        {"type 1001 строка\\n", Verb::Type, 1001, {}, "строка\\n"},
        {"type 1001 \"строка\\n\"", Verb::Type, 1001, {}, "строка\n"},
        {"replace 1001 \"\"", Verb::Replace, 1001, {}, ""},
        {"key Enter", Verb::Key, {}, {}, "enter"},
        {"key ctrl+Delete", Verb::Key, {}, {}, "delete", Modifier::Ctrl},
        {"tab 1016 Смеси", Verb::Tab, 1016, {}, "Смеси"},
        {"choose 1005 ПИД", Verb::Choose, 1005, {}, "ПИД"},
        {"system Сведения о плагине...", Verb::System, {}, {}, "Сведения о плагине..."},
        {"answer Yes", Verb::Answer, {}, {}, "yes"},
        {"auto-answer off", Verb::AutoAnswer, {}, {}, "off"},
        {"popup Удалить выделенные", Verb::Popup, {}, {}, "Удалить выделенные"},
        {"dump", Verb::Dump, {}, {}, ""},
        {"dump 101", Verb::Dump, {}, {}, "101"},
        {"echo готово", Verb::Echo, {}, {}, "готово"},
        {"dismiss", Verb::Dismiss, {}, {}, ""},
        {"quit", Verb::Quit, {}, {}, ""},
    };
    // ASSERT_TRUE ends the test at the first line that reads as no action; SCOPED_TRACE shows
    // which line that was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Action> a = parseAction(c.line);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->verb, c.verb);
        EXPECT_EQ(a->control, c.control);
        EXPECT_EQ(a->row, c.row);
        EXPECT_EQ(a->text, c.text);
        EXPECT_EQ(a->modifier, c.modifier);
    }
}

// Actions with numbers beyond control and row put them in fields of their own. When the time is
// given as HH:MM, the second is 0, and 29.02.2024 is accepted because 2024 is a leap year.
TEST(OperatorScript, ReadsNumbersOfTheirOwn) {
    const Action header = *parseAction("click 1006 header 2");
    EXPECT_EQ(header.header, 2);
    const Action cell = *parseAction("double-click 1006 row 4 column 3");
    EXPECT_EQ(cell.row, 4);
    EXPECT_EQ(cell.column, 3);
    const Action size = *parseAction("resize 1200 800");
    EXPECT_EQ(size.width, 1200);
    EXPECT_EQ(size.height, 800);
    const Action pick = *parseAction("pick 5 2 4");
    EXPECT_EQ(pick.values, (std::vector<std::string>{"5", "2", "4"}));
    const Action date = *parseAction("date 1008 29.02.2024 07:05");
    EXPECT_EQ(
        std::vector<int>({date.day, date.month, date.year, date.hour, date.minute, date.second}),
        std::vector<int>({29, 2, 2024, 7, 5, 0}));
    const Action seconds = *parseAction("date 1008 01.03.2024 23:59:58");
    EXPECT_EQ(seconds.second, 58);
}

// Each bad line must throw ScriptSyntaxError whose message contains the expected text. The check
// is a substring test, so a case such as "click 1001 column 2" pins only the start of a longer
// message. "32.01.2024" has the right shape and still fails, because day 32 is out of range.
TEST(OperatorScript, ABadLineSaysWhatWasExpected) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"klick 1018", "unknown action \"klick\""},
        {"click", "click: the control id is missing"},
        {"click OK", "click: the control id must be a number, not \"OK\""},
        {"click 1001 row", "click: the row is missing"},
        {"click 1001 row 0", "click: the row counts from 1, not 0"},
        {"click 1001 row 2 alt", "click: after the row, ctrl or shift, not \"alt\""},
        {"click 1001 column 2", "click: after the control id, row N or header N"},
        {"click 1018 twice", "click: after the control id, row N or header N, not \"twice\""},
        {"double-click 1001 row 1 column", "double-click: the column is missing"},
        {"window", "window: the window (caption or template id) is missing"},
        {"menu   # nothing", "menu: the menu path is missing"},
        {"type", "type: the text is missing"},
        {"type 1001 \"unclosed", "a text in quotes has no closing quote"},
        {"menu \"Файл\" lost", "text after the closing quote"},
        {"key F5", "key: unknown key \"F5\""},
        {"answer maybe", "answer: expected ok, cancel, yes or no, not \"maybe\""},
        {"auto-answer", "auto-answer: expected ok, cancel, yes or no or off"},
        {"resize 100", "resize: the height is missing"},
        {"resize -5 100", "resize: the width counts from 1, not -5"},
        {"date 1008 2024-03-01", "date: expected a date as DD.MM.YYYY, not \"2024-03-01\""},
        {"date 1008 32.01.2024", "date: expected a date as DD.MM.YYYY"},
        {"date 1008 01.03.2024 25:00", "date: expected a time as HH:MM or HH:MM:SS"},
        {"date 1008 01.03.2024 10:00:", "date: expected a time as HH:MM or HH:MM:SS"},
        {"pick", "pick: the values of the rows to select are missing"},
        {"quit now", "quit: unexpected \"now\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            parseAction(c.line);
            // Reached only if parseAction returned instead of throwing; an exception of any other
            // type leaves the test uncaught and fails it.
            ADD_FAILURE() << "read without complaint";
        } catch (const ScriptSyntaxError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace veltan::windows
