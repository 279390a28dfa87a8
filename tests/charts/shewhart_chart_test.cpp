// The Shewhart chart's arithmetic: limits from the mean and the population standard deviation,
// the value and date ranges, the line ends, the margins, and the series in drawing order.
#include "vetra/charts/shewhart_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "vetra/charts/chart_calibration.h"

namespace vetra::charts {
namespace {

std::vector<double> oneToTen() {
    std::vector<double> v;
    for (int i = 1; i <= 10; ++i)
        v.push_back(i);
    return v;
}

// Returns the first series of the given kind, or nullptr if the chart has none; the pointer stays
// valid only while the chart and its series vector are unchanged.
const ShewhartSeries* findSeries(const ShewhartChart& chart, SeriesKind kind) {
    for (const ShewhartSeries& s : chart.series) {
        if (s.kind == kind)
            return &s;
    }
    return nullptr;
}

TEST(ShewhartChart, TenPointsGiveTheLimitsOfTheWorkedExample) {
    // Values 1..10 at x 1..10: m = 5.5, s = sqrt(8.25).
    const auto chart = buildShewhartChart(oneToTen(), oneToTen(), std::nullopt);
    ASSERT_TRUE(chart);
    EXPECT_DOUBLE_EQ(chart->mean, 5.5);
    EXPECT_DOUBLE_EQ(chart->deviation, std::sqrt(8.25));
    // Worked limits: the warning limits lie 9.964 from the mean of 5.5 on each side, and the
    // action limits lie 12.517 from it.
    EXPECT_NEAR(chart->lowerWarning, -4.464, 5e-4);
    EXPECT_NEAR(chart->upperWarning, 15.464, 5e-4);
    EXPECT_NEAR(chart->lowerAction, -7.017, 5e-4);
    EXPECT_NEAR(chart->upperAction, 18.017, 5e-4);
    // The action limits lie outside every point: they are the value range.
    EXPECT_DOUBLE_EQ(chart->valueMin, chart->lowerAction);
    EXPECT_DOUBLE_EQ(chart->valueMax, chart->upperAction);
    EXPECT_DOUBLE_EQ(chart->dateFirst, 1);
    EXPECT_DOUBLE_EQ(chart->dateLast, 10);
    // p = 0.05 * 9 beyond both ends.
    EXPECT_DOUBLE_EQ(chart->lineStart, 1 - 0.45);
    EXPECT_DOUBLE_EQ(chart->lineEnd, 10 + 0.45);
    EXPECT_FALSE(chart->xRange.automatic);
    EXPECT_DOUBLE_EQ(chart->xRange.low, chart->lineStart);
    EXPECT_DOUBLE_EQ(chart->xRange.high, chart->lineEnd);
    // The y margin is 5% of the value span, here 0.05 * 25.034 ≈ 1.252 beyond each action limit.
    const double margin = 0.05 * (chart->upperAction - chart->lowerAction);
    EXPECT_FALSE(chart->yRange.automatic);
    EXPECT_DOUBLE_EQ(chart->yRange.low, chart->lowerAction - margin);
    EXPECT_DOUBLE_EQ(chart->yRange.high, chart->upperAction + margin);
}

TEST(ShewhartChart, SeriesComeInDrawingOrderWithTheirColoursAndMarkers) {
    // The date 12'000'000 is x 12 on the chart, the same scale that gives x 50 for 50'000'000
    // further down; the value is 4.
    const CurrentPoint current{12'000'000, 4};
    const auto chart = buildShewhartChart(oneToTen(), oneToTen(), current);
    ASSERT_TRUE(chart);
    struct Expected {
        SeriesKind kind;
        Rgb colour;
        Marker marker;
        int radius;
        double y;  // the line's height; NaN for the point series
    };
    // NaN marks the two point series, whose coordinates the loop does not check.
    const double nan = std::nan("");
    const Expected expected[] = {
        {SeriesKind::Centre, {8, 9, 230}, Marker::None, 0, chart->mean},
        {SeriesKind::UpperWarning, {230, 131, 8}, Marker::None, 0, chart->upperWarning},
        {SeriesKind::LowerWarning, {230, 131, 8}, Marker::None, 0, chart->lowerWarning},
        {SeriesKind::UpperAction, {230, 8, 8}, Marker::None, 0, chart->upperAction},
        {SeriesKind::LowerAction, {230, 8, 8}, Marker::None, 0, chart->lowerAction},
        {SeriesKind::CurrentCalibration, {18, 230, 18}, Marker::Circle, 3, nan},
        {SeriesKind::StoredCalibrations, {216, 140, 230}, Marker::Circle, 2, nan},
    };
    // Seven series: the centre line, two warning lines, two action lines, then the current
    // calibration and the stored calibrations, which are drawn last.
    ASSERT_EQ(chart->series.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ShewhartSeries& s = chart->series[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.kind, expected[i].kind);
        EXPECT_EQ(s.colour, expected[i].colour);
        // Every series, line or point, has pen width 2.
        EXPECT_EQ(s.penWidth, 2);
        EXPECT_EQ(s.marker, expected[i].marker);
        EXPECT_EQ(s.markerRadius, expected[i].radius);
        // Each limit line is two points spanning lineStart to lineEnd at a constant height.
        if (!std::isnan(expected[i].y)) {
            EXPECT_EQ(s.x, (std::vector<double>{chart->lineStart, chart->lineEnd}));
            EXPECT_EQ(s.y, (std::vector<double>{expected[i].y, expected[i].y}));
        }
    }
    // The stored calibrations are plotted exactly as passed in.
    EXPECT_EQ(chart->series.back().x, oneToTen());
    EXPECT_EQ(chart->series.back().y, oneToTen());
}

TEST(ShewhartChart, OnePointHasNoSpreadAndLeavesBothRangesAutomatic) {
    // A single point has zero deviation, so every limit collapses onto its value of 0.25 and there
    // is no span to build a range from.
    const auto chart = buildShewhartChart({1700.0}, {0.25}, std::nullopt);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->deviation, 0);
    for (double limit : {chart->mean, chart->upperWarning, chart->lowerWarning, chart->upperAction,
                         chart->lowerAction})
        EXPECT_EQ(limit, 0.25);
    EXPECT_TRUE(chart->xRange.automatic);
    EXPECT_TRUE(chart->yRange.automatic);
}

TEST(ShewhartChart, NoPointsGiveNoChart) {
    // An empty set of stored points gives no chart even when a current point is supplied.
    EXPECT_FALSE(buildShewhartChart({}, {}, CurrentPoint{1'000'000, 1}));
}

// Stored points at x 1, 2, 3 (y 10, 20, 30); the current calibration at `currentX`.
struct CurrentCase {
    const char* name;
    double currentX;
    // The expected current-calibration series: the current point joined to the stored points on
    // either side of it.
    std::vector<double> pathX;
    std::vector<double> pathY;
    double dateFirst;
    double dateLast;
};

class CurrentCalibrationPath : public ::testing::TestWithParam<CurrentCase> {};

TEST_P(CurrentCalibrationPath, JoinsTheCurrentPointToItsNeighbours) {
    const CurrentCase& c = GetParam();
    // The current x is scaled back to an integer date; its value of 15 lies between the stored
    // values so that it does not widen anything.
    const CurrentPoint current{static_cast<int64_t>(c.currentX * kDateScale), 15};
    const auto chart = buildShewhartChart({1, 2, 3}, {10, 20, 30}, current);
    ASSERT_TRUE(chart);
    const ShewhartSeries* path = findSeries(*chart, SeriesKind::CurrentCalibration);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->x, c.pathX);
    EXPECT_EQ(path->y, c.pathY);
    EXPECT_DOUBLE_EQ(chart->dateFirst, c.dateFirst);
    EXPECT_DOUBLE_EQ(chart->dateLast, c.dateLast);
    // The overhang is measured from the first stored point to the last x.
    const double overhang = 0.05 * (c.dateLast - 1);
    EXPECT_DOUBLE_EQ(chart->lineStart, c.dateFirst - overhang);
    EXPECT_DOUBLE_EQ(chart->lineEnd, c.dateLast + overhang);
}

