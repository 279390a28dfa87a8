// veltan gui as a script runs it: the operator's actions on the host's windows and the plug-in
// loaded from its folder, then a picture of the window on top.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"

namespace vetra::testing {
namespace {

class VeltanGui : public ::testing::Test {
protected:
    void SetUp() override {
        const ProgramResult demo = runVeltan({"demo", (folder / "demo").string()}, home);
        ASSERT_EQ(demo.status, 0) << demo.err;
    }

    ProgramResult screenshot(const std::string& actions) {
        writeBytes(folder / "actions.txt", actions);
        return runVeltan(
            {"gui", "--db", db, "--script", (folder / "actions.txt").string(), "--screenshot", png},
            home);
    }

    TempFolder folder{"veltan-gui"};
    std::string home = (folder / "home").string();
    std::string db = (folder / "demo" / "veltan.sqlite").string();
    std::string png = (folder / "window.png").string();
};

TEST_F(VeltanGui, ThePictureIsOfThePluginsWindowAfterTheActions) {
    const ProgramResult r = screenshot(
        "menu Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа\n"
        "window 101\n"
        "click 1000\n"
        "pick 1 2\n"
        "click 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("dialog \"Выбор хроматограмм\" [9100] opened"), std::string::npos)
        << r.out;
    const QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());
    // The plug-in's main window: 697 x 389 dialog units.
    EXPECT_EQ(picture.size(), QSize(1045, 632));
}

TEST_F(VeltanGui, WithoutActionsThePictureIsOfTheHostsWindowWithItsMenuBar) {
    const ProgramResult r = runVeltan({"gui", "--db", db, "--screenshot", png}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());
    // 480 x 300 dialog units of client area below the menu bar.
    EXPECT_EQ(picture.width(), 720);
    EXPECT_GT(picture.height(), 487);
}

// The plug-in's main window opened from the host's menu, as every case below starts.
constexpr const char* kOpenPluginWindow =
    "menu Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа\n"
    "window 101\n";

struct ScriptCase {
    const char* source;
    const char* actions;               // after the plug-in's window is open
    std::vector<const char*> printed;  // what the dumps show of the model afterwards
    std::optional<QSize> picture;      // none: the size the dump gives for the window
};

// The gestures reach the model through the widgets: the settings dialog filled in by typing,
// clicks and a drop-down list (the values are the ones veltan ui gives for the same lines); a
// frame drag stopped by the window's smallest size, which only the desktop's frame applies (the
// model's own resize sets any size); the frame's maximise button.
TEST_F(VeltanGui, AScriptWorksTheWidgetsAndThePictureShowsWhatItLeftOpen) {
    const ScriptCase cases[] = {
        {"the settings dialog filled in and left open",
         "click 1018\n"
         "replace 1048 17\n"
         "click 1093\n"
         "type 1063 5\n"
         "choose 1074 15\n"
         "focus 1062\n"
         "key backspace\n"
         "type 4\n"
         "dump 133\n",
         {"edit 1048 \"17\"", "edit 1062 \"43\" (focused)", "radio 1093 \"Заданный\" (checked)",
          "edit 1063 \"50\"", "dropdown 1074 \"15\""},
         QSize(630, 578)},
        {"a frame drag stops at the window's smallest size",
         "resize 300 200\ndump 101\n",
         {"[101] 1045x632"},
         QSize(1045, 632)},
        {"the frame's maximise button", "system maximize\ndump 101\n", {"[101] "}, std::nullopt},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.source);
        std::filesystem::remove(png);
        const ProgramResult r = screenshot(std::string(kOpenPluginWindow) + c.actions);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const char* line : c.printed)
            EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
        const QImage picture(QString::fromStdString(png));
        ASSERT_FALSE(picture.isNull());
        if (c.picture) {
            EXPECT_EQ(picture.size(), *c.picture);
            continue;
        }
        // The model's size, as the dump gives it, is the picture's; and not the normal one.
        const std::size_t at = r.out.find("[101] ");
        int width = 0, height = 0;
        ASSERT_EQ(std::sscanf(r.out.c_str() + at, "[101] %dx%d", &width, &height), 2);
        EXPECT_EQ(picture.size(), QSize(width, height));
        EXPECT_NE(picture.size(), QSize(1045, 632));
    }
}

struct RefusedCase {
    const char* source;
    std::vector<std::string> args;
    int status;
};

TEST_F(VeltanGui, RefusesWhatItCannotDo) {
    const RefusedCase cases[] = {
        {"a script without a picture", {"gui", "--script", "actions.txt"}, 2},
        {"no such database",
         {"gui", "--db", "/nonexistent/veltan.sqlite", "--screenshot", "x.png"},
         1},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(runVeltan(c.args, home).status, c.status);
    }
}

TEST_F(VeltanGui, AFailingScriptLineStopsWithoutAPicture) {
    const ProgramResult r = screenshot("click 4242\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace vetra::testing
