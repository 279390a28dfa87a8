// Settings access through the host's profile commands.
#include "vetra/plugin/host_profile.h"

#include <gtest/gtest.h>

#include "in_process_host.h"
#include "veltan/command_bus.h"
#include "vetra/calc/calc_settings.h"

namespace vetra::plugin {
namespace {

// Each test gets its own in-process host, with the profile rooted at the plug-in's root.
class ProfileAccessTest : public ::testing::Test {
protected:
    testing::InProcessHost h;
    HostProfile p{h.bus().functions(), kProfileRoot};
};

// The root and the section are joined by a backslash and the key follows a slash; with an empty
// root the path starts at the section. The delete path is the same without the key. For example
// "plugins\\vetra", "settings", "numDevice" gives "plugins\\vetra\\settings/numDevice".
TEST_F(ProfileAccessTest, PathsWithAndWithoutRoot) {
    struct Case {
        const char* root;
        const char* section;
        const char* key;
        const char16_t* value;
        const char16_t* deletion;
    } cases[] = {
        {"plugins\\vetra", "settings", "numDevice", u"plugins\\vetra\\settings/numDevice",
         u"plugins\\vetra\\settings"},
        {"", "settings", "numDevice", u"settings/numDevice", u"settings"},
        {"plugins\\vetra", "TablesSettings\\Grad", "0_width",
         u"plugins\\vetra\\TablesSettings\\Grad/0_width", u"plugins\\vetra\\TablesSettings\\Grad"},
    };
    for (const Case& c : cases) {
        p.setRoot(c.root);
        EXPECT_EQ(p.valuePath(c.section, c.key), c.value) << c.root << " " << c.section;
        EXPECT_EQ(p.deletePath(c.section), c.deletion) << c.root << " " << c.section;
    }
}

TEST_F(ProfileAccessTest, ValuesRoundTripUnderTheRoot) {
    EXPECT_TRUE(p.setInt("settings", "qtyNumAfterDot", 4));
    EXPECT_TRUE(p.setString("add_comps", "name_0", "Гелий"));
    EXPECT_EQ(p.getInt("settings", "qtyNumAfterDot", -1), 4);
    EXPECT_EQ(p.getString("add_comps", "name_0", "нет"), "Гелий");
    // The host holds the value under the root-prefixed path.
    EXPECT_EQ(h.host().profile().getInt("plugins\\vetra\\settings/qtyNumAfterDot"), 4);
    // Missing values give the caller's default.
    EXPECT_EQ(p.getInt("settings", "missing", -5), -5);
    EXPECT_EQ(p.getString("settings", "missing", "по умолчанию"), "по умолчанию");
}

TEST_F(ProfileAccessTest, SameSectionAndKeyDifferWithoutRoot) {
    p.setInt("settings", "numDevice", 1);
    // With no root the path becomes "settings/numDevice", another entry, so the default 0 comes
    // back.
    p.setRoot("");
    EXPECT_EQ(p.getInt("settings", "numDevice", 0), 0);
}

// Reads give at most 127 characters, counted as characters and not as bytes.
TEST_F(ProfileAccessTest, LongTextsComeBackCutTo127Characters) {
    struct Case {
        std::string stored;
        std::string expected;
    } cases[] = {
        {std::string(127, 'a'), std::string(127, 'a')},
        {std::string(128, 'b'), std::string(127, 'b')},
        {std::string(300, 'c'), std::string(127, 'c')},
        {"коротко", "коротко"},  // own length, not padded
        {std::string(64, 'x') + std::string(80, 'y'), std::string(64, 'x') + std::string(63, 'y')},
    };
    for (const Case& c : cases) {
        // Written straight into the host under the path `p` reads, so the stored text keeps its
        // full length.
        h.host().profile().setString("plugins\\vetra\\s/t", c.stored);
        EXPECT_EQ(p.getString("s", "t", ""), c.expected) << c.stored.size();
    }
    // 127 Cyrillic letters are 127 characters, though 254 bytes.
    std::string cyr;
    // 130 letters of two bytes each; the first 127 letters are the first 254 bytes.
    for (int i = 0; i < 130; ++i)
        cyr += "ж";
    h.host().profile().setString("plugins\\vetra\\s/t", cyr);
    EXPECT_EQ(p.getString("s", "t", ""), cyr.substr(0, 254));
}

TEST_F(ProfileAccessTest, DeleteRemovesTheSection) {
    p.setInt("TablesSettings\\Grad", "qtyCols", 3);
    p.setInt("TablesSettings\\Grad", "0_width", 80);
    p.setInt("TablesSettings\\AnalysisT", "qtyCols", 2);
    // The whole section goes with all of its keys, while a sibling section under the same
    // "TablesSettings\\" prefix is kept.
    EXPECT_TRUE(p.deleteKey("TablesSettings\\Grad"));
    EXPECT_EQ(p.getInt("TablesSettings\\Grad", "qtyCols", -1), -1);
    EXPECT_EQ(p.getInt("TablesSettings\\Grad", "0_width", -1), -1);
    EXPECT_EQ(p.getInt("TablesSettings\\AnalysisT", "qtyCols", -1), 2);
}

// The calculation settings keep their texts through the host: what the host cuts comes back cut.
TEST_F(ProfileAccessTest, SettingsTextsComeBackCutTo127Characters) {
    CalcSettings s;
    // 160 characters: the read keeps all 100 '1's and 27 of the '2's, 127 in all.
    s.numDevice = std::string(100, '1') + std::string(60, '2');
    std::string longName;
    for (int i = 0; i < 130; ++i)
        longName += "ы";  // two bytes, one character
    s.addComponent().name = longName;
    saveSettings(p, s);

    CalcSettings loaded;
    loadSettings(p, loaded);
    EXPECT_EQ(loaded.numDevice, std::string(100, '1') + std::string(27, '2'));
    ASSERT_EQ(loaded.addComps.size(), 1u);
    // 127 two-byte letters, that is 254 bytes.
    EXPECT_EQ(loaded.addComps[0].name, longName.substr(0, 2 * 127));
}

TEST(ProfileAccessWithoutHost, ReadsGiveDefaultsAndWritesFail) {
    // With no host functions every write fails and every read gives the caller's default.
    HostProfile p(nullptr, kProfileRoot);
    EXPECT_FALSE(p.setInt("settings", "numDevice", 1));
    EXPECT_FALSE(p.setString("settings", "x", "y"));
    EXPECT_FALSE(p.deleteKey("settings"));
    EXPECT_EQ(p.getInt("settings", "numDevice", 9), 9);
    EXPECT_EQ(p.getString("settings", "x", "d"), "d");
}

// A host without the profile commands gives the same result as no host at all.
TEST(ProfileAccessWithoutCommands, HostLackingProfileCommandsGivesDefaults) {
    veltan::CommandBus bus;  // a host that serves no profile commands
    HostProfile p(bus.functions(), kProfileRoot);
    EXPECT_FALSE(p.setInt("settings", "numDevice", 1));
    EXPECT_EQ(p.getInt("settings", "numDevice", 9), 9);
    EXPECT_EQ(p.getString("settings", "x", "d"), "d");
}

// An answer of 0 counts as failure: whatever the host wrote into the buffer or the integer ('z',
// 77) is ignored, and the default is returned.
TEST(ProfileAccessHostAnswersZero, ReadGivesDefaultEvenIfBufferWasTouched) {
    veltan::CommandBus bus;
    bus.serveHostCommand("Profile/GetString", [](uintptr_t, intptr_t l) {
        auto* b = reinterpret_cast<TextBuffer*>(l);
        b->text[0] = u'z';
        b->text[1] = 0;
        return intptr_t{0};
    });
    bus.serveHostCommand("Profile/GetInt", [](uintptr_t, intptr_t l) {
        *reinterpret_cast<int32_t*>(l) = 77;
        return intptr_t{0};
    });
    HostProfile p(bus.functions(), kProfileRoot);
    EXPECT_EQ(p.getString("s", "k", "default"), "default");
    EXPECT_EQ(p.getInt("s", "k", 5), 5);
}

}  // namespace
}  // namespace vetra::plugin
