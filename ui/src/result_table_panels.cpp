#include "vetra/ui/result_table_panels.h"

#include <stdexcept>

#include "vetra/calc/calc_settings.h"
#include "vetra/ui/result_table_columns.h"
#include "vetra/ui/result_table_filling.h"

namespace vetra {
namespace {

// The calculation tables, emptied together at the start of every run.
constexpr std::array<const char*, 6> kCalculationTables{
    kCalibrationTable,          kComponentsTable, kCnGroupsTable,
    kTemperatureFractionsTable, kPhysChemTable,   kStdSampleTable};

// The order in which the main window saves the tables when it closes.
constexpr std::array<const char*, 8> kSaveOrder{kMixtureListTable, kAssayListTable,
                                                kCalibrationTable, kComponentsTable,
                                                kCnGroupsTable,    kTemperatureFractionsTable,
                                                kPhysChemTable,    kStdSampleTable};

}  // namespace

ResultTablePanels::ResultTablePanels()
    : panels_{CDlgOutTable(kAssayListTable),   CDlgOutTable(kMixtureListTable),
              CDlgOutTable(kCalibrationTable), CDlgOutTable(kComponentsTable),
              CDlgOutTable(kCnGroupsTable),    CDlgOutTable(kTemperatureFractionsTable),
              CDlgOutTable(kPhysChemTable),    CDlgOutTable(kStdSampleTable)} {}

CDlgOutTable& ResultTablePanels::table(const std::string& name) {
    for (CDlgOutTable& p : panels_) {
        if (p.name() == name)
            return p;
    }
    throw std::out_of_range("no result table " + name);
}

void ResultTablePanels::createPanel(CDlgOutTable& panel, ui::Window* parent) {
    panel.create(parent);
    const std::vector<ColumnDefinition>& columns = resultTableDefinition(panel.name()).columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        panel.addColumn(static_cast<int>(i), columns[i].header, columns[i].alignment,
                        columns[i].width);
    }
}

void ResultTablePanels::create(ui::Window* parent) {
    for (CDlgOutTable& p : panels_)
        createPanel(p, parent);
}

void ResultTablePanels::saveAll() {
    for (const char* name : kSaveOrder)
        table(name).saveColumnSettings();
}

void ResultTableFiller::clearCalculationTables() {
    for (const char* name : kCalculationTables)
        panels_.table(name).clear();
}

void ResultTableFiller::fillCalibration(const CalcRun& run) {
    vetra::fillCalibration(panels_.table(kCalibrationTable), run.calibration, settings_);
}

void ResultTableFiller::fillAnalysis(const CalcRun& run) {
    const AnalysisResult& a = run.analysis;
    vetra::fillAnalysis(panels_.table(kComponentsTable), a, a.compComposition, settings_);
    vetra::fillAnalysis(panels_.table(kCnGroupsTable), a, a.cnComposition, settings_);
    vetra::fillAnalysis(panels_.table(kTemperatureFractionsTable), a, a.tempComposition, settings_);
    vetra::fillPhysChem(panels_.table(kPhysChemTable), run.physChem, settings_);
}

void ResultTableFiller::fillStdSample(const CalcRun& run) {
    vetra::fillStdSample(panels_.table(kStdSampleTable), run.stdSample, settings_);
}

}  // namespace vetra
