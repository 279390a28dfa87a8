// "CheckSTD" and report "table9": the standard sample's measured concentration per chromatogram,
// their mean against the certified concentration, and whether the difference lies within U.
#include "record_table.h"
#include "vetra/calc/result_format.h"
#include "vetra/calc/std_sample.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/presentation/run_results.h"

namespace vetra::presentation {
namespace {

// One concentration column before any run: one standard-sample chromatogram is the usual check.
// The run takes every standard sample, and a run with more gets a column for each, so that the
// summary stays under its own headers.
constexpr int kConcentrationColumns = 1;

using S = StdSampleComponent;
using C = RecordColumn<S>;

RecordColumns<S> stdSampleColumns() {
    using A = Alignment;
    RecordColumns<S> r;
    // The channel is written in the report only.
    r.leading = {numberColumn<S>(A::Centre), componentColumn<S>(), channelColumn<S>(false)};
    r.slots = SlotColumns<S>{kConcentrationColumns,
                             "c",
                             "Конц-%d, моль%%",
                             'C',
                             100,
                             [](const S& s, std::size_t slot) { return s.slots[slot].conc; },
                             /*growsInWindow=*/true};
    std::vector<C>& c = r.trailing;
    // A single standard-sample run is already a complete check, so the summary is shown whatever
    // the number of runs.
    c.push_back({{"mean", "Конц.ср, моль%", A::Centre, 100, true, "avC"},
                 [](const S& s, const RecordContext& rc) {
                     return Cell::of(rc.cells.rounded(s.avC, s.U));
                 }});
    c.push_back(
        {{"passport", "Конц.пасп, моль%", A::Centre, 100, true, "passC"},
         [](const S& s, const RecordContext& rc) { return Cell::of(rc.cells.fixed(s.passC)); }});
    c.push_back(
        {{"diff", "Расхождение, моль%", A::Centre, 120, true, "diff"},
         [](const S& s, const RecordContext& rc) { return Cell::of(rc.cells.fixed(s.diff)); }});
    c.push_back(
        {{"u", "Абс. расш. неопред, моль%", A::Centre, 140, true, "U"},
         [](const S& s, const RecordContext& rc) { return Cell::of(rc.cells.rounded(s.U, s.U)); }});
    c.push_back({{"ok", "Соотв.", A::Centre, 50, true, "OK"}, [](const S& s, const RecordContext&) {
                     return Cell::of(stdSampleAcceptance(s));
                 }});
    return r;
}

class StdSampleTable : public RecordTable<S> {
public:
    StdSampleTable()
        : RecordTable(kStdSampleTable, "table9", RunStep::StdSample, stdSampleColumns()) {}

    TableRows rows(const CalcRun& run, const CellContext& context) const override {
        const StdSampleResult& stdSample = stdSampleOf(run);
        return rowsOf(stdSample.components, stdSample.chromatograms.size(), context);
    }
};

}  // namespace

const TableModel& stdSampleTable() {
    static const StdSampleTable model;
    return model;
}

}  // namespace vetra::presentation
