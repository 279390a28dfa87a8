// A control chart of a calibration as the chart window shows it, painted through an owner-drawn
// static and compared with the recorded picture golden/shewhart_chart.png: five limit lines, the
// stored calibrations with their circles, the current calibration's path, Cyrillic titles. A few
// pixels may differ (another FreeType version may set a glyph's edge pixel otherwise); a moved
// line, circle row or column of labels fails.
// After a deliberate change, rerun with VETRA_UPDATE_GOLDEN=1 and look at the new picture before
// committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "vetra/charts/chart_plot.h"
#include "vetra/platform/gfx/bitmap.h"
#include "vetra/platform/ui/control_picture.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/geometry.h"

namespace vetra::charts {
namespace {

namespace fs = std::filesystem;

constexpr double kDifferingShare = 0.001;  // of the picture's pixels: 286 here

fs::path goldenFile() {
    return fs::path(VETRA_SOURCE_DIR) / "tests" / "charts" / "golden" / "shewhart_chart.png";
}

// Thirty stored calibrations twelve days apart, their limits, and a current calibration between
// the last two: the series and ranges the chart window builds (x is seconds / 10^6).
struct ControlChart {
    std::vector<double> x, y;
    std::vector<double> lineX, centre, upperWarning, lowerWarning, upperAction, lowerAction;
    std::vector<double> currentX, currentY;

    ControlChart() {
        constexpr double kStart = 1'700'000'000;
        constexpr double kDay = 86'400;
        for (int i = 0; i < 30; ++i) {
            x.push_back((kStart + i * 12 * kDay) / 1e6);
            y.push_back(1.0 + 0.02 * std::sin(i * 0.7) + 0.01 * std::cos(i * 1.9));
        }
        double m = 0;
        for (double v : y)
            m += v;
        m /= static_cast<double>(y.size());
        double sq = 0;
        for (double v : y)
            sq += (v - m) * (v - m);
        const double s = std::sqrt(sq / static_cast<double>(y.size()));
        const double p = 0.05 * (x.back() - x.front());
        lineX = {x.front() - p, x.back() + p};
        centre = {m, m};
        upperWarning = {m + 3.469 * s, m + 3.469 * s};
        lowerWarning = {m - 3.469 * s, m - 3.469 * s};
        upperAction = {m + 4.358 * s, m + 4.358 * s};
        lowerAction = {m - 4.358 * s, m - 4.358 * s};
        const double now = (kStart + 28.5 * 12 * kDay) / 1e6;
        currentX = {x[28], now, x[29]};
        currentY = {y[28], m + 3.9 * s, y[29]};
    }

    void fill(ChartPlot& chart) const {
        chart.labelFont.height = 14;  // 12 scaled by 1.2, truncated
        chart.titleFont = chart.labelFont;
        const double low = lowerAction[0], high = upperAction[0];
        chart.SetXRange(lineX[0], lineX[1]);
        chart.SetYRange(low - 0.05 * (high - low), high + 0.05 * (high - low));
        chart.ClearSeries();
        auto add = [&](const std::vector<double>& xs, const std::vector<double>& ys,
                       gfx::Colour colour, int marker, int size) {
            ChartSeries& s = chart.series[chart.AddSeries()];
            s.x = xs.data();
            s.y = ys.data();
            s.count = static_cast<int>(xs.size());
            s.colour = colour;
            s.penWidth = 2;
            s.marker = marker;
            s.markerSize = size;
        };
        add(lineX, centre, gfx::rgb(8, 9, 230), kMarkerNone, 4);
        add(lineX, upperWarning, gfx::rgb(230, 131, 8), kMarkerNone, 4);
        add(lineX, lowerWarning, gfx::rgb(230, 131, 8), kMarkerNone, 4);
        add(lineX, upperAction, gfx::rgb(230, 8, 8), kMarkerNone, 4);
        add(lineX, lowerAction, gfx::rgb(230, 8, 8), kMarkerNone, 4);
        add(currentX, currentY, gfx::rgb(18, 230, 18), kMarkerCircle, 3);
        add(x, y, gfx::rgb(216, 140, 230), kMarkerCircle, 2);
    }
};

TEST(ChartGolden, ControlChartLooksAsRecorded) {
    const ControlChart data;
    ChartPlot chart;
    data.fill(chart);
    // The chart area of the window: 507 x 232 dialog units.
    ui::Static area(ui::Kind::OwnerDrawnStatic, 1096);
    area.setRect(ui::dialogRect(7, 108, 507, 232));
    area.draw = [&chart](ui::Static& self, gfx::DeviceContext& dc) {
        chart.Paint(dc, self.clientRect());
    };
    const gfx::Bitmap picture = ui::paintControl(area);
    ASSERT_EQ(picture.width(), 761);
    ASSERT_EQ(picture.height(), 377);

    if (std::getenv("VETRA_UPDATE_GOLDEN") != nullptr) {
        ASSERT_EQ(picture.writePng(goldenFile()), "");
        return;
    }
    const std::optional<gfx::Bitmap> golden = gfx::Bitmap::readPng(goldenFile());
    ASSERT_TRUE(golden.has_value()) << goldenFile();
    ASSERT_EQ(golden->width(), picture.width());
    ASSERT_EQ(golden->height(), picture.height());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            differing += picture.pixel(x, y) == golden->pixel(x, y) ? 0 : 1;
    }
    const int allowed = static_cast<int>(kDifferingShare * picture.width() * picture.height());
    if (differing > allowed) {
        const fs::path actual = fs::current_path() / "shewhart_chart.actual.png";
        (void)picture.writePng(actual);
        FAIL() << differing << " pixels differ (" << allowed
               << " allowed); this run's picture: " << actual;
    }
}

}  // namespace
}  // namespace vetra::charts
