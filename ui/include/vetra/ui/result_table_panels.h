// The eight result table panels of the module, and the calculation run's view of the six it fills.
#pragma once

#include <array>
#include <string>

#include "vetra/run/calc_run.h"
#include "vetra/ui/out_table.h"

namespace vetra {

struct CalcSettings;
class SettingsStore;

class ResultTablePanels {
public:
    // The panels keep their column layouts in `store`, which outlives them.
    explicit ResultTablePanels(SettingsStore& store);

    static constexpr std::size_t kCount = 8;
    // In the order of the tabs: "AssayList", "MixtureList", "Grad", "AnalysisComps", "AnalysisCn",
    // "AnalysisT", "PhysChemicalIndicators", "CheckSTD".
    CDlgOutTable& at(std::size_t tab) { return panels_.at(tab); }
    CDlgOutTable& table(const std::string& name);

    // Creates the panel windows under `parent`, each followed by its columns.
    void create(ui::Window* parent);
    // Creates one panel's window and adds the columns of its layout.
    static void createPanel(CDlgOutTable& panel, ui::Window* parent);
    // Saves the column settings of every table, in the order the main window does on closing.
    void saveAll();

private:
    std::array<CDlgOutTable, kCount> panels_;
};

// Where the run empties and fills the six calculation tables, with the settings it is given.
class ResultTableFiller : public ResultTables {
public:
    ResultTableFiller(ResultTablePanels& panels, const CalcSettings& settings)
        : panels_(panels), settings_(settings) {}

    void clearCalculationTables() override;
    void fillCalibration(const CalcRun& run) override;
    void fillAnalysis(const CalcRun& run) override;
    void fillStdSample(const CalcRun& run) override;

private:
    ResultTablePanels& panels_;
    const CalcSettings& settings_;
};

}  // namespace vetra
