// Window integrals of a detector signal. With i_s and i_e the whole sampling intervals from t0 to
// the bounds s and e (truncated), n = i_e - i_s + 1 less one for each bound that falls exactly on
// a sample, and v_s, v_e the signal at the bounds (the sample, or the straight line through the
// two samples around the bound), the integral is
//     (y[i_s] + ... + y[i_s + n - 1] + 0.5 v_s + 0.5 v_e) × dt,
// and 0 when i_e = i_s. The sum comes from compensated running sums, so it costs O(1).
//
// "Falls exactly on a sample" is the comparison t0 + i × dt == bound in doubles, as written. The
// index is the one that comparison agrees with: t0 + i × dt <= bound < t0 + (i + 1) × dt in
// doubles. A plain truncated (bound - t0) / dt can round up to i + 1 for a bound just below a
// sample, which would start the sum one sample late.
#include "vetra/calc/signal_integral.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace detail {

// Running sums of one channel. Non-finite samples count as 0 here; a window whose sum needs one
// of them has no integral.
struct ChannelSums {
    struct RunningSum {
        // The exact sum of the samples before an index is hi + lo to about twice the double
        // precision, so a short window far into a long signal keeps its digits.
        double hi;
        double lo;
    };

    // Samples per block of the maxima that let the median walk pass whole blocks at once.
    static constexpr std::size_t kBlock = 256;

    const double* samples = nullptr;  // what the sums were built from
    std::size_t count = 0;
    std::vector<RunningSum> prefix;      // prefix[i]: samples 0 .. i - 1
    std::vector<std::size_t> nonFinite;  // indices of samples that are not finite, ascending
    // Per block b: the largest hi + lo of prefix[b × kBlock .. (b + 1) × kBlock] (both ends
    // included), the largest sample and the largest magnitude of a sample among samples
    // b × kBlock .. (b + 1) × kBlock - 1; +inf for a block with a non-finite sample.
    std::vector<double> blockMaxPrefix;
    std::vector<double> blockMaxSample;
    std::vector<double> blockMaxMagnitude;

    void build(const std::vector<double>& y) {
        constexpr double kInf = std::numeric_limits<double>::infinity();
        samples = y.data();
        count = y.size();
        prefix.clear();
        prefix.reserve(count + 1);
        nonFinite.clear();
        const std::size_t blocks = (count + kBlock - 1) / kBlock;
        blockMaxPrefix.resize(blocks);
        blockMaxSample.resize(blocks);
        blockMaxMagnitude.resize(blocks);

        double hi = 0;
        double lo = 0;
        prefix.push_back({hi, lo});
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t first = b * kBlock;
            const std::size_t end = std::min(first + kBlock, count);
            double maxPrefix = hi + lo;
            double maxSample = -kInf;
            double maxMagnitude = 0;
            for (std::size_t i = first; i < end; ++i) {
                double v = y[i];
                if (!std::isfinite(v)) {
                    nonFinite.push_back(i);
                    v = 0;
                    maxSample = kInf;
                    maxMagnitude = kInf;
                }
                maxSample = std::max(maxSample, v);
                maxMagnitude = std::max(maxMagnitude, std::fabs(v));
                // Knuth's two-sum: hi + v == sum + err exactly.
                const double sum = hi + v;
                const double vPart = sum - hi;
                const double err = (hi - (sum - vPart)) + (v - vPart);
                hi = sum;
                lo += err;
                prefix.push_back({hi, lo});
                maxPrefix = std::max(maxPrefix, hi + lo);
            }
            blockMaxPrefix[b] = maxPrefix;
            blockMaxSample[b] = maxSample;
            blockMaxMagnitude[b] = maxMagnitude;
        }
    }

    bool builtFrom(const std::vector<double>& y) const {
        return samples == y.data() && count == y.size() && prefix.size() == count + 1;
    }

    double at(std::size_t index) const { return prefix[index].hi + prefix[index].lo; }

    // Sum of the samples first .. end - 1.
    double sum(std::size_t first, std::size_t end) const {
        const RunningSum& a = prefix[first];
        const RunningSum& b = prefix[end];
        return (b.hi - a.hi) + (b.lo - a.lo);
    }

    bool anyNonFinite(std::size_t first, std::size_t end) const {
        if (nonFinite.empty() || first >= end)
            return false;
        const auto it = std::lower_bound(nonFinite.begin(), nonFinite.end(), first);
        return it != nonFinite.end() && *it < end;
    }
};

}  // namespace detail

