// The three chromatogram lists of the report: which chromatograms went into the calibration, the
// analysis and the standard-sample check.
#include <string>

#include "report_elements.h"
#include "vetra/calc/result_format.h"
#include "vetra/platform/time_format.h"

namespace vetra::report {
namespace {

// Two blanks between the year and the hour, as the chromatogram list shows the date.
constexpr const char* kAcquisitionFormat = "%d.%m.%y  %H:%M";

std::string setNumberText(const Chromatogram& chromatogram, const ChromatogramListKind& kind) {
    const int32_t number = chromatogram.*kind.setNumber;
    // Standard samples carry no set number, so their rows always show "---".
    if (number < 0)
        return kAbsentText;
    return std::string(kind.label) + " - " + std::to_string(number + 1);
}

}  // namespace

void appendChromatogramTable(pugi::xml_node root, const char* name,
                             const std::vector<const Chromatogram*>& chromatograms,
                             const ChromatogramListKind& kind) {
    pugi::xml_node table = root.append_child(name);
    for (const Chromatogram* chromatogram : chromatograms) {
        pugi::xml_node row = table.append_child("row");
        // The run only collects opened chromatograms; a missing one still keeps its row, so the
        // rows match the columns of the result tables.
        if (chromatogram == nullptr) {
            appendText(row, "NameChrm", kAbsentText);
            appendText(row, "DateAn", kAbsentText);
            appendText(row, "NumChrm", kAbsentText);
            continue;
        }
        appendText(row, "NameChrm", chromatogram->sample);
        appendText(row, "DateAn", timefmt::formatLocal(chromatogram->date, kAcquisitionFormat));
        appendText(row, "NumChrm", setNumberText(*chromatogram, kind));
    }
}

}  // namespace vetra::report
