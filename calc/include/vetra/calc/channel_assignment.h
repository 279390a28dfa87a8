// The detector type the operator gave each channel of the opened chromatograms. A run evaluates
// nothing until a channel has been chosen (in the settings dialog, or by the batch command), and
// then takes every peak's detector type as the assignment left it.
#pragma once

#include <cstdint>
#include <vector>

#include "vetra/sources/chromatogram.h"

namespace vetra {

// What the log says when a step meets a channel, or a whole run, without a detector type.
inline constexpr const char* kDetectorNotSetMessage =
    "Не задан тип детектора каналов в настройках расчета. Корректный расчет невозможен.";

class ChannelAssignment {
public:
    struct Channel {
        int32_t channel = 0;                   // as stored in the peaks (0-based)
        Detector detector = Detector::NotSet;  // as the peaks carry it until one is given
    };

    // Adds every channel number met in the peaks for the first time (in chromatogram, then peak
    // order) with the detector type of that first peak; channels already listed stay as they are.
    void fill(const std::vector<Chromatogram>& chromatograms);
    // The chromatogram list became empty: no channels, nothing chosen.
    void clear();

    const std::vector<Channel>& channels() const { return channels_; }
    // The index of a 0-based channel number, -1 when none is listed.
    int32_t indexOf(int32_t channel) const;
    // The detector type the first peak on the channel carries (NotSet without one).
    static Detector detectorOfFirstPeak(const std::vector<Chromatogram>& chromatograms,
                                        int32_t channel);

    // Gives the listed channel and every peak on it in `chromatograms` the detector type, in
    // memory only. False when the channel is not listed or the type is NotSet.
    bool assign(std::vector<Chromatogram>& chromatograms, int32_t channel, Detector detector);

    // Whether the operator has chosen a channel since the list was last emptied.
    bool chosen() const { return chosen_; }
    void setChosen(bool chosen) { chosen_ = chosen; }

private:
    std::vector<Channel> channels_;
    bool chosen_ = false;
};

}  // namespace vetra
