// Report "table2", "table3" and "table4": which chromatograms went into the calibration, the
// analysis and the standard-sample check, one row per chromatogram in the order the run took them.
#include <string>

#include "record_table.h"
#include "vetra/calc/result_format.h"
#include "vetra/platform/time_format.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/presentation/run_results.h"
#include "vetra/sources/chromatogram.h"

namespace vetra::presentation {
namespace {

// Two blanks between the year and the hour, as the chromatogram list shows the date.
constexpr const char* kAcquisitionFormat = "%d.%m.%y  %H:%M";

using Record = const Chromatogram*;
using Chromatograms = const std::vector<const Chromatogram*>& (*)(const CalcRun&);

// The run only collects opened chromatograms; a missing one still keeps its row ("---" in every
// cell), so the rows match the per-chromatogram columns of the result tables.
RecordColumn<Record> listColumn(const char* key, const char* element,
                                std::string (*text)(const Chromatogram&)) {
    return {{key, {}, Alignment::Left, 0, false, element},
            [text](const Record& c, const RecordContext&) {
                return Cell::of(c == nullptr ? std::string(kAbsentText) : text(*c));
            }};
}

class ChromatogramList : public RecordTable<Record> {
public:
    ChromatogramList(std::string_view element, Chromatograms chromatograms,
                     RecordColumn<Record> setNumber)
        : RecordTable(std::string_view(), element, RunStep::None,
                      columnsWith(std::move(setNumber))),
          chromatograms_(chromatograms) {}

    TableRows rows(const CalcRun& run, const CellContext& context) const override {
        const std::vector<const Chromatogram*>& list = chromatograms_(run);
        return rowsOf(list, list.size(), context);
    }

private:
    static RecordColumns<Record> columnsWith(RecordColumn<Record> setNumber) {
        RecordColumns<Record> r;
        r.leading = {
            listColumn("sample", "NameChrm", [](const Chromatogram& c) { return c.sample; }),
            listColumn("date", "DateAn",
                       [](const Chromatogram& c) {
                           return timefmt::formatLocal(c.date, kAcquisitionFormat);
                       }),
            std::move(setNumber),
        };
        return r;
    }

    Chromatograms chromatograms_;
};

// "<label> - <n>" with the chromatogram's set number of its kind from 1. Standard samples carry no
// set number (-1), so their rows always show "---".
template <int32_t Chromatogram::*SetNumber>
std::string setNumberText(const Chromatogram& c, const char* label) {
    const int32_t number = c.*SetNumber;
    if (number < 0)
        return kAbsentText;
    return std::string(label) + " - " + std::to_string(number + 1);
}

}  // namespace

const TableModel& calibrationList() {
    static const ChromatogramList model("table2", &calibrationChromatograms,
                                        listColumn("set", "NumChrm", [](const Chromatogram& c) {
                                            return setNumberText<&Chromatogram::calibrationNo>(
                                                c, "Град");
                                        }));
    return model;
}

const TableModel& analysisList() {
    static const ChromatogramList model(
        "table3", &analysisChromatograms, listColumn("set", "NumChrm", [](const Chromatogram& c) {
            return setNumberText<&Chromatogram::analysisNo>(c, "Анализ");
        }));
    return model;
}

const TableModel& standardList() {
    static const ChromatogramList model(
        "table4", &standardChromatograms, listColumn("set", "NumChrm", [](const Chromatogram& c) {
            return setNumberText<&Chromatogram::standardNo>(c, "Ст.обр.");
        }));
    return model;
}

}  // namespace vetra::presentation
