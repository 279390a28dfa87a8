// Cn+ groups: every normal alkane heavier than pentane marked on the flame ionisation detector
// closes a group that holds the whole FID signal from the end of the previous group (at first the
// end of the last individual component, normal pentane) to the end of its own peak. Integrating
// the signal rather than adding peaks keeps the unidentified peaks in the groups.
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "vetra/calc/analysis.h"
#include "vetra/calc/component_names.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/fractions.h"
#include "vetra/calc/signal_integral.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {

void buildCnGroups(AnalysisResult& result, SignalIntegrals& integrals) {
    Composition& groups = result.cnComposition;
    if (groups.entries.empty())
        return;
    const std::size_t n = result.chromatograms.size();

    for (const CompositionEntry& entry : result.compComposition.entries) {
        if (entry.component == nullptr || entry.isFixed)
            continue;
        CompositionEntry group;
        for (std::size_t j = 0; j < n; ++j) {
            // P: the last entry so far, at first the copy of the last individual component. It
            // stays the same for every analysis; the group joins only after all of them.
            CompositionEntry& previous = groups.entries.back();
            if (j >= previous.slots.size() || j >= entry.slots.size())
                continue;
            AnalysisSlot& previousSlot = previous.slots[j];
            if (previousSlot.end < 0) {
                // Only a peak can supply the missing end. A group has no peak: when it got nothing
                // in this analysis, nothing can start from it here.
                if (previousSlot.peak == nullptr)
                    continue;
                previousSlot.end = previousSlot.peak->back;
            }
            const AnalysisSlot& slot = entry.slots[j];
            const Peak* peak = slot.peak;
            const double c = previousSlot.end;
            if (peak == nullptr || !(c >= 0) || peak->detector != Detector::Fid ||
                !(peak->back > c) || !carriesNormalMark(entry.component->name))
                continue;
            const double h = peak->back;

            if (group.slots.empty()) {
                group.slots.resize(n);
                group.isGroup = true;
                group.name = entry.name;
                group.component = entry.component;
                group.K = entry.K;
            }
            AnalysisSlot& groupSlot = group.slots[j];
            groupSlot.start = c;
            groupSlot.end = h;
            groupSlot.area = slot.chromatogram == nullptr
                                 ? kAbsentDouble
                                 : integrals.integral(*slot.chromatogram, peak->channel, c, h);
            // mol % = coefficient × signal area; a window without an integral has no
            // concentration.
            if (group.K > 0 && !isAbsent(groupSlot.area)) {
                const double conc = group.K * groupSlot.area;
                groupSlot.conc = std::isfinite(conc) ? conc : kAbsentDouble;
            }
        }
        if (!group.slots.empty())
            groups.entries.push_back(std::move(group));
    }
}

}  // namespace vetra
