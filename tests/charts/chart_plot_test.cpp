// The chart painted into a bitmap and checked at the pixels that matter: the grid, the frame, the
// ticks and labels, the series' lines and markers at and beyond the plot's edges; and its
// members, ranges and layout as numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vetra/charts/chart_plot.h"
#include "vetra/platform/gfx/bitmap.h"

namespace vetra::charts {
namespace {

constexpr gfx::Colour kBlue = gfx::rgb(8, 9, 230);
constexpr gfx::Colour kOrange = gfx::rgb(230, 131, 8);
constexpr gfx::Colour kTarget = gfx::rgb(90, 90, 90);  // what lies under the chart before

struct Points {
    std::vector<double> x, y;
};

// A chart over 0 to 10 on both axes with given ranges.
ChartPlot givenChart() {
    ChartPlot chart;
    chart.SetXRange(0, 10);
    chart.SetYRange(0, 10);
    return chart;
}

int addSeries(ChartPlot& chart, const Points& p, gfx::Colour colour) {
    const int i = chart.AddSeries();
    ChartSeries& s = chart.series[i];
    s.x = p.x.data();
    s.y = p.y.data();
    s.count = static_cast<int>(p.x.size());
    s.colour = colour;
    return i;
}

gfx::Bitmap paint(ChartPlot& chart, int width = 400, int height = 300) {
    gfx::Bitmap target(width, height);
    target.dc().fillRect({0, 0, width, height}, kTarget);
    chart.Paint(target.dc(), {0, 0, width, height});
    return target;
}

int countOf(const gfx::Bitmap& b, gfx::Colour c, const gfx::Rect& area) {
    int n = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, b.height()); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, b.width()); ++x)
            n += b.pixel(x, y) == c ? 1 : 0;
    }
    return n;
}

TEST(ChartPlotMembers, SeriesAndRangesStartAsTheWindowExpects) {
    ChartPlot chart;
    EXPECT_TRUE(chart.autoX);
    EXPECT_TRUE(chart.autoY);
    EXPECT_EQ(chart.xDigits, 3);
    EXPECT_EQ(chart.gridFlags, 11);
    EXPECT_EQ(chart.gridColour, gfx::rgb(191, 191, 191));
    EXPECT_EQ(chart.labelFont.face, "Arial");
    EXPECT_EQ(chart.labelFont.height, 14);
    EXPECT_EQ(chart.titleFont, chart.labelFont);
    EXPECT_EQ(chart.xTitle, "Дата");
    EXPECT_EQ(chart.yTitle, "Значение");

    EXPECT_EQ(chart.AddSeries(), 0);
    EXPECT_EQ(chart.AddSeries(), 1);
    const ChartSeries& s = chart.series[1];
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.colour, gfx::kBlack);
    EXPECT_EQ(s.penWidth, 0);
    EXPECT_EQ(s.marker, kMarkerNone);
    EXPECT_EQ(s.markerSize, 4);
    EXPECT_EQ(s.connect, 1);
    chart.ClearSeries();
    EXPECT_TRUE(chart.series.empty());

    chart.SetXRange(2, 5);
    EXPECT_FALSE(chart.autoX);
    EXPECT_EQ(chart.xGivenMin, 2);
    EXPECT_EQ(chart.xGivenMax, 5);
    chart.SetXRange(5, 5);
    EXPECT_TRUE(chart.autoX);
    chart.SetYRange(1, 0);
    EXPECT_TRUE(chart.autoY);
}

TEST(ChartPlotLayout, TicksAndInsetsComeFromTheLabelFont) {
    ChartPlot chart = givenChart();
    paint(chart);
    // A 14-pixel cell: a third, a sixth and a fifth of it.
    EXPECT_EQ(chart.tickIn, 4);
    EXPECT_EQ(chart.tickOut, 2);
    EXPECT_EQ(chart.labelGap, 2);
    EXPECT_EQ(chart.xMin, 0);
    EXPECT_EQ(chart.yMax, 10);
    EXPECT_DOUBLE_EQ(chart.yFirstTick, 0);
    EXPECT_DOUBLE_EQ(chart.yLastTick, 10);
    EXPECT_FALSE(chart.yTicks.empty());
    // The plot lies inside the control with room for the titles, labels and frame.
    const gfx::Rect& p = chart.plotRect;
    EXPECT_GT(p.left, 14 + 2);
    EXPECT_LT(p.right, 400);
    EXPECT_GE(p.top, 11);
    EXPECT_LT(p.bottom, 300 - 14 - 2);
}

