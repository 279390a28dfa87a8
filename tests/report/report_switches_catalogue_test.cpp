// The report switches as the settings catalogue names them are the report's own: the same keys in
// the same order, each one reaching one switch of the report.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "vetra/calc/settings_catalogue.h"
#include "vetra/platform/settings_store.h"
#include "vetra/report/report_settings.h"

namespace vetra {
namespace {

// Remembers the order of the writes.
class RecordingStore : public MemorySettingsStore {
public:
    bool setInt(std::string_view section, std::string_view key, int32_t value) override {
        written.push_back(std::string(section) + "/" + std::string(key));
        return MemorySettingsStore::setInt(section, key, value);
    }
    std::vector<std::string> written;
};

std::vector<std::string> cataloguedSwitches() {
    std::vector<std::string> paths;
    for (const SettingEntry& e : settingsCatalogue())
        if (e.record == SettingRecord::Report)
            paths.push_back(std::string(kReportSwitchSection) + "/" + std::string(e.name));
    return paths;
}

TEST(ReportSwitchesCatalogue, TheReportWritesTheCataloguedKeysInOrder) {
    RecordingStore store;
    ASSERT_TRUE(saveReportSettings(store, ReportSettings{}));
    EXPECT_EQ(store.written, cataloguedSwitches());
    EXPECT_EQ(ReportSettings{}.EnChrmGradList, kReportSwitchDefault);
}

// A catalogued switch turned off is read by the report as one switch off; written back by the
// report, it is that key alone that holds 0.
TEST(ReportSwitchesCatalogue, EachCataloguedSwitchTurnsOffOneReportSwitch) {
    for (const SettingEntry& e : settingsCatalogue()) {
        if (e.record != SettingRecord::Report)
            continue;
        MemorySettingsStore store;
        store.setInt(kReportSwitchSection, e.name, 0);
        const ReportSettings read = loadReportSettings(store);
        EXPECT_NE(read, ReportSettings{}) << e.name;
        MemorySettingsStore back;
        saveReportSettings(back, read);
        for (const auto& [path, value] : back.values()) {
            const bool isThis =
                path == std::string(kReportSwitchSection) + "/" + std::string(e.name);
            EXPECT_EQ(std::get<int32_t>(value), isThis ? 0 : 1) << e.name << " " << path;
        }
    }
}

}  // namespace
}  // namespace vetra
