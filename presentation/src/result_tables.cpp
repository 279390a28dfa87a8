/*
 * Lists the result panels of the window and finds them by name. Two fixed panels for the
 * chromatogram and mixture information get their columns here and carry no model. The other six
 * are calculation panels, whose columns are those their table model marks for the window. The
 * panel list and the list of calculation tables are each built once, on first use, and kept for
 * the life of the process. A lookup of a name that no panel has throws std::out_of_range.
 */
#include "vetra/presentation/result_tables.h"

#include <stdexcept>
#include <string>

namespace vetra::presentation {
namespace {

constexpr Alignment L = Alignment::Left;
constexpr Alignment C = Alignment::Centre;

// The chromatogram panel shows the peaks of the selected chromatogram and the mixture panel the
// components of the clicked mixture; their own windows fill them.
std::vector<Column> assayListColumns() {
    return {{"num", "№", L, 45},
            {"name", "Компонент", L, 180},
            {"channel", "Канал", C, 45},
            {"area", "Площадь пика", C, 130},
            {"time", "Время выхода, мин", C, 135},
            {"height", "Высота пика", C, 135}};
}

std::vector<Column> mixtureListColumns() {
    return {{"num", "№", L, 45},
            {"name", "Компонент", L, 180},
            {"conc", "Концентрация, мг/м³", C, 200},
            {"u", "Неопределенность, мг/м³", C, 200}};
}

// The panel keeps a copy of the model's window columns as they were when the list was built, along
// with a pointer to the model.
PanelLayout calculationPanel(const char* name, const char* tab, const TableModel& model) {
    return {name, tab, model.windowColumns(), &model};
}

std::vector<PanelLayout> layouts() {
    return {
        {kAssayListTable, "Инфо. по хрм.", assayListColumns(), nullptr},
        {kMixtureListTable, "Инфо. о смеси.", mixtureListColumns(), nullptr},
        calculationPanel(kCalibrationTable, "Градуировка", calibrationTable()),
        calculationPanel(kComponentsTable, "Компонентный состав", componentsTable()),
        calculationPanel(kCnGroupsTable, "Группы Cn+", cnGroupsTable()),
        calculationPanel(kTemperatureFractionsTable, "Фракции по темп.",
                         temperatureFractionsTable()),
        calculationPanel(kPhysChemTable, "Физ-хим показатели", physChemTable()),
        calculationPanel(kStdSampleTable, "Стандартный образец", stdSampleTable()),
    };
}

}  // namespace

const std::vector<PanelLayout>& panelLayouts() {
    static const std::vector<PanelLayout> all = layouts();
    return all;
}

// Searches the panels in list order and returns the first one whose name matches.
const PanelLayout& panelLayout(std::string_view name) {
    for (const PanelLayout& p : panelLayouts()) {
        if (name == p.name)
            return p;
    }
    throw std::out_of_range("no result table " + std::string(name));
}

// Holds the same six models as the calculation panels, in the same order, without the two fixed
// panels.
const std::vector<const TableModel*>& calculationTables() {
    static const std::vector<const TableModel*> all{
        &calibrationTable(),          &componentsTable(), &cnGroupsTable(),
        &temperatureFractionsTable(), &physChemTable(),   &stdSampleTable()};
    return all;
}

}  // namespace vetra::presentation
