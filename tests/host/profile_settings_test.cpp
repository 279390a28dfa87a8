// A plug-in's settings read and written from the host's side land where the plug-in's own reads
// and writes through the host's profile commands land, and come back as the plug-in gets them.
#include "veltan/profile_settings.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace veltan {
namespace {

// Fixture giving each test a new store file in its own temporary folder. Members start in
// declaration order, so the folder exists before the store that lives in it, and the store exists
// before the settings view that holds it.
class ProfileSettingsTest : public ::testing::Test {
protected:
    vetra::testing::TempFolder folder;
    ProfileStore profile{(folder / "profile.sqlite").string()};
    // Every setting is read and written below this root: section "settings" with name
    // "qtyNumAfterDot" lands at "plugins\\vetra\\settings/qtyNumAfterDot".
    ProfileSettings settings{profile, "plugins\\vetra"};
};

TEST_F(ProfileSettingsTest, ValuesLiveBelowTheRoot) {
    ASSERT_TRUE(settings.setInt("settings", "qtyNumAfterDot", 5));
    ASSERT_TRUE(settings.setString("add_comps", "name_0", "Гелий"));
    // Read back straight from the store to pin the full path: root, a backslash, the section, a
    // slash, then the value name.
    EXPECT_EQ(profile.getInt("plugins\\vetra\\settings/qtyNumAfterDot"), 5);
    EXPECT_EQ(profile.getString("plugins\\vetra\\add_comps/name_0"), "Гелий");
    EXPECT_EQ(settings.getInt("settings", "qtyNumAfterDot", 3), 5);
    EXPECT_EQ(settings.getString("add_comps", "name_0", "-"), "Гелий");
    // Nested sections keep their backslashes.
    ASSERT_TRUE(settings.setInt("TablesSettings\\Grad", "qtyCols", 2));
    EXPECT_EQ(profile.getInt("plugins\\vetra\\TablesSettings\\Grad/qtyCols"), 2);
}

TEST_F(ProfileSettingsTest, MissingValuesAndValuesOfTheOtherKindGiveTheDefault) {
    EXPECT_EQ(settings.getInt("settings", "calcConsist", 7), 7);
    EXPECT_EQ(settings.getString("settings", "numDevice", "0"), "0");
    profile.setString("plugins\\vetra\\settings/calcConsist", "2");
    profile.setInt("plugins\\vetra\\settings/numDevice", 4);
    // Each path now holds a value of the other kind (text "2" where an int is asked for, int 4
    // where text is), so the defaults come back rather than a conversion.
    EXPECT_EQ(settings.getInt("settings", "calcConsist", 7), 7);
    EXPECT_EQ(settings.getString("settings", "numDevice", "0"), "0");
    // A value outside the root is not the plug-in's.
    profile.setInt("settings/markUpStep", 9);
    EXPECT_EQ(settings.getInt("settings", "markUpStep", 0), 0);
}

TEST_F(ProfileSettingsTest, TextsComeBackCutAsThePlugInReadsThem) {
    std::string long128;
    for (int i = 0; i < 128; ++i)
        long128 += "Ж";
    ASSERT_TRUE(settings.setString("settings", "numDevice", long128));
    EXPECT_EQ(profile.getString("plugins\\vetra\\settings/numDevice"), long128);
    // 128 copies of "Ж", two UTF-8 bytes each, make 256 bytes, and the store keeps all of them;
    // the settings read returns only the first 127 * 2 = 254 bytes, that is 127 whole characters.
    EXPECT_EQ(settings.getString("settings", "numDevice", "0"), long128.substr(0, 127 * 2));
}

TEST_F(ProfileSettingsTest, DeletingASectionTakesOnlyWhatIsBelowIt) {
    settings.setString("add_comps", "name_0", "Гелий");
    settings.setString("add_comps", "conc_0", "0.5");
    settings.setInt("settings", "markUpStep", 5);
    // Same section and value name under another root, to show the delete stays within the
    // plug-in's root.
    profile.setString("other\\add_comps/name_0", "x");
    EXPECT_TRUE(settings.deleteKey("add_comps"));
    EXPECT_FALSE(profile.getString("plugins\\vetra\\add_comps/name_0"));
    EXPECT_FALSE(profile.getString("plugins\\vetra\\add_comps/conc_0"));
    EXPECT_EQ(profile.getInt("plugins\\vetra\\settings/markUpStep"), 5);
    EXPECT_EQ(profile.getString("other\\add_comps/name_0"), "x");
    // The second delete finds nothing below the section and reports false.
    EXPECT_FALSE(settings.deleteKey("add_comps"));
}

}  // namespace
}  // namespace veltan
