// "PhysChemicalIndicators" and report "table10": the sixteen physico-chemical parameters (GOST
// 31369-2008) in their fixed order, each showing the member of its pair that the kind of gas
// selects.
#include "record_table.h"
#include "vetra/calc/result_format.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/presentation/display_texts.h"
#include "vetra/presentation/phys_chem_rows.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/presentation/run_results.h"

namespace vetra::presentation {
namespace {

// One presented parameter: its row of the fixed table and the slot of the results it shows.
struct Line {
    const PhysChemRow* row;
    const PhysChemResult* result;
    int slot;

    double mean() const { return result->mean[slot]; }
    double range() const { return result->range[slot]; }
    double R() const { return result->R[slot]; }
    double U() const { return result->U[slot]; }
};

using C = RecordColumn<Line>;

// The compressibility factor shows its mean alone; the molar mass shows range, R and U but no
// acceptance mark (the table of rows says which).
C statsColumn(Column column, Cell (*cell)(const Line&, const CellContext&)) {
    return {std::move(column), [cell](const Line& l, const RecordContext& rc) {
                return l.row->presentsStats ? cell(l, rc.cells) : Cell::none();
            }};
}

// The 2021 edition says so; the 2008 edition keeps the header it always had.
std::string parameterHeader(const CalcSettings& settings) {
    std::string header = std::string("Параметры (") + gasKindText(settings.calcKindGas) + ")";
    if (followsGost2021(settings))
        header += ", ГОСТ 31369-2021";
    return header;
}

RecordColumns<Line> physChemColumns() {
    using A = Alignment;
    RecordColumns<Line> r;
    r.leading = {
        numberColumn<Line>(A::Left),
        {{"parameter", "Параметры", A::Left, 250, true, "NameParam", &parameterHeader},
         [](const Line& l, const RecordContext&) { return Cell::of(l.row->name); }},
        // A mean that is not positive is the calculation's "no value".
        {{"value", "Значение", A::Centre, 80, true, "val"},
         [](const Line& l, const RecordContext& rc) {
             return Cell::of(hasValue(l.mean()) ? rc.cells.rounded(l.mean(), l.U()) : kAbsentText);
         }},
        statsColumn(
            {"range", "Расхождение", A::Centre, 100, true, "diff"},
            [](const Line& l, const CellContext& c) { return Cell::of(c.fixed(l.range())); }),
        statsColumn({"limit", "Предел сходимости", A::Centre, 100, true, "R"},
                    [](const Line& l, const CellContext& c) { return Cell::of(c.fixed(l.R())); }),
        statsColumn(
            {"u", "Абс. расш. неопределенность", A::Centre, 160, true, "U"},
            [](const Line& l, const CellContext& c) { return Cell::of(c.rounded(l.U(), l.U())); }),
        {{"ok", "Соотв.", A::Centre, 50, true, "OK"},
         [](const Line& l, const RecordContext&) {
             return l.row->presentsAcceptance ? Cell::of(acceptanceMark(l.range(), l.R()))
                                              : Cell::none();
         }},
    };
    return r;
}

class PhysChemTable : public RecordTable<Line> {
public:
    PhysChemTable()
        : RecordTable(kPhysChemTable, "table10", RunStep::Analysis, physChemColumns()) {}

    TableRows rows(const CalcRun& run, const CellContext& context) const override {
        const PhysChemResult& result = physChemOf(run);
        std::vector<Line> lines;
        for (int k = 1; k <= kPhysChemRowCount; ++k) {
            lines.push_back({&kPhysChemRows[static_cast<std::size_t>(k - 1)], &result,
                             slotFor(k, context.settings.calcKindGas)});
        }
        return rowsOf(lines, analysisChromatograms(run).size(), context);
    }
};

}  // namespace

const TableModel& physChemTable() {
    static const PhysChemTable model;
    return model;
}

}  // namespace vetra::presentation
