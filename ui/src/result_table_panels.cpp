/*
 * Holds the eight output panels by table name and fills them from calculation runs. create makes
 * each panel and adds the columns of its panel layout. ResultTableFiller resets every calculation
 * table to its model's columns, and each fill method fills only the tables whose model belongs to
 * that run step. saveAll writes the column settings of all panels in a fixed order.
 */
#include "vetra/ui/result_table_panels.h"

#include <stdexcept>

#include "vetra/presentation/result_tables.h"
#include "vetra/ui/result_table_filling.h"

namespace vetra {
namespace {

namespace p = presentation;

// The order in which the main window saves the tables when it closes.
constexpr std::array<const char*, 8> kSaveOrder{p::kMixtureListTable, p::kAssayListTable,
                                                p::kCalibrationTable, p::kComponentsTable,
                                                p::kCnGroupsTable,    p::kTemperatureFractionsTable,
                                                p::kPhysChemTable,    p::kStdSampleTable};

// Fills every calculation table whose rows come from `step` of the run.
void fillStep(ResultTablePanels& panels, p::RunStep step, const CalcRun& run,
              const CalcSettings& settings) {
    for (const p::TableModel* model : p::calculationTables()) {
        if (model->step() == step)
            fillTable(panels.table(std::string(model->name())), *model, run, settings);
    }
}

}  // namespace

ResultTablePanels::ResultTablePanels(SettingsStore& store)
    : panels_{CDlgOutTable(p::kAssayListTable, store),
              CDlgOutTable(p::kMixtureListTable, store),
              CDlgOutTable(p::kCalibrationTable, store),
              CDlgOutTable(p::kComponentsTable, store),
              CDlgOutTable(p::kCnGroupsTable, store),
              CDlgOutTable(p::kTemperatureFractionsTable, store),
              CDlgOutTable(p::kPhysChemTable, store),
              CDlgOutTable(p::kStdSampleTable, store)} {}

// A linear search by panel name; an unknown name throws std::out_of_range rather than returning a
// default panel.
CDlgOutTable& ResultTablePanels::table(const std::string& name) {
    for (CDlgOutTable& panel : panels_) {
        if (panel.name() == name)
            return panel;
    }
    throw std::out_of_range("no result table " + name);
}

void ResultTablePanels::createPanel(CDlgOutTable& panel, ui::Window* parent) {
    // The panel is created before its columns are added, so the grid exists when addColumn inserts
    // into it.
    panel.create(parent);
    const std::vector<CDlgOutTable::ColumnSpec> columns =
        windowColumns(p::panelLayout(panel.name()).columns);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CDlgOutTable::ColumnSpec& c = columns[i];
        panel.addColumn(static_cast<int>(i), c.key, c.header, c.alignment, c.defaultWidth);
    }
}

void ResultTablePanels::create(ui::Window* parent) {
    for (CDlgOutTable& panel : panels_)
        createPanel(panel, parent);
}

void ResultTablePanels::saveAll() {
    // Each name here is one the constructor makes, so table finds every one of them.
    for (const char* name : kSaveOrder)
        table(name).saveColumnSettings();
}

void ResultTableFiller::clearCalculationTables() {
    // Empty, with the columns the table has before any run.
    for (const p::TableModel* model : p::calculationTables()) {
        CDlgOutTable& table = panels_.table(std::string(model->name()));
        table.clear();
        // showColumns leaves the columns alone when the panel already has these keys in this
        // order.
        table.showColumns(windowColumns(model->columns()));
    }
}

void ResultTableFiller::fillCalibration(const CalcRun& run) {
    fillStep(panels_, p::RunStep::Calibration, run, settings_);
}

void ResultTableFiller::fillAnalysis(const CalcRun& run) {
    fillStep(panels_, p::RunStep::Analysis, run, settings_);
}

void ResultTableFiller::fillStdSample(const CalcRun& run) {
    fillStep(panels_, p::RunStep::StdSample, run, settings_);
}

}  // namespace vetra
