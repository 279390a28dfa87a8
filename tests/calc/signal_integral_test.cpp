// Window integrals of a detector signal and the median time of a fraction window, against hand
// calculations of the integral steps (i_s, i_e, n, v_s, v_e) and against a direct, sample by
// sample evaluation on random signals.
#include "vetra/calc/signal_integral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "vetra/platform/absent.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Chromatogram makeSignal(std::vector<double> samples, double t0, double dt) {
    Chromatogram c;
    c.isAnalysis = true;
    c.signals.push_back(std::move(samples));
    c.signalStart = t0;
    c.signalStep = dt;
    return c;
}

std::vector<double> ramp(std::size_t count) {
    std::vector<double> y(count);
    for (std::size_t i = 0; i < count; ++i)
        y[i] = static_cast<double>(i);
    return y;
}

struct IntegralCase {
    const char* name;
    std::vector<double> samples;
    double t0;
    double dt;
    double s;
    double e;
    double expected;
    const char* source;
};

// The ramp y[k] = k has samples 0 .. 12 at t = k.
const IntegralCase kIntegralCases[] = {
    {"constant 2.0 every 0.5, window 1.0 to 2.0 on samples", std::vector<double>(9, 2.0), 0, 0.5,
     1.0, 2.0, 2.0, "worked example: i_s 2, i_e 4, n 1, (2.0 + 1.0 + 1.0) x 0.5"},
    {"both bounds between samples", ramp(13), 0, 1, 1.5, 3.5, 8.5,
     "hand: i_s 1, i_e 3, n 3, y1..y3 = 6, v 1.5 and 3.5: 6 + 0.75 + 1.75"},
    {"start on a sample, end between", ramp(13), 0, 1, 2, 4.5, 8.25,
     "hand: i_s 2, i_e 4, n 3 - 1, y2 + y3 = 5, v 2 and 4.5: 5 + 1 + 2.25"},
    {"start between, end on a sample", ramp(13), 0, 1, 1.5, 4, 8.75,
     "hand: i_s 1, i_e 4, n 4 - 1, y1..y3 = 6, v 1.5 and 4: 6 + 0.75 + 2"},
    {"both bounds on samples", ramp(13), 0, 1, 2, 6, 13,
     "hand: i_s 2, i_e 6, n 5 - 2, y2..y4 = 9, v 2 and 6: 9 + 1 + 3"},
    {"adjacent samples leave no sample in the sum", ramp(13), 0, 1, 3, 4, 3.5,
     "hand: i_s 3, i_e 4, n 2 - 2 = 0: 0.5 x 3 + 0.5 x 4"},
    {"end on the last sample", ramp(13), 0, 1, 10, 12, 21,
     "hand: i_s 10, i_e 12, n 1, y10 = 10, v 10 and 12: 10 + 5 + 6"},
    {"within one interval", ramp(13), 0, 1, 2.25, 2.75, 0, "step 2: i_e = i_s gives 0"},
    {"start and end on the same sample", ramp(13), 0, 1, 5, 5, 0, "step 2: i_e = i_s gives 0"},
    {"time offset and a step of 0.25",
     {1, 3, 5, 7, 9, 11},
     10,
     0.25,
     10.125,
     10.875,
     5.25,
     "hand: i_s 0, i_e 3, n 4, y0..y3 = 16, v 2 and 8: (16 + 1 + 4) x 0.25"},
    {"negative samples integrate with their sign", std::vector<double>(6, -1.0), 0, 1, 1, 3, -2,
     "hand: n 1, -1 - 0.5 - 0.5"},
    {"reversed window", ramp(13), 0, 1, 5, 2, 0, "chosen: a start after the end gives 0"},
    {"reversed within one interval", ramp(13), 0, 1, 2.75, 2.25, 0, "step 2: i_e = i_s gives 0"},
    {"0.3 on a 0.1 grid is not on a sample", ramp(11), 0, 0.1, 0.3, 0.6, 1.85,
     "hand: 3 x 0.1 = 0.30000000000000004 and 6 x 0.1 = 0.6000000000000001 lie after the bounds: "
     "i_s 2, i_e 5, n 4, y2..y5 = 14, v 3 and 6: (14 + 1.5 + 3) x 0.1"},
    {"3 x 0.1 and 6 x 0.1 are on samples", ramp(11), 0, 0.1, 3 * 0.1, 6 * 0.1, 1.15,
     "hand: i_s 3, i_e 6, n 4 - 2, y3 + y4 = 7, v 3 and 6: (7 + 1.5 + 3) x 0.1"},
    {"1.7 on a 0.1 grid starts the sum at sample 16", ramp(30), 0, 0.1, 1.7, 2.25, 15.275,
     "hand: 1.7 / 0.1 rounds to 17, but 17 x 0.1 = 1.7000000000000002 lies after 1.7, so i_s 16; "
     "i_e 22, n 7, y16..y22 = 133, v 17 and 22.5: (133 + 8.5 + 11.25) x 0.1"},
    {"a non-finite sample outside the window",
     {0, 1, 2, kNaN, 4, 5, 6, 7, 8, 9, 10},
     0,
     1,
     5.5,
     8.5,
     33,
     "hand: i_s 5, i_e 8, n 4, y5..y8 = 26, v 5.5 and 8.5: 26 + 2.75 + 4.25"},
};

