// The row models of the result tables: the same results give the cells the window shows and the
// elements the report data writes, and the columns are keyed so that stored layouts find them.
#include "vetra/presentation/table_model.h"

#include <gtest/gtest.h>

#include "cal_component.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vetra/calc/calc_settings.h"
#include "vetra/platform/absent.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"

namespace vetra::presentation {
namespace {

using Cells = std::vector<std::string>;
using Elements = std::vector<std::pair<std::string, std::string>>;

// What the window shows of a row: the text of each window column, blank without a value.
Cells windowCells(const TableRows& t, std::size_t row) {
    Cells out;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].inWindow)
            out.push_back(t.rows[row].cells[i].kind == Cell::Kind::Text ? t.rows[row].cells[i].text
                                                                        : "");
    }
    return out;
}

// What the report writes of a row: (element, text), "---" for a value the run did not give.
Elements reportCells(const TableRows& t, std::size_t row) {
    Elements out;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const Cell& c = t.rows[row].cells[i];
        if (t.columns[i].element.empty() || c.kind == Cell::Kind::None)
            continue;
        out.emplace_back(t.columns[i].element, c.kind == Cell::Kind::Text ? c.text : "---");
    }
    return out;
}

std::vector<const TableModel*> allModels() {
    std::vector<const TableModel*> all = calculationTables();
    all.insert(all.end(), {&calibrationList(), &analysisList(), &standardList()});
    return all;
}

