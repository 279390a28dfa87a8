// The channels of the opened chromatograms with the detector type the operator gave each. The
// settings dialog shows and edits it; a run refuses to calculate until a row has been chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vetra/sources/chromatogram.h"

namespace vetra {

struct ChannelRow {
    int32_t channel = 0;                       // as stored in the peaks (0-based)
    std::string label;                         // channel + 1, as the operator sees it
    Detector detectorType = Detector::NotSet;  // as the peaks carry it until the operator picks
};

class ChannelTable {
public:
    // Remembers the list and adds a row for every channel number met in its peaks for the first
    // time (in chromatogram, then peak order); existing rows stay.
    void fill(std::vector<Chromatogram>& chromatograms);
    // The chromatogram list became empty: no rows, no selection.
    void clear();

    // The operator clicks a row (-1: none). Returns the detector item the combo box then shows:
    // 0 "ДТП", 1 "ПИД", -1 none.
    int32_t selectRow(int32_t row);
    // The operator picks a detector item (0 "ДТП", 1 "ПИД") for the selected row: every peak on
    // that channel in the remembered chromatograms and the row take it, in memory only. False when
    // no row is selected or the item is unknown.
    bool assignDetector(int32_t item);

    const std::vector<ChannelRow>& rows() const { return rows_; }
    int32_t selectedRow() const { return selected_; }
    // The row of a 0-based channel number, -1 when the table has none.
    int32_t rowOfChannel(int32_t channel) const;

private:
    std::vector<ChannelRow> rows_;
    int32_t selected_ = -1;
    std::vector<Chromatogram>* chromatograms_ = nullptr;
};

}  // namespace vetra
