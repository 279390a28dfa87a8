// The host with the real plug-in library loaded, as the veltan program runs it.
#include "veltan/host.h"

#include <gtest/gtest.h>

#include "in_process_host.h"
#include "vetra/platform/text.h"

namespace vetra::testing {
namespace {

// The plug-in's menu text, with '/' between menu levels. The same string is used to check the item
// and to choose it.
const char* kMenuPath = "Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа";

// Compares each field of the description the loaded plug-in reports. `versionText` gives the
// version as four dotted numbers.
TEST(HostWithPlugin, PluginDescribesItself) {
    InProcessHost h;
    const veltan::PluginDescription& d = h.loadVetra().description();
    EXPECT_EQ(d.name, "vetra");
    EXPECT_EQ(veltan::versionText(d.version), "1.0.0.1");
    EXPECT_EQ(d.flag, "yes");
    EXPECT_EQ(d.uuid, "{5B0E7C1A-93D4-4F62-A8E1-0C7D2B6F9A34}");
    EXPECT_FALSE(d.author.empty());
}

// The command is absent before loading, so it is the plug-in and not the host that creates it.
// Loading adds exactly one item. Choosing the item twice succeeds both times, so choosing does not
// use the item up.
TEST(HostWithPlugin, ModulesLoadedAddsTheMenuItemAndItsCommand) {
    InProcessHost h;
    EXPECT_FALSE(h.bus().commandExists("vetra/MenuCommand"));
    h.loadVetra();
    ASSERT_EQ(h.host().menu().size(), 1u);
    const veltan::MenuItem& item = h.host().menu()[0];
    EXPECT_EQ(item.text, kMenuPath);
    EXPECT_EQ(item.command, "vetra/MenuCommand");
    EXPECT_EQ(item.flags, 16);
    EXPECT_EQ(item.param, 0);
    EXPECT_TRUE(h.bus().commandExists("vetra/MenuCommand"));
    EXPECT_TRUE(h.host().chooseMenuItem(kMenuPath, 0x1234));
    EXPECT_TRUE(h.host().chooseMenuItem(kMenuPath, 0x1234));
}

// `unloadPlugins` must take away the command the plug-in created.
TEST(HostWithPlugin, UnloadWithdrawsTheCommand) {
    InProcessHost h;
    h.loadVetra();
    ASSERT_TRUE(h.bus().commandExists("vetra/MenuCommand"));
    h.unloadPlugins();
    EXPECT_FALSE(h.bus().commandExists("vetra/MenuCommand"));
}

// `symbol` returns null for a name the library does not export, so the entry points must be found
// and internal names must not.
TEST(HostWithPlugin, LibraryExportsOnlyItsEntryPoints) {
    InProcessHost h;
    const veltan::LoadedPlugin& p = h.loadVetra();
    EXPECT_NE(p.symbol("GetPluginInfo"), nullptr);
    EXPECT_NE(p.symbol("Load"), nullptr);
    EXPECT_NE(p.symbol("Unload"), nullptr);
    // Internal functions stay inside the library.
    EXPECT_EQ(p.symbol("_ZN5vetra6plugin4loadEPK13HostFunctions"), nullptr);
    EXPECT_EQ(p.symbol("_ZN5vetra18DataBaseConnection8instanceEv"), nullptr);
}

// The command exists only on a host built with a database path. Its result is a UTF-16 text
// pointer returned as an integer, cast back and converted to UTF-8 with the Cyrillic letters kept.
TEST(Host, ServesTheDatabaseLocationOnlyWhenItHasOne) {
    InProcessHost without;
    EXPECT_FALSE(without.bus().commandExists("DB/GetConnectionUri"));

    InProcessHost with(std::string("/data/лаборатория/veltan.sqlite"));
    ASSERT_TRUE(with.bus().commandExists("DB/GetConnectionUri"));
    const auto* uri =
        reinterpret_cast<const char16_t*>(with.bus().callCommand("DB/GetConnectionUri", 0, 0));
    EXPECT_EQ(text::toUtf8(uri), "/data/лаборатория/veltan.sqlite");
}

// Each profile command takes the path pointer as its first argument and a pointer to the value as
// its second, and returns 1 on success.
TEST(Host, ProfileCommandsReadBackWhatWasWritten) {
    InProcessHost h;
    auto& bus = h.bus();
    const std::u16string path = u"plugins\\vetra\\settings/numDevice";
    const auto p = reinterpret_cast<uintptr_t>(path.c_str());
    int32_t value = 42;
    EXPECT_EQ(bus.callCommand("Profile/SetInt", p, reinterpret_cast<intptr_t>(&value)), 1);
    int32_t read = 0;
    EXPECT_EQ(bus.callCommand("Profile/GetInt", p, reinterpret_cast<intptr_t>(&read)), 1);
    EXPECT_EQ(read, 42);
    // The host's own profile reads the value by the same path in UTF-8, so the command and the
    // profile share storage.
    EXPECT_EQ(h.host().profile().getInt("plugins\\vetra\\settings/numDevice"), 42);

    const std::u16string key = u"plugins\\vetra\\settings";
    // Deleting the parent key removes the value under it, so the next `GetInt` returns 0.
    EXPECT_EQ(bus.callCommand("Profile/DelKey", reinterpret_cast<uintptr_t>(key.c_str()), 0), 1);
    EXPECT_EQ(bus.callCommand("Profile/GetInt", p, reinterpret_cast<intptr_t>(&read)), 0);
}

TEST(Host, GetStringWritesAtMostCapacityMinusOneCharacters) {
    InProcessHost h;
    h.host().profile().setString("k/long", std::string(300, 'x'));
    const std::u16string path = u"k/long";
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // A capacity of 5 counts the terminating null. Four 'x' and a null are written into indices
    // 0–4, and the '#' fill shows what was not touched.
    TextBuffer request{buffer, 5};
    EXPECT_EQ(h.bus().callCommand("Profile/GetString", reinterpret_cast<uintptr_t>(path.c_str()),
                                  reinterpret_cast<intptr_t>(&request)),
              1);
    EXPECT_EQ(std::u16string(buffer), u"xxxx");
    EXPECT_EQ(buffer[5], u'#');  // nothing past the capacity
}

// The picker offers 4 ids while the request holds 2. The command returns the 4 found but copies
// only 2, and the -99 sentinel in the third slot must survive.
TEST(Host, AssayPickerNeverWritesPastTheCapacity) {
    InProcessHost h;
    int32_t askedCapacity = 0;
    uintptr_t askedOwner = 0;
    h.host().assayPicker = [&](int32_t capacity, uintptr_t owner) {
        askedCapacity = capacity;
        askedOwner = owner;
        return std::vector<int32_t>{1, 2, 3, 4};
    };
    int32_t ids[3] = {0, 0, -99};
    AssayIdRequest request{ids, 2};
    EXPECT_EQ(h.bus().callCommand("Main/OpenAssayIdDlgEx", reinterpret_cast<uintptr_t>(&request),
                                  0x10004),
              4);
    EXPECT_EQ(askedCapacity, 2);
    // The third argument of the call is handed to the picker as its owner.
    EXPECT_EQ(askedOwner, 0x10004u);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], -99);
}

}  // namespace
}  // namespace vetra::testing
