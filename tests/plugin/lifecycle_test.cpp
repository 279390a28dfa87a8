// The plug-in's start-up with a host: Load, "System/ModulesLoaded", the menu command, Unload.
#include "vetra/plugin/lifecycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "veltan/command_bus.h"
#include "vetra/platform/text.h"
#include "vetra/plugin/calculate_command.h"
#include "vetra/plugin/host_bridge.h"
#include "vetra/plugin/module.h"

namespace vetra::plugin {
namespace {

// A host that records what the plug-in asks of it.
struct RecordingHost {
    veltan::CommandBus bus;
    std::vector<VeltanHandle> destroyed;
    std::vector<std::string> menuTexts;
    std::unique_ptr<std::u16string> uri;
    HostFunctions table = *bus.functions();

    RecordingHost() {
        current = this;
        table.DestroyCommand = [](VeltanHandle h) {
            current->destroyed.push_back(h);
            current->bus.destroyCommand(h);
        };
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
    ~RecordingHost() { current = nullptr; }
    void offerDatabase(const std::u16string& location) {
        uri = std::make_unique<std::u16string>(location);
        bus.serveHostCommand("DB/GetConnectionUri", [this](uintptr_t, intptr_t) {
            return reinterpret_cast<intptr_t>(uri->c_str());
        });
    }
    static RecordingHost* current;
};
RecordingHost* RecordingHost::current = nullptr;

class LifecycleTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(pluginInfo(), info);  // one static record
}

TEST_F(LifecycleTest, LoadOnlySubscribes) {
    RecordingHost host;
    EXPECT_EQ(load(&host.table), 0);
    EXPECT_FALSE(host.bus.commandExists(kMenuCommand));
    EXPECT_TRUE(host.menuTexts.empty());
    unload();
}

TEST_F(LifecycleTest, ModulesLoadedServesTheCommandAddsTheMenuAndCopiesTheLocation) {
    RecordingHost host;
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

TEST_F(LifecycleTest, SecondMenuCommandKeepsWindowAndProfileRoot) {
    RecordingHost host;
    load(&host.table);
    host.bus.raise("System/ModulesLoaded");

    const int shownBefore = mainWindowState().shown;
    host.bus.callCommand(kMenuCommand, 0xABC, 0);
    EXPECT_TRUE(mainWindowState().created);
    EXPECT_EQ(module().profile.root(), "plugins\\vetra");
    const uintptr_t owner = mainWindowState().owner;

    module().profile.setRoot("marker");  // a second command must not set it again
    host.bus.callCommand(kMenuCommand, 0xDEF, 0);
    EXPECT_EQ(module().profile.root(), "marker");
    EXPECT_EQ(mainWindowState().owner, owner);
    EXPECT_EQ(mainWindowState().shown, shownBefore + 2);
    module().profile.setRoot("");
    unload();
}

}  // namespace
}  // namespace vetra::plugin
