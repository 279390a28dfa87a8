/*
 * Turns stored calibration points and an optional current calibration into a control chart.
 * buildShewhartChart computes the mean and population deviation of the values, the warning and
 * action limits around the mean, the value and date extents and both axis ranges. It then fills
 * chart.series with five horizontal limit lines, the current-calibration polyline when there is
 * one, and the stored points last. limitLine and currentSeries read chart fields that are set
 * earlier (lineStart, lineEnd, x, y), so they are called only after those are computed.
 */
#include "vetra/charts/shewhart_chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vetra::charts {

namespace {

// A horizontal line across the chart at `y`.
ShewhartSeries limitLine(SeriesKind kind, const ShewhartChart& chart, double y, Rgb colour) {
    ShewhartSeries line;
    line.kind = kind;
    // Both ends sit at the overhung line limits, so every limit line spans the whole date axis,
    // overhang included.
    line.x = {chart.lineStart, chart.lineEnd};
    line.y = {y, y};
    line.colour = colour;
    line.penWidth = kChartPenWidth;
    return line;
}

// The current calibration joined to its neighbours among the stored points: from the first point
// when it is earlier than all of them, to the last when it is not earlier than any, else from the
// last point not after it to the first point after it.
ShewhartSeries currentSeries(const ShewhartChart& chart, const CurrentPoint& current) {
    ShewhartSeries series;
    series.kind = SeriesKind::CurrentCalibration;
    series.colour = kCurrentColour;
    series.penWidth = kChartPenWidth;
    series.marker = Marker::Circle;
    series.markerRadius = kCurrentMarkerRadius;
    const double cx = current.x();
    const std::vector<double>& x = chart.x;
    const std::vector<double>& y = chart.y;
    // chart.x is never empty here, because buildShewhartChart returns nothing for zero points
    // before it calls this.
    if (cx < x.front()) {
        series.x = {cx, x.front()};
        series.y = {current.value, y.front()};
    } else if (cx >= x.back()) {
        series.x = {x.back(), cx};
        series.y = {y.back(), current.value};
    } else {
        // upper_bound needs x in ascending order. Since cx is not below front() and is below
        // back(), the result has index 1 or more, so next - 1 is valid. Example: x = {10, 20, 30}
        // and cx = 20 give next = 2 and the polyline 20, 20, 30, while cx = 30 takes the branch
        // above instead.
        const auto after = std::upper_bound(x.begin(), x.end(), cx);
        const std::size_t next = static_cast<std::size_t>(after - x.begin());
        series.x = {x[next - 1], cx, x[next]};
        series.y = {y[next - 1], current.value, y[next]};
    }
    return series;
}

// The flag is set when low is not below high, e.g. for one stored point and no current one: a
// deviation of 0 and no overhang give equal ends on both axes.
ChartRange axisRange(double low, double high) {
    return ChartRange{low, high, !(low < high)};
}

}  // namespace

std::optional<CurrentPoint> currentPoint(int64_t date,
                                         const std::vector<ChartCalibrationEntry>& entries,
                                         std::string_view componentName, int criterion) {
    // A date of 0 or below means there is no current calibration.
    if (date <= 0)
        return std::nullopt;
    const std::optional<double> value = currentValue(entries, componentName, criterion);
    if (!value)
        return std::nullopt;
    return CurrentPoint{date, *value};
}

std::optional<ShewhartChart> buildShewhartChart(std::vector<double> x, std::vector<double> y,
                                                std::optional<CurrentPoint> current) {
    // Extra values of the longer vector are dropped, so each point has both coordinates.
    const std::size_t count = std::min(x.size(), y.size());
    // At least one point must remain, because front() and back() are read below.
    if (count == 0)
        return std::nullopt;
    x.resize(count);
    y.resize(count);

    ShewhartChart chart;
    chart.x = std::move(x);
    chart.y = std::move(y);
    chart.current = current;

    const double n = static_cast<double>(count);
    double sum = 0;
    for (double value : chart.y)
        sum += value;
    // Population form, dividing by n: y = {1, 2, 3} gives mean 2, squares 2 and deviation
    // sqrt(2/3) ≈ 0.816.
    chart.mean = sum / n;
    double squares = 0;
    for (double value : chart.y)
        squares += (value - chart.mean) * (value - chart.mean);
    chart.deviation = std::sqrt(squares / n);
    chart.upperWarning = chart.mean + kWarningFactor * chart.deviation;
    chart.lowerWarning = chart.mean - kWarningFactor * chart.deviation;
    chart.upperAction = chart.mean + kActionFactor * chart.deviation;
    chart.lowerAction = chart.mean - kActionFactor * chart.deviation;

    const auto [lowest, highest] = std::minmax_element(chart.y.begin(), chart.y.end());
    // Both action limits are included, so the action lines always lie inside the value extent, not
    // only the data.
    chart.valueMin = std::min({*lowest, chart.lowerAction, chart.upperAction});
    chart.valueMax = std::max({*highest, chart.lowerAction, chart.upperAction});
    chart.dateFirst = chart.x.front();
    chart.dateLast = chart.x.back();
    if (current) {
        // The current point widens the extents so that it always falls inside the axis ranges.
        chart.valueMin = std::min(chart.valueMin, current->value);
        chart.valueMax = std::max(chart.valueMax, current->value);
        chart.dateFirst = std::min(chart.dateFirst, current->x());
        chart.dateLast = std::max(chart.dateLast, current->x());
    }
    // The overhang is measured from the first stored point, also when the current calibration
    // lies before it.
    const double overhang = kLineOverhang * (chart.dateLast - chart.x.front());
    chart.lineStart = chart.dateFirst - overhang;
    chart.lineEnd = chart.dateLast + overhang;

    // The margin is a fraction of the value span, so a span of 0 gives a margin of 0.
    const double margin = kRangeMargin * (chart.valueMax - chart.valueMin);
    chart.xRange = axisRange(chart.lineStart, chart.lineEnd);
    chart.yRange = axisRange(chart.valueMin - margin, chart.valueMax + margin);

    // The push order is the order of chart.series: centre, four limits, current, then stored.
    chart.series.push_back(limitLine(SeriesKind::Centre, chart, chart.mean, kCentreColour));
    chart.series.push_back(
        limitLine(SeriesKind::UpperWarning, chart, chart.upperWarning, kWarningColour));
    chart.series.push_back(
        limitLine(SeriesKind::LowerWarning, chart, chart.lowerWarning, kWarningColour));
    chart.series.push_back(
        limitLine(SeriesKind::UpperAction, chart, chart.upperAction, kActionColour));
    chart.series.push_back(
        limitLine(SeriesKind::LowerAction, chart, chart.lowerAction, kActionColour));
    if (current)
        chart.series.push_back(currentSeries(chart, *current));
    ShewhartSeries stored;
    stored.kind = SeriesKind::StoredCalibrations;
    stored.x = chart.x;
    stored.y = chart.y;
    stored.colour = kStoredColour;
    stored.penWidth = kChartPenWidth;
    stored.marker = Marker::Circle;
    stored.markerRadius = kStoredMarkerRadius;
    chart.series.push_back(std::move(stored));
    return chart;
}

}  // namespace vetra::charts