bool isKey(const std::string& key) {
    if (key.empty())
        return false;
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

TEST(TableModels, ColumnKeysAndElementsAreUniqueIdentifiers) {
    for (const TableModel* model : allModels()) {
        SCOPED_TRACE(std::string(model->reportElement()));
        std::set<std::string> keys;
        std::set<std::string> elements;
        for (const Column& c : model->columns()) {
            EXPECT_TRUE(isKey(c.key)) << "'" << c.key << "'";
            EXPECT_TRUE(keys.insert(c.key).second) << c.key << " twice";
            if (!c.element.empty()) {
                EXPECT_TRUE(elements.insert(c.element).second) << c.element << " twice";
            }
        }
    }
    for (const PanelLayout& panel : panelLayouts()) {
        std::set<std::string> keys;
        for (const Column& c : panel.columns)
            EXPECT_TRUE(keys.insert(c.key).second) << panel.name << ": " << c.key << " twice";
    }
}

class TableModelsTest : public ::testing::Test {
protected:
    TableRows rows(const TableModel& model, Medium medium) {
        return model.rows(run, {settings, medium});
    }

    CalcSettings settings;  // three decimals, rounding by clause 15.8
    std::vector<Chromatogram> chromatograms = std::vector<Chromatogram>(3);
    CalcRun run;
};

// One calibration: the window leaves the summary blank, the report writes "---"; an entry without
// channel shows 0 under its separator in the window and "---" in the report; numbers have a point
// in the window and a comma in the report.
TEST_F(TableModelsTest, CalibrationInBothMedia) {
    run.calibration.chromatograms = {&chromatograms[0]};
    run.calibration.components = {testing::calComponent("Гелий", -1, {2.5}, 2.5, 1, 2)};

    const TableRows window = rows(calibrationTable(), Medium::Window);
    ASSERT_EQ(window.rows.size(), 2u);
    EXPECT_TRUE(window.rows[0].separator);
    EXPECT_EQ(windowCells(window, 0),
              (Cells{"", std::string(34, '-'), "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(windowCells(window, 1), (Cells{"1", "Гелий", "0", "2.500", "", "", "", "", "", ""}));

    const TableRows report = rows(calibrationTable(), Medium::Report);
    EXPECT_EQ(reportCells(report, 1), (Elements{{"num", "1"},
                                                {"NameComp", "Гелий"},
                                                {"Ch", "---"},
                                                {"K1", "2,500"},
                                                {"avK", "---"},
                                                {"R", "---"},
                                                {"LimR", "---"},
                                                {"OK", "---"}}));
}

// More standard samples than the window has columns for: the report gets a concentration element
// for each, the window keeps its columns.
// The standard sample shows every chromatogram of the run, in the window as in the report.
TEST_F(TableModelsTest, PerChromatogramColumnsFollowTheRun) {
    const struct {
        std::size_t chromatograms;
        Elements report;
        Cells window;
    } cases[] = {
        {1,
         {{"num", "1"}, {"NameComp", "Пропан"}, {"Ch", "2"}, {"C1", "2,000"}},
         {"1", "Пропан", "2.000"}},
        {2,
         {{"num", "1"}, {"NameComp", "Пропан"}, {"Ch", "2"}, {"C1", "2,000"}, {"C2", "2,100"}},
         {"1", "Пропан", "2.000", "2.100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chromatograms);
        run.stdSample.chromatograms.assign(c.chromatograms, &chromatograms[0]);
        StdSampleComponent s;
        s.name = "Пропан";
        s.channel = 1;
        s.slots.resize(c.chromatograms);
        for (std::size_t i = 0; i < c.chromatograms; ++i)
            s.slots[i].conc = 2.0 + 0.1 * static_cast<double>(i);
        run.stdSample.components = {s};

        Elements report = reportCells(rows(stdSampleTable(), Medium::Report), 0);
        report.resize(c.report.size());  // the summary is checked elsewhere
        EXPECT_EQ(report, c.report);
        Cells window = windowCells(rows(stdSampleTable(), Medium::Window), 0);
        EXPECT_EQ(window.size(), stdSampleTable().windowColumns().size() + c.chromatograms - 1);
        window.resize(c.window.size());
        EXPECT_EQ(window, c.window);
    }
}

// A slot the record lacks although the run took its chromatogram has no value.
TEST_F(TableModelsTest, MissingSlotHasNoValue) {
    run.analysis.chromatograms = {&chromatograms[0], &chromatograms[1]};
    CompositionEntry e;
    e.name = "Метан";
    e.slots.resize(1);
    e.slots[0].conc = 95.1;
    run.analysis.compComposition.entries = {e};
    const TableRows report = rows(componentsTable(), Medium::Report);
    const Elements cells = reportCells(report, 0);
    ASSERT_GE(cells.size(), 5u);
    EXPECT_EQ(cells[3], (std::pair<std::string, std::string>{"C1", "95,100"}));
    EXPECT_EQ(cells[4], (std::pair<std::string, std::string>{"C2", "---"}));
    EXPECT_EQ(windowCells(rows(componentsTable(), Medium::Window), 0)[3], "");
}

TEST_F(TableModelsTest, ParameterHeaderNamesTheKindOfGas) {
    const struct {
        GasKind kind;
        const char* header;
    } cases[] = {
        {GasKind::Real, "Параметры (Реальный газ)"},
        {GasKind::Ideal, "Параметры (Идеальный газ)"},
    };
    const Column& parameter = physChemTable().columns().at(1);
    ASSERT_NE(parameter.filledHeader, nullptr);
    for (const auto& c : cases) {
        settings.calcKindGas = c.kind;
        EXPECT_EQ(parameter.filledHeader(settings), c.header);
    }
}

// The last two parameters have fewer cells: the report leaves those elements out.
TEST_F(TableModelsTest, PhysChemRowsEndShorter) {
    run.analysis.chromatograms = {&chromatograms[0], &chromatograms[1]};
    const TableRows report = rows(physChemTable(), Medium::Report);
    ASSERT_EQ(report.rows.size(), 16u);
    const std::vector<std::size_t> expectedSizes = {7, 6, 3};  // rows 14, 15, 16
    for (std::size_t i = 0; i < expectedSizes.size(); ++i)
        EXPECT_EQ(reportCells(report, 13 + i).size(), expectedSizes[i]) << "row " << 14 + i;
    EXPECT_EQ(reportCells(report, 15)[2], (std::pair<std::string, std::string>{"val", "---"}));
}

TEST_F(TableModelsTest, ChromatogramListRows) {
    chromatograms[0].sample = "ПГС-1 а";
    chromatograms[0].date = 1709622900;  // any date: the format is the report test's
    chromatograms[0].calibrationNo = 1;
    run.calibration.chromatograms = {&chromatograms[0], nullptr};
    const TableRows report = rows(calibrationList(), Medium::Report);
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(reportCells(report, 0)[2],
              (std::pair<std::string, std::string>{"NumChrm", "Град - 2"}));
    // A chromatogram that is not there keeps its row.
    EXPECT_EQ(reportCells(report, 1),
              (Elements{{"NameChrm", "---"}, {"DateAn", "---"}, {"NumChrm", "---"}}));
    EXPECT_TRUE(calibrationList().windowColumns().empty());
}

}  // namespace
}  // namespace vetra::presentation