TEST(SignalIntegral, HandCalculatedWindows) {
    for (const IntegralCase& row : kIntegralCases) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(row.source);
        const Chromatogram c = makeSignal(row.samples, row.t0, row.dt);
        SignalIntegrals integrals;
        EXPECT_NEAR(integrals.integral(c, 0, row.s, row.e), row.expected, 1e-12);
    }
}

struct AbsentCase {
    const char* name;
    std::vector<double> samples;
    double t0;
    double dt;
    int32_t channel;
    double s;
    double e;
};

// Every row has no integral: a bound outside the recorded signal or not a number, no signal on
// the channel, a sampling interval not above 0, or a sample the sum needs that is not finite.
const AbsentCase kAbsentCases[] = {
    {"start before the first sample", ramp(9), 0, 1, 0, -0.5, 3},
    {"start on the first sample: -1 intervals", ramp(9), 0, 1, 0, 0, 3},
    {"end on the first sample", ramp(9), 0, 1, 0, 0, 0},
    {"end after the last sample", ramp(9), 0, 1, 0, 5, 8.5},
    {"both bounds after the last sample", ramp(9), 0, 1, 0, 9, 10},
    {"absent start", ramp(9), 0, 1, 0, kAbsentDouble, 3},
    {"absent end", ramp(9), 0, 1, 0, 1, kAbsentDouble},
    {"start not a number", ramp(9), 0, 1, 0, kNaN, 3},
    {"end not a number", ramp(9), 0, 1, 0, 1, kNaN},
    {"infinite end", ramp(9), 0, 1, 0, 1, kInf},
    {"minus infinite start", ramp(9), 0, 1, 0, -kInf, 3},
    {"channel beyond the signals", ramp(9), 0, 1, 1, 1, 3},
    {"negative channel", ramp(9), 0, 1, -1, 1, 3},
    {"empty channel", {}, 0, 1, 0, 1, 3},
    {"sampling interval 0", ramp(9), 0, 0, 0, 1, 3},
    {"negative sampling interval", ramp(9), 0, -1, 0, 1, 3},
    {"absent sampling interval", ramp(9), 0, kAbsentDouble, 0, 1, 3},
    {"sampling interval not a number", ramp(9), 0, kNaN, 0, 1, 3},
    {"absent signal start", ramp(9), kAbsentDouble, 1, 0, 1, 3},
    {"a non-finite sample in the sum", {0, 1, 2, kNaN, 4, 5, 6}, 0, 1, 0, 1.5, 4.5},
    {"an infinite sample next to the end", {0, 1, 2, 3, 4, kInf, 6}, 0, 1, 0, 1.5, 4.5},
    {"an infinite sample on the start", {0, 1, kInf, 3, 4, 5, 6}, 0, 1, 0, 2, 4.5},
};

TEST(SignalIntegral, WindowsWithoutIntegralAreAbsent) {
    for (const AbsentCase& row : kAbsentCases) {
        SCOPED_TRACE(row.name);
        const Chromatogram c = makeSignal(row.samples, row.t0, row.dt);
        SignalIntegrals integrals;
        EXPECT_TRUE(isAbsent(integrals.integral(c, row.channel, row.s, row.e)));
        const FractionArea fraction = integrals.fractionIntegral(c, row.channel, row.s, row.e);
        EXPECT_TRUE(isAbsent(fraction.area));
        EXPECT_TRUE(isAbsent(fraction.median));
    }
}