namespace {

using detail::ChannelSums;

// One channel's sample grid: sample k lies at t0 + k × dt.
struct SignalGrid {
    const double* y = nullptr;
    std::size_t count = 0;
    double t0 = 0;    // time of sample 0
    double dt = 0;    // sampling interval, above 0
    double last = 0;  // time of the last sample

    double time(std::size_t i) const { return t0 + static_cast<double>(i) * dt; }
};

// Where a window bound lies on the grid.
struct Bound {
    std::size_t index = 0;  // t0 + index × dt <= x < t0 + (index + 1) × dt
    bool onSample = false;  // t0 + index × dt == x
    double value = 0;       // signal at x
};

// Successive sample times must differ in doubles by more than their rounding, or no bound has a
// well-defined index.
constexpr double kMinStepInUlps = 4;

std::optional<SignalGrid> gridOf(const Chromatogram& chromatogram, int32_t channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= chromatogram.signals.size())
        return std::nullopt;
    const std::vector<double>& y = chromatogram.signals[static_cast<std::size_t>(channel)];
    const double t0 = chromatogram.signalStart;
    const double dt = chromatogram.signalStep;
    // signalStart and signalStep hold the absent value when no signal was taken.
    if (y.empty() || isAbsent(t0) || !std::isfinite(t0) || !(dt > 0) || !std::isfinite(dt))
        return std::nullopt;
    SignalGrid grid{y.data(), y.size(), t0, dt, 0};
    grid.last = grid.time(grid.count - 1);
    if (!std::isfinite(grid.last))
        return std::nullopt;
    const double widest = std::max(std::fabs(t0), std::fabs(grid.last));
    const double ulp = std::nextafter(widest, std::numeric_limits<double>::infinity()) - widest;
    if (!(dt > kMinStepInUlps * ulp))
        return std::nullopt;
    return grid;
}

// First estimate of a bound's index; locate() corrects it.
std::size_t indexGuess(const SignalGrid& grid, double x) {
    const double q = (x - grid.t0) / grid.dt;
    if (!(q >= 0))
        return 0;
    if (!(q < static_cast<double>(grid.count)))
        return grid.count - 1;
    return static_cast<std::size_t>(q);
}

// A bound not after t0 counts -1 intervals: there is no sample before it to start the sum from
// or to interpolate with, so like a bound after the last sample it has no integral.
std::optional<Bound> locate(const SignalGrid& grid, double x, std::size_t guess) {
    if (isAbsent(x) || !(x > grid.t0) || !(x <= grid.last))
        return std::nullopt;
    std::size_t i = std::min(guess, grid.count - 1);
    while (i > 0 && grid.time(i) > x)
        --i;
    while (i + 1 < grid.count && grid.time(i + 1) <= x)
        ++i;
    Bound bound;
    bound.index = i;
    const double ti = grid.time(i);
    bound.onSample = ti == x;
    if (bound.onSample) {
        bound.value = grid.y[i];
    } else {
        // Not on a sample and not after the last one, so sample i + 1 exists. x lies between the
        // two samples; the share is kept within [0, 1] against rounding.
        const double share = std::min((x - ti) / grid.dt, 1.0);
        bound.value = grid.y[i] + (grid.y[i + 1] - grid.y[i]) * share;
    }
    return bound;
}

std::optional<Bound> locate(const SignalGrid& grid, double x) {
    return locate(grid, x, indexGuess(grid, x));
}

