// The channel grid and detector combo box of the settings dialog over the channel assignment: one
// row per channel ("1", "2", ... as the operator counts them), the selected row, and the combo
// box's items (0 "ДТП", 1 "ПИД"). Choosing a row is what lets a run calculate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vetra/calc/channel_assignment.h"

namespace vetra {

class ChannelTable {
public:
    ChannelTable(ChannelAssignment& assignment, std::vector<Chromatogram>& chromatograms)
        : assignment_(assignment), chromatograms_(chromatograms) {}

    // Lists the channels of the opened chromatograms (existing rows stay).
    void fill() { assignment_.fill(chromatograms_); }
    // The chromatogram list became empty: no rows, no selection.
    void clear();

    std::size_t rowCount() const { return assignment_.channels().size(); }
    // The row's channel as the operator counts it, and its detector type as shown.
    std::string label(std::size_t row) const;
    std::string detectorText(std::size_t row) const;
    // The row of a 0-based channel number, -1 when the table has none.
    int32_t rowOfChannel(int32_t channel) const { return assignment_.indexOf(channel); }

    // The operator clicks a row (-1: none). Returns the detector item the combo box then shows,
    // following the first peak on the channel: 0 "ДТП", 1 "ПИД", -1 none.
    int32_t selectRow(int32_t row);
    int32_t selectedRow() const { return selected_; }
    // The operator picks a detector item for the selected row: every peak on that channel takes
    // it, in memory only. False when no row is selected or the item is unknown.
    bool assignDetector(int32_t item);

private:
    ChannelAssignment& assignment_;
    std::vector<Chromatogram>& chromatograms_;
    int32_t selected_ = -1;
};

}  // namespace vetra
