/*
 * Finds the point a click selects on a built Shewhart chart with a binary search over the
 * ascending stored x, then takes the current calibration instead if it is strictly closer. The
 * winner's date, value text and selection cross follow from its x and y, and the cross is sized by
 * the chart's date and value spans.
 */
#include "vetra/charts/chart_pick.h"

#include <algorithm>
#include <cmath>

#include "vetra/platform/numbers.h"

namespace vetra::charts {

namespace {

ShewhartSeries crossBar(SeriesKind kind, std::vector<double> x, std::vector<double> y) {
    ShewhartSeries bar;
    bar.kind = kind;
    bar.x = std::move(x);
    bar.y = std::move(y);
    bar.colour = kCrossColour;
    bar.penWidth = kChartPenWidth;
    return bar;
}

// Index of the stored point nearest to `clickX`; between two neighbours the later one from
// half-way on.
std::size_t nearestIndex(const std::vector<double>& x, double clickX) {
    if (clickX <= x.front())
        return 0;
    if (clickX >= x.back())
        return x.size() - 1;
    std::size_t lower = 0;
    std::size_t upper = x.size() - 1;
    // The edge checks above make x[lower] <= clickX < x[upper] hold, so the gap halves until the
    // two are neighbours.
    while (upper - lower > 1) {
        const std::size_t middle = lower + (upper - lower) / 2;
        if (x[middle] <= clickX)
            lower = middle;
        else
            upper = middle;
    }
    // A tie goes to upper: between 2.0 and 4.0, a click at 3.0 picks 4.0.
    return clickX - x[lower] >= x[upper] - clickX ? upper : lower;
}

}  // namespace

std::optional<PickedPoint> pickPoint(const ShewhartChart& chart, double clickX) {
    // A y shorter than x is refused, so the index read below stays in range.
    if (chart.x.empty() || chart.y.size() < chart.x.size())
        return std::nullopt;
    PickedPoint picked;
    const std::size_t index = nearestIndex(chart.x, clickX);
    picked.x = chart.x[index];
    picked.y = chart.y[index];
    if (chart.current && std::fabs(chart.current->x() - clickX) < std::fabs(picked.x - clickX)) {
        picked.x = chart.current->x();
        picked.y = chart.current->value;
        picked.isCurrent = true;
    }
    // For example, x 1.7 gives date 1700000.
    picked.date = static_cast<int64_t>(std::trunc(picked.x * kDateScale));
    picked.valueText = picked.date > 0 ? number::formatFixed(picked.y, 8, '.') : kNoValueText;

    const double halfWidth = kCrossHalfWidth * (chart.dateLast - chart.dateFirst);
    const double halfHeight = kCrossHalfHeight * (chart.valueMax - chart.valueMin);
    picked.cross = {
        crossBar(SeriesKind::SelectionHorizontal, {picked.x - halfWidth, picked.x + halfWidth},
                 {picked.y, picked.y}),
        crossBar(SeriesKind::SelectionVertical, {picked.x, picked.x},
                 {picked.y - halfHeight, picked.y + halfHeight}),
    };
    return picked;
}

}  // namespace vetra::charts
