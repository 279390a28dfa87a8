// Picking a point of a Shewhart chart with the mouse: the stored point (or the current
// calibration) nearest to the clicked x, its date and value as the window shows them, and the
// cross that marks it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "vetra/charts/shewhart_series.h"
#include "vetra/charts/shewhart_chart.h"

namespace vetra::charts {

// Half-lengths of the selection cross as shares of the date range and of the value range.
inline constexpr double kCrossHalfWidth = 0.0125;
inline constexpr double kCrossHalfHeight = 0.025;
inline constexpr Rgb kCrossColour{48, 230, 48};
// What the value box shows for a point without a date.
inline constexpr const char* kNoValueText = "---";

struct PickedPoint {
    double x = 0;  // the point on the chart
    double y = 0;
    bool isCurrent = false;  // the current calibration rather than a stored point
    int64_t date = 0;        // x * 1000000 truncated to whole seconds; shown when above 0
    std::string valueText;   // "%.8f" of y, or "---" when the date is not above 0
    // Horizontal, then vertical bar, centred on the point.
    std::array<ShewhartSeries, 2> cross;
};

// The point nearest to `clickX` (chart x units): left of the first point the first, right of the
// last the last; between two neighbours the later one from half-way on. The current calibration
// is taken instead when it is strictly closer. None when the chart has no points.
std::optional<PickedPoint> pickPoint(const ShewhartChart& chart, double clickX);

}  // namespace vetra::charts