TEST(ChartPlotLayout, ValuesMapToTheEdgesOfThePlotAndBack) {
    ChartPlot chart = givenChart();
    paint(chart);
    const gfx::Rect& p = chart.plotRect;
    EXPECT_EQ(chart.XToPixel(0), p.left);
    EXPECT_EQ(chart.XToPixel(10), p.right - 1);
    EXPECT_EQ(chart.YToPixel(0), p.bottom - 1);
    EXPECT_EQ(chart.YToPixel(10), p.top);
    for (double x : {0.0, 2.5, 7.1, 10.0})
        EXPECT_NEAR(chart.PixelToX(chart.XToPixel(x)), x, 10.0 / (p.width() - 1)) << x;
    EXPECT_DOUBLE_EQ(chart.PixelToX(p.left), 0);
    EXPECT_DOUBLE_EQ(chart.PixelToX(p.right - 1), 10);
}

TEST(ChartPlotLayout, EmptyRangeMapsEveryValueToPixelZero) {
    ChartPlot chart;
    chart.plotRect = {40, 10, 300, 200};
    chart.xMin = chart.xMax = 3;
    chart.yMin = chart.yMax = 3;
    EXPECT_EQ(chart.XToPixel(3), 0);
    EXPECT_EQ(chart.XToPixel(100), 0);
    EXPECT_EQ(chart.YToPixel(3), 0);
}

TEST(ChartPlotLayout, AutomaticRangesComeFromAllSeries) {
    const Points a{{1, 2, 3}, {0.5, 0.7, 0.2}};
    const Points b{{4}, {0.9}};
    ChartPlot chart;
    addSeries(chart, a, kBlue);
    addSeries(chart, b, kOrange);
    paint(chart);
    EXPECT_LE(chart.xMin, 1);
    EXPECT_GE(chart.xMax, 4);
    EXPECT_LE(chart.yMin, 0.2);
    EXPECT_GE(chart.yMax, 0.9);
    // The ticks reach out no further than half a step beyond the data.
    EXPECT_GT(chart.yMin, 0.2 - chart.yStep / 2);
    EXPECT_LT(chart.yMax, 0.9 + chart.yStep / 2);

    // One point: a range of a unit of the third digit around it, then the ticks.
    const Points one{{5}, {2}};
    ChartPlot single;
    addSeries(single, one, kBlue);
    paint(single);
    EXPECT_LE(single.yMin, 2 - 0.0005 + 1e-12);
    EXPECT_GE(single.yMax, 2 + 0.0005 - 1e-12);
    EXPECT_LT(single.yMax - single.yMin, 0.0015);

    // No series at all: 0 to 0, widened the same way.
    ChartPlot none;
    paint(none);
    EXPECT_LE(none.yMin, -0.0005 + 1e-12);
    EXPECT_GE(none.yMax, 0.0005 - 1e-12);
}

TEST(ChartPlotLayout, EmptyDateTitleLeavesOnlyTheTitleGap) {
    ChartPlot with = givenChart();
    paint(with);
    ChartPlot without = givenChart();
    without.xTitle.clear();
    paint(without);
    EXPECT_EQ(without.plotRect.bottom - with.plotRect.bottom, 14);

    ChartPlot noValueTitle = givenChart();
    noValueTitle.yTitle.clear();
    paint(noValueTitle);
    EXPECT_EQ(noValueTitle.plotRect.left, with.plotRect.left - 14);
}

