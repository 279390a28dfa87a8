/*
 * Turns the channels found in the peaks into table rows, one for each distinct channel, and keeps
 * a pointer to the chromatograms so that choosing a detector for the selected row rewrites every
 * peak on that channel. selectRow reports the combo box item for the row, and assignDetector
 * applies an item.
 */
#include "vetra/calc/channel_table.h"

#include <algorithm>

namespace vetra {
namespace {

// The detector combo box lists these, in this order.
constexpr Detector kDetectorItems[] = {Detector::Tcd, Detector::Fid};

}  // namespace

void ChannelTable::fill(std::vector<Chromatogram>& chromatograms) {
    // Only the pointer is kept, so the vector must outlive the table; clear does not reset it, and
    // fill never empties the rows.
    chromatograms_ = &chromatograms;
    for (const Chromatogram& c : chromatograms) {
        for (const Peak& p : c.peaks) {
            if (rowOfChannel(p.channel) >= 0)
                continue;
            // The label counts from one: channel 0 is shown as "1".
            rows_.push_back({p.channel, std::to_string(p.channel + 1), p.detector});
        }
    }
}

void ChannelTable::clear() {
    rows_.clear();
    selected_ = -1;
}

int32_t ChannelTable::rowOfChannel(int32_t channel) const {
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [&](const ChannelRow& r) { return r.channel == channel; });
    return it == rows_.end() ? -1 : static_cast<int32_t>(it - rows_.begin());
}

int32_t ChannelTable::selectRow(int32_t row) {
    // An index outside the rows clears the selection, and then no detector can be assigned.
    selected_ = row >= 0 && row < static_cast<int32_t>(rows_.size()) ? row : -1;
    if (selected_ < 0 || chromatograms_ == nullptr)
        return -1;
    // The combo box follows the first peak on the channel.
    const int32_t channel = rows_[selected_].channel;
    for (const Chromatogram& c : *chromatograms_) {
        for (const Peak& p : c.peaks) {
            if (p.channel != channel)
                continue;
            // Only the first peak on the channel decides the item: Fid gives 1 and Tcd gives 0,
            // the positions in kDetectorItems, and any other detector gives -1.
            if (p.detector == Detector::Fid)
                return 1;
            if (p.detector == Detector::Tcd)
                return 0;
            return -1;
        }
    }
    return -1;
}

bool ChannelTable::assignDetector(int32_t item) {
    // Only items 0 and 1, the two entries of kDetectorItems, are accepted.
    if (selected_ < 0 || item < 0 || item > 1)
        return false;
    ChannelRow& row = rows_[selected_];
    row.detectorType = kDetectorItems[item];
    if (chromatograms_ != nullptr) {
        for (Chromatogram& c : *chromatograms_) {
            for (Peak& p : c.peaks) {
                if (p.channel == row.channel)
                    p.detector = row.detectorType;
            }
        }
    }
    return true;
}

}  // namespace vetra
