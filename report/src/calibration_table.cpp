// The calibration results of the report: the coefficient of every calibration run per component,
// their mean, relative range and admissible range (GOST R 57975.1-2017, clause 12.3.12).
#include "report_elements.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/result_format.h"

namespace vetra::report {

void appendCalibrationTable(pugi::xml_node root, const CalibrationResult& calibration,
                            const CalcSettings& settings) {
    const std::size_t runs = calibration.chromatograms.size();
    const int32_t decimals = settings.qtyNumAfterDot;
    // A mean and a range need at least two runs; with one the summary says nothing.
    const bool hasSummary = runs >= 2;

    pugi::xml_node table = root.append_child("table5");
    for (std::size_t i = 0; i < calibration.components.size(); ++i) {
        const CalComponent& component = calibration.components[i];
        pugi::xml_node row = table.append_child("row");
        appendText(row, "num", rowNumberText(i));
        appendText(row, "NameComp", component.name);
        appendText(row, "Ch", channelText(component.channel));
        for (std::size_t slot = 0; slot < runs; ++slot) {
            const double K =
                slot < component.slots.size() ? component.slots[slot].K : kAbsentDouble;
            appendSlotText(row, 'K', slot, plainNumber(K, decimals, kSeparator));
        }
        appendText(row, "avK",
                   hasSummary ? plainNumber(component.avK, decimals, kSeparator) : kAbsentText);
        appendText(row, "R",
                   hasSummary ? plainNumber(component.R, decimals, kSeparator) : kAbsentText);
        appendText(row, "LimR",
                   hasSummary ? plainNumber(component.LimR, decimals, kSeparator) : kAbsentText);
        appendText(row, "OK",
                   hasSummary ? withinLimitMark(component.R, component.LimR) : kAbsentText);
    }
}

}  // namespace vetra::report
