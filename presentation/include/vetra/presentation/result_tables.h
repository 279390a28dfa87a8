// The result tables of the plug-in: the eight panels of the main window with their column
// layouts, the six tables the calculation run fills, and the models the report data draws.
#pragma once

#include <string_view>
#include <vector>

#include "vetra/presentation/table_model.h"

namespace vetra::presentation {

// Panel names; each is also the profile section of the panel's column layout.
inline constexpr const char* kAssayListTable = "AssayList";
inline constexpr const char* kMixtureListTable = "MixtureList";
inline constexpr const char* kCalibrationTable = "Grad";
inline constexpr const char* kComponentsTable = "AnalysisComps";
inline constexpr const char* kCnGroupsTable = "AnalysisCn";
inline constexpr const char* kTemperatureFractionsTable = "AnalysisT";
inline constexpr const char* kPhysChemTable = "PhysChemicalIndicators";
inline constexpr const char* kStdSampleTable = "CheckSTD";

// A panel of the main window: its tab caption and its columns. The chromatogram and mixture
// panels are filled by their own windows, so they have columns but no model.
struct PanelLayout {
    const char* name;
    const char* tab;
    std::vector<Column> columns;
    const TableModel* model;  // none for the two list panels
};

// The eight panels, in the order of the tabs.
const std::vector<PanelLayout>& panelLayouts();
// Throws std::out_of_range for a name that is not a panel.
const PanelLayout& panelLayout(std::string_view name);

// The six tables the calculation run empties and fills, in the order it fills them.
const std::vector<const TableModel*>& calculationTables();

// The models, one per table.
const TableModel& calibrationTable();           // "Grad", report "table5"
const TableModel& componentsTable();            // "AnalysisComps", report "table6"
const TableModel& cnGroupsTable();              // "AnalysisCn", report "table7"
const TableModel& temperatureFractionsTable();  // "AnalysisT", report "table8"
const TableModel& stdSampleTable();             // "CheckSTD", report "table9"
const TableModel& physChemTable();              // "PhysChemicalIndicators", report "table10"
// The chromatogram lists of the report data: "table2", "table3", "table4".
const TableModel& calibrationList();
const TableModel& analysisList();
const TableModel& standardList();

}  // namespace vetra::presentation
