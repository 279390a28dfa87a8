// veltan gui as a script runs it: the operator's actions on the host's windows and the plug-in
// loaded from its folder, then a picture of the window on top.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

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
