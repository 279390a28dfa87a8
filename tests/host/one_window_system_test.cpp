// One window system per process: a plug-in opened with dlopen works in the host's windows. Its
// window hangs under the host's main window, its message boxes and modal dialogs reach what the
// host installed, and the focus is the same for both. A plug-in with a window library of its own
// would show its message box on its own standard error, find no modal driver, and keep a focus
// the host never sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scripted_host.h"
#include "veltan/windows/window_lookup.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/window_handles.h"

namespace vetra::testing {
namespace {

const char* kOpen = "menu Проверка/Окно модуля\nwindow Окно модуля\n";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class OneWindowSystem : public ::testing::Test {
protected:
    void SetUp() override { h.loadPlugin(VETRA_TEST_PLUGIN_PATH); }
    ScriptedHost h;
};

TEST_F(OneWindowSystem, ThePluginsWindowHangsUnderTheHostsMainWindow) {
    const SessionRun r = h.run(kOpen);
    ASSERT_EQ(r.status, 0) << r.err;
    ui::Window& main = h.windows().mainWindow();
    const auto& children = main.children();
    const auto window = std::find_if(children.begin(), children.end(), [](const ui::Window* w) {
        return w->text() == "Окно модуля";
    });
    ASSERT_NE(window, children.end()) << "the owner came from the handle the menu command passed";
    EXPECT_EQ(&veltan::windows::findWindow("Окно модуля"), *window);
    EXPECT_EQ(ui::windowFromHandle(ui::windowHandle(**window)), *window);
}

TEST_F(OneWindowSystem, PluginMessageBoxesAndModalDialogsAreTheHosts) {
    struct Case {
        const char* name;
        const char* actions;
        const char* result;  // the plug-in's static 1010 afterwards
    };
    const Case cases[] = {
        {"message box answered by the host's sink", "click 1001\nanswer no\n", "нет"},
        {"modal dialog run by the host's driver", "click 1002\ntype 1001 abc\nclick 1\n",
         "OK: abc"},
        {"modal dialog cancelled through the host's driver", "click 1002\nkey Escape\n", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionRun r = h.run(std::string(kOpen) + c.actions + "dump Окно модуля\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.out, std::string("static 1010 \"") + c.result + "\"")) << r.out;
    }
}

TEST_F(OneWindowSystem, TheFocusIsOneForHostAndPlugin) {
    const SessionRun r = h.run(std::string(kOpen) + "focus 1005\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ui::Window* focused = ui::Window::focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->id(), 1005);
    EXPECT_EQ(focused->parent(), &veltan::windows::findWindow("Окно модуля"));
}

TEST_F(OneWindowSystem, ThePluginAsksForAssaysWithItsWindowAsOwner) {
    const SessionRun r =
        h.run(std::string(kOpen) + "click 1003\npick 5 2 4\nclick 1\ndump Окно модуля\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "dialog \"Выбор хроматограмм\" [9100] opened")) << r.out;
    EXPECT_TRUE(contains(r.out, "static 1010 \"3: 2 4 5\"")) << r.out;
}

// The real plug-in puts its message-box sink into the window system when it loads: the host's
// own message boxes then travel through the plug-in and back through "Main/MessageBox".
TEST(OneWindowSystemWithVetra, ThePluginsSinkIsTheProcesssSink) {
    ScriptedHost h;
    h.loadPlugin(VETRA_PLUGIN_PATH);
    std::vector<std::string> shown;
    h.host().messageBox = [&](const std::string& text, const std::string& caption, uint32_t) {
        shown.push_back(caption + ": " + text);
        return ui::kIdNo;
    };
    EXPECT_EQ(ui::messageBox("Текст", "Заголовок", ui::kYesNo), ui::kIdNo);
    EXPECT_EQ(shown, std::vector<std::string>{"Заголовок: Текст"});
}

}  // namespace
}  // namespace vetra::testing
