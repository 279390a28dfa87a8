// The standard-sample table of the report: the measured concentrations per chromatogram, their
// mean against the certified concentration, and whether the difference lies within U.
#include "report_elements.h"
#include "vetra/calc/result_format.h"
#include "vetra/calc/std_sample.h"

namespace vetra::report {

void appendStdSampleTable(pugi::xml_node root, const StdSampleResult& stdSample,
                          const CalcSettings& settings) {
    const std::size_t runs = stdSample.chromatograms.size();
    const int32_t decimals = settings.qtyNumAfterDot;

    pugi::xml_node table = root.append_child("table9");
    for (std::size_t i = 0; i < stdSample.components.size(); ++i) {
        const StdSampleComponent& component = stdSample.components[i];
        pugi::xml_node row = table.append_child("row");
        appendText(row, "num", rowNumberText(i));
        appendText(row, "NameComp", component.name);
        appendText(row, "Ch", channelText(component.channel));
        for (std::size_t slot = 0; slot < runs; ++slot) {
            const double conc =
                slot < component.slots.size() ? component.slots[slot].conc : kAbsentDouble;
            appendSlotText(row, 'C', slot, plainNumber(conc, decimals, kSeparator));
        }
        // A single standard-sample run is already a complete check, so the summary is written
        // whatever the number of runs.
        appendText(row, "avC", roundedValue(component.avC, component.U, settings, kSeparator));
        appendText(row, "passC", plainNumber(component.passC, decimals, kSeparator));
        appendText(row, "diff", plainNumber(component.diff, decimals, kSeparator));
        appendText(row, "U", roundedValue(component.U, component.U, settings, kSeparator));
        appendText(row, "OK", stdSampleAcceptance(component));
    }
}

}  // namespace vetra::report
