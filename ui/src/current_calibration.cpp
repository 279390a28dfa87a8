/*
 * Turns the last run's calibration into control-chart data: currentCalibration takes each
 * component's coefficients for the three sets, and chartEntries keeps only the components whose
 * every value is present, naming them by the component's name and id.
 */
#include "vetra/ui/current_calibration.h"

#include <algorithm>

#include "vetra/calc/components_db.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace {

// A control-chart point is one full calibration: three sets.
constexpr std::size_t kChartCalibrationSets = 3;

// A component with fewer slots than the set index gets the absent marker for that set, which
// chartEntries later drops.
double coefficient(const CalComponent& c, std::size_t set) {
    return set < c.slots.size() ? c.slots[set].K : kAbsentDouble;
}

}  // namespace

CurrentCalibration currentCalibration(const CalcRun& run) {
    CurrentCalibration current;
    const std::vector<const Chromatogram*>& chromatograms = run.calibration.chromatograms;
    // Any other count returns an empty calibration: no entries and a default date.
    if (chromatograms.size() != kChartCalibrationSets)
        return current;
    // The point is dated by the earliest of the three chromatograms.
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

std::vector<charts::ChartCalibrationEntry> chartEntries(const CurrentCalibration& current) {
    std::vector<charts::ChartCalibrationEntry> entries;
    for (const CurrentCalibrationEntry& e : current.entries) {
        // One absent coefficient, mean or range drops the whole component from the chart.
        if (!e.component || isAbsent(e.K1) || isAbsent(e.K2) || isAbsent(e.K3) || isAbsent(e.avK) ||
            isAbsent(e.range))
            continue;
        entries.push_back({e.component->name, e.component->id, e.K1, e.K2, e.K3, e.avK, e.range});
    }
    return entries;
}

}  // namespace vetra
