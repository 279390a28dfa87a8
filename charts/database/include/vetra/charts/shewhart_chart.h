// The arithmetic of a Shewhart chart of stored calibration values: centre line, warning and action
// limits from the mean and the (population) standard deviation, the value and date ranges, and the
// series the chart is drawn with. No window and no drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "vetra/charts/chart_calibration.h"
#include "vetra/charts/shewhart_series.h"

namespace vetra::charts {

// Limits in standard deviations from the mean.
inline constexpr double kWarningFactor = 3.469;
inline constexpr double kActionFactor = 4.358;
// Share of the first-to-last span added beyond both ends of the limit lines, and share of each
// range added as a margin around the chart.
inline constexpr double kLineOverhang = 0.05;
inline constexpr double kRangeMargin = 0.05;

inline constexpr Rgb kCentreColour{8, 9, 230};
inline constexpr Rgb kWarningColour{230, 131, 8};
inline constexpr Rgb kActionColour{230, 8, 8};
inline constexpr Rgb kCurrentColour{18, 230, 18};
inline constexpr Rgb kStoredColour{216, 140, 230};
inline constexpr int kChartPenWidth = 2;
inline constexpr int kCurrentMarkerRadius = 3;
inline constexpr int kStoredMarkerRadius = 2;

// Stored Date values are seconds since 1970; the chart's x is that divided by this.
inline constexpr double kDateScale = 1000000.0;

// The current calibration as it takes part in a chart: its date and the value it has for the
// component and criterion shown.
struct CurrentPoint {
    int64_t date = 0;  // seconds since 1970 UTC, above 0
    double value = 0;
    double x() const { return static_cast<double>(date) / kDateScale; }
};

// The current calibration in the chart of `componentName` under `criterion`: none when there is no
// current calibration (date not above 0) or it has no entry for the component (see currentValue).
std::optional<CurrentPoint> currentPoint(int64_t date,
                                         const std::vector<ChartCalibrationEntry>& entries,
                                         std::string_view componentName, int criterion);

struct ShewhartChart {
    std::vector<double> x;  // the stored points, ascending x
    std::vector<double> y;
    std::optional<CurrentPoint> current;

    double mean = 0;
    double deviation = 0;  // population standard deviation (divided by N)
    double upperWarning = 0;
    double lowerWarning = 0;
    double upperAction = 0;
    double lowerAction = 0;

    // Smallest and largest value: the points, the current value and both action limits.
    double valueMin = 0;
    double valueMax = 0;
    // First and last x: the points, widened to the current calibration's x.
    double dateFirst = 0;
    double dateLast = 0;
    // Where the five limit lines start and end.
    double lineStart = 0;
    double lineEnd = 0;

    ChartRange xRange;
    ChartRange yRange;
    // Centre, upper and lower warning, upper and lower action limit, the current calibration
    // (only with a current point), the stored calibrations.
    std::vector<ShewhartSeries> series;
};

// The chart of the points (x ascending, as the database reads them) with the current calibration
// when it has a value for this chart. None without points: there is nothing to draw.
std::optional<ShewhartChart> buildShewhartChart(std::vector<double> x, std::vector<double> y,
                                                std::optional<CurrentPoint> current);

}  // namespace vetra::charts
