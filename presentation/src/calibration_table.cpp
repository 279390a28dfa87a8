// "Grad" and report "table5": the calibration coefficient of every calibration run per component,
// their mean, relative range and admissible range (GOST R 57975.1-2017, clause 12.3.12).
#include "record_table.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/result_format.h"
#include "vetra/presentation/display_texts.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/presentation/run_results.h"

namespace vetra::presentation {
namespace {

// Clause 12.3.7: the run takes three calibrations, so the window has three coefficient columns.
constexpr int kCoefficientColumns = 3;

// A mean and a range need at least two calibrations; with one the summary says nothing.
bool hasSummary(const RecordContext& rc) {
    return rc.chromatograms >= 2;
}

using C = RecordColumn<CalComponent>;

// A summary value: fixed with qtyNumAfterDot decimals, with two calibrations or more.
C summaryColumn(const char* key, const char* header, int width, const char* element,
                double CalComponent::*member) {
    return {{key, header, Alignment::Centre, width, true, element},
            [member](const CalComponent& c, const RecordContext& rc) {
                return hasSummary(rc) ? Cell::of(rc.cells.fixed(c.*member)) : Cell::notEvaluated();
            }};
}

RecordColumns<CalComponent> calibrationColumns() {
    RecordColumns<CalComponent> c;
    c.leading = {numberColumn<CalComponent>(Alignment::Centre), componentColumn<CalComponent>(),
                 channelColumn<CalComponent>(true)};
    // "К" is the Cyrillic capital Ka in the window, "K" the Latin one in the report.
    c.slots = SlotColumns<CalComponent>{
        kCoefficientColumns, "k", "К%d", 'K', 70, [](const CalComponent& r, std::size_t slot) {
            return r.slots[slot].K;
        }};
    // The summary stays under its headers after the three coefficient columns, also when only two
    // calibrations fill them: written straight after the second coefficient, the mean would read
    // as a third coefficient. "Kср" is a Latin capital K, then Cyrillic letters.
    c.trailing = {
        summaryColumn("mean_k", "Kср", 70, "avK", &CalComponent::avK),
        summaryColumn("range", "Отн. размах", 100, "R", &CalComponent::R),
        summaryColumn("limit", "Норматив", 80, "LimR", &CalComponent::LimR),
        {{"ok", "Соотв.", Alignment::Centre, 50, true, "OK"},
         [](const CalComponent& r, const RecordContext& rc) {
             return hasSummary(rc) ? Cell::of(withinLimitMark(r.R, r.LimR)) : Cell::notEvaluated();
         }},
    };
    return c;
}

class CalibrationTable : public RecordTable<CalComponent> {
public:
    CalibrationTable()
        : RecordTable(kCalibrationTable, "table5", RunStep::Calibration, calibrationColumns()) {
        // The window groups the components by channel.
        separateGroups([](const CalComponent& c) { return c.channel; }, "name", kChannelSeparator);
    }

    TableRows rows(const CalcRun& run, const CellContext& context) const override {
        const CalibrationResult& calibration = calibrationOf(run);
        return rowsOf(calibration.components, calibration.chromatograms.size(), context);
    }
};

}  // namespace

const TableModel& calibrationTable() {
    static const CalibrationTable model;
    return model;
}

}  // namespace vetra::presentation
