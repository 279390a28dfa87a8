/*
 * Moves the plug-in's settings between a SettingsStore and a StoredSettings. The calculation
 * record goes through loadSettings and saveSettings, while the report switches are read and
 * written one by one under their section, for each report entry of the catalogue.
 */
#include "settings_store.h"

#include "vetra/calc/settings_catalogue.h"

namespace veltan::cli {

StoredSettings readSettings(vetra::SettingsStore& store) {
    StoredSettings s;
    vetra::loadSettings(store, s.calc);
    for (const vetra::SettingEntry& e : vetra::settingsCatalogue()) {
        if (e.record == vetra::SettingRecord::Report)
            s.reportSwitches[std::string(e.name)] =
                store.getInt(vetra::kReportSwitchSection, e.name, vetra::kReportSwitchDefault);
    }
    return s;
}

bool writeCalcSettings(vetra::SettingsStore& store, const StoredSettings& settings) {
    return vetra::saveSettings(store, settings.calc);
}

bool writeReportSwitches(vetra::SettingsStore& store, const StoredSettings& settings) {
    bool all = true;
    for (const vetra::SettingEntry& e : vetra::settingsCatalogue()) {
        if (e.record == vetra::SettingRecord::Report)
            all = store.setInt(vetra::kReportSwitchSection, e.name,
                               settings.reportSwitches.find(e.name)->second) &&
                  all;
    }
    return all;
}

}  // namespace veltan::cli
