// Settings access through the host's profile commands.
#include "vetra/plugin/profile.h"

#include <gtest/gtest.h>

#include "in_process_host.h"
#include "vetra/plugin/host_bridge.h"

namespace vetra::profile {
namespace {

class ProfileAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugin::attachHost(h.bus().functions());
        setRoot(kRoot);
    }
    void TearDown() override {
        plugin::attachHost(nullptr);
        setRoot("");
    }
    testing::InProcessHost h;
};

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
        setRoot(c.root);
        EXPECT_EQ(valuePath(c.section, c.key), c.value) << c.root << " " << c.section;
        EXPECT_EQ(deletePath(c.section), c.deletion) << c.root << " " << c.section;
    }
}

TEST_F(ProfileAccessTest, ValuesRoundTripUnderTheRoot) {
    EXPECT_TRUE(setInt("settings", "qtyNumAfterDot", 4));
    EXPECT_TRUE(setString("add_comps", "name_0", "Гелий"));
    EXPECT_EQ(getInt("settings", "qtyNumAfterDot", -1), 4);
    EXPECT_EQ(getString("add_comps", "name_0", "нет"), "Гелий");
    EXPECT_EQ(h.host().profile().getInt("plugins\\vetra\\settings/qtyNumAfterDot"), 4);
    // Missing values give the caller's default.
    EXPECT_EQ(getInt("settings", "missing", -5), -5);
    EXPECT_EQ(getString("settings", "missing", "по умолчанию"), "по умолчанию");
}

TEST_F(ProfileAccessTest, SameSectionAndKeyDifferWithoutRoot) {
    setInt("settings", "numDevice", 1);
    setRoot("");
    EXPECT_EQ(getInt("settings", "numDevice", 0), 0);
}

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
        h.host().profile().setString("plugins\\vetra\\s/t", c.stored);
        EXPECT_EQ(getString("s", "t", ""), c.expected) << c.stored.size();
    }
    // 127 Cyrillic letters are 127 characters, though 254 bytes.
    std::string cyr;
    for (int i = 0; i < 130; ++i)
        cyr += "ж";
    h.host().profile().setString("plugins\\vetra\\s/t", cyr);
    EXPECT_EQ(getString("s", "t", ""), cyr.substr(0, 254));
}

TEST_F(ProfileAccessTest, DeleteRemovesTheSection) {
    setInt("TablesSettings\\Grad", "qtyCols", 3);
    setInt("TablesSettings\\Grad", "0_width", 80);
    setInt("TablesSettings\\AnalysisT", "qtyCols", 2);
    EXPECT_TRUE(deleteKey("TablesSettings\\Grad"));
    EXPECT_EQ(getInt("TablesSettings\\Grad", "qtyCols", -1), -1);
    EXPECT_EQ(getInt("TablesSettings\\Grad", "0_width", -1), -1);
    EXPECT_EQ(getInt("TablesSettings\\AnalysisT", "qtyCols", -1), 2);
}

TEST(ProfileAccessWithoutHost, ReadsGiveDefaultsAndWritesFail) {
    plugin::attachHost(nullptr);
    EXPECT_FALSE(setInt("settings", "numDevice", 1));
    EXPECT_FALSE(setString("settings", "x", "y"));
    EXPECT_FALSE(deleteKey("settings"));
    EXPECT_EQ(getInt("settings", "numDevice", 9), 9);
    EXPECT_EQ(getString("settings", "x", "d"), "d");
}

TEST(ProfileAccessWithoutCommands, HostLackingProfileCommandsGivesDefaults) {
    veltan::CommandBus bus;  // a host that serves no profile commands
    plugin::attachHost(bus.functions());
    EXPECT_FALSE(setInt("settings", "numDevice", 1));
    EXPECT_EQ(getInt("settings", "numDevice", 9), 9);
    EXPECT_EQ(getString("settings", "x", "d"), "d");
    plugin::attachHost(nullptr);
}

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
    plugin::attachHost(bus.functions());
    EXPECT_EQ(getString("s", "k", "default"), "default");
    EXPECT_EQ(getInt("s", "k", 5), 5);
    plugin::attachHost(nullptr);
}

}  // namespace
}  // namespace vetra::profile
