/*
 * Gives the chart the current calibration's value for one component and criterion, scanning the
 * entries in order.
 */
#include "vetra/charts/chart_calibration.h"

#include "vetra/platform/text.h"

namespace vetra::charts {

std::optional<double> currentValue(const std::vector<ChartCalibrationEntry>& entries,
                                   std::string_view componentName, int criterion) {
    // An unknown criterion is rejected before the scan, so no entry is read for it.
    if (criterion != kCriterionMean && criterion != kCriterionRange)
        return std::nullopt;
    for (const ChartCalibrationEntry& entry : entries) {
        if (text::equalsNoCase(entry.name, componentName))
            return criterion == kCriterionMean ? entry.avK : entry.diff;
    }
    return std::nullopt;
}

}  // namespace vetra::charts