double windowIntegral(const ChannelSums& sums, const SignalGrid& grid, const Bound& s,
                      const Bound& e) {
    // No whole interval between the bounds: nothing. A reversed window is nothing as well; the
    // formula below would count samples backwards.
    if (e.index <= s.index)
        return 0;
    const std::size_t n = e.index - s.index + 1 - (s.onSample ? 1 : 0) - (e.onSample ? 1 : 0);
    const std::size_t first = s.index;
    const std::size_t end = s.index + n;
    if (sums.anyNonFinite(first, end))
        return kAbsentDouble;
    const double result = (sums.sum(first, end) + 0.5 * s.value + 0.5 * e.value) * grid.dt;
    // A non-finite bound value or an overflow leaves no number to report.
    return std::isfinite(result) ? result : kAbsentDouble;
}

// The walk of the median search over the steps x = s + i × dt, i = 1, 2, ...
class MedianWalk {
public:
    MedianWalk(const ChannelSums& sums, const SignalGrid& grid, const Bound& start, double s,
               double half)
        : sums_(sums), grid_(grid), start_(start), s_(s), half_(half) {}

    // The median time; absent when the steps run off the signal before the running integral
    // exceeds half the area.
    double run() {
        std::size_t linearUntil = 0;
        for (;;) {
            if (i_ >= linearUntil) {
                const Skip skipped = skip();
                if (skipped == Skip::RanOff)
                    return kAbsentDouble;
                if (skipped == Skip::Passed)
                    continue;
                linearUntil = i_ + ChannelSums::kBlock;
            }
            const double x = s_ + static_cast<double>(i_) * grid_.dt;
            const std::optional<Bound> step = locate(grid_, x, guess_ + 1);
            if (!step)
                return kAbsentDouble;
            const double running = windowIntegral(sums_, grid_, start_, *step);
            if (isAbsent(running))
                return kAbsentDouble;
            if (running > half_) {
                return half_ - before_ < running - half_
                           ? s_ + static_cast<double>(i_ - 1) * grid_.dt
                           : x;
            }
            before_ = running;
            guess_ = step->index;
            ++i_;
        }
    }

private:
    enum class Skip { NotPossible, Passed, RanOff };

    // Fewer steps than this are not worth a bound.
    static constexpr std::size_t kMinSkip = 16;
    // Relative allowance for rounding in the bound, far above the few units of 1e-16 that the
    // sums, the interpolation and the product with dt can add.
    static constexpr double kSlack = 1e-9;

    // Passes the steps i .. i + m - 1 when no running integral among them can exceed half.
    // Step i lies at about sample j = (index of step i - 1) + 1; the index of step i + q lies
    // within j + q - 2 .. j + q + 2, because a computed sample time and a computed step time are
    // each off by at most one and a half units in the last place of the largest time, and dt
    // spans more than four such units (see gridOf), so each index is within one of the exact. Its
    // integral uses prefix sums and samples from that index - 1 to that index + 1, so blocks that
    // cover samples j - 4 .. j + m + 3 bound them all: the sum by the largest prefix minus the
    // prefix at the start, the end value by the largest sample.
    Skip skip() {
        const std::size_t blocks = sums_.blockMaxPrefix.size();
        const std::size_t j = guess_ + 1;
        const std::size_t lowBlock = (j >= 4 ? j - 4 : 0) / ChannelSums::kBlock;
        if (lowBlock >= blocks)
            return Skip::NotPossible;
        const std::size_t highBlock = std::min(lowBlock + 2, blocks - 1);
        const std::size_t coveredEnd = (highBlock + 1) * ChannelSums::kBlock;
        if (coveredEnd < j + 5 + kMinSkip)
            return Skip::NotPossible;
        const std::size_t m = coveredEnd - (j + 5);

        double maxPrefix = sums_.blockMaxPrefix[lowBlock];
        double maxSample = sums_.blockMaxSample[lowBlock];
        double maxMagnitude = sums_.blockMaxMagnitude[lowBlock];
        for (std::size_t b = lowBlock + 1; b <= highBlock; ++b) {
            maxPrefix = std::max(maxPrefix, sums_.blockMaxPrefix[b]);
            maxSample = std::max(maxSample, sums_.blockMaxSample[b]);
            maxMagnitude = std::max(maxMagnitude, sums_.blockMaxMagnitude[b]);
        }
        const double base = sums_.at(start_.index);
        const double bound = (maxPrefix - base) + 0.5 * start_.value + 0.5 * maxSample;
        const double magnitude =
            std::fabs(maxPrefix) + std::fabs(base) + std::fabs(start_.value) + maxMagnitude;
        // Not a number or infinite (a non-finite sample) fails the test: no skip.
        if (!((bound + kSlack * magnitude) * grid_.dt <= half_))
            return Skip::NotPossible;

        // Land on step i + m - 1; its integral is the "before" of the next step.
        const std::size_t last = i_ + m - 1;
        const double x = s_ + static_cast<double>(last) * grid_.dt;
        const std::optional<Bound> step = locate(grid_, x, guess_ + m);
        if (!step)
            return Skip::RanOff;  // no step before leaving the signal exceeded half
        const double running = windowIntegral(sums_, grid_, start_, *step);
        if (isAbsent(running))
            return Skip::NotPossible;  // the plain walk finds where the integral stops
        if (running > half_)
            return Skip::NotPossible;  // cannot happen with the slack; the plain walk decides
        before_ = running;
        guess_ = step->index;
        i_ = last + 1;
        return Skip::Passed;
    }

