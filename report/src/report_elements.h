// The pieces every part of the report data document is made of: text elements, the number formats
// with the report's decimal comma, and the builders of the tables. Private to the report library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "vetra/sources/chromatogram.h"

namespace vetra {

struct CalcSettings;
struct CalibrationResult;
struct Composition;
struct PhysChemResult;
struct StdSampleResult;

namespace report {

// Every number of the report is written with a decimal comma, whatever the process locale says.
inline constexpr char kSeparator = ',';

// Appends <name>value</name>: an element whose only child is one text node, also when the value
// is empty.
void appendText(pugi::xml_node parent, const char* name, std::string_view value);
// The same for the per-slot columns: the letter and the 1-based slot number ("K1", "C3").
void appendSlotText(pugi::xml_node parent, char letter, std::size_t slot, std::string_view value);

// The 1-based row number of the row at `index`.
std::string rowNumberText(std::size_t index);
// The channel as the operator counts them (from 1); "---" for a row without a channel.
std::string channelText(int32_t channel);

// Which set number a chromatogram list shows, and how.
struct ChromatogramListKind {
    int32_t Chromatogram::*setNumber;
    const char* label;  // followed by " - " and the set number from 1
};
inline constexpr ChromatogramListKind kCalibrationList{&Chromatogram::calibrationNo, "Град"};
inline constexpr ChromatogramListKind kAnalysisList{&Chromatogram::analysisNo, "Анализ"};
inline constexpr ChromatogramListKind kStandardList{&Chromatogram::standardNo, "Ст.обр."};

// "table2", "table3" and "table4": one row per chromatogram, in list order.
void appendChromatogramTable(pugi::xml_node root, const char* name,
                             const std::vector<const Chromatogram*>& chromatograms,
                             const ChromatogramListKind& kind);
// "table5": one row per calibrated component.
void appendCalibrationTable(pugi::xml_node root, const CalibrationResult& calibration,
                            const CalcSettings& settings);
// "table6", "table7" and "table8": one row per entry of `composition`; `analyses` is the number of
// analysed chromatograms, so the number of concentration columns.
void appendCompositionTable(pugi::xml_node root, const char* name, const Composition& composition,
                            std::size_t analyses, const CalcSettings& settings);
// "table9": one row per standard-sample component.
void appendStdSampleTable(pugi::xml_node root, const StdSampleResult& stdSample,
                          const CalcSettings& settings);
// "table10": the sixteen physico-chemical parameters for the kind of gas of the settings.
void appendPhysChemTable(pugi::xml_node root, const PhysChemResult& physChem,
                         const CalcSettings& settings);

}  // namespace report
}  // namespace vetra
