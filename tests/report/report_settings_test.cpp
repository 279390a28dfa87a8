// The report switches kept in the settings store: what a first report gets, and that every switch
// comes back as it was written, under a key of its own.
#include "vetra/report/report_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <variant>

#include "vetra/platform/settings_store.h"

namespace vetra {
namespace {

// Every switch with a value of its own, so that two switches sharing a key, or one that is not
// written or not read, show as a difference.
ReportSettings distinct() {
    ReportSettings s;
    int32_t v = 10;
    for (int32_t* member :
         {&s.EnGradBaloon, &s.EnChrmGradList, &s.EnChrmAnList, &s.EnChrmStdList, &s.EnGradResault,
          &s.EnAnResaultComp, &s.EnAnResaultCn, &s.EnAnResaultT, &s.EnStdResault, &s.EnPhysChemRes})
        *member = v++;
    return s;
}

TEST(ReportSettings, NothingStoredGivesTheDefaultsAndEverySwitchIsOn) {
    MemorySettingsStore store;
    EXPECT_EQ(loadReportSettings(store), ReportSettings{});
    // The defaults as written: one value per switch, all of them on.
    saveReportSettings(store, ReportSettings{});
    ASSERT_FALSE(store.values().empty());
    for (const auto& [path, value] : store.values()) {
        EXPECT_EQ(path.rfind("report_settings/", 0), 0u) << path;
        EXPECT_EQ(std::get<int32_t>(value), 1) << path;
    }
}

TEST(ReportSettings, EverySwitchIsWrittenUnderItsOwnKeyAndReadBack) {
    MemorySettingsStore store;
    const ReportSettings written = distinct();
    saveReportSettings(store, written);
    EXPECT_EQ(loadReportSettings(store), written);
    std::set<int32_t> values;
    for (const auto& [path, value] : store.values())
        values.insert(std::get<int32_t>(value));
    EXPECT_EQ(values.size(), store.values().size()) << "two switches share a key";
}

TEST(ReportSettings, StoredValuesAreReadAsTheyAre) {
    // The switch without a check box is only carried; whatever is stored comes back unchanged, and
    // the profile keys are those of earlier versions.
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
        MemorySettingsStore store;
        store.setInt("report_settings", c.key, c.stored);
        EXPECT_EQ(loadReportSettings(store).*c.member, c.stored) << c.key << " = " << c.stored;
        saveReportSettings(store, loadReportSettings(store));
        EXPECT_EQ(store.getInt("report_settings", c.key, -1), c.stored) << c.key << " written back";
    }
}

// A store that refuses every write: the switches in use stay what the operator chose.
class RefusingStore : public MemorySettingsStore {
public:
    bool setInt(std::string_view, std::string_view, int32_t) override { return false; }
};

TEST(ReportSettings, RefusedWritesAreIgnored) {
    RefusingStore store;
    saveReportSettings(store, distinct());
    EXPECT_EQ(loadReportSettings(store), ReportSettings{});
}

}  // namespace
}  // namespace vetra
