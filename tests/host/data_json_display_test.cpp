// The calculation data and the result tables of one `veltan calc` run hold the same results, so
// neither can drift from the other: a number of the data written with the decimals of the table
// (qtyNumAfterDot, or as many as its cell shows) is the cell's text, a mean rounded by the data's
// uncertainty with the data's settings (clause 15.8 or given decimals) is the cell's text, null
// stands where the cell is blank or "---", true and false where it says "Да" and "Нет", and the
// data has one entry per row of the table.
#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/result_format.h"
#include "vetra/platform/numbers.h"

namespace vetra::testing {
namespace {

using nlohmann::ordered_json;

// How a column's cells are made from the data.
enum class Check {
    Text,     // the same text
    Fixed,    // the value with qtyNumAfterDot decimals
    Rounded,  // the value rounded by the uncertainty named in `by`
    Shown,    // the value with the decimals the cell shows (a value rounded by a hidden quantity)
    Mark,     // "Да" for true, "Нет" for false
};

struct ColumnCheck {
    const char* header;
    const char* field;
    Check check;
    int slot = -1;             // index into a per-chromatogram field
    const char* by = nullptr;  // the uncertainty field of Check::Rounded
};

struct TableCheck {
    const char* table;    // as in --json
    const char* section;  // as in --data-json
    std::vector<ColumnCheck> columns;
};

std::vector<ColumnCheck> compositionColumns() {
    return {{"Компонент", "name", Check::Text},
            {"Конц-1, моль%", "molPercent", Check::Fixed, 0},
            {"Конц-2, моль%", "molPercent", Check::Fixed, 1},
            {"Конц.ср, моль%", "meanMolPercent", Check::Rounded, -1, "uncertaintyMolPercent"},
            {"Конц.ср, масс%", "massPercent", Check::Shown},
            {"Расхождение, моль%", "discrepancyMolPercent", Check::Fixed},
            {"Абс. расш. неопред, моль%", "uncertaintyMolPercent", Check::Rounded, -1,
             "uncertaintyMolPercent"},
            {"Соотв.", "withinUncertainty", Check::Mark}};
}

const std::vector<TableCheck>& tableChecks() {
    static const std::vector<TableCheck> checks = {
        // "К1" with the Cyrillic Ka, "Kср" with the Latin K.
        {"Grad",
         "calibration",
         {{"Компонент", "name", Check::Text},
          {"К1", "coefficients", Check::Fixed, 0},
          {"К2", "coefficients", Check::Fixed, 1},
          {"К3", "coefficients", Check::Fixed, 2},
          {"Kср", "meanCoefficient", Check::Fixed},
          {"Отн. размах", "relativeRangePercent", Check::Fixed},
          {"Норматив", "admissibleRelativeRangePercent", Check::Fixed},
          {"Соотв.", "withinLimit", Check::Mark}}},
        {"AnalysisComps", "components", compositionColumns()},
        {"AnalysisCn", "cnGroups", compositionColumns()},
        {"AnalysisT", "temperatureFractions", compositionColumns()},
        // The parameters in the order of the table's rows; their names depend on the kind of gas.
        {"PhysChemicalIndicators",
         "physChem",
         {{"Значение", "value", Check::Rounded, -1, "uncertainty"},
          {"Расхождение", "range", Check::Fixed},
          {"Предел сходимости", "repeatabilityLimit", Check::Fixed},
          {"Абс. расш. неопределенность", "uncertainty", Check::Rounded, -1, "uncertainty"},
          {"Соотв.", "withinLimit", Check::Mark}}},
        {"CheckSTD",
         "standardSample",
         {{"Компонент", "name", Check::Text},
          {"Конц-1, моль%", "molPercent", Check::Fixed, 0},
          {"Конц.ср, моль%", "meanMolPercent", Check::Rounded, -1, "uncertaintyMolPercent"},
          {"Конц.пасп, моль%", "certifiedMolPercent", Check::Fixed},
          {"Расхождение, моль%", "differenceMolPercent", Check::Fixed},
          {"Абс. расш. неопред, моль%", "uncertaintyMolPercent", Check::Rounded, -1,
           "uncertaintyMolPercent"},
          {"Соотв.", "withinUncertainty", Check::Mark}}},
    };
    return checks;
}

int decimalsShown(const std::string& cell) {
    const auto point = cell.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(cell.size() - point - 1);
}

// The rounding rule the data's settings name.
CalcSettings roundingOf(const ordered_json& settings) {
    CalcSettings s;
    s.roundResMethod = settings.at("resultRounding") == "clause15.8" ? RoundMethod::Clause158
                                                                     : RoundMethod::GivenDecimals;
    s.qtyNumAfterDotRes = settings.at("resultDecimals").get<int32_t>();
    return s;
}

void expectCell(const ColumnCheck& c, const ordered_json& entry, const std::string& cell,
                const ordered_json& settings) {
    SCOPED_TRACE(c.header);
    const ordered_json& field = entry.at(c.field);
    if (c.slot >= 0 && static_cast<std::size_t>(c.slot) >= field.size()) {
        // No chromatogram of the run for this column: the window leaves it blank.
        EXPECT_EQ(cell, "");
        return;
    }
    const ordered_json& value = c.slot >= 0 ? field.at(static_cast<std::size_t>(c.slot)) : field;
    if (value.is_null()) {
        EXPECT_TRUE(cell.empty() || cell == kAbsentText) << cell;
        return;
    }
    switch (c.check) {
        case Check::Text:
            EXPECT_EQ(cell, value.get<std::string>());
            return;
        case Check::Mark:
            EXPECT_EQ(cell, value.get<bool>() ? "Да" : "Нет");
            return;
        case Check::Fixed:
            EXPECT_EQ(cell,
                      number::formatFixed(value.get<double>(), settings.at("decimals").get<int>()));
            return;
        case Check::Rounded:
            if (const ordered_json& u = entry.at(c.by); !u.is_null()) {
                EXPECT_EQ(cell,
                          roundedValue(value.get<double>(), u.get<double>(), roundingOf(settings)));
            }
            [[fallthrough]];
        case Check::Shown:
            ASSERT_FALSE(cell.empty() || cell == kAbsentText) << "the data has " << value;
            EXPECT_EQ(cell, number::formatFixed(value.get<double>(), decimalsShown(cell)));
            return;
    }
}

// The rows of a table that show a record: separator rows have no running number.
std::vector<const ordered_json*> recordRows(const ordered_json& table) {
    std::vector<const ordered_json*> rows;
    for (const ordered_json& row : table.at("rows")) {
        if (!row.at(0).get<std::string>().empty())
            rows.push_back(&row);
    }
    return rows;
}

// The entries of a section in order; the parameters are an object keyed in the table's order.
std::vector<const ordered_json*> entriesOf(const ordered_json& section) {
    std::vector<const ordered_json*> entries;
    if (section.is_object()) {
        for (const auto& [key, entry] : section.items())
            entries.push_back(&entry);
    } else if (section.is_array()) {
        for (const ordered_json& entry : section)
            entries.push_back(&entry);
    }
    return entries;
}

void expectSameResults(const ordered_json& tables, const ordered_json& data) {
    for (const TableCheck& t : tableChecks()) {
        SCOPED_TRACE(t.table);
        const ordered_json& table = tables.at(t.table);
        const std::vector<const ordered_json*> rows = recordRows(table);
        const std::vector<const ordered_json*> entries = entriesOf(data.at(t.section));
        ASSERT_EQ(rows.size(), entries.size());
        std::vector<std::pair<const ColumnCheck*, std::size_t>> columns;
        for (const ColumnCheck& c : t.columns) {
            const ordered_json& headers = table.at("columns");
            const std::size_t before = columns.size();
            for (std::size_t i = 0; i < headers.size(); ++i) {
                if (headers[i].at("header") == c.header)
                    columns.emplace_back(&c, i);
            }
            ASSERT_EQ(columns.size(), before + 1) << "the table has no single column " << c.header;
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            for (const auto& [check, index] : columns) {
                expectCell(*check, *entries[r], rows[r]->at(index).get<std::string>(),
                           data.at("settings"));
            }
        }
    }
}

struct DisplayCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> profile;  // path, "--int V" or "--text V"
    std::vector<std::string> assays;
};

// The demo's assays: calibrations 1-3, analyses 4-5, standard sample 6.
const DisplayCase kCases[] = {
    {"the demo run", {}, {}},
    {"more decimals, methane by difference, results to given decimals",
     {{"plugins\\vetra\\settings/qtyNumAfterDot", "--int 5"},
      {"plugins\\vetra\\settings/calcMethodCH4", "--int 1"},
      {"plugins\\vetra\\settings/roundResMethod", "--int 1"},
      {"plugins\\vetra\\settings/qtyNumAfterDotRes", "--int 2"}},
     {}},
    {"Cn+ groups of the ideal gas with an additional component",
     {{"plugins\\vetra\\settings/calcConsist", "--int 1"},
      {"plugins\\vetra\\settings/calcKindGas", "--int 1"},
      {"plugins\\vetra\\add_comps/name_0", "--text Гелий"},
      {"plugins\\vetra\\add_comps/conc_0", "--text 0.05"},
      {"plugins\\vetra\\add_comps/U_0", "--text 0.01"}},
     {}},
    {"temperature fractions at a given step",
     {{"plugins\\vetra\\settings/calcConsist", "--int 2"},
      {"plugins\\vetra\\settings/markUpStepsFractionTypes", "--int 1"},
      {"plugins\\vetra\\settings/markUpStep", "--int 20"}},
     {}},
    {"two calibrations and one analysis", {}, {"1", "2", "4"}},
    {"calibrations and the standard sample", {}, {"3", "1", "2", "6"}},
};

TEST(CalcDataAndTables, HoldTheSameResults) {
    TempFolder folder("calc-data-tables");
    ASSERT_EQ(
        runVeltan({"demo", (folder / "demo").string()}, (folder / "demo-home").string()).status, 0);
    for (const DisplayCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string home = (folder / c.name).string();
        for (const auto& [path, value] : c.profile) {
            const ProgramResult set = setProfileValue(path, value, home);
            ASSERT_EQ(set.status, 0) << path << ": " << set.err;
        }
        std::vector<std::string> args = {"calc",
                                         "--db",
                                         (folder / "demo" / "veltan.sqlite").string(),
                                         "--channel",
                                         "1=ДТП",
                                         "--channel",
                                         "2=ПИД",
                                         "--json",
                                         (folder / "tables.json").string(),
                                         "--data-json",
                                         (folder / "data.json").string()};
        if (!c.assays.empty()) {
            args.push_back("--assays");
            args.insert(args.end(), c.assays.begin(), c.assays.end());
        }
        const ProgramResult r = runVeltan(args, home);
        ASSERT_NE(r.status, 1) << r.err;
        expectSameResults(ordered_json::parse(readBytes(folder / "tables.json")),
                          ordered_json::parse(readBytes(folder / "data.json")));
    }
}

}  // namespace
}  // namespace vetra::testing
