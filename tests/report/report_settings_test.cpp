// The report switches kept in the host profile.
#include "vetra/report/report_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "in_process_host.h"
#include "vetra/plugin/host_bridge.h"
#include "vetra/plugin/profile.h"

namespace vetra {
namespace {

// Where the host keeps the switches once the main window exists.
const std::string kSection = "plugins\\vetra\\report_settings/";

struct Switch {
    const char* key;
    int32_t ReportSettings::*member;
};

const Switch kSwitches[] = {
    {"EnGradBaloon", &ReportSettings::EnGradBaloon},
    {"EnChrmGradList", &ReportSettings::EnChrmGradList},
    {"EnChrmAnList", &ReportSettings::EnChrmAnList},
    {"EnChrmStdList", &ReportSettings::EnChrmStdList},
    {"EnGradResault", &ReportSettings::EnGradResault},
    {"EnAnResaultComp", &ReportSettings::EnAnResaultComp},
    {"EnAnResaultCn", &ReportSettings::EnAnResaultCn},
    {"EnAnResaultT", &ReportSettings::EnAnResaultT},
    {"EnStdResault", &ReportSettings::EnStdResault},
    {"EnPhysChemRes", &ReportSettings::EnPhysChemRes},
};

class ReportSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugin::attachHost(h.bus().functions());
        profile::setRoot(profile::kRoot);
    }
    void TearDown() override {
        plugin::attachHost(nullptr);
        profile::setRoot("");
    }

    veltan::ProfileStore& store() { return h.host().profile(); }

    testing::InProcessHost h;
};

TEST_F(ReportSettingsTest, EverySwitchIsOnByDefault) {
    const ReportSettings fresh;
    for (const Switch& s : kSwitches)
        EXPECT_EQ(fresh.*s.member, 1) << s.key;
}

TEST_F(ReportSettingsTest, FirstUseReadsEverySwitchOn) {
    const ReportSettings loaded = loadReportSettings();
    for (const Switch& s : kSwitches)
        EXPECT_EQ(loaded.*s.member, 1) << s.key;
}

TEST_F(ReportSettingsTest, WithoutAHostEverySwitchReadsOn) {
    store().setInt(kSection + "EnChrmAnList", 0);
    plugin::attachHost(nullptr);
    const ReportSettings loaded = loadReportSettings();
    for (const Switch& s : kSwitches)
        EXPECT_EQ(loaded.*s.member, 1) << s.key;
}

TEST_F(ReportSettingsTest, EachSwitchIsStoredUnderItsOwnKeyAndReadBack) {
    for (const Switch& s : kSwitches) {
        ReportSettings settings;
        settings.*s.member = 0;
        saveReportSettings(settings);
        for (const Switch& other : kSwitches) {
            EXPECT_EQ(store().getInt(kSection + other.key), other.member == s.member ? 0 : 1)
                << "after turning off " << s.key << ", stored " << other.key;
        }
        const ReportSettings loaded = loadReportSettings();
        for (const Switch& other : kSwitches) {
            EXPECT_EQ(loaded.*other.member, settings.*other.member)
                << "after turning off " << s.key << ", read " << other.key;
        }
    }
}

TEST_F(ReportSettingsTest, StoredValuesAreReadAsTheyAre) {
    // The switch without a check box is only carried; whatever is stored comes back unchanged.
    struct Case {
        const char* key;
        int32_t ReportSettings::*member;
        int32_t stored;
    } cases[] = {
        {"EnGradBaloon", &ReportSettings::EnGradBaloon, 0},
        {"EnGradBaloon", &ReportSettings::EnGradBaloon, 7},
        {"EnChrmStdList", &ReportSettings::EnChrmStdList, 0},
        {"EnPhysChemRes", &ReportSettings::EnPhysChemRes, 0},
    };
    for (const Case& c : cases) {
        store().setInt(kSection + c.key, c.stored);
        EXPECT_EQ(loadReportSettings().*c.member, c.stored) << c.key << " = " << c.stored;
        saveReportSettings(loadReportSettings());
        EXPECT_EQ(store().getInt(kSection + c.key), c.stored) << c.key << " written back";
    }
}

}  // namespace
}  // namespace vetra