    const ChannelSums& sums_;
    const SignalGrid& grid_;
    const Bound& start_;
    const double s_;
    const double half_;
    std::size_t i_ = 1;                 // the next step
    double before_ = 0;                 // Integral(s, s + (i - 1) × dt); Integral(s, s) = 0
    std::size_t guess_ = start_.index;  // bound index of step i - 1
};

}  // namespace

SignalIntegrals::SignalIntegrals() = default;
SignalIntegrals::~SignalIntegrals() = default;
SignalIntegrals::SignalIntegrals(SignalIntegrals&&) noexcept = default;
SignalIntegrals& SignalIntegrals::operator=(SignalIntegrals&&) noexcept = default;

void SignalIntegrals::clear() {
    sums_.clear();
}

const ChannelSums* SignalIntegrals::channelSums(const Chromatogram& chromatogram, int32_t channel) {
    const std::vector<double>& y = chromatogram.signals[static_cast<std::size_t>(channel)];
    std::unique_ptr<ChannelSums>& sums = sums_[{&chromatogram, channel}];
    if (!sums)
        sums = std::make_unique<ChannelSums>();
    if (!sums->builtFrom(y))
        sums->build(y);
    return sums.get();
}

double SignalIntegrals::integral(const Chromatogram& chromatogram, int32_t channel, double s,
                                 double e) {
    const std::optional<SignalGrid> grid = gridOf(chromatogram, channel);
    if (!grid)
        return kAbsentDouble;
    const std::optional<Bound> start = locate(*grid, s);
    const std::optional<Bound> end = locate(*grid, e);
    if (!start || !end)
        return kAbsentDouble;
    return windowIntegral(*channelSums(chromatogram, channel), *grid, *start, *end);
}

FractionArea SignalIntegrals::fractionIntegral(const Chromatogram& chromatogram, int32_t channel,
                                               double s, double e) {
    FractionArea result;  // absent, absent
    const std::optional<SignalGrid> grid = gridOf(chromatogram, channel);
    if (!grid)
        return result;
    const std::optional<Bound> start = locate(*grid, s);
    const std::optional<Bound> end = locate(*grid, e);
    if (!start || !end)
        return result;
    const ChannelSums& sums = *channelSums(chromatogram, channel);
    const double area = windowIntegral(sums, *grid, *start, *end);
    if (isAbsent(area))
        return result;
    if (e - s < 2 * grid->dt || !(area > 0))
        return {0, 0};

    // The median: with i the first step at which Integral(s, s + i × dt) exceeds half the area,
    // s + (i - 1) × dt when half the area lies nearer to the integral one step before, otherwise
    // (a tie included) s + i × dt. The running integral need not grow monotonically (a negative
    // baseline, or the half weights of the bounds), so no bisection can find the first step;
    // the steps are walked in order, each in O(1), and runs of steps that provably stay at or
    // below half (MedianWalk::skip) are passed in one go.
    result.area = area;
    MedianWalk walk{sums, *grid, *start, s, 0.5 * area};
    result.median = walk.run();
    return result;
}

}  // namespace vetra
