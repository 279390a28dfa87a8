// What the calculation tables show for given results: numbering, separator rows, which columns a
// number of chromatograms fills, the "---" cells and the acceptance marks.
#include "vetra/ui/result_table_filling.h"

#include <gtest/gtest.h>

#include "cal_component.h"

#include <memory>
#include <string>
#include <vector>

#include "vetra/calc/calc_settings.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/settings_store.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/ui/out_table.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra {
namespace {

using namespace presentation;
using Cells = std::vector<std::string>;

// A panel with its columns and the default layout.
std::unique_ptr<CDlgOutTable> table(const char* name) {
    static MemorySettingsStore store;
    auto t = std::make_unique<CDlgOutTable>(name, store);
    ResultTablePanels::createPanel(*t, nullptr);
    return t;
}

// Where the tests put the physico-chemical result into a run.
void setPhysChem(CalcRun& run, const PhysChemResult& p) {
    run.physChem = p;
}

Cells row(const CDlgOutTable& t, int r) {
    Cells cells;
    for (int c = 0; c < t.grid().columnCount(); ++c)
        cells.push_back(t.grid().itemText(r, c));
    return cells;
}

using testing::calComponent;

class ResultTableFillingTest : public ::testing::Test {
protected:
    // Fills `t` from the run as the calculation run does.
    void fill(CDlgOutTable& t, const TableModel& model) { fillTable(t, model, run, settings); }

