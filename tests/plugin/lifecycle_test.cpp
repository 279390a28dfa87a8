// The plug-in's start-up with a host: Load, "System/ModulesLoaded", the menu command, Unload.
#include "vetra/plugin/lifecycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "veltan/command_bus.h"
#include "vetra/platform/text.h"
#include "vetra/plugin/calculate_command.h"
#include "vetra/plugin/host_bridge.h"
#include "vetra/plugin/identity.h"
#include "vetra/plugin/module.h"
#include "vetra/ui/main_window.h"

namespace vetra::plugin {
namespace {

// A host that records what the plug-in asks of it.
struct RecordingHost {
    // The bus stands in for the host, and its functions table seeds `table` below, so `bus` must
    // stay declared before `table` to be built first.
    veltan::CommandBus bus;
    std::vector<VeltanHandle> destroyed;
    std::vector<std::string> menuTexts;
    // Held by pointer so the test can overwrite and free the host's text after
    // "System/ModulesLoaded" and still prove the plug-in kept its own copy.
    std::unique_ptr<std::u16string> uri;
    // A copy of the bus's table, so one entry can be replaced while every other call still goes to
    // the bus.
    HostFunctions table = *bus.functions();

    RecordingHost() {
        // The replacement below captures nothing, so it reaches this host through the static
        // `current`; only one recording host may be alive at a time.
        current = this;
        // Records each handle, zero included, before passing it on to the bus, so tests can count
        // destroyed commands and check their handles.
        table.DestroyCommand = [](VeltanHandle h) {
            current->destroyed.push_back(h);
            current->bus.destroyCommand(h);
        };
        // Checks the menu record the plug-in sends (wParam 0, flags 16, param 0, the menu
        // command's name), keeps its text as UTF-8 and answers 1.
        bus.serveHostCommand("MainMenu/CreateNewMenu", [this](uintptr_t w, intptr_t l) {
            EXPECT_EQ(w, 0u);
            const auto* item = reinterpret_cast<const MenuItemRecord*>(l);
            EXPECT_EQ(item->flags, 16);
            EXPECT_EQ(item->param, 0);
            EXPECT_STREQ(item->command, "vetra/MenuCommand");
            menuTexts.push_back(text::toUtf8(item->text));
            return intptr_t{1};
        });
    }
    // Cleared so no later call through the table reaches a destroyed host.
    ~RecordingHost() { current = nullptr; }
    void offerDatabase(const std::u16string& location) {
        uri = std::make_unique<std::u16string>(location);
        // Answers a pointer into `uri`'s own buffer, which stays readable only while `uri` holds
        // it.
        bus.serveHostCommand("DB/GetConnectionUri", [this](uintptr_t, intptr_t) {
            return reinterpret_cast<intptr_t>(uri->c_str());
        });
    }
    static RecordingHost* current;
};
RecordingHost* RecordingHost::current = nullptr;

class LifecycleTest : public ::testing::Test {
protected:
    // The module's state is not rebuilt per test, so the stored database and the host are cleared
    // here for the next test.
    void TearDown() override {
        module().session.setDatabase(std::nullopt);
        attachHost(nullptr);
    }
};

TEST_F(LifecycleTest, PluginInfoRecord) {
    const PluginInfo* info = pluginInfo();
    EXPECT_EQ(info->size, static_cast<int32_t>(sizeof(PluginInfo)));
    EXPECT_EQ(info->version, 0x01000001u);
    EXPECT_EQ(text::toUtf8(info->name), "vetra");
    EXPECT_EQ(text::toUtf8(info->flag), "yes");
    EXPECT_EQ(text::toUtf8(info->author), "vetra developers");
    EXPECT_EQ(text::toUtf8(info->notice),
              "© vetra developers. Расчёт состава и физико-химических параметров попутного "
              "нефтяного газа.");
    EXPECT_EQ(pluginInfo(), info);  // one static record
}

TEST_F(LifecycleTest, TheAboutBoxTellsWhatPluginInfoTells) {
    const PluginInfo* info = pluginInfo();
    const VersionTexts texts = readVersionTexts(versionRecord());
    EXPECT_EQ(texts.companyName, text::toUtf8(info->author));
    EXPECT_EQ(texts.productName, text::toUtf8(info->name));
    EXPECT_EQ(texts.productVersion, "1.0.0.1");
    EXPECT_EQ(texts.legalCopyright + ". " + texts.fileDescription, text::toUtf8(info->notice));
}

// Load only subscribes to "System/ModulesLoaded"; no command is served and no menu item is added
// until that event is raised.
TEST_F(LifecycleTest, LoadOnlySubscribes) {
    RecordingHost host;
    EXPECT_EQ(load(&host.table), 0);
    EXPECT_FALSE(host.bus.commandExists(kMenuCommand));
    EXPECT_TRUE(host.menuTexts.empty());
    unload();
}

TEST_F(LifecycleTest, ModulesLoadedServesTheCommandAddsTheMenuAndCopiesTheLocation) {
    RecordingHost host;
    // A path with Cyrillic letters, so the stored copy also shows the UTF-16 text was converted to
    // UTF-8 intact.
    host.offerDatabase(u"/srv/veltan/база.sqlite");
    load(&host.table);
    host.bus.raise("System/ModulesLoaded");

    EXPECT_TRUE(host.bus.commandExists(kMenuCommand));
    ASSERT_EQ(host.menuTexts.size(), 1u);
    EXPECT_EQ(host.menuTexts[0], "Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа");

    // The host's text is gone; the plug-in kept a copy.
    host.uri->assign(u"changed");
    host.uri.reset();
    ASSERT_TRUE(module().session.database());
    EXPECT_EQ(*module().session.database(), "/srv/veltan/база.sqlite");
    EXPECT_TRUE(host.bus.commandExists(kCalculateCommand));

    unload();
    EXPECT_FALSE(host.bus.commandExists(kMenuCommand));
    EXPECT_FALSE(host.bus.commandExists(kCalculateCommand));
    // Unload destroys both the menu command and the calculation command, and by now both have real
    // handles.
    ASSERT_EQ(host.destroyed.size(), 2u);
    EXPECT_NE(host.destroyed[0], 0u);
    EXPECT_NE(host.destroyed[1], 0u);
}

TEST_F(LifecycleTest, WithoutLocationCommandNothingIsStored) {
    RecordingHost host;
    load(&host.table);
    host.bus.raise("System/ModulesLoaded");
    EXPECT_FALSE(module().session.database());
    unload();
}

// Before "System/ModulesLoaded" no command exists, yet unload still calls DestroyCommand once,
// passing handle 0.
TEST_F(LifecycleTest, UnloadBeforeModulesLoadedPassesZeroCommandHandle) {
    RecordingHost host;
    load(&host.table);
    unload();
    ASSERT_EQ(host.destroyed.size(), 1u);
    EXPECT_EQ(host.destroyed[0], 0u);
    // The subscription is gone: raising the event now adds nothing.
    host.bus.raise("System/ModulesLoaded");
    EXPECT_FALSE(host.bus.commandExists(kMenuCommand));
}

TEST_F(LifecycleTest, FirstMenuCommandCreatesTheMainWindowOwnedByTheHostsWindow) {
    RecordingHost host;
    load(&host.table);
    host.bus.raise("System/ModulesLoaded");
    EXPECT_EQ(mainWindow(), nullptr);

    ui::Window hostWindow(ui::Kind::Dialog);
    // The host window's handle goes as wParam; the plug-in makes that window the owner of its main
    // window.
    host.bus.callCommand(kMenuCommand, hostWindow.handle(), 0);
    CDlgMain* window = mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->owner(), &hostWindow);
    // A pop-up of its own: on the screen, not inside the host's window.
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_TRUE(window->visible());
    EXPECT_EQ(window->topTabs().count(), 2);
    EXPECT_EQ(module().profile.root(), "plugins\\vetra");
    // Cleared before unload so the next test starts from an empty root.
    module().profile.setRoot("");
    unload();
    EXPECT_EQ(mainWindow(), nullptr);
}

struct ReopenCase {
    const char* name;
    std::function<void(CDlgMain&)> leave;  // what the operator did before choosing the item again
};

// One entry per way the operator can leave the main window before choosing the menu item again;
// each runs with its own host and its own load and unload.
const ReopenCase kReopenCases[] = {
    {"left open", [](CDlgMain&) {}},
    {"closed", [](CDlgMain& w) { w.close(); }},
    {"minimised", [](CDlgMain& w) { w.minimize(); }},
    {"maximised", [](CDlgMain& w) { w.maximize(); }},
};

TEST_F(LifecycleTest, LaterMenuCommandsShowTheSameWindowNormallyAndKeepTheProfileRoot) {
    for (const ReopenCase& c : kReopenCases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        load(&host.table);
        host.bus.raise("System/ModulesLoaded");
        ui::Window hostWindow(ui::Kind::Dialog);
        host.bus.callCommand(kMenuCommand, hostWindow.handle(), 0);
        CDlgMain* window = mainWindow();
        ASSERT_NE(window, nullptr);
        // Kept so the second command can be shown to restore the same geometry after a minimise or
        // a maximise.
        const ui::Rect created = window->rect();

        c.leave(*window);
        module().profile.setRoot("marker");  // a second command must not set it again
        ui::Window otherWindow(ui::Kind::Dialog);
        // A different window this time: the owner must stay the first one.
        host.bus.callCommand(kMenuCommand, otherWindow.handle(), 0);
        EXPECT_EQ(mainWindow(), window);
        EXPECT_EQ(window->owner(), &hostWindow);
        EXPECT_EQ(module().profile.root(), "marker");
        EXPECT_TRUE(window->visible());
        EXPECT_EQ(window->showState(), ui::ShowState::Normal);
        EXPECT_EQ(window->rect(), created);
        module().profile.setRoot("");
        unload();
    }
}

TEST_F(LifecycleTest, AHandleOfNoWindowLeavesTheMainWindowWithoutOwner) {
    RecordingHost host;
    load(&host.table);
    host.bus.raise("System/ModulesLoaded");
    // A handle that names no window: the main window is still created and shown, with no owner.
    host.bus.callCommand(kMenuCommand, 0xABC, 0);
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_EQ(mainWindow()->owner(), nullptr);
    EXPECT_TRUE(mainWindow()->visible());
    module().profile.setRoot("");
    unload();
}

}  // namespace
}  // namespace vetra::plugin
