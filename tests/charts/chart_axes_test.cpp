// The numbers of a chart's axes, without drawing: automatic ranges, tick steps and values, labels,
// the value-to-pixel rule and the fitting of the plot rectangle to the labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vetra/charts/chart_axes.h"

namespace vetra::charts {
namespace {

// A label font of fixed width per character, for layouts checked as numbers.
int sevenPerCharacter(const std::string& text) {
    return 7 * static_cast<int>(text.size());
}

struct RangeCase {
    const char* what;
    double smallest, largest;
    int digits;
    AxisRange expected;
};

TEST(ChartAxes, AutomaticRangeWidensEqualAndNarrowSpreads) {
    const RangeCase cases[] = {
        {"a single value with 3 digits: half a unit of the last digit each way",
         2.5,
         2.5,
         3,
         {2.4995, 2.5005}},
        {"zero alone", 0, 0, 3, {-0.0005, 0.0005}},
        {"two digits", 7, 7, 2, {6.995, 7.005}},
        {"a spread below a thousandth of the largest value: widened around its centre",
         100,
         100.05,
         3,
         {100.025 - 0.10005 / 2, 100.025 + 0.10005 / 2}},
        {"negative values count by their magnitude",
         -200,
         -199.99,
         3,
         {-199.995 - 0.1, -199.995 + 0.1}},
        {"a wide spread stays", 1, 10, 3, {1, 10}},
    };
    for (const RangeCase& c : cases) {
        const AxisRange r = automaticRange(c.smallest, c.largest, c.digits);
        EXPECT_NEAR(r.min, c.expected.min, 1e-12) << c.what;
        EXPECT_NEAR(r.max, c.expected.max, 1e-12) << c.what;
    }
}

struct StepCase {
    double raw;  // (max - min) x spacing / pixels
    double step;
};

TEST(ChartAxes, StepIsTheRawStepRoundedToANiceMultiple) {
    // Mantissa above 7.5 gives 10, above 3.5 gives 5, above 2.6 gives 3, above 2.4 gives 2.5,
    // above 1.5 gives 2, else 1.
    const StepCase cases[] = {{0.108, 0.1}, {8, 10},    {7.5, 5},        {4, 5},     {3.5, 3},
                              {2.7, 3},     {2.6, 2.5}, {2.45, 2.5},     {2.4, 2},   {1.6, 2},
                              {1.5, 1},     {1, 1},     {0.0042, 0.005}, {360, 500}, {0.25, 0.25},
                              {31.6, 30},   {1e6, 1e6}};
    for (const StepCase& c : cases) {
        // One pixel per label: the raw step is the range.
        const std::optional<double> step = tickStep(0, c.raw, 1, 1);
        ASSERT_TRUE(step.has_value()) << c.raw;
        EXPECT_NEAR(*step, c.step, c.step * 1e-12) << c.raw;
    }
    EXPECT_FALSE(tickStep(1, 1, 100, 10).has_value());
    EXPECT_FALSE(tickStep(0, 1, 0, 10).has_value());
}

std::vector<std::string> labelsOf(const AxisTicks& t) {
    std::vector<std::string> labels;
    for (double v : t.values)
        labels.push_back(tickLabel(v));
    return labels;
}

TEST(ChartAxes, GivenRangeOfTenthsGetsNineCleanLabels) {
    // 0.05 to 0.95 over 200 pixels, labels two 12-pixel cells apart: raw step 0.108.
    const AxisLayout y = layoutValueAxis({0.05, 0.95}, false, 200, 12, sevenPerCharacter);
    EXPECT_EQ(y.spacing, 24);
    EXPECT_DOUBLE_EQ(y.ticks.step, 0.1);
    EXPECT_EQ(labelsOf(y.ticks), (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6",
                                                           "0.7", "0.8", "0.9"}));
    EXPECT_EQ(y.ticks.range, (AxisRange{0.05, 0.95}));  // a given range is never moved
    EXPECT_EQ(y.widestLabel, 21);
}

TEST(ChartAxes, TickValuesCarryNoAccumulatedRounding) {
    // A thousand steps of 0.1: added up, the steps would drift to 99.9999999999986; rounded at
    // each step, every value stays within a unit in the last place of its decimal.
    const AxisTicks t = placeTicks({0, 100}, false, 1000, 1);
    ASSERT_DOUBLE_EQ(t.step, 0.1);
    ASSERT_EQ(t.values.size(), 1001u);
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        const double decimal = static_cast<double>(i) / 10;
        const double ulp = std::nextafter(decimal, 1e9) - decimal;
        EXPECT_LE(std::fabs(t.values[i] - decimal), ulp) << i;
    }
    EXPECT_EQ(tickLabel(t.values.back()), "100");
}