TEST(SignalIntegral, CalibrationChromatogramHasNoSignal) {
    Chromatogram c;  // signals empty, start and step at the absent value
    c.isCalibration = true;
    SignalIntegrals integrals;
    EXPECT_TRUE(isAbsent(integrals.integral(c, 0, 1, 3)));
}

// The integral steps evaluated sample by sample, for comparison with the running sums.
std::optional<double> directIntegral(const std::vector<double>& y, double t0, double dt, double s,
                                     double e) {
    const std::size_t count = y.size();
    const double last = t0 + static_cast<double>(count - 1) * dt;
    if (!(s > t0) || !(e > t0) || s > last || e > last)
        return std::nullopt;
    struct Side {
        std::size_t i;
        bool on;
        long double v;
    };
    const auto side = [&](double x) {
        // The last sample whose time is not after x, by bisection over the sample times.
        std::size_t i = 0;
        std::size_t beyond = count;
        while (beyond - i > 1) {
            const std::size_t mid = i + (beyond - i) / 2;
            if (t0 + static_cast<double>(mid) * dt <= x)
                i = mid;
            else
                beyond = mid;
        }
        const double ti = t0 + static_cast<double>(i) * dt;
        if (ti == x)
            return Side{i, true, y[i]};
        const double share = (x - ti) / dt;
        return Side{i, false, y[i] + (y[i + 1] - y[i]) * share};
    };
    const Side a = side(s);
    const Side b = side(e);
    if (b.i <= a.i)
        return 0.0;
    const std::size_t n = b.i - a.i + 1 - (a.on ? 1 : 0) - (b.on ? 1 : 0);
    long double sum = 0;
    for (std::size_t k = a.i; k < a.i + n; ++k)
        sum += y[k];
    return static_cast<double>((sum + 0.5L * a.v + 0.5L * b.v) * dt);
}

// The median by its definition: Integral(s, s + i x dt) for i = 1, 2, ... until it exceeds half.
std::optional<double> directMedian(const std::vector<double>& y, double t0, double dt, double s,
                                   double area) {
    const double half = 0.5 * area;
    double before = 0;
    for (std::size_t i = 1;; ++i) {
        const double x = s + static_cast<double>(i) * dt;
        const std::optional<double> running = directIntegral(y, t0, dt, s, x);
        if (!running)
            return std::nullopt;
        if (*running > half)
            return half - before < *running - half ? s + static_cast<double>(i - 1) * dt : x;
        before = *running;
    }
}

// Samples on a high baseline with noise: a short window far into a long signal is where plain
// running sums lose their digits.
std::vector<double> noisySignal(std::size_t count, double baseline, std::mt19937_64& random) {
    std::uniform_real_distribution<double> noise(0, 50);
    std::vector<double> y(count);
    for (double& v : y)
        v = baseline + noise(random);
    return y;
}

TEST(SignalIntegral, RunningSumsAgreeWithDirectSummation) {
    std::mt19937_64 random(20240917);
    const double t0 = 1.3;
    const double dt = 0.05;
    const std::size_t count = 200'000;
    const Chromatogram c = makeSignal(noisySignal(count, 1.0e6, random), t0, dt);
    const std::vector<double>& y = c.signals[0];
    SignalIntegrals integrals;

    std::uniform_int_distribution<std::size_t> firstSample(1, count - 400);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    std::uniform_real_distribution<double> share(0, 1);
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t k = firstSample(random);
        const std::size_t m = length(random);
        // Bounds on samples (computed as the grid computes them) and between samples.
        const bool startOnSample = trial % 3 == 0;
        const bool endOnSample = trial % 4 == 0;
        const double s = startOnSample ? t0 + static_cast<double>(k) * dt
                                       : t0 + (static_cast<double>(k) + share(random)) * dt;
        const double e = endOnSample ? t0 + static_cast<double>(k + m) * dt
                                     : t0 + (static_cast<double>(k + m) + share(random)) * dt;
        SCOPED_TRACE(::testing::Message() << "window " << s << " .. " << e);
        const std::optional<double> expected = directIntegral(y, t0, dt, s, e);
        ASSERT_TRUE(expected.has_value());
        const double actual = integrals.integral(c, 0, s, e);
        EXPECT_NEAR(actual, *expected, 1e-12 * std::fabs(*expected) + 1e-300);
    }
}

