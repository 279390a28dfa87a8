#include "vetra/report/report_settings.h"

#include <string_view>

#include "vetra/platform/settings_store.h"

namespace vetra {
namespace {

// The profile layout of the report switches; no other unit reads or writes these keys. The order
// is the order in which they are read and written.
constexpr std::string_view kSection = "report_settings";
// Every switch is on until the operator turns it off.
constexpr int32_t kDefaultOn = 1;

struct Key {
    std::string_view name;
    int32_t ReportSettings::*member;
};

constexpr Key kKeys[] = {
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

}  // namespace

ReportSettings loadReportSettings(SettingsStore& store) {
    ReportSettings settings;
    for (const Key& key : kKeys)
        settings.*key.member = store.getInt(kSection, key.name, kDefaultOn);
    return settings;
}

bool saveReportSettings(SettingsStore& store, const ReportSettings& settings) {
    bool all = true;
    for (const Key& key : kKeys)
        all = store.setInt(kSection, key.name, settings.*key.member) && all;
    return all;
}

}  // namespace vetra