INSTANTIATE_TEST_SUITE_P(
    ShewhartChart, CurrentCalibrationPath,
    ::testing::Values(CurrentCase{"Later", 5, {3, 5}, {30, 15}, 1, 5},
                      CurrentCase{"OnTheLastPoint", 3, {3, 3}, {30, 15}, 1, 3},
                      CurrentCase{"BetweenTheLastTwo", 2.5, {2, 2.5, 3}, {20, 15, 30}, 1, 3},
                      CurrentCase{"OnAMiddlePoint", 2, {2, 2, 3}, {20, 15, 30}, 1, 3},
                      CurrentCase{"Earlier", 0.5, {0.5, 1}, {15, 10}, 0.5, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShewhartChart, CurrentValueWidensTheValueRange) {
    // The current value 50 lies far above the upper action limit of two close points, so it alone
    // sets valueMax.
    const auto chart = buildShewhartChart({1, 2}, {1, 1.1}, CurrentPoint{3'000'000, 50});
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->valueMax, 50);
    EXPECT_DOUBLE_EQ(chart->valueMin, chart->lowerAction);
}

TEST(ShewhartChart, OnePointWithACurrentCalibrationHasRanges) {
    const auto chart = buildShewhartChart({1}, {2}, CurrentPoint{2'000'000, 3});
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->xRange.automatic);
    EXPECT_FALSE(chart->yRange.automatic);
    // With one stored value of 2 and the current value of 3, the value span is 1, so the margin is
    // 0.05 on each side.
    EXPECT_DOUBLE_EQ(chart->yRange.low, 2 - 0.05);
    EXPECT_DOUBLE_EQ(chart->yRange.high, 3 + 0.05);
}

