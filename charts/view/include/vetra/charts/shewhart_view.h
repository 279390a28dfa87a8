// The Shewhart chart as the chart window draws it: the plotting control with the window's fonts,
// titles and first ranges; the chart of the stored points of one component and criterion with
// the current calibration; the point picked with the mouse and its cross. The window and
// `veltan chart` draw through it alike.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "vetra/charts/chart_pick.h"
#include "vetra/charts/chart_plot.h"
#include "vetra/charts/shewhart_chart.h"
#include "vetra/platform/gfx/device_context.h"
#include "vetra/platform/gfx/geometry.h"

namespace vetra::charts {

// The label and title font: Arial of cell height 12 scaled by 1.2 (and truncated), as the window
// enlarges its chart's text.
inline constexpr int kChartFontHeight = static_cast<int>(12 * 1.2);

class ShewhartView {
public:
    ShewhartView();

    // A new chart: the cross and every series go; with points the limits, ranges and series of
    // the points and the current calibration are set. Without points the chart stays empty with
    // the ranges of the last chart.
    void show(std::vector<double> x, std::vector<double> y, std::optional<CurrentPoint> current);
    const std::optional<ShewhartChart>& chart() const { return chart_; }

    // The point nearest to the pixel column `px` of a control of `size` (as the chart was last
    // painted there); the first pick of a chart adds the selection cross, later ones move it.
    // None without points.
    std::optional<PickedPoint> pick(int px, gfx::Size size);
    const std::optional<PickedPoint>& picked() const { return picked_; }

    void paint(gfx::DeviceContext& dc, const gfx::Rect& rect) { plot_.Paint(dc, rect); }
    ChartPlot& plot() { return plot_; }
    const ChartPlot& plot() const { return plot_; }

private:
    // The plotting control's series over the arrays kept here, in drawing order.
    void attachSeries();

    ChartPlot plot_;
    std::optional<ShewhartChart> chart_;
    std::optional<PickedPoint> picked_;
    // The arrays the control's series point into; a deque keeps them in place while it grows.
    std::deque<ShewhartSeries> shown_;
};

}  // namespace vetra::charts
