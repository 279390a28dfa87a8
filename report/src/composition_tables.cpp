// The three analysis tables of the report: the component composition, the Cn+ groups and the
// temperature fractions, each with the measured concentrations per analysis, the mean rounded by
// its uncertainty (clause 15.8), the mass concentration, the discrepancy and its acceptance.
#include "report_elements.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/result_format.h"

namespace vetra::report {

void appendCompositionTable(pugi::xml_node root, const char* name, const Composition& composition,
                            std::size_t analyses, const CalcSettings& settings) {
    const int32_t decimals = settings.qtyNumAfterDot;
    // Means and discrepancies need at least two analyses.
    const bool hasSummary = analyses >= 2;

    pugi::xml_node table = root.append_child(name);
    for (std::size_t i = 0; i < composition.entries.size(); ++i) {
        const CompositionEntry& entry = composition.entries[i];
        pugi::xml_node row = table.append_child("row");
        appendText(row, "num", rowNumberText(i));
        appendText(row, "NameComp", entry.name);
        appendText(row, "Ch", channelText(entry.channel));
        // The concentration as measured: the normalised one is what the mean is made of, but the
        // operator checks the runs against the chromatograms.
        for (std::size_t slot = 0; slot < analyses; ++slot) {
            const double conc = slot < entry.slots.size() ? entry.slots[slot].conc : kAbsentDouble;
            appendSlotText(row, 'C', slot, plainNumber(conc, decimals, kSeparator));
        }
        if (!hasSummary) {
            for (const char* summary : {"avC", "massC", "diff", "U", "OK"})
                appendText(row, summary, kAbsentText);
            continue;
        }
        appendText(row, "avC", roundedValue(entry.avC, entry.U, settings, kSeparator));
        appendText(row, "massC", roundedValue(entry.massC, entry.massU, settings, kSeparator));
        appendText(row, "diff", plainNumber(entry.diff, decimals, kSeparator));
        appendText(row, "U", roundedValue(entry.U, entry.U, settings, kSeparator));
        appendText(row, "OK", withinLimitMark(entry.diff, entry.U));
    }
}

}  // namespace vetra::report
