// The marked peaks of one set (a calibration, an analysis, a standard sample) go into the slots of
// entries named like them. The calibration, the analysis and the standard sample follow one rule:
// a peak finds its entry by its exact name; an empty slot takes the peak; a component marked twice
// in one set, usually once on each detector, keeps the peak of the detector that suits its
// concentration. Making a new entry stays with each of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "vetra/calc/problem_list.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {

struct ComponentRecord;

// A component marked on both detectors is taken from the TCD above this concentration (mol %) and
// from the FID at it and below.
inline constexpr double kTcdAboveConc = 1.0;

// The detector that suits a concentration (mol %).
Detector preferredDetector(double concMolPct);

// Whether a second peak of a component in one set replaces the first: only for a hydrocarbon
// (carbon number above 0) whose concentration is known (`concMolPct`, mol %; nullopt when it is
// not), and only when the peak is on the detector that suits that concentration.
bool secondPeakReplaces(const ComponentRecord* component, std::optional<double> concMolPct,
                        Detector peakDetector);

// The entry of exactly this name (letter case counts), or nullptr.
template <class Entry>
Entry* findByName(std::vector<Entry>& entries, std::string_view name) {
    for (Entry& entry : entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// A peak of set `s` for an entry that already exists. An empty slot takes it. A filled slot means
// the component is marked twice in the set: `markedTwice` is reported for the entry, and the peak
// takes the slot only when secondPeakReplaces() says so (`concMolPct` as there). `fill()` puts
// the peak into slot `s`; the entry's channel then becomes the peak's.
template <class Entry, class Fill>
void addPeakToEntry(Entry& entry, std::size_t s, const Peak& peak, std::optional<double> concMolPct,
                    ProblemCode markedTwice, ProblemList& problems, Fill&& fill) {
    if (entry.slots[s].peak != nullptr) {
        problems.add(markedTwice, entry.name);
        if (!secondPeakReplaces(entry.component, concMolPct, peak.detector))
            return;
    }
    fill();
    entry.channel = peak.channel;
}

}  // namespace vetra
