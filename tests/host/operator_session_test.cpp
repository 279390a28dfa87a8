// A session of operator actions against the host's windows and a plug-in's: what a failing line
// says and that it stops a script, and how message boxes, pop-up menus and modal dialogs take the
// lines that follow.
#include "veltan/windows/operator_session.h"

#include <gtest/gtest.h>

#include <string>

#include "scripted_host.h"
#include "veltan/windows/operator_script.h"

namespace vetra::testing {
namespace {

const char* kOpen = "menu Проверка/Окно модуля\nwindow Окно модуля\n";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A plug-in library is loaded once per process: a test that makes hosts of its own (one per case)
// is not one of these.
class OperatorSession : public ::testing::Test {
protected:
    // Each test gets a fresh host with the test plug-in loaded; state such as open windows carries
    // over between run calls on the same host.
    void SetUp() override { h.loadPlugin(VETRA_TEST_PLUGIN_PATH); }
    ScriptedHost h;
};

TEST(OperatorSessionFailures, AFailingLineStopsTheScriptWithItsNumber) {
    struct Case {
        const char* name;
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"unknown window", "echo before\nwindow Нет такого\n", 2,
         "no window \"Нет такого\" is open"},
        {"unknown control", "click 1018\n", 1, "window \"Veltan\" [9000] has no control 1018"},
        {"disabled button", "menu Проверка/Окно модуля\nwindow Окно модуля\nclick 1006\n", 3,
         "button 1006 \"Недоступно\" is disabled"},
        {"bad syntax", "# first\n\nclick OK\n", 3,
         "click: the control id must be a number, not \"OK\""},
        {"unknown action", "press 1001\n", 1, "unknown action \"press\" (help lists the actions)"},
        {"unknown menu item", "menu Нет/Такого\n", 1,
         "the menu has no item \"Нет/Такого\" (it has \"Файл/Открыть хроматограмму...\", "
         "\"Проверка/Окно модуля\")"},
        {"a row the list does not have",
         "menu Проверка/Окно модуля\nwindow Окно модуля\n"
         "click 1003\nclick 1001 row 9\n",
         4, "list 1001 has 6 rows, not 9"},
        {"typing into a button",
         "menu Проверка/Окно модуля\nwindow Окно модуля\n"
         "type 1001 abc\n",
         3, "button 1001 \"Спросить\" is not an edit"},
        {"a click on a list", "menu Проверка/Окно модуля\nwindow Окно модуля\nclick 1007\n", 3,
         "list 1007 is a list: click one of its rows (click 1007 row N)"},
        {"answer without a message box", "answer ok\n", 1, "no message box waits for an answer"},
        {"popup without a menu", "popup Удалить\n", 1, "no pop-up menu is open"},
        {"another action while a message box waits",
         "menu Проверка/Окно модуля\nwindow Окно модуля\nclick 1001\nclick 1002\n", 4,
         "a message box waits for an answer (answer yes|no): message box \"Окно модуля\": "
         "\"Продолжить?\" (yes, no)"},
        {"a window behind a modal dialog", "menu Файл/Открыть хроматограмму...\nwindow Veltan\n", 2,
         "window \"Открыть хроматограмму\" [9300] is open: window \"Veltan\" [9000] cannot be "
         "used until it ends"},
        {"the menu behind a modal dialog",
         "menu Файл/Открыть хроматограмму...\nmenu Файл/Открыть хроматограмму...\n", 2,
         "the main window's menu cannot be used while window \"Открыть хроматограмму\" [9300] is "
         "open"},
        {"a control of the window behind a modal dialog",
         "menu Проверка/Окно модуля\nwindow Окно модуля\nclick 1002\nwindow Окно модуля\n", 4,
         "window \"Ввод\" [7002] is open: window \"Окно модуля\" [7001] cannot be used until it "
         "ends"},
        {"a system-menu item the window does not have", "system Сведения\n", 1,
         "window \"Veltan\" [9000] has no system-menu item \"Сведения\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost h;
        h.loadPlugin(VETRA_TEST_PLUGIN_PATH);
        const SessionRun r = h.run(std::string(c.script) + "echo after\n");
        EXPECT_EQ(r.status, veltan::windows::OperatorSession::kLineFailed);
        // The error is the whole of standard error: the prefix, the script line number, the
        // message and a single newline.
        EXPECT_EQ(r.err, "veltan ui: line " + std::to_string(c.line) + ": " + c.message + "\n");
        EXPECT_FALSE(contains(r.out, "after")) << "nothing after the failing line runs";
    }
}

TEST_F(OperatorSession, AFailingLineInsideAModalDialogClosesItAndStops) {
    const SessionRun r = h.run(std::string(kOpen) + "click 1002\nclick 77\necho after\n");
    EXPECT_EQ(r.status, veltan::windows::OperatorSession::kLineFailed);
    EXPECT_EQ(r.err, "veltan ui: line 4: window \"Ввод\" [7002] has no control 77\n");
    const SessionRun after = h.run("window Окно модуля\ndump Окно модуля\n");
    EXPECT_TRUE(contains(after.out, "static 1010 \"2\"")) << "the dialog was cancelled";
}

// With stopOnError false the error carries no line number and is prefixed "error:", the status
// stays 0 and the next line still runs. A prompt is printed before each of the two lines and once
// more at the end of input, which makes three prompts.
TEST_F(OperatorSession, AtTheTerminalAFailingLineIsToldAndTheSessionGoesOn) {
    veltan::windows::SessionOptions terminal;
    terminal.stopOnError = false;
    terminal.prompt = true;
    const SessionRun r = h.run("click 1018\necho after\n", {}, terminal);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "error: window \"Veltan\" [9000] has no control 1018\n");
    EXPECT_EQ(r.out, "Veltan> Veltan> after\nVeltan> \n");
}

// While a message box waits, the prompt starts with "answer>", and while a pop-up menu is open it
// starts with "popup>". The window's caption comes after it.
TEST_F(OperatorSession, ThePromptSaysWhatWaits) {
    veltan::windows::SessionOptions terminal;
    terminal.stopOnError = false;
    terminal.prompt = true;
    const SessionRun r =
        h.run(std::string(kOpen) + "click 1001\nanswer yes\nright-click 1007 row 1\ndismiss\n", {},
              terminal);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(contains(r.out, "(yes, no)\nanswer> Окно модуля> ")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"Копировать\" (checked)\npopup> Окно модуля> ")) << r.out;
}

