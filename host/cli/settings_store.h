// The vetra plug-in's settings as `veltan settings` reads and writes them: the calculation
// settings record and the report switches in the host profile below the plug-in's root.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "vetra/calc/calc_settings.h"
#include "vetra/platform/settings_store.h"

namespace veltan::cli {

// The plug-in's profile root (the plug-in's HostProfile root once its main window exists).
inline constexpr std::string_view kVetraProfileRoot = "plugins\\vetra";

// Every stored setting at once: the record as the settings dialog loads it, and the report
// switches by name as the report dialog reads them.
struct StoredSettings {
    vetra::CalcSettings calc;
    std::map<std::string, int32_t, std::less<>> reportSwitches;
};

StoredSettings readSettings(vetra::SettingsStore& store);
// Writes the whole record as the settings dialog's OK does (saveSettings).
bool writeCalcSettings(vetra::SettingsStore& store, const StoredSettings& settings);
// Writes all report switches in their stored order, as the report dialog's "Сохранить" does.
bool writeReportSwitches(vetra::SettingsStore& store, const StoredSettings& settings);

}  // namespace veltan::cli
