// "AnalysisComps", "AnalysisCn", "AnalysisT" and report "table6" to "table8": the component
// composition, the Cn+ groups and the temperature fractions, each with the measured concentration
// per analysis, the mean rounded by its uncertainty (clause 15.8), the mass concentration, the
// discrepancy and its acceptance.
#include "record_table.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/result_format.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/presentation/run_results.h"

namespace vetra::presentation {
namespace {

// Clauses 13.10 and 13.13: the run collects two analyses, so the window has two concentration
// columns.
constexpr int kConcentrationColumns = 2;

// Means and discrepancies need at least two analyses.
bool hasSummary(const RecordContext& rc) {
    return rc.chromatograms >= 2;
}

using E = CompositionEntry;
using C = RecordColumn<E>;

C summaryColumn(Column column, Cell (*cell)(const E&, const RecordContext&)) {
    return {std::move(column), [cell](const E& e, const RecordContext& rc) {
                return hasSummary(rc) ? cell(e, rc) : Cell::notEvaluated();
            }};
}

RecordColumns<E> compositionColumns() {
    using A = Alignment;
    RecordColumns<E> r;
    // The channel is written in the report only: the window's analysis tables are not grouped by
    // channel.
    r.leading = {numberColumn<E>(A::Centre), componentColumn<E>(), channelColumn<E>(false)};
    // The concentration as measured: the normalised one is what the mean is made of, but the
    // operator checks the runs against the chromatograms.
    r.slots = SlotColumns<E>{
        kConcentrationColumns, "c", "Конц-%d, моль%%", 'C', 100, [](const E& e, std::size_t slot) {
            return e.slots[slot].conc;
        }};
    std::vector<C>& c = r.trailing;
    c.push_back(summaryColumn({"mean", "Конц.ср, моль%", A::Centre, 100, true, "avC"},
                              [](const E& e, const RecordContext& rc) {
                                  return Cell::of(rc.cells.rounded(e.avC, e.U));
                              }));
    c.push_back(summaryColumn({"mass", "Конц.ср, масс%", A::Centre, 100, true, "massC"},
                              [](const E& e, const RecordContext& rc) {
                                  return Cell::of(rc.cells.rounded(e.massC, e.massU));
                              }));
    c.push_back(summaryColumn(
        {"diff", "Расхождение, моль%", A::Centre, 120, true, "diff"},
        [](const E& e, const RecordContext& rc) { return Cell::of(rc.cells.fixed(e.diff)); }));
    c.push_back(summaryColumn(
        {"u", "Абс. расш. неопред, моль%", A::Centre, 140, true, "U"},
        [](const E& e, const RecordContext& rc) { return Cell::of(rc.cells.rounded(e.U, e.U)); }));
    c.push_back(summaryColumn(
        {"ok", "Соотв.", A::Centre, 50, true, "OK"},
        [](const E& e, const RecordContext&) { return Cell::of(withinLimitMark(e.diff, e.U)); }));
    return r;
}

class CompositionTable : public RecordTable<E> {
public:
    CompositionTable(std::string_view name, std::string_view element,
                     const Composition AnalysisResult::*composition)
        : RecordTable(name, element, RunStep::Analysis, compositionColumns()),
          composition_(composition) {}

    TableRows rows(const CalcRun& run, const CellContext& context) const override {
        const AnalysisResult& analysis = analysisOf(run);
        return rowsOf((analysis.*composition_).entries, analysis.chromatograms.size(), context);
    }

private:
    const Composition AnalysisResult::*composition_;
};

}  // namespace

const TableModel& componentsTable() {
    static const CompositionTable model(kComponentsTable, "table6",
                                        &AnalysisResult::compComposition);
    return model;
}

const TableModel& cnGroupsTable() {
    static const CompositionTable model(kCnGroupsTable, "table7", &AnalysisResult::cnComposition);
    return model;
}

const TableModel& temperatureFractionsTable() {
    static const CompositionTable model(kTemperatureFractionsTable, "table8",
                                        &AnalysisResult::tempComposition);
    return model;
}

}  // namespace vetra::presentation
