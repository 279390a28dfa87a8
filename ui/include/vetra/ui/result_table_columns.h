// The eight result tables: their names (which are also their profile sections), the captions of
// their tabs and their columns in order, with alignment and default width in pixels.
#pragma once

#include <string>
#include <vector>

namespace vetra {

struct ColumnDefinition {
    std::string header;
    int alignment;  // kAlignLeft or kAlignCentre
    int width;      // default width, pixels
};

struct ResultTableDefinition {
    const char* name;
    const char* tab;
    std::vector<ColumnDefinition> columns;
};

// Table names.
inline constexpr const char* kAssayListTable = "AssayList";
inline constexpr const char* kMixtureListTable = "MixtureList";
inline constexpr const char* kCalibrationTable = "Grad";
inline constexpr const char* kComponentsTable = "AnalysisComps";
inline constexpr const char* kCnGroupsTable = "AnalysisCn";
inline constexpr const char* kTemperatureFractionsTable = "AnalysisT";
inline constexpr const char* kPhysChemTable = "PhysChemicalIndicators";
inline constexpr const char* kStdSampleTable = "CheckSTD";

// In the order of the tabs of the main window.
const std::vector<ResultTableDefinition>& resultTableDefinitions();
const ResultTableDefinition& resultTableDefinition(const std::string& name);

}  // namespace vetra