TEST(ChartPlotPaint, GridFrameTicksAndLabels) {
    ChartPlot chart = givenChart();
    const gfx::Bitmap b = paint(chart);
    const gfx::Rect& p = chart.plotRect;
    const int midY = (p.top + p.bottom) / 2;
    // The control's and the plot's background.
    EXPECT_EQ(b.pixel(0, 0), gfx::kWhite);
    EXPECT_EQ(b.pixel(p.left + 1, p.top + 1), gfx::kWhite);

    // Vertical grid lines at the date ticks, from the top down to tickIn above the bottom.
    ASSERT_GE(chart.xTicks.size(), 3u);
    const int gx = chart.XToPixel(chart.xTicks[1]);
    EXPECT_EQ(b.pixel(gx, midY), chart.gridColour);
    EXPECT_EQ(b.pixel(gx, p.top), chart.gridColour);
    EXPECT_EQ(b.pixel(gx, p.bottom - chart.tickIn - 1), chart.gridColour);
    EXPECT_EQ(b.pixel(gx, p.bottom - chart.tickIn), gfx::kWhite);
    // Horizontal grid lines at the value ticks, from the right edge to tickIn inside the left.
    ASSERT_GE(chart.yTicks.size(), 3u);
    const int gy = chart.YToPixel(chart.yTicks[1]);
    EXPECT_EQ(b.pixel(p.right - 1, gy), chart.gridColour);
    EXPECT_EQ(b.pixel(p.left + chart.tickIn, gy), chart.gridColour);
    // Inside the left edge the value tick takes the grid line's place.
    EXPECT_EQ(b.pixel(p.left + chart.tickIn - 2, gy), chart.axisColour);

    // The frame one pixel outside the plot on every side (the frame is closed by default).
    EXPECT_EQ(b.pixel(p.left - 1, midY), chart.axisColour);
    EXPECT_EQ(b.pixel(p.left - 1, p.top - 1), chart.axisColour);
    EXPECT_EQ(b.pixel(p.left - 1, p.bottom), chart.axisColour);
    EXPECT_EQ(b.pixel(p.right, p.bottom), chart.axisColour);
    EXPECT_EQ(b.pixel(p.right, midY), chart.axisColour);
    EXPECT_EQ(b.pixel(gx, p.top - 1), chart.axisColour);
    EXPECT_EQ(b.pixel(gx, p.bottom), chart.axisColour);

    // Ticks outside the left edge, tickOut long, and a label to the left of each.
    EXPECT_EQ(b.pixel(p.left - 1 - chart.tickOut, gy), chart.axisColour);
    EXPECT_EQ(b.pixel(p.left - 2 - chart.tickOut, gy), gfx::kWhite);
    const int labelRight = p.left - chart.tickOut - chart.labelGap - 1;
    EXPECT_GT(countOf(b, chart.axisColour, {labelRight - 30, gy - 11, labelRight, gy}), 5);
    // No ticks on the right edge unless asked for.
    EXPECT_EQ(b.pixel(p.right + 1, gy), gfx::kWhite);
}

TEST(ChartPlotPaint, OpenFrameAndTicksOnTheRight) {
    ChartPlot open = givenChart();
    open.gridFlags = kGridVertical | kGridHorizontal;
    gfx::Bitmap b = paint(open);
    const gfx::Rect& p = open.plotRect;
    const int midY = (p.top + p.bottom) / 2;
    EXPECT_EQ(b.pixel(p.right, midY), gfx::kWhite);
    EXPECT_EQ(b.pixel(p.left + 5, p.top - 1), gfx::kWhite);
    EXPECT_EQ(b.pixel(p.left - 1, midY), open.axisColour);

    ChartPlot right = givenChart();
    right.gridFlags = kGridVertical | kGridHorizontal | kGridRightTicks;
    b = paint(right);
    const gfx::Rect& q = right.plotRect;
    const int gy = right.YToPixel(right.yTicks[1]);
    EXPECT_EQ(b.pixel(q.right, (q.top + q.bottom) / 2), right.axisColour);
    EXPECT_EQ(b.pixel(q.right + right.tickOut, gy), right.axisColour);
    EXPECT_EQ(b.pixel(q.right - right.tickIn, gy), right.axisColour);
    // The grid keeps clear of the ticks on both edges.
    EXPECT_EQ(b.pixel(q.right - right.tickIn - 1, gy), right.gridColour);
    const int gx = right.XToPixel(right.xTicks[1]);
    EXPECT_EQ(b.pixel(gx, q.top + right.tickIn - 1), gfx::kWhite);
    EXPECT_EQ(b.pixel(gx, q.top + right.tickIn), right.gridColour);
}

