/*
 * Keeps one entry for each distinct channel found among the peaks of the chromatograms, each
 * paired with a detector, and writes a detector chosen for a channel back into every peak on that
 * channel. fill lists the channels, indexOf looks one up, and assign changes the list entry
 * together with the peaks.
 */
#include "vetra/calc/channel_assignment.h"

#include <algorithm>

namespace vetra {

void ChannelAssignment::fill(const std::vector<Chromatogram>& chromatograms) {
    for (const Chromatogram& c : chromatograms) {
        for (const Peak& p : c.peaks) {
            // A channel keeps the detector of the first peak seen on it; fill does not clear the
            // list, so a second call adds only channels not yet listed.
            if (indexOf(p.channel) < 0)
                channels_.push_back({p.channel, p.detector});
        }
    }
}

void ChannelAssignment::clear() {
    channels_.clear();
    chosen_ = false;
}

int32_t ChannelAssignment::indexOf(int32_t channel) const {
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const Channel& c) { return c.channel == channel; });
    return it == channels_.end() ? -1 : static_cast<int32_t>(it - channels_.begin());
}

Detector ChannelAssignment::detectorOfFirstPeak(const std::vector<Chromatogram>& chromatograms,
                                                int32_t channel) {
    for (const Chromatogram& c : chromatograms) {
        for (const Peak& p : c.peaks) {
            if (p.channel == channel)
                return p.detector;
        }
    }
    // No peak on the channel leaves the detector NotSet.
    return Detector::NotSet;
}

bool ChannelAssignment::assign(std::vector<Chromatogram>& chromatograms, int32_t channel,
                               Detector detector) {
    const int32_t index = indexOf(channel);
    // An unlisted channel or a NotSet detector changes nothing, neither the list nor any peak.
    if (index < 0 || detector == Detector::NotSet)
        return false;
    channels_[static_cast<std::size_t>(index)].detector = detector;
    for (Chromatogram& c : chromatograms) {
        for (Peak& p : c.peaks) {
            if (p.channel == channel)
                p.detector = detector;
        }
    }
    return true;
}

}  // namespace vetra
