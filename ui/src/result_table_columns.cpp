/*
 * Describes the columns of every result table: its name, its caption and, per column, header,
 * alignment and default width. definitions builds the whole list; resultTableDefinitions keeps it
 * in a function-local static built on first use, and resultTableDefinition finds one entry by
 * name. The three composition tables and the standard-sample table share compositionColumns, whose
 * chromatogram count sets the number of concentration columns and whose passport flag chooses one
 * summary column.
 */
#include "vetra/ui/result_table_columns.h"

#include <stdexcept>

#include "vetra/ui/out_table.h"

namespace vetra {
namespace {

// A header made from a format with one "%d" (and "%%" for a per cent sign), as the table headers
// that number chromatograms are.
std::string numberedHeader(const std::string& format, int n) {
    // Every "%d" becomes n and "%%" becomes "%"; a "%" before any other character, or at the end,
    // is copied as it is. Example: "Конц-%d, моль%%" with n = 3 gives "Конц-3, моль%".
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'd') {
                out += std::to_string(n);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

constexpr int L = kAlignLeft;
constexpr int C = kAlignCentre;

// "№", "Компонент", then the per-chromatogram concentrations, then the summary columns.
std::vector<ColumnDefinition> compositionColumns(int chromatograms, bool withPassport) {
    // With 2 chromatograms and no passport this gives 9 columns; with 1 chromatogram and a
    // passport, 8.
    std::vector<ColumnDefinition> c{{"№", C, 45}, {"Компонент", L, 180}};
    for (int i = 1; i <= chromatograms; ++i)
        c.push_back({numberedHeader("Конц-%d, моль%%", i), C, 100});
    c.push_back({"Конц.ср, моль%", C, 100});
    // The passport concentration takes the place of the mass average.
    c.push_back(withPassport ? ColumnDefinition{"Конц.пасп, моль%", C, 100}
                             : ColumnDefinition{"Конц.ср, масс%", C, 100});
    c.push_back({"Расхождение, моль%", C, 120});
    c.push_back({"Абс. расш. неопред, моль%", C, 140});
    c.push_back({"Соотв.", C, 50});
    return c;
}

std::vector<ResultTableDefinition> definitions() {
    std::vector<ColumnDefinition> calibration{
        {"№", C, 45}, {"Компонент", L, 180}, {"Канал", C, 45}};
    // Three numbered coefficient headers, K1 to K3, each 70 wide.
    for (int i = 1; i <= 3; ++i)
        calibration.push_back({numberedHeader("К%d", i), C, 70});  // Cyrillic capital Ka
    // A Latin capital K, then Cyrillic letters.
    calibration.insert(
        calibration.end(),
        {{"Kср", C, 70}, {"Отн. размах", C, 100}, {"Норматив", C, 80}, {"Соотв.", C, 50}});
    return {
        {kAssayListTable,
         "Инфо. по хрм.",
         {{"№", L, 45},
          {"Компонент", L, 180},
          {"Канал", C, 45},
          {"Площадь пика", C, 130},
          {"Время выхода, мин", C, 135},
          {"Высота пика", C, 135}}},
        {kMixtureListTable,
         "Инфо. о смеси.",
         {{"№", L, 45},
          {"Компонент", L, 180},
          {"Концентрация, мг/м³", C, 200},
          {"Неопределенность, мг/м³", C, 200}}},
        {kCalibrationTable, "Градуировка", calibration},
        {kComponentsTable, "Компонентный состав", compositionColumns(2, false)},
        {kCnGroupsTable, "Группы Cn+", compositionColumns(2, false)},
        {kTemperatureFractionsTable, "Фракции по темп.", compositionColumns(2, false)},
        {kPhysChemTable,
         "Физ-хим показатели",
         {{"№", L, 45},
          {"Параметры", L, 250},
          {"Значение", C, 80},
          {"Расхождение", C, 100},
          {"Предел сходимости", C, 100},
          {"Абс. расш. неопределенность", C, 160},
          {"Соотв.", C, 50}}},
        {kStdSampleTable, "Стандартный образец", compositionColumns(1, true)},
    };
}

}  // namespace

const std::vector<ResultTableDefinition>& resultTableDefinitions() {
    // Built once on the first call; every later call returns the same vector.
    static const std::vector<ResultTableDefinition> all = definitions();
    return all;
}

const ResultTableDefinition& resultTableDefinition(const std::string& name) {
    for (const ResultTableDefinition& d : resultTableDefinitions()) {
        if (name == d.name)
            return d;
    }
    // An unknown name is an error for the caller: no default table is returned.
    throw std::out_of_range("no result table " + name);
}

}  // namespace vetra