TEST(SignalIntegral, LongWindowsAgreeWithDirectSummation) {
    std::mt19937_64 random(77);
    const double t0 = 0;
    const double dt = 0.1;
    const std::size_t count = 100'000;
    const Chromatogram c = makeSignal(noisySignal(count, 10.0, random), t0, dt);
    SignalIntegrals integrals;
    const double windows[][2] = {{0.05, 9999.85}, {1.7, 5000.3}, {4000, 9999.9}, {0.1, 0.35}};
    for (const auto& window : windows) {
        SCOPED_TRACE(::testing::Message() << "window " << window[0] << " .. " << window[1]);
        const std::optional<double> expected =
            directIntegral(c.signals[0], t0, dt, window[0], window[1]);
        ASSERT_TRUE(expected.has_value());
        EXPECT_NEAR(integrals.integral(c, 0, window[0], window[1]), *expected,
                    1e-12 * std::fabs(*expected));
    }
}

TEST(SignalIntegralCache, KeepsChannelsAndChromatogramsApart) {
    Chromatogram a = makeSignal(std::vector<double>(20, 1.0), 0, 1);
    a.signals.push_back(std::vector<double>(20, 3.0));
    const Chromatogram b = makeSignal(std::vector<double>(20, 5.0), 0, 1);
    SignalIntegrals integrals;
    // Constant c over 2 .. 6, both bounds on samples: (n 3 + 1) x c. Interleaved so that a cache
    // keyed wrongly hands out another signal's sums.
    for (int round = 0; round < 2; ++round) {
        EXPECT_DOUBLE_EQ(integrals.integral(a, 0, 2, 6), 4.0);
        EXPECT_DOUBLE_EQ(integrals.integral(b, 0, 2, 6), 20.0);
        EXPECT_DOUBLE_EQ(integrals.integral(a, 1, 2, 6), 12.0);
    }
}

TEST(SignalIntegralCache, BuildsAgainForAReplacedSignal) {
    Chromatogram c = makeSignal(std::vector<double>(20, 1.0), 0, 1);
    SignalIntegrals integrals;
    EXPECT_DOUBLE_EQ(integrals.integral(c, 0, 2, 6), 4.0);
    c.signals[0] = std::vector<double>(40, 2.0);
    EXPECT_DOUBLE_EQ(integrals.integral(c, 0, 2, 6), 8.0);
    integrals.clear();
    EXPECT_DOUBLE_EQ(integrals.integral(c, 0, 2, 30), 56.0);
}

struct FractionCase {
    const char* name;
    std::vector<double> samples;  // at t = 0, 1, 2, ...
    double s;
    double e;
    double area;
    double median;  // absent: no median
    const char* source;
};

// With s on a sample and the steps s + i on samples, Integral(s, s + i) = y[s] + .. + y[s + i - 2]
// + 0.5 y[s] + 0.5 y[s + i] (n = i - 1).
const FractionCase kFractionCases[] = {
    {"tie between two steps takes the later time",
     {0, 2, 2, 2, 2, 2, 2, 0},
     1,
     6,
     10,
     4,
     "hand: area 8 + 1 + 1; running 2, 4, 6; half 5 lies 1 from 4 and 1 from 6: s + 3"},
    {"half reached exactly one step before",
     {0, 2, 2, 2, 2, 2, 2, 0},
     1,
     5,
     8,
     3,
     "hand: area 6 + 1 + 1; running 2, 4 (not above 4), 6: 4 is nearer, s + 2"},
    {"half nearer the later step",
     {0, 1, 1, 1, 1, 1, 2},
     1,
     6,
     5.5,
     4,
     "hand: area 4 + 0.5 + 1; half 2.75; running 1, 2, 3: 0.75 from 2, 0.25 from 3: s + 3"},
    {"half nearer the earlier step",
     {0, 1, 1, 1, 1, 1, 0},
     1,
     6,
     4.5,
     3,
     "hand: area 4 + 0.5; half 2.25; running 1, 2, 3: 0.25 from 2, 0.75 from 3: s + 2"},
    {"the first step above half counts, not a later one",
     {0, 0, 0, 0, 0, 1, 0, -1, 0},
     1,
     7,
     0.5,
     5,
     "hand: area y1..y5 = 1 - 0.5; half 0.25; running 0, 0, 0, 0.5, 0, 0.5: first above at i 4, "
     "0.25 from 0 and from 0.5, tie: s + 4"},
    {"a falling running integral",
     {0, 1, 1, 5, 1, 1, 1},
     1,
     6,
     9,
     4,
     "hand: area 8 + 0.5 + 0.5; half 4.5; running 1, 4, 3, 8: at i 4, 1.5 from 3, 3.5 from 8: "
     "s + 3"},
    {"exactly two intervals", std::vector<double>(8, 1.0), 1, 3, 2, 2,
     "hand: area 1 + 0.5 + 0.5; half 1; running 1 (not above), 2: 1 is nearer, s + 1"},
    {"fewer than two intervals", std::vector<double>(8, 1.0), 1, 2.5, 0, 0,
     "step 2: e - s = 1.5 intervals gives 0 and 0"},
    {"area below 0", std::vector<double>(8, -1.0), 1, 6, 0, 0,
     "step 2: an area not above 0 gives 0 and 0"},
    {"area 0", std::vector<double>(8, 0.0), 1, 6, 0, 0,
     "step 2: an area not above 0 gives 0 and 0"},
    {"reversed window", std::vector<double>(8, 1.0), 6, 1, 0, 0,
     "step 2: a reversed window spans fewer than two intervals"},
    {"running integral leaves the signal before half",
     {0, 0, 0, 100},
     0.5,
     3,
     50,
     kAbsentDouble,
     "hand: area y0..y2 + 0 + 50; half 25; running 0, 25 (not above), then 3.5 lies after the last "
     "sample: no median"},
};

