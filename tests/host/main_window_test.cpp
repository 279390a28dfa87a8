// The host's main window: the menu the host and its plug-ins fill, commands posted as a chosen
// menu item posts them, the main window's handle for the plug-ins, and a failing command that
// leaves the host running.
#include "veltan/windows/main_window.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scripted_host.h"
#include "veltan/windows/window_dump.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/platform/ui/system_menu.h"
#include "vetra/platform/ui/window_handles.h"

namespace vetra::testing {
namespace {

// Global because `recordCall` must be a plain function pointer with no captures; `SetUp` clears it
// before every test.
std::vector<uintptr_t> calls;

// Records the first argument, which for a posted menu command is the main window's handle.
int32_t recordCall(uintptr_t wparam, intptr_t) {
    calls.push_back(wparam);
    return 0;
}

// Adds an item as a plug-in does, through the bus. `record` holds `path.c_str()`, so `path` must
// stay alive for the whole call.
void addPluginItem(veltan::Host& host, const std::u16string& path, const char* command) {
    MenuItemRecord record{16, path.c_str(), 0, command};
    host.bus().callCommand("MainMenu/CreateNewMenu", 0, reinterpret_cast<intptr_t>(&record));
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    ScriptedHost h;
    veltan::windows::MainWindow& main() { return h.windows().mainWindow(); }
};

// Host items come first ("Файл"), then plug-in items in the order added. Items that share a prefix
// share a submenu, so "Отчёт" joins "Данные" after "Расчёты", and "Сервис", added second, follows
// the whole "Данные" branch.
TEST_F(MainWindow, TheMenuIsATreeOfTheHostsItemsThenThePluginsInTheOrderAdded) {
    addPluginItem(h.host(), u"Данные/Расчёты/Газ", "test/Gas");
    addPluginItem(h.host(), u"Сервис/Настройки", "test/Settings");
    addPluginItem(h.host(), u"Данные/Отчёт", "test/Report");
    std::ostringstream out;
    veltan::windows::dumpWindow(out, main());
    EXPECT_EQ(out.str(),
              "window \"Veltan\" [9000] 720x487\n"
              "  menu\n"
              "    \"Файл\"\n"
              "      \"Открыть хроматограмму...\"\n"
              "    \"Данные\"\n"
              "      \"Расчёты\"\n"
              "        \"Газ\"\n"
              "      \"Отчёт\"\n"
              "    \"Сервис\"\n"
              "      \"Настройки\"\n");
}

// While the `InputScope` is open the chosen command is only posted. It runs once the scope ends,
// with the main window's handle, which `windowFromHandle` maps back to the same window.
TEST_F(MainWindow, ChoosingAPluginItemPostsItsCommandWithTheMainWindowsHandle) {
    ASSERT_NE(h.host().bus().createCommand("test/Gas", recordCall), 0u);
    addPluginItem(h.host(), u"Данные/Расчёты/Газ", "test/Gas");
    {
        ui::InputScope handler;
        ASSERT_TRUE(main().chooseMenuItem("Данные/Расчёты/Газ"));
        EXPECT_TRUE(calls.empty()) << "a chosen item runs after the handler that chose it";
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], main().handle());
    EXPECT_EQ(ui::windowFromHandle(calls[0]), &main());
}

// Only the full path to a leaf names an item. A submenu, a bare leaf name, the path in another
// letter case and an empty path are all refused, and nothing runs.
TEST_F(MainWindow, AMenuPathMustNameAnItem) {
    ASSERT_NE(h.host().bus().createCommand("test/Gas", recordCall), 0u);
    addPluginItem(h.host(), u"Данные/Расчёты/Газ", "test/Gas");
    for (const char* path : {"Данные/Расчёты", "Данные", "Газ", "данные/расчёты/газ", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(main().chooseMenuItem(path));
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindow, ACommandThatThrowsIsShownAndTheHostGoesOn) {
    main().addHostItem("Сервис/Сбой", [] { throw std::runtime_error("нет связи с прибором"); });
    // The exception's text is shown in a message box. The script answers it, and the next line
    // still runs with status 0, so the session goes on.
    const SessionRun r = h.run("menu Сервис/Сбой\nanswer ok\necho дальше\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "message box \"Veltan\": \"нет связи с прибором\" (ok)\n"
              "дальше\n");
}

TEST_F(MainWindow, ClosingItEndsTheSession) {
    // Once the window is closed the rest of the script is not run, so "not reached" never appears
    // on stdout.
    const SessionRun r = h.run("system close\necho not reached\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(main().closed());
    EXPECT_FALSE(main().visible());
    EXPECT_EQ(r.out, "");
}

// With the main window focused, neither key closes or hides it.
TEST_F(MainWindow, EnterAndEscapeDoNotEndIt) {
    main().setFocus();
    ui::Window::pressKey(ui::Key::Escape);
    ui::Window::pressKey(ui::Key::Enter);
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(main().closed());
}

}  // namespace
}  // namespace vetra::testing