TEST(ChartPlotPaint, SeriesLineAndHollowMarkers) {
    const Points line{{1, 9}, {6.3, 6.3}};
    const Points dots{{5.5}, {2.7}};
    ChartPlot chart = givenChart();
    addSeries(chart, line, kBlue);
    const int m = addSeries(chart, dots, kOrange);
    chart.series[m].marker = kMarkerCircle;
    chart.series[m].markerSize = 4;
    const gfx::Bitmap b = paint(chart);

    const int y = chart.YToPixel(6.3);
    EXPECT_EQ(b.pixel(chart.XToPixel(1), y), kBlue);
    EXPECT_EQ(b.pixel(chart.XToPixel(5), y), kBlue);
    EXPECT_EQ(b.pixel(chart.XToPixel(9) - 1, y), kBlue);
    EXPECT_NE(b.pixel(chart.XToPixel(9), y), kBlue);  // the end point's pixel stays
    EXPECT_NE(b.pixel(chart.XToPixel(5), y - 1), kBlue);
    EXPECT_NE(b.pixel(chart.XToPixel(5), y + 1), kBlue);

    const int cx = chart.XToPixel(5.5), cy = chart.YToPixel(2.7);
    for (gfx::Point p : {gfx::Point{cx - 4, cy}, gfx::Point{cx + 4, cy}, gfx::Point{cx, cy - 4},
                         gfx::Point{cx, cy + 4}})
        EXPECT_EQ(b.pixel(p.x, p.y), kOrange) << p.x << "," << p.y;
    // The inside is not painted, and nothing of it lies beyond the radius.
    EXPECT_EQ(countOf(b, kOrange, {cx - 2, cy - 2, cx + 3, cy + 3}), 0);
    EXPECT_EQ(countOf(b, kOrange, {0, 0, 400, 300}),
              countOf(b, kOrange, {cx - 4, cy - 4, cx + 5, cy + 5}));
}

TEST(ChartPlotPaint, PointOnTheEdgeGetsItsCircleAndOneOutsideNone) {
    // On the left edge, inside, and just above the top edge (between the grid lines).
    const Points p{{0, 5, 7.5}, {5.5, 5.5, 10.3}};
    ChartPlot chart = givenChart();
    const int s = addSeries(chart, p, kBlue);
    chart.series[s].marker = kMarkerCircle;
    chart.series[s].markerSize = 3;
    chart.series[s].connect = 0;
    const gfx::Bitmap b = paint(chart);
    const gfx::Rect& r = chart.plotRect;
    const int y = chart.YToPixel(5.5);
    ASSERT_EQ(chart.XToPixel(0), r.left);
    EXPECT_EQ(b.pixel(r.left + 3, y), kBlue);  // the circle's right side
    EXPECT_EQ(b.pixel(chart.XToPixel(5) + 3, y), kBlue);
    // Above the top edge, still on the control: no circle anywhere above the frame.
    ASSERT_GE(chart.YToPixel(10.3) - 3, 0);
    ASSERT_LT(chart.YToPixel(10.3) + 3, r.top - 1);
    EXPECT_EQ(countOf(b, kBlue, {0, 0, 400, r.top - 1}), 0);
    EXPECT_EQ(countOf(b, kBlue, {chart.XToPixel(5) + 5, 0, 400, 300}), 0);
}

TEST(ChartPlotPaint, LineTowardsAPointOutsideStopsAtTheEdge) {
    const Points p{{5, 15}, {5, 5}};
    ChartPlot chart = givenChart();
    addSeries(chart, p, kBlue);
    const gfx::Bitmap b = paint(chart);
    const gfx::Rect& r = chart.plotRect;
    const int y = chart.YToPixel(5);
    EXPECT_EQ(b.pixel(chart.XToPixel(5), y), kBlue);
    EXPECT_EQ(b.pixel(r.right - 2, y), kBlue);
    EXPECT_EQ(b.pixel(r.right, y), chart.axisColour);  // the frame, untouched
    EXPECT_EQ(countOf(b, kBlue, {r.right, 0, 400, 300}), 0);

    // Going out diagonally across the top edge.
    const Points in{{5, 8}, {2, 14}};
    ChartPlot second = givenChart();
    addSeries(second, in, kOrange);
    const gfx::Bitmap c = paint(second);
    const gfx::Rect& q = second.plotRect;
    EXPECT_EQ(countOf(c, kOrange, {0, 0, 400, q.top}), 0);
    EXPECT_EQ(countOf(c, kOrange, {q.right, 0, 400, 300}), 0);
    EXPECT_GT(countOf(c, kOrange, q), q.height() / 10);
}

TEST(ChartPlotPaint, SegmentWithBothEndsOutsideIsNotDrawn) {
    const Points p{{-5, 15}, {5, 5}};
    ChartPlot chart = givenChart();
    addSeries(chart, p, kBlue);
    EXPECT_EQ(countOf(paint(chart), kBlue, {0, 0, 400, 300}), 0);
}