// told is true only for the auto-answered cases: an explicit answer line prints no "answered"
// note. A script that ends while the box waits closes it as No.
TEST(OperatorSessionAnswers, MessageBoxesTakeTheAnswerTheScriptGivesOrSets) {
    struct Case {
        const char* name;
        const char* actions;
        const char* result;
        bool told;  // "answered ..." printed
    };
    const Case cases[] = {
        {"answered", "click 1001\nanswer yes\n", "да", false},
        {"auto-answered with the first button", "auto-answer ok\nclick 1001\n", "да", true},
        {"auto-answered with the last button", "auto-answer no\nclick 1001\n", "нет", true},
        {"auto-answer off again", "auto-answer yes\nauto-answer off\nclick 1001\nanswer no\n",
         "нет", false},
        {"the script ends before the answer: closed as No", "click 1001\n", "нет", false},
    };
    // A fresh host per case keeps one case's auto-answer setting from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost h;
        h.loadPlugin(VETRA_TEST_PLUGIN_PATH);
        const SessionRun r = h.run(std::string(kOpen) + c.actions);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.out, "message box \"Окно модуля\": \"Продолжить?\" (yes, no)\n"));
        EXPECT_EQ(contains(r.out, "  answered "), c.told) << r.out;
        // A second run on the same host reads the result the plug-in left in static 1010 after the
        // box closed.
        const SessionRun after = h.run("window Окно модуля\ndump Окно модуля\n");
        EXPECT_TRUE(contains(after.out, std::string("static 1010 \"") + c.result + "\""))
            << after.out;
    }
}

