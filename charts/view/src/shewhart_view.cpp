/*
 * Backs the chart window's view. The constructor sets the fonts, titles and unit ranges. `show`
 * builds a chart from the points and copies its series into `shown_`. `pick` turns a pixel column
 * into a value through a layout on a scratch bitmap, then appends or replaces the cross series at
 * the end of `shown_`. After every change to `shown_`, `attachSeries` rebuilds the control's
 * series as raw pointers into those arrays.
 */
#include "vetra/charts/shewhart_view.h"

#include <utility>

#include "vetra/platform/gfx/bitmap.h"

namespace vetra::charts {

ShewhartView::ShewhartView() {
    plot_.labelFont.face = "Arial";
    plot_.labelFont.height = kChartFontHeight;
    plot_.titleFont = plot_.labelFont;
    plot_.xTitle = "Дата";
    plot_.yTitle = "Значение";
    plot_.SetXRange(0, 1);
    plot_.SetYRange(0, 1);
}

void ShewhartView::show(std::vector<double> x, std::vector<double> y,
                        std::optional<CurrentPoint> current) {
    picked_.reset();
    shown_.clear();
    chart_ = buildShewhartChart(std::move(x), std::move(y), current);
    if (chart_) {
        plot_.SetXRange(chart_->xRange.low, chart_->xRange.high);
        plot_.SetYRange(chart_->yRange.low, chart_->yRange.high);
        shown_.assign(chart_->series.begin(), chart_->series.end());
    }
    // This runs even without a chart, because `shown_` was just cleared and the control would
    // otherwise keep pointers into freed arrays.
    attachSeries();
}

std::optional<PickedPoint> ShewhartView::pick(int px, gfx::Size size) {
    if (!chart_)
        return std::nullopt;
    // The pixel's value comes from the layout of a paint of this size; measuring needs no more
    // than a scratch context.
    gfx::Bitmap scratch(1, 1);
    if (!plot_.Layout(scratch.dc(), size))
        return std::nullopt;
    std::optional<PickedPoint> picked = pickPoint(*chart_, plot_.PixelToX(px));
    if (!picked)
        return std::nullopt;
    // The cross is kept as the last series of `shown_`. The first pick appends it; later picks
    // overwrite the last two series in place.
    if (!picked_)
        shown_.insert(shown_.end(), picked->cross.begin(), picked->cross.end());
    else
        std::copy(picked->cross.begin(), picked->cross.end(), shown_.end() - 2);
    picked_ = std::move(picked);
    attachSeries();
    return picked_;
}

void ShewhartView::attachSeries() {
    plot_.ClearSeries();
    for (const ShewhartSeries& s : shown_) {
        ChartSeries& series = plot_.series[static_cast<std::size_t>(plot_.AddSeries())];
        series.x = s.x.data();
        series.y = s.y.data();
        series.count = static_cast<int>(s.x.size());
        series.colour = gfx::rgb(s.colour.red, s.colour.green, s.colour.blue);
        series.penWidth = s.penWidth;
        series.marker = s.marker == Marker::Circle ? kMarkerCircle : kMarkerNone;
        // The marker size is left unset for series drawn without markers.
        if (s.marker == Marker::Circle)
            series.markerSize = s.markerRadius;
    }
}

}  // namespace vetra::charts
