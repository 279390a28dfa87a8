// The calibration the chart window may store: one entry per component with the coefficients of
// the three calibration chromatograms, their mean and their range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vetra::charts {

struct ChartCalibrationEntry {
    std::string name;  // the component's name in the components table
    int32_t id = -1;   // the component's id there
    double K1 = 0;     // coefficients from the first, second and third calibration chromatogram
    double K2 = 0;
    double K3 = 0;
    double avK = 0;   // their mean
    double diff = 0;  // largest minus smallest
};

// What the chart plots: 0 the mean coefficient (avK), 1 the range of the coefficients (diff).
inline constexpr int kCriterionMean = 0;
inline constexpr int kCriterionRange = 1;

// The value an entry contributes to the chart of `componentName` under `criterion`: the avK or
// diff of the first entry whose name equals it without regard to case (Cyrillic included). None
// when no entry matches or the criterion is neither of the two.
std::optional<double> currentValue(const std::vector<ChartCalibrationEntry>& entries,
                                   std::string_view componentName, int criterion);

}  // namespace vetra::charts