struct TicksCase {
    const char* what;
    AxisRange range;
    bool automatic;
    AxisRange after;
    double first, last;
};

TEST(ChartAxes, AutomaticEndsReachOutToANearbyTick) {
    // 100 pixels, labels 10 apart.
    const TicksCase cases[] = {
        {"automatic: both ends within half a step of a tick move out",
         {0.02, 0.97},
         true,
         {0, 1},
         0,
         1},
        {"given: the ticks stay inside", {0.02, 0.97}, false, {0.02, 0.97}, 0.1, 0.9},
        {"automatic, ends more than half a step off: they stay",
         {0.07, 0.93},
         true,
         {0.07, 0.93},
         0.1,
         0.9},
        {"a tick a hair beyond a given end still counts",
         {0.1000000001, 0.8999999999},
         false,
         {0.1000000001, 0.8999999999},
         0.1,
         0.9},
        {"negative values", {-13, 38}, true, {-15, 40}, -15, 40},
        {"automatic, negative ends more than half a step off", {-12, 37}, true, {-12, 37}, -10, 35},
    };
    for (const TicksCase& c : cases) {
        const AxisTicks t = placeTicks(c.range, c.automatic, 100, 10);
        EXPECT_NEAR(t.range.min, c.after.min, 1e-12) << c.what;
        EXPECT_NEAR(t.range.max, c.after.max, 1e-12) << c.what;
        EXPECT_NEAR(t.first, c.first, 1e-12) << c.what;
        EXPECT_NEAR(t.last, c.last, 1e-12) << c.what;
        ASSERT_FALSE(t.values.empty()) << c.what;
        EXPECT_NEAR(t.values.front(), c.first, 1e-12) << c.what;
        EXPECT_NEAR(t.values.back(), c.last, 1e-12) << c.what;
    }
}

TEST(ChartAxes, SingleValueRangeGetsTicksAroundIt) {
    const AxisRange r = automaticRange(1.234, 1.234, 3);
    const AxisTicks t = placeTicks(r, true, 200, 24);
    EXPECT_NEAR(t.step, 0.0001, 1e-15);
    EXPECT_EQ(labelsOf(t),
              (std::vector<std::string>{"1.2335", "1.2336", "1.2337", "1.2338", "1.2339", "1.234",
                                        "1.2341", "1.2342", "1.2343", "1.2344", "1.2345"}));
}

TEST(ChartAxes, LabelsHaveTenSignificantDigitsAndNoNegativeZero) {
    EXPECT_EQ(tickLabel(0.30000000000000004), "0.3");
    EXPECT_EQ(tickLabel(-0.0), "0");
    EXPECT_EQ(tickLabel(1e-5), "1e-05");
    EXPECT_EQ(tickLabel(123456789012.0), "1.23456789e+11");
    EXPECT_EQ(tickLabel(1700.5), "1700.5");
    EXPECT_EQ(tickLabel(-2.5), "-2.5");
}

