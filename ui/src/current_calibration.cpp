#include "vetra/ui/current_calibration.h"

#include <algorithm>

#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace {

// A control-chart point is one full calibration: three sets.
constexpr std::size_t kChartCalibrationSets = 3;

double coefficient(const CalComponent& c, std::size_t set) {
    return set < c.slots.size() ? c.slots[set].K : kAbsentDouble;
}

}  // namespace

CurrentCalibration currentCalibration(const CalcRun& run) {
    CurrentCalibration current;
    const std::vector<const Chromatogram*>& chromatograms = run.calibration.chromatograms;
    if (chromatograms.size() != kChartCalibrationSets)
        return current;
    current.date = (*std::min_element(chromatograms.begin(), chromatograms.end(),
                                      [](const Chromatogram* a, const Chromatogram* b) {
                                          return a->date < b->date;
                                      }))
                       ->date;
    for (const CalComponent& c : run.calibration.components) {
        if (!c.component)
            continue;
        current.entries.push_back({c.component, 0, coefficient(c, 0), coefficient(c, 1),
                                   coefficient(c, 2), c.avK, c.range});
    }
    return current;
}

}  // namespace vetra
