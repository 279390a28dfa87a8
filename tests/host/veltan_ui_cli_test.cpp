// veltan ui as an operator runs it: a script (or standard input) of actions against the host's
// windows and the plug-ins loaded from their folder, on the demo database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"

namespace vetra::testing {
namespace {

// Substring test used for all output checks.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class VeltanUi : public ::testing::Test {
protected:
    // Before each test, builds the demo database under the test's folder; `db` points at that
    // file.
    void SetUp() override {
        const ProgramResult demo = runVeltan({"demo", (folder / "demo").string()}, home);
        ASSERT_EQ(demo.status, 0) << demo.err;
    }

    // A script file run with the demo database; `plugins` is the folder of plug-ins (default:
    // the one with libvetra.so).
    ProgramResult script(const std::string& text, const std::string& plugins = {}) {
        // Every call overwrites the same actions.txt, so one test can run several scripts in turn.
        writeBytes(folder / "actions.txt", text);
        std::vector<std::string> args = {"ui", "--db", db, "--script",
                                         (folder / "actions.txt").string()};
        // With no folder given, --plugins is left out and the program uses its default folder.
        if (!plugins.empty()) {
            args.push_back("--plugins");
            args.push_back(plugins);
        }
        return runVeltan(args, home);
    }

    // Initialised in declaration order: `home` and `db` are built from `folder`, so it must stay
    // first.
    TempFolder folder{"veltan-ui"};
    std::string home = (folder / "home").string();
    std::string db = (folder / "demo" / "veltan.sqlite").string();
    // The folder that holds the test plug-in, taken from the parent of its compiled-in path.
    std::string testPlugins = std::filesystem::path(VETRA_TEST_PLUGIN_PATH).parent_path().string();
};

TEST_F(VeltanUi, HelpDescribesTheActions) {
    const ProgramResult r = runVeltan({"ui", "--help"}, home);
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"--script", "--db", "window WINDOW", "pick VALUE...",
                             "answer ok|cancel|yes|no", "dump [WINDOW]", "exit status 2"})
        EXPECT_TRUE(contains(r.out, part)) << part;
}

TEST_F(VeltanUi, TheMenuShowsThePluginsItemAndChoosingItWorks) {
    const ProgramResult r = script(
        "# the plug-in added its item when the modules were loaded\n"
        "dump Veltan\n"
        "menu Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The dump is compared as exact text, indentation included, so the plug-in's item must appear
    // nested under "Данные/Расчёты".
    EXPECT_TRUE(contains(r.out,
                         "window \"Veltan\" [9000] 720x487\n"
                         "  menu\n"
                         "    \"Файл\"\n"
                         "      \"Открыть хроматограмму...\"\n"
                         "    \"Данные\"\n"
                         "      \"Расчёты\"\n"
                         "        \"Газ нефтяной попутный. Физ-хим параметры газа\"\n"))
        << r.out;
}

TEST_F(VeltanUi, APluginAsksForAssaysAndTheOperatorPicksThem) {
    const ProgramResult r = script(
        "menu Проверка/Окно модуля\n"
        "window Окно модуля\n"
        "click 1003          # the plug-in asks for up to three assays\n"
        "pick 4 2\n"
        "click 1\n"
        "dump Окно модуля\n",
        testPlugins);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "dialog \"Выбор хроматограмм\" [9100] opened\n")) << r.out;
    // The picks "4 2" are read back as "2: 2 4": the count, then the picked values in ascending
    // order.
    EXPECT_TRUE(contains(r.out, "static 1010 \"2: 2 4\"")) << r.out;
}

TEST_F(VeltanUi, AFailingLineStopsTheScriptWithExitStatusTwo) {
    struct Case {
        const char* name;
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"unknown window", "echo one\nwindow Отчёт\necho two\n",
         "veltan ui: line 2: no window \"Отчёт\" is open\n"},
        {"unknown control", "click 1018\n",
         "veltan ui: line 1: window \"Veltan\" [9000] has no control 1018\n"},
        {"disabled button", "menu Проверка/Окно модуля\nwindow 7001\nclick 1006\n",
         "veltan ui: line 3: button 1006 \"Недоступно\" is disabled\n"},
        {"bad syntax", "\n# comment\nclick 1001 row\n",
         "veltan ui: line 3: click: the row is missing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = script(c.script, testPlugins);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.error);
        // No "two" in the output proves that no line after the failing one ran.
        EXPECT_FALSE(contains(r.out, "two"));
    }
}

TEST_F(VeltanUi, StandardInputIsAScriptWithDashAndTheTerminalOtherwise) {
    const std::string actions = "click 1018\necho after\n";
    // With "--script -", standard input is a script: the first failure exits with 2 before "echo
    // after" runs, so nothing is printed.
    const ProgramResult asScript = runVeltan({"ui", "--db", db, "--script", "-"}, home, actions);
    EXPECT_EQ(asScript.status, 2);
    EXPECT_EQ(asScript.out, "");

    // Without --script a person types: a failing line is told and the session goes on.
    const ProgramResult typed = runVeltan({"ui", "--db", db}, home, actions);
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(typed.err, "error: window \"Veltan\" [9000] has no control 1018\n");
    EXPECT_EQ(typed.out, "after\n");
}

TEST_F(VeltanUi, TheDumpIsTheSameTextRunAfterRun) {
    const std::string actions =
        "menu Проверка/Окно модуля\nwindow Окно модуля\nclick 1007 row 2\n"
        "click 1003\npick 1 6\ndump\nclick 2\ndump\n";
    // Running the same script twice must give identical output, so the dump must not contain
    // anything that changes between runs.
    const ProgramResult first = script(actions, testPlugins);
    const ProgramResult second = script(actions, testPlugins);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_TRUE(contains(first.out, "window \"Выбор хроматограмм\" [9100] 570x325 (modal)\n"))
        << first.out;
    EXPECT_TRUE(contains(first.out, "static 1010 \"0:\"")) << first.out;
}

TEST_F(VeltanUi, WhatCannotBeOpenedIsAnError) {
    const ProgramResult noDatabase =
        runVeltan({"ui", "--db", (folder / "none.sqlite").string(), "--script", "-"}, home);
    // Failing to open the database or the script file exits with 1, unlike a failing script line,
    // which exits with 2.
    EXPECT_EQ(noDatabase.status, 1);
    EXPECT_TRUE(contains(noDatabase.err, "no host database at")) << noDatabase.err;
    const ProgramResult noScript =
        runVeltan({"ui", "--script", (folder / "none.txt").string()}, home);
    EXPECT_EQ(noScript.status, 1);
    EXPECT_TRUE(contains(noScript.err, "cannot read the script")) << noScript.err;
}

}  // namespace
}  // namespace vetra::testing
