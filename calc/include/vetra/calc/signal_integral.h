// Integrals of a detector signal over a time window as the component-fraction compositions take
// them: the samples from the one at or before the window start, less one for each bound that
// falls exactly on a sample, plus half the signal at each bound, times the sampling interval; and
// the median time of such a window. Running sums of every (chromatogram, channel) are built once
// per calculation run, so each window costs O(1) however long the signal.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "vetra/platform/absent.h"

namespace vetra {

struct Chromatogram;

namespace detail {
struct ChannelSums;
}

// Area of a fraction window (signal unit × time unit) and the sample time at which the running
// integral reaches half of it (time unit).
struct FractionArea {
    double area = kAbsentDouble;
    double median = kAbsentDouble;
};

// The per-run cache of running sums, keyed by chromatogram and channel. A chromatogram must stay
// where it is while the cache is in use (true within one calculation run); a cache that meets a
// signal of another size or place builds its sums again.
//
// A window has no integral (absent) when a bound is absent or not a finite number, when a bound is
// not after the first sample or after the last one, or when the channel holds no signal, the
// sampling interval is not above 0 or a sample the sum needs is not a finite number. A reversed
// window (start after end) with both bounds on the signal integrates to 0, as does a window that
// lies within one sampling interval.
class SignalIntegrals {
public:
    SignalIntegrals();
    ~SignalIntegrals();
    SignalIntegrals(SignalIntegrals&&) noexcept;
    SignalIntegrals& operator=(SignalIntegrals&&) noexcept;

    // Integral of channel `channel` from s to e; absent when undefined (see above).
    double integral(const Chromatogram& chromatogram, int32_t channel, double s, double e);

    // The area of the window and its median time. A window of fewer than two sampling intervals,
    // or with an area not above 0, gives 0 and 0. An undefined area gives absent and absent; an
    // area whose running integral runs off the signal before it passes half gives an absent median.
    FractionArea fractionIntegral(const Chromatogram& chromatogram, int32_t channel, double s,
                                  double e);

    // Drops every running sum (the next run's chromatograms may live where the old ones did).
    void clear();

private:
    const detail::ChannelSums* channelSums(const Chromatogram& chromatogram, int32_t channel);

    std::map<std::pair<const Chromatogram*, int32_t>, std::unique_ptr<detail::ChannelSums>> sums_;
};

}  // namespace vetra
