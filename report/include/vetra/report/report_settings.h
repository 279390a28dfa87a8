// What the operator puts into the report: one switch per chromatogram list and result table, kept
// in the settings store (the host profile in the plug-in). Each is 0 (left out) or 1 (written);
// nothing stored counts as 1, so a first report holds everything.
#pragma once

#include <cstdint>

namespace vetra {

class SettingsStore;

struct ReportSettings {
    // The calibration mixtures of the header. Kept and written back for older profiles; the header
    // is written whatever it holds.
    int32_t EnGradBaloon = 1;
    int32_t EnChrmGradList = 1;   // "table2": the calibration chromatograms
    int32_t EnChrmAnList = 1;     // "table3": the analysed chromatograms
    int32_t EnChrmStdList = 1;    // "table4": the standard-sample chromatograms
    int32_t EnGradResault = 1;    // "table5": calibration results
    int32_t EnAnResaultComp = 1;  // "table6": component composition
    int32_t EnAnResaultCn = 1;    // "table7": Cn+ groups
    int32_t EnAnResaultT = 1;     // "table8": temperature fractions
    int32_t EnStdResault = 1;     // "table9": standard sample
    int32_t EnPhysChemRes = 1;    // "table10": physico-chemical parameters

    bool operator==(const ReportSettings&) const = default;
};

// Reads the ten switches from `store` (section "report_settings"); a switch that is not stored,
// or a store that cannot be read, gives 1.
ReportSettings loadReportSettings(SettingsStore& store);
// Writes the ten switches in their declaration order. A write the store refuses is ignored: the
// report is still made with the switches the operator chose.
bool saveReportSettings(SettingsStore& store, const ReportSettings& settings);

}  // namespace vetra