    CalcSettings settings;  // three decimals, rounding by clause 15.8
    std::vector<Chromatogram> runs = std::vector<Chromatogram>(3);
    CalcRun run;
};

TEST_F(ResultTableFillingTest, CalibrationSeparatesChannelsAndShowsTheSummaryOfThree) {
    CalibrationResult cal;
    cal.chromatograms = {&runs[0], &runs[1], &runs[2]};
    cal.components = {
        calComponent("Азот", 0, {1.5, 1.25, kAbsentDouble}, 1.375, 4.2, 4.2),
        calComponent("Метан", 0, {2, 2, 2}, 2, 4.3, 4.2),
        calComponent("Пропан", 1, {0.5, 0.5, 0.5}, 0.5, 1, kAbsentDouble),
        calComponent("Гелий", -1, {1, 1, 1}, 1, 0, 0),
        calComponent("Неон", -1, {1, 1, 1}, 1, 0, 1),
    };
    auto t = table(kCalibrationTable);
    run.calibration = cal;
    fill(*t, calibrationTable());
    const std::string sep(34, '-');
    const std::vector<Cells> expected = {
        {"1", "Азот", "1", "1.500", "1.250", "---", "1.375", "4.200", "4.200", "Да"},
        {"2", "Метан", "1", "2.000", "2.000", "2.000", "2.000", "4.300", "4.200", "Нет"},
        {"", sep, "", "", "", "", "", "", "", ""},
        {"3", "Пропан", "2", "0.500", "0.500", "0.500", "0.500", "1.000", "---", "---"},
        {"", sep, "", "", "", "", "", "", "", ""},
        {"4", "Гелий", "0", "1.000", "1.000", "1.000", "1.000", "0.000", "0.000", "Да"},
        {"5", "Неон", "0", "1.000", "1.000", "1.000", "1.000", "0.000", "1.000", "Да"},
    };
    ASSERT_EQ(t->grid().itemCount(), static_cast<int>(expected.size()));
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(row(*t, static_cast<int>(r)), expected[r]) << "row " << r;
}

TEST_F(ResultTableFillingTest, CalibrationRowsByNumberOfChromatograms) {
    struct Case {
        const char* what;
        int chromatograms;
        int32_t firstChannel;
        std::vector<Cells> rows;
    } cases[] = {
        // One calibration: number, name, channel and one coefficient only.
        {"one calibration, first entry on channel 1",
         1,
         1,
         {{"", std::string(34, '-'), "", "", "", "", "", "", "", ""},
          {"1", "Азот", "2", "1.500", "", "", "", "", "", ""}}},
        // Two calibrations: "К3" stays empty and the summary stays under its headers.
        {"two calibrations",
         2,
         0,
         {{"1", "Азот", "1", "1.500", "1.500", "", "1.500", "0.000", "5.000", "Да"}}},
    };
    for (const Case& c : cases) {
        CalibrationResult cal;
        std::vector<double> k;
        for (int i = 0; i < c.chromatograms; ++i) {
            cal.chromatograms.push_back(&runs[static_cast<std::size_t>(i)]);
            k.push_back(1.5);
        }
        cal.components = {calComponent("Азот", c.firstChannel, k, 1.5, 0, 5)};
        auto t = table(kCalibrationTable);
        run.calibration = cal;
        fill(*t, calibrationTable());
        ASSERT_EQ(t->grid().itemCount(), static_cast<int>(c.rows.size())) << c.what;
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(row(*t, static_cast<int>(r)), c.rows[r]) << c.what << ", row " << r;
    }
}

CompositionEntry entry(const char* name, std::vector<double> conc, double avC, double U,
                       double diff) {
    CompositionEntry e;
    e.name = name;
    for (double c : conc) {
        AnalysisSlot s;
        s.conc = c;
        s.normC = c * 2;  // never shown: the table shows the concentration as measured
        e.slots.push_back(s);
    }
    e.avC = avC;
    e.U = U;
    e.diff = diff;
    e.massC = avC * 1.5;
    e.massU = U;
    return e;
}

TEST_F(ResultTableFillingTest, AnalysisRows) {
    AnalysisResult a;
    a.chromatograms = {&runs[0], &runs[1]};
    Composition comp;
    comp.entries = {
        entry("Пропан", {2.0, 2.05}, 2.026, 0.138, 0.05),
        entry("Этан", {5.0, 5.4}, 5.2, 0.3, 0.4),
        // No uncertainty: the mean gets no decimals by clause 15.8, U and the mark show nothing.
        entry("Гелий", {0.01234, 0.01234}, 0.01234, kAbsentDouble, 0),
    };
    auto t = table(kComponentsTable);
    run.analysis = a;
    run.analysis.compComposition = comp;
    fill(*t, componentsTable());
    const std::vector<Cells> expected = {
        {"1", "Пропан", "2.000", "2.050", "2.03", "3.04", "0.050", "0.14", "Да"},
        {"2", "Этан", "5.000", "5.400", "5.2", "7.8", "0.400", "0.3", "Нет"},
        {"3", "Гелий", "0.012", "0.012", "0", "0", "0.000", "---", "---"},
    };
    ASSERT_EQ(t->grid().itemCount(), 3);
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(row(*t, static_cast<int>(r)), expected[r]) << "row " << r;

    // One analysis: the first concentration column only.
    run.analysis.chromatograms = {&runs[0]};
    run.analysis.compComposition.entries = {entry("Пропан", {2.0}, 2.0, 0.138, 0)};
    fill(*t, componentsTable());
    ASSERT_EQ(t->grid().itemCount(), 1);
    EXPECT_EQ(row(*t, 0), (Cells{"1", "Пропан", "2.000", "", "", "", "", "", ""}));
}

TEST_F(ResultTableFillingTest, PhysChemRowsForEachKindOfGas) {
    PhysChemResult p;
    for (int s = 0; s < PhysChemParam::kSlotCount; ++s) {
        p.mean[s] = 10 + s;
        p.range[s] = 0.01;
        p.R[s] = 0.02;
        p.U[s] = 0.3;
    }
    p.mean[PhysChemParam::kRhoIdeal] = 0.8123;
    p.mean[PhysChemParam::kRhoReal] = 0.8456;
    p.U[PhysChemParam::kRhoIdeal] = p.U[PhysChemParam::kRhoReal] = 0.0021;
    p.range[PhysChemParam::kHsMolReal] = 0.05;  // over its limit
    p.mean[PhysChemParam::kWsReal] = 0;         // no value (one analysis, for instance)

    auto t = table(kPhysChemTable);
    setPhysChem(run, p);
    fill(*t, physChemTable());
    EXPECT_EQ(t->grid().columnHeader(1), "Параметры (Реальный газ)");
    ASSERT_EQ(t->grid().itemCount(), 16);
    EXPECT_EQ(row(*t, 0), (Cells{"1", "Высшая молярная теплота сгорания, кДж/моль", "16.0", "0.050",
                                 "0.020", "0.3", "Нет"}));
    EXPECT_EQ(row(*t, 8),
              (Cells{"9", "Число Воббе высшее, МДж/м3", "---", "0.010", "0.020", "0.3", "Да"}));
    EXPECT_EQ(row(*t, 12)[2], "0.8456");
    // Mean molar mass: no mark; compressibility factor: the mean only.
    EXPECT_EQ(row(*t, 14), (Cells{"15", "Средняя молярная масса, кг/кмоль", "11.0", "0.010",
                                  "0.020", "0.3", ""}));
    EXPECT_EQ(row(*t, 15), (Cells{"16", "Коэффициент сжимаемости", "10.0", "", "", "", ""}));

    settings.calcKindGas = GasKind::Ideal;
    fill(*t, physChemTable());
    EXPECT_EQ(t->grid().columnHeader(1), "Параметры (Идеальный газ)");
    EXPECT_EQ(row(*t, 12)[2], "0.8123");
    EXPECT_EQ(t->grid().itemCount(), 16);
}

TEST_F(ResultTableFillingTest, StdSampleShowsItsSummaryWithOneChromatogram) {
    StdSampleResult r;
    r.chromatograms = {&runs[0]};
    StdSampleComponent c;
    c.name = "Пропан";
    c.slots.resize(1);
    c.slots[0].conc = 2.0123;
    c.avC = 2.0123;
    c.passC = 2.0;
    c.diff = 0.0123;
    c.U = 0.138;
    r.components = {c};
    c.name = "Бутан";
    c.U = -1;  // a code: no uncertainty known
    r.components.push_back(c);
    auto t = table(kStdSampleTable);
    run.stdSample = r;
    fill(*t, stdSampleTable());
    ASSERT_EQ(t->grid().itemCount(), 2);
    EXPECT_EQ(row(*t, 0), (Cells{"1", "Пропан", "2.012", "2.01", "2.000", "0.012", "0.14", "Да"}));
    EXPECT_EQ(row(*t, 1)[7], "---");
}

TEST_F(ResultTableFillingTest, FillingReplacesWhatTheTableHeld) {
    auto t = table(kComponentsTable);
    run.analysis.chromatograms = {&runs[0], &runs[1]};
    std::vector<CompositionEntry>& entries = run.analysis.compComposition.entries;
    entries = {entry("Пропан", {2, 2}, 2, 0.1, 0), entry("Этан", {5, 5}, 5, 0.3, 0)};
    fill(*t, componentsTable());
    entries.pop_back();
    fill(*t, componentsTable());
    EXPECT_EQ(t->grid().itemCount(), 1);
    entries.clear();
    fill(*t, componentsTable());
    EXPECT_EQ(t->grid().itemCount(), 0);
}

// More standard samples than the window has columns for: the window keeps the summary under its
// headers (the further concentrations are in the report data only).
TEST_F(ResultTableFillingTest, StdSampleWithMoreRunsThanColumns) {
    run.stdSample.chromatograms = {&runs[0], &runs[1]};
    StdSampleComponent c;
    c.name = "Пропан";
    c.slots.resize(2);
    c.slots[0].conc = 2.0;
    c.slots[1].conc = 2.1;
    c.avC = 2.05;
    c.passC = 2.0;
    c.diff = 0.05;
    c.U = 0.138;
    run.stdSample.components = {c};
    auto t = table(kStdSampleTable);
    fill(*t, stdSampleTable());
    // A concentration column for each standard sample; the summary under its own headers.
    const std::vector<std::string> headers = {"№",
                                              "Компонент",
                                              "Конц-1, моль%",
                                              "Конц-2, моль%",
                                              "Конц.ср, моль%",
                                              "Конц.пасп, моль%",
                                              "Расхождение, моль%",
                                              "Абс. расш. неопред, моль%",
                                              "Соотв."};
    ASSERT_EQ(t->grid().columnCount(), static_cast<int>(headers.size()));
    for (std::size_t i = 0; i < headers.size(); ++i)
        EXPECT_EQ(t->grid().columnHeader(static_cast<int>(i)), headers[i]) << i;
    EXPECT_EQ(row(*t, 0),
              (Cells{"1", "Пропан", "2.000", "2.100", "2.05", "2.000", "0.050", "0.14", "Да"}));

    // The next run with one standard sample has the table's own columns again.
    run.stdSample.chromatograms = {&runs[0]};
    c.slots.resize(1);
    run.stdSample.components = {c};
    fill(*t, stdSampleTable());
    EXPECT_EQ(t->grid().columnCount(), static_cast<int>(headers.size()) - 1);
    EXPECT_EQ(t->grid().columnHeader(3), "Конц.ср, моль%");
}

// A table whose window was never set up gets the model's columns when it is filled.
TEST_F(ResultTableFillingTest, FillingATableWithoutColumnsGivesItItsColumns) {
    MemorySettingsStore store;
    CDlgOutTable bare(kPhysChemTable, store);
    fill(bare, physChemTable());
    EXPECT_EQ(bare.grid().columnCount(), static_cast<int>(physChemTable().windowColumns().size()));
    EXPECT_EQ(bare.grid().itemCount(), 16);
    EXPECT_EQ(bare.grid().itemText(0, 0), "1");
}

// Every table is shown with the settings the filler is given: nothing is read from the store in
// the middle of a run (the stored number of decimals differs from the run's here).
TEST(ResultTableFiller, EveryTableUsesTheSettingsItIsGiven) {
    MemorySettingsStore store;
    store.setInt("settings", "qtyNumAfterDot", 1);
    ResultTablePanels panels(store);
    panels.create(nullptr);
    CalcSettings runSettings;
    runSettings.qtyNumAfterDot = 5;
    ResultTableFiller filler(panels, runSettings);
    std::vector<Chromatogram> runs(2);
    CalcRun run;
    run.calibration.chromatograms = {&runs[0]};
    run.calibration.components = {calComponent("Азот", 0, {1.5}, 1.5, 0, 1)};
    run.analysis.chromatograms = {&runs[0], &runs[1]};
    run.analysis.compComposition.entries = {entry("Азот", {2, 2}, 2, 0.1, 0)};
    run.stdSample.chromatograms = {&runs[0]};
    StdSampleComponent c;
    c.name = "Азот";
    c.slots.resize(1);
    c.slots[0].conc = 2;
    run.stdSample.components = {c};

    filler.fillCalibration(run);
    filler.fillAnalysis(run);
    filler.fillStdSample(run);
    EXPECT_EQ(panels.table(kCalibrationTable).grid().itemText(0, 3), "1.50000");
    EXPECT_EQ(panels.table(kComponentsTable).grid().itemText(0, 2), "2.00000");
    EXPECT_EQ(panels.table(kStdSampleTable).grid().itemText(0, 2), "2.00000");
    EXPECT_EQ(panels.table(kPhysChemTable).grid().itemCount(), 16);

    // A run empties the six calculation tables and leaves the other two alone.
    panels.table(kAssayListTable).appendRow();
    panels.table(kMixtureListTable).appendRow();
    filler.clearCalculationTables();
    for (const char* name : {kCalibrationTable, kComponentsTable, kCnGroupsTable,
                             kTemperatureFractionsTable, kPhysChemTable, kStdSampleTable})
        EXPECT_EQ(panels.table(name).grid().itemCount(), 0) << name;
    EXPECT_EQ(panels.table(kAssayListTable).grid().itemCount(), 1);
    EXPECT_EQ(panels.table(kMixtureListTable).grid().itemCount(), 1);
}

}  // namespace
}  // namespace vetra