TEST(ChartPlotPaint, PointsOnTheSamePixelDrawNoSegment) {
    // A wide pen draws a round dot even for a segment of length zero; none may appear.
    const Points p{{5, 5.0001}, {5, 5.0001}};
    ChartPlot chart = givenChart();
    const int s = addSeries(chart, p, kBlue);
    chart.series[s].penWidth = 3;
    const gfx::Bitmap b = paint(chart);
    ASSERT_EQ(chart.XToPixel(5), chart.XToPixel(5.0001));
    EXPECT_EQ(countOf(b, kBlue, {0, 0, 400, 300}), 0);
}

TEST(ChartPlotPaint, WidePenDrawsTwoPixelLines) {
    const Points p{{1, 9}, {4, 4}};
    ChartPlot chart = givenChart();
    const int s = addSeries(chart, p, kBlue);
    chart.series[s].penWidth = 2;
    const gfx::Bitmap b = paint(chart);
    const int x = chart.XToPixel(5.5), y = chart.YToPixel(4);
    EXPECT_EQ(b.pixel(x, y), kBlue);
    EXPECT_EQ(b.pixel(x, y - 1), kBlue);
    EXPECT_EQ(b.pixel(x, y + 1), gfx::kWhite);
    EXPECT_EQ(b.pixel(x, y - 2), gfx::kWhite);
}

TEST(ChartPlotPaint, DrawsIntoItsRectangleOnly) {
    ChartPlot chart = givenChart();
    gfx::Bitmap target(500, 400);
    target.dc().fillRect({0, 0, 500, 400}, kTarget);
    chart.Paint(target.dc(), {50, 40, 450, 340});
    EXPECT_EQ(target.pixel(49, 200), kTarget);
    EXPECT_EQ(target.pixel(50, 40), gfx::kWhite);
    EXPECT_EQ(target.pixel(449, 339), gfx::kWhite);
    EXPECT_EQ(target.pixel(450, 339), kTarget);
    EXPECT_EQ(target.pixel(449, 340), kTarget);
    // The layout is the control's own: the same plot rectangle as at the origin.
    ChartPlot atOrigin = givenChart();
    paint(atOrigin);
    EXPECT_EQ(chart.plotRect, atOrigin.plotRect);
}

TEST(ChartPlotPaint, ControlTooSmallForAPlotDrawsNothing) {
    ChartPlot chart = givenChart();
    const gfx::Bitmap b = paint(chart, 30, 25);
    EXPECT_EQ(countOf(b, kTarget, {0, 0, 30, 25}), 30 * 25);
    EXPECT_TRUE(chart.plotRect.empty());
}

TEST(ChartPlotPaint, TitleDrawsItsFirst255Characters) {
    // The date title ends at the bottom right corner: a longer title would show its tail there.
    ChartPlot longTitle = givenChart();
    longTitle.xTitle = std::string(255, '1') + std::string(45, '2');
    ChartPlot cut = givenChart();
    cut.xTitle = std::string(255, '1');
    ChartPlot tail = givenChart();
    tail.xTitle = std::string(45, '2');
    const gfx::Bitmap a = paint(longTitle), b = paint(cut), c = paint(tail);
    int differing = 0, differingFromTail = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            differing += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
            differingFromTail += a.pixel(x, y) == c.pixel(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(differingFromTail, 0);
}

TEST(ChartPlotPaint, ColoursOfTheChartAreItsOwners) {
    ChartPlot chart = givenChart();
    chart.background = gfx::rgb(240, 240, 240);
    chart.plotBackground = gfx::rgb(255, 255, 224);
    chart.axisColour = gfx::rgb(0, 0, 128);
    chart.titleColour = gfx::rgb(128, 0, 0);
    const gfx::Bitmap b = paint(chart);
    const gfx::Rect& p = chart.plotRect;
    EXPECT_EQ(b.pixel(1, 1), chart.background);
    EXPECT_EQ(b.pixel(p.left + 1, p.top + 1), chart.plotBackground);
    EXPECT_EQ(b.pixel(p.left - 1, p.top + 1), chart.axisColour);
    // The titles: the date title at the bottom right, the value title up the left edge.
    EXPECT_GT(countOf(b, chart.titleColour, {200, 300 - 16, 400, 300}), 10);
    EXPECT_GT(countOf(b, chart.titleColour, {0, 0, 16, 120}), 10);
}

}  // namespace
}  // namespace vetra::charts