TEST(FractionIntegral, AreaAndMedianTime) {
    for (const FractionCase& row : kFractionCases) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(row.source);
        const Chromatogram c = makeSignal(row.samples, 0, 1);
        SignalIntegrals integrals;
        const FractionArea result = integrals.fractionIntegral(c, 0, row.s, row.e);
        EXPECT_NEAR(result.area, row.area, 1e-12);
        if (isAbsent(row.median))
            EXPECT_TRUE(isAbsent(result.median));
        else
            EXPECT_DOUBLE_EQ(result.median, row.median);
    }
}

TEST(FractionIntegral, ConstantSignalMedianIsTheMiddle) {
    // Constant 2.0 every 0.5 from 0: windows on samples integrate to (e - s) x 2, and the running
    // integral grows by 1 per step. An even count of steps puts half on a step (the middle), an odd
    // count leaves a tie between the two steps around the middle (the later one).
    const Chromatogram c = makeSignal(std::vector<double>(201, 2.0), 0, 0.5);
    SignalIntegrals integrals;
    const FractionArea even = integrals.fractionIntegral(c, 0, 10, 20);
    EXPECT_DOUBLE_EQ(even.area, 20);
    EXPECT_DOUBLE_EQ(even.median, 15);
    const FractionArea odd = integrals.fractionIntegral(c, 0, 10, 20.5);
    EXPECT_DOUBLE_EQ(odd.area, 21);
    EXPECT_DOUBLE_EQ(odd.median, 15.5);
}

TEST(FractionIntegral, MedianAgreesWithDirectEvaluation) {
    std::mt19937_64 random(4242);
    const double t0 = 2.5;
    const double dt = 0.02;
    const std::size_t count = 50'000;
    // A peak-like bump on a noisy baseline that dips below 0, so the running integral wanders.
    std::vector<double> y(count);
    std::normal_distribution<double> noise(0, 3);
    for (std::size_t i = 0; i < count; ++i)
        y[i] =
            40 * std::exp(-std::pow((static_cast<double>(i % 500) - 250) / 40, 2)) + noise(random);
    const Chromatogram c = makeSignal(y, t0, dt);
    SignalIntegrals integrals;

    std::uniform_int_distribution<std::size_t> firstSample(1, count - 400);
    std::uniform_int_distribution<std::size_t> length(2, 300);
    std::uniform_real_distribution<double> share(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        const std::size_t k = firstSample(random);
        const double s = trial % 2 == 0 ? t0 + static_cast<double>(k) * dt
                                        : t0 + (static_cast<double>(k) + share(random)) * dt;
        const double e = t0 + (static_cast<double>(k + length(random)) + share(random)) * dt;
        SCOPED_TRACE(::testing::Message() << "window " << s << " .. " << e);
        const FractionArea result = integrals.fractionIntegral(c, 0, s, e);
        const std::optional<double> area = directIntegral(y, t0, dt, s, e);
        ASSERT_TRUE(area.has_value());
        if (e - s < 2 * dt || !(*area > 0)) {
            EXPECT_EQ(result.area, 0);
            EXPECT_EQ(result.median, 0);
            continue;
        }
        EXPECT_NEAR(result.area, *area, 1e-12 * std::fabs(*area));
        const std::optional<double> median = directMedian(y, t0, dt, s, *area);
        ASSERT_TRUE(median.has_value());
        EXPECT_DOUBLE_EQ(result.median, *median);
    }
}

