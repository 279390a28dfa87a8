/*
 * Presents a channel assignment of the opened chromatograms as rows of channel number and detector
 * text, and keeps the chosen row. Choosing a row yields the detector-combo item for that channel,
 * and choosing an item assigns its detector through the assignment.
 */
#include "vetra/ui/channel_table.h"

namespace vetra {
namespace {

// The detector combo box lists these, in this order.
constexpr Detector kDetectorItems[] = {Detector::Tcd, Detector::Fid};

// Maps a detector to its combo item index; a detector that is not among the items gives -1.
int32_t itemOf(Detector detector) {
    for (int32_t i = 0; i < 2; ++i) {
        if (kDetectorItems[i] == detector)
            return i;
    }
    return -1;
}

}  // namespace

void ChannelTable::clear() {
    assignment_.clear();
    selected_ = -1;
}

std::string ChannelTable::label(std::size_t row) const {
    return std::to_string(assignment_.channels().at(row).channel + 1);
}

std::string ChannelTable::detectorText(std::size_t row) const {
    return vetra::detectorText(assignment_.channels().at(row).detector);
}

// Any row outside 0 to rowCount-1 clears the selection and returns -1. Otherwise the result is the
// combo item of the detector on the first peak of that row's channel.
int32_t ChannelTable::selectRow(int32_t row) {
    selected_ = row >= 0 && row < static_cast<int32_t>(rowCount()) ? row : -1;
    assignment_.setChosen(selected_ >= 0);
    if (selected_ < 0)
        return -1;
    const int32_t channel = assignment_.channels()[static_cast<std::size_t>(selected_)].channel;
    return itemOf(ChannelAssignment::detectorOfFirstPeak(chromatograms_, channel));
}

bool ChannelTable::assignDetector(int32_t item) {
    // Nothing is assigned without a chosen row, or for an item other than 0 or 1.
    if (selected_ < 0 || item < 0 || item > 1)
        return false;
    const int32_t channel = assignment_.channels()[static_cast<std::size_t>(selected_)].channel;
    return assignment_.assign(chromatograms_, channel, kDetectorItems[item]);
}

}  // namespace vetra
