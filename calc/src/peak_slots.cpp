/*
 * Chooses the detector preferred at a concentration, and lets a second peak replace the first only
 * when it came from that detector.
 */
#include "vetra/calc/peak_slots.h"

#include "vetra/calc/components_db.h"

namespace vetra {

Detector preferredDetector(double concMolPct) {
    // A concentration equal to kTcdAboveConc still gives Fid.
    return concMolPct > kTcdAboveConc ? Detector::Tcd : Detector::Fid;
}

bool secondPeakReplaces(const ComponentRecord* component, std::optional<double> concMolPct,
                        Detector peakDetector) {
    if (component == nullptr || component->carbon <= 0 || !concMolPct)
        return false;
    return peakDetector == preferredDetector(*concMolPct);
}

}  // namespace vetra