// The same definitions over long double running sums built here, for windows of many thousand
// steps: one integral per step in O(log n).
class ReferenceSignal {
public:
    ReferenceSignal(const std::vector<double>& y, double t0, double dt) : y_(y), t0_(t0), dt_(dt) {
        cumulative_.assign(y.size() + 1, 0);
        for (std::size_t i = 0; i < y.size(); ++i)
            cumulative_[i + 1] = cumulative_[i] + y[i];
    }

    std::optional<double> integral(double s, double e) const {
        const double last = t0_ + static_cast<double>(y_.size() - 1) * dt_;
        if (!(s > t0_) || !(e > t0_) || s > last || e > last)
            return std::nullopt;
        const Side a = side(s);
        const Side b = side(e);
        if (b.i <= a.i)
            return 0.0;
        const std::size_t n = b.i - a.i + 1 - (a.on ? 1 : 0) - (b.on ? 1 : 0);
        const long double sum = cumulative_[a.i + n] - cumulative_[a.i];
        return static_cast<double>((sum + 0.5L * a.v + 0.5L * b.v) * dt_);
    }

    FractionArea fraction(double s, double e) const {
        const std::optional<double> area = integral(s, e);
        if (!area)
            return {};
        if (e - s < 2 * dt_ || !(*area > 0))
            return {0, 0};
        const double half = 0.5 * *area;
        double before = 0;
        for (std::size_t i = 1;; ++i) {
            const double x = s + static_cast<double>(i) * dt_;
            const std::optional<double> running = integral(s, x);
            if (!running)
                return {*area, kAbsentDouble};
            if (*running > half) {
                return {*area,
                        half - before < *running - half ? s + static_cast<double>(i - 1) * dt_ : x};
            }
            before = *running;
        }
    }

private:
    struct Side {
        std::size_t i;
        bool on;
        long double v;
    };

    Side side(double x) const {
        std::size_t i = 0;
        std::size_t beyond = y_.size();
        while (beyond - i > 1) {
            const std::size_t mid = i + (beyond - i) / 2;
            if (t0_ + static_cast<double>(mid) * dt_ <= x)
                i = mid;
            else
                beyond = mid;
        }
        const double ti = t0_ + static_cast<double>(i) * dt_;
        if (ti == x)
            return {i, true, y_[i]};
        const double share = (x - ti) / dt_;
        return {i, false, y_[i] + (y_[i + 1] - y_[i]) * share};
    }

    const std::vector<double>& y_;
    double t0_;
    double dt_;
    std::vector<long double> cumulative_;
};

void expectSameFraction(const FractionArea& actual, const FractionArea& expected) {
    if (isAbsent(expected.area)) {
        EXPECT_TRUE(isAbsent(actual.area));
    } else {
        EXPECT_NEAR(actual.area, expected.area, 1e-12 * std::fabs(expected.area));
    }
    if (isAbsent(expected.median))
        EXPECT_TRUE(isAbsent(actual.median));
    else
        EXPECT_DOUBLE_EQ(actual.median, expected.median);
}

