// Picking a point of the chart: the nearest stored point by x, the current calibration when it is
// strictly closer, the date and value texts, and the selection cross.
#include "vetra/charts/chart_pick.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vetra::charts {
namespace {

// Stored points at x 1, 2, 4, 8 with values 0.1, 0.2, 0.4, 0.8.
ShewhartChart fourPoints(std::optional<CurrentPoint> current = std::nullopt) {
    // x is the date in seconds divided by 10^6, so these points stand for dates 1'000'000 to
    // 8'000'000 seconds.
    auto chart = buildShewhartChart({1, 2, 4, 8}, {0.1, 0.2, 0.4, 0.8}, current);
    EXPECT_TRUE(chart);
    return *chart;
}

// One click of the parameterised test: where it falls on the x axis and which stored point's x
// must come back; name becomes the test's suffix.
struct PickCase {
    const char* name;
    double clickX;
    double pickedX;
};

class NearestPoint : public ::testing::TestWithParam<PickCase> {};

TEST_P(NearestPoint, IsFoundByX) {
    const auto picked = pickPoint(fourPoints(), GetParam().clickX);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->x, GetParam().pickedX);
    EXPECT_FALSE(picked->isCurrent);
}

// Left of the first point or right of the last, the end point is taken. At an exact midpoint, such
// as 3 between 2 and 4 or 1.5 between 1 and 2, the later point wins. 5.99 and 6.01 fall on either
// side of 6, the midpoint of 4 and 8.
INSTANTIATE_TEST_SUITE_P(
    ChartPick, NearestPoint,
    ::testing::Values(PickCase{"LeftOfTheFirst", -100, 1}, PickCase{"OnTheFirst", 1, 1},
                      PickCase{"RightOfTheLast", 100, 8}, PickCase{"CloserToTheEarlier", 2.9, 2},
                      PickCase{"ExactlyHalfWay", 3, 4}, PickCase{"JustPastHalfWay", 6.01, 8},
                      PickCase{"JustBeforeHalfWay", 5.99, 4},
                      PickCase{"HalfWayBetweenTheFirstTwo", 1.5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChartPick, TheCurrentCalibrationIsTakenOnlyWhenStrictlyCloser) {
    // The current calibration at x 5: a click at 4.6 is 0.4 from it and 0.6 from point 4.
    const ShewhartChart chart = fourPoints(CurrentPoint{5'000'000, 0.55});
    auto picked = pickPoint(chart, 4.6);
    ASSERT_TRUE(picked);
    EXPECT_TRUE(picked->isCurrent);
    // The current calibration's x is its date over 10^6: 5'000'000 gives 5.
    EXPECT_EQ(picked->x, 5);
    EXPECT_EQ(picked->y, 0.55);
    EXPECT_EQ(picked->date, 5'000'000);
    // At 4.5 both are 0.5 away: the stored point stays.
    picked = pickPoint(chart, 4.5);
    ASSERT_TRUE(picked);
    EXPECT_FALSE(picked->isCurrent);
    EXPECT_EQ(picked->x, 4);
}

// The only point is picked from a click to its left. x 1765.5 gives date 1765.5 * 10^6 =
// 1'765'500'000, and the value is rounded to eight decimals, so 0.123456789 becomes 0.12345679.
TEST(ChartPick, DateIsTheWholeSecondsAndValueHasEightDecimals) {
    const ShewhartChart chart = *buildShewhartChart({1765.5}, {0.123456789}, std::nullopt);
    const auto picked = pickPoint(chart, 0);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->date, 1'765'500'000);
    EXPECT_EQ(picked->valueText, "0.12345679");
}

// x 0 yields date 0, and such a point shows "---" in place of its value 3.
TEST(ChartPick, APointWithoutADateShowsNoValue) {
    const ShewhartChart chart = *buildShewhartChart({0, 1}, {3, 4}, std::nullopt);
    const auto picked = pickPoint(chart, 0);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->date, 0);
    EXPECT_EQ(picked->valueText, "---");
}

TEST(ChartPick, CrossIsCentredOnThePickWithBarsFromTheRangesBeforeMargins) {
    const ShewhartChart chart = fourPoints();
    const auto picked = pickPoint(chart, 2.2);
    ASSERT_TRUE(picked);
    // Click 2.2 picks point (2, 0.2). The horizontal bar's half width is 0.0125 of the stored x
    // span, 0.0875 for 1 to 8. The vertical bar's half height is 0.025 of the value range.
    const double halfWidth = 0.0125 * (8 - 1);
    const double halfHeight = 0.025 * (chart.valueMax - chart.valueMin);
    const ShewhartSeries& horizontal = picked->cross[0];
    const ShewhartSeries& vertical = picked->cross[1];
    EXPECT_EQ(horizontal.kind, SeriesKind::SelectionHorizontal);
    EXPECT_EQ(horizontal.x, (std::vector<double>{2 - halfWidth, 2 + halfWidth}));
    EXPECT_EQ(horizontal.y, (std::vector<double>{0.2, 0.2}));
    EXPECT_EQ(vertical.kind, SeriesKind::SelectionVertical);
    EXPECT_EQ(vertical.x, (std::vector<double>{2, 2}));
    EXPECT_EQ(vertical.y, (std::vector<double>{0.2 - halfHeight, 0.2 + halfHeight}));
    for (const ShewhartSeries& bar : picked->cross) {
        EXPECT_EQ(bar.colour, (Rgb{48, 230, 48}));
        EXPECT_EQ(bar.penWidth, 2);
        EXPECT_EQ(bar.marker, Marker::None);
    }
}

// A default chart has neither stored points nor a current one, so nothing is picked.
TEST(ChartPick, AChartWithoutPointsPicksNothing) {
    EXPECT_FALSE(pickPoint(ShewhartChart{}, 1));
}

}  // namespace
}  // namespace vetra::charts