// The current value a calibration gives a chart: by name without regard to case.
TEST(CurrentValue, MatchesTheComponentNameWithoutRegardToCase) {
    const std::vector<ChartCalibrationEntry> entries = {
        {"Метан", 0, 1, 2, 3, 2.0, 2.0},
        {"н-Бутан", 5, 4, 5, 6, 5.0, 2.5},
    };
    // Matching ignores case for Cyrillic names as well.
    EXPECT_EQ(currentValue(entries, "МЕТАН", kCriterionMean), 2.0);
    EXPECT_EQ(currentValue(entries, "Н-БУТАН", kCriterionRange), 2.5);
    EXPECT_EQ(currentValue(entries, "н-бутан", kCriterionMean), 5.0);
    EXPECT_FALSE(currentValue(entries, "Этан", kCriterionMean));
    // Criteria 2 and -1 give no value.
    EXPECT_FALSE(currentValue(entries, "Метан", 2));
    EXPECT_FALSE(currentValue(entries, "Метан", -1));
}

TEST(CurrentValue, TakesPartOnlyWithADate) {
    const std::vector<ChartCalibrationEntry> entries = {{"Ёж", 0, 1, 2, 3, 2.0, 0.7}};
    const auto current = currentPoint(50'000'000, entries, "ёЖ", kCriterionRange);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->date, 50'000'000);
    EXPECT_EQ(current->value, 0.7);
    EXPECT_DOUBLE_EQ(current->x(), 50);
    // A zero date gives no current point.
    EXPECT_FALSE(currentPoint(0, entries, "Ёж", kCriterionRange));
    // "Е" and "Ё" are not treated as the same letter, so this name does not match.
    EXPECT_FALSE(currentPoint(50'000'000, entries, "Еж", kCriterionRange));
}

TEST(ShewhartChart, AComponentMissingFromTheCurrentCalibrationHasNoCurrentSeries) {
    const std::vector<ChartCalibrationEntry> entries = {{"Метан", 0, 1, 2, 3, 2.0, 2.0}};
    const std::optional<CurrentPoint> current =
        currentPoint(50'000'000, entries, "Этан", kCriterionMean);
    EXPECT_FALSE(current);
    const auto chart = buildShewhartChart({1, 2}, {1, 3}, current);
    ASSERT_TRUE(chart);
    EXPECT_EQ(findSeries(*chart, SeriesKind::CurrentCalibration), nullptr);
    // Without a current point, only the five limit lines and the stored points remain, and
    // dateLast and valueMax come from the stored points alone.
    EXPECT_EQ(chart->series.size(), 6u);
    EXPECT_DOUBLE_EQ(chart->dateLast, 2);
    EXPECT_DOUBLE_EQ(chart->valueMax, chart->upperAction);
}

}  // namespace
}  // namespace vetra::charts
