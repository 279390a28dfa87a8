// Painting a control chart of ten years of daily calibrations (3650 points) into a 1000 x 600
// control: the layout, the off-screen bitmap, grid, five limit lines, every point's circle and the
// joining line, and the copy to the target. Against it, the same chart with one-pixel pens and no
// circles, which shows what the markers and wide lines cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "vetra/charts/chart_plot.h"
#include "vetra/platform/gfx/bitmap.h"

namespace {

constexpr int kDays = 3650;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

struct TenYears {
    std::vector<double> x, y, lineX, limits[5];

    TenYears() {
        for (int i = 0; i < kDays; ++i) {
            x.push_back((1'500'000'000.0 + i * 86'400.0) / 1e6);
            y.push_back(1.0 + 0.02 * std::sin(i * 0.7) + 0.01 * std::cos(i * 1.9));
        }
        lineX = {x.front(), x.back()};
        const double offsets[5] = {0, 0.06, -0.06, 0.075, -0.075};
        for (int k = 0; k < 5; ++k)
            limits[k] = {1.0 + offsets[k], 1.0 + offsets[k]};
    }

    void fill(vetra::charts::ChartPlot& chart, int penWidth, bool circles) const {
        chart.SetXRange(lineX[0], lineX[1]);
        chart.SetYRange(0.9, 1.1);
        for (const std::vector<double>& line : limits) {
            vetra::charts::ChartSeries& s = chart.series[chart.AddSeries()];
            s.x = lineX.data();
            s.y = line.data();
            s.count = 2;
            s.penWidth = penWidth;
            s.colour = vetra::gfx::rgb(230, 8, 8);
        }
        vetra::charts::ChartSeries& s = chart.series[chart.AddSeries()];
        s.x = x.data();
        s.y = y.data();
        s.count = kDays;
        s.penWidth = penWidth;
        s.colour = vetra::gfx::rgb(216, 140, 230);
        s.marker = circles ? vetra::charts::kMarkerCircle : vetra::charts::kMarkerNone;
        s.markerSize = 2;
    }
};

void paintChart(benchmark::State& state, int penWidth, bool circles) {
    const TenYears data;
    vetra::charts::ChartPlot chart;
    data.fill(chart, penWidth, circles);
    vetra::gfx::Bitmap target(kWidth, kHeight);
    for (auto _ : state) {
        chart.Paint(target.dc(), {0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(target.row(kHeight / 2));
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}

// As the chart window draws: pen width 2, circles of radius 2.
void BM_PaintTenYearControlChart(benchmark::State& state) {
    paintChart(state, 2, true);
}
BENCHMARK(BM_PaintTenYearControlChart)->Unit(benchmark::kMillisecond);

void BM_PaintTenYearThinLines(benchmark::State& state) {
    paintChart(state, 0, false);
}
BENCHMARK(BM_PaintTenYearThinLines)->Unit(benchmark::kMillisecond);

}  // namespace