// key Apps opens the list's context menu for the row selected by the click before it. Each case
// prints the whole menu, including the checked mark, before it is chosen or dismissed, and after a
// dismiss static 1010 stays empty.
TEST(OperatorSessionPopups, PopupMenusTakeAnItemOrAreDismissed) {
    struct Case {
        const char* name;
        const char* actions;
        const char* result;
    };
    const Case cases[] = {
        {"chosen by a right-click on a row", "right-click 1007 row 2\npopup Удалить\n",
         "команда 2001"},
        {"chosen after the context-menu key", "click 1007 row 1\nkey Apps\npopup Копировать\n",
         "команда 2002"},
        {"dismissed", "right-click 1007\ndismiss\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost h;
        h.loadPlugin(VETRA_TEST_PLUGIN_PATH);
        const SessionRun r = h.run(std::string(kOpen) + c.actions + "dump Окно модуля\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.out, "popup menu\n  \"Удалить\"\n  \"Копировать\" (checked)\n"));
        EXPECT_TRUE(contains(r.out, std::string("static 1010 \"") + c.result + "\"")) << r.out;
    }
}

TEST_F(OperatorSession, APopupItemMustBeInTheMenu) {
    const SessionRun r = h.run(std::string(kOpen) + "right-click 1007\npopup Вставить\n");
    EXPECT_EQ(r.err,
              "veltan ui: line 4: the pop-up menu has no item \"Вставить\" (it has "
              "\"Удалить\", \"Копировать\")\n");
}

// The system-menu item is matched by its text, and its message box still needs an answer line. The
// output is exactly the box's description, because nothing else prints.
TEST_F(OperatorSession, SystemMenuItemsOfAWindowAreChosenByText) {
    const SessionRun r = h.run(std::string(kOpen) + "system О модуле...\nanswer ok\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "message box \"О модуле\": \"Модуль проверки окон\" (ok)\n");
}

TEST_F(OperatorSession, ResizeGivesTheWindowItsSize) {
    const SessionRun r = h.run(std::string(kOpen) + "resize 800 600\ndump Окно модуля\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "window \"Окно модуля\" [7001] 800x600\n")) << r.out;
}

// quit ends the session with status 0, so the echo after it never runs.
TEST_F(OperatorSession, QuitEndsTheSession) {
    const SessionRun r = h.run("echo before\nquit\necho after\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "before\n");
}

// Two runs of the same script on one host must print identical text. The dump indents two blanks
// per level of nesting and shows state such as selected and focused in parentheses.
TEST_F(OperatorSession, DumpIsTheSameTextEachTime) {
    const std::string script = std::string(kOpen) + "click 1007 row 2\ndump\n";
    const SessionRun first = h.run(script);
    const SessionRun second = h.run(script);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_TRUE(contains(first.out, "window \"Veltan\" [9000] 720x487\n  menu\n")) << first.out;
    EXPECT_TRUE(contains(first.out, "  window \"Окно модуля\" [7001] 450x195\n")) << first.out;
    EXPECT_TRUE(contains(first.out,
                         "    list 1007 (focused)\n      columns: \"Строка\"\n"
                         "      row 1: \"первая\"\n"
                         "      row 2 (selected, focused): \"вторая\"\n"))
        << first.out;
}

// help prints kOperatorLanguageHelp and nothing more.
TEST_F(OperatorSession, HelpDescribesTheLanguage) {
    const SessionRun r = h.run("help\n");
    EXPECT_EQ(r.out, veltan::windows::kOperatorLanguageHelp);
}

}  // namespace
}  // namespace vetra::testing