TEST(ChartAxes, DateLabelSpacingGrowsUntilTheWidestLabelFits) {
    // 0 to 1000 over 600 pixels, 6-pixel characters: 36 pixels give steps of 50, 30 pixels
    // apart, too close for "1000" (28 pixels) with 18 to spare; from 48 pixels on the step is
    // 100, 60 pixels apart.
    const AxisLayout x = layoutDateAxis({0, 1000}, false, 600, 6, sevenPerCharacter);
    EXPECT_EQ(x.spacing, 48);
    EXPECT_DOUBLE_EQ(x.ticks.step, 100);
    EXPECT_EQ(x.widestLabel, 28);
    EXPECT_EQ(x.ticks.values.size(), 11u);

    // Labels that fit at once keep the first spacing.
    const AxisLayout narrow = layoutDateAxis({0, 1}, false, 100, 6, sevenPerCharacter);
    EXPECT_EQ(narrow.spacing, 36);
    EXPECT_DOUBLE_EQ(narrow.ticks.step, 0.5);

    // A plot narrower than the spacing stops at once.
    const AxisLayout tiny = layoutDateAxis({0, 1000}, false, 20, 6, sevenPerCharacter);
    EXPECT_EQ(tiny.spacing, 36);
}

struct PixelCase {
    double value, min, max;
    int pixels;
    std::optional<int> offset;
};

TEST(ChartAxes, ValuesMapToPixelsFromFirstToLast) {
    const PixelCase cases[] = {
        {0, 0, 1, 101, 0},
        {1, 0, 1, 101, 100},
        {0.5, 0, 1, 101, 50},
        {0.004, 0, 1, 101, 0},
        {0.006, 0, 1, 101, 1},
        {0.005, 0, 1, 101, 0},
        {-0.5, 0, 1, 101, -50},
        {2, 0, 1, 101, 200},
        {3, 2, 4, 11, 5},
        {1e300, 0, 1, 101, 1000000000},
        {5, 5, 5, 101, std::nullopt},  // an empty range maps nothing
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(pixelOffset(c.value, c.min, c.max, c.pixels), c.offset) << c.value;
    EXPECT_EQ(pixelOffset(std::nan(""), 0, 1, 101), -1000000000);
}

TEST(ChartAxes, PlotRectangleMakesRoomForTheWidestLabels) {
    const gfx::Rect work{10, 5, 410, 305};
    int rounds = 0;
    const gfx::Rect plot = fitPlotRect(work, 2, 2, [&](const gfx::Rect&) {
        ++rounds;
        return std::pair{40, 30};  // date labels 40 wide, value labels 30
    });
    // Left: the value labels (30) beat half a date label beyond tick and gap (20 - 4); right:
    // half a date label and one pixel.
    EXPECT_EQ(plot, (gfx::Rect{40, 5, 389, 305}));
    EXPECT_EQ(rounds, 2);

    // Wide date labels push the left edge beyond the value labels.
    EXPECT_EQ(fitPlotRect(work, 2, 2,
                          [](const gfx::Rect&) {
                              return std::pair{100, 10};
                          }),
              (gfx::Rect{56, 5, 359, 305}));

    // Labels that depend on the width: the narrower plot needs less room, but the rectangle
    // never grows back beyond the previous one.
    const gfx::Rect shrinking = fitPlotRect(work, 2, 2, [](const gfx::Rect& p) {
        return std::pair{0, p.width() > 380 ? 50 : 20};
    });
    EXPECT_EQ(shrinking, (gfx::Rect{60, 5, 409, 305}));

    // No room at all.
    EXPECT_TRUE(fitPlotRect(work, 2, 2, [](const gfx::Rect&) {
                    return std::pair{0, 500};
                }).empty());
    EXPECT_TRUE(fitPlotRect({0, 0, 0, 10}, 2, 2, [](const gfx::Rect&) {
                    return std::pair{0, 0};
                }).empty());
}

}  // namespace
}  // namespace vetra::charts