TEST(FractionIntegral, LongWindowsAgreeWithTheStepByStepMedian) {
    // Peaks on a baseline that lies above 0 in one signal and below 0 in the other, so the
    // running integral first falls and then rises; windows of up to 60,000 steps, some from near
    // the first sample or up to the last one.
    std::mt19937_64 random(99);
    const double t0 = 0.25;
    const double dt = 0.01;
    const std::size_t count = 120'000;
    for (const double baseline : {3.0, -2.0}) {
        std::vector<double> y(count);
        std::normal_distribution<double> noise(0, 1);
        std::uniform_real_distribution<double> where(0, static_cast<double>(count));
        std::vector<double> centres(60);
        for (double& c : centres)
            c = where(random);
        for (std::size_t i = 0; i < count; ++i) {
            y[i] = baseline + noise(random);
            for (const double c : centres) {
                const double d = (static_cast<double>(i) - c) / 80;
                if (std::fabs(d) < 6)
                    y[i] += 400 * std::exp(-d * d);
            }
        }
        const Chromatogram c = makeSignal(y, t0, dt);
        const ReferenceSignal reference(y, t0, dt);
        SignalIntegrals integrals;
        const double last = t0 + static_cast<double>(count - 1) * dt;
        std::uniform_real_distribution<double> startAt(t0, last);
        std::uniform_real_distribution<double> span(0, 600);
        std::vector<std::pair<double, double>> windows = {
            {t0 + 0.001, last}, {t0 + dt, t0 + 500}, {last - 300, last}, {t0 + 5 * dt, last}};
        for (int k = 0; k < 40; ++k) {
            const double s = startAt(random);
            windows.emplace_back(s, std::min(last, s + span(random)));
        }
        for (const auto& [s, e] : windows) {
            SCOPED_TRACE(::testing::Message()
                         << "baseline " << baseline << ", window " << s << " .. " << e);
            expectSameFraction(integrals.fractionIntegral(c, 0, s, e), reference.fraction(s, e));
        }
    }
}

struct SpikePattern {
    const char* name;
    double before;  // sample just before the spike
    double spike;
    double dip;           // 40 samples later
    double tail;          // at sample 3000
    bool onlyFromSample;  // the early crossing needs a window starting on a sample
};

// Lone features whose first crossing a bound over whole blocks could miss: a spike the running
// integral jumps on, and a rise right after a deeper fall, where only the half weight of the
// end value lifts the running integral above half before the sum catches up.
const SpikePattern kSpikePatterns[] = {
    {"spike then dip", 0, 100, -100, 1, false},
    {"rise after a fall", -100, 60, 0, 45, true},
};

TEST(FractionIntegral, FirstCrossingNextToBlockBoundaries) {
    // The feature is moved across sample indices around multiples of 256, with the window
    // starting on a sample and between samples, on a grid of 1 and on a grid of 0.1 (where a step
    // s + i x dt and the sample time t0 + k x dt can differ in the last place).
    const std::size_t count = 4096;
    for (const SpikePattern& pattern : kSpikePatterns) {
        for (const double dt : {1.0, 0.1}) {
            for (const double startSteps : {1.0, 0.5, 3.25, 7.0}) {
                if (pattern.onlyFromSample && startSteps != std::floor(startSteps))
                    continue;
                for (const std::size_t around : {256u, 512u, 768u, 1024u}) {
                    for (std::size_t spike = around - 8; spike <= around + 8; ++spike) {
                        std::vector<double> y(count, 0.0);
                        y[spike - 1] = pattern.before;
                        y[spike] = pattern.spike;
                        y[spike + 40] = pattern.dip;
                        y[3000] = pattern.tail;
                        const Chromatogram c = makeSignal(y, 0, dt);
                        const ReferenceSignal reference(y, 0, dt);
                        SignalIntegrals integrals;
                        const double s = startSteps * dt;
                        const double e = 3500 * dt;
                        SCOPED_TRACE(::testing::Message()
                                     << pattern.name << ", dt " << dt << ", start " << s
                                     << ", feature at " << spike);
                        const FractionArea expected = reference.fraction(s, e);
                        // On the grid of 1 the first crossing is at the feature, long before
                        // the tail; on the grid of 0.1 a step may miss the sample by a unit in
                        // the last place, which the reference decides as well.
                        if (dt == 1.0) {
                            ASSERT_LT(expected.median, static_cast<double>(spike + 2) * dt);
                        }
                        expectSameFraction(integrals.fractionIntegral(c, 0, s, e), expected);
                    }
                }
            }
        }
    }
}

TEST(FractionIntegral, LongWindowWhoseRunningIntegralRunsOffTheSignal) {
    // Only the last sample is not 0, and every step lies between samples: the running integral
    // reaches half the area (0.5 x 50) at the last step inside the signal, never above it.
    std::vector<double> y(5000, 0.0);
    y.back() = 100;
    const Chromatogram c = makeSignal(y, 0, 1);
    SignalIntegrals integrals;
    const FractionArea result = integrals.fractionIntegral(c, 0, 0.5, 4999);
    EXPECT_DOUBLE_EQ(result.area, 50);
    EXPECT_TRUE(isAbsent(result.median));
}

}  // namespace
}  // namespace vetra
