/*
 * Simulates control- and shift-clicks on a list view. A shift-click selects exactly the rows
 * between the focused row and the clicked row, and deselects every other row.
 */
#include "vetra/platform/ui/list_selection.h"

#include <algorithm>

#include "vetra/platform/ui/message_queue.h"

namespace vetra::ui {
namespace {

bool singleSelection(const ListView& list) {
    return (list.style() & kSingleSelection) != 0;
}

}  // namespace

void ctrlClickRow(ListView& list, int row) {
    list.controlClickRow(row, 0);
}

void shiftClickRow(ListView& list, int row) {
    const int anchor = list.focusedRow();
    // A single-selection list, a list with no focused row, or a target outside the list falls back
    // to a plain click.
    if (singleSelection(list) || anchor < 0 || row < 0 || row >= list.itemCount()) {
        list.clickRow(row, 0);
        return;
    }
    InputScope scope;
    list.setFocus();
    const int first = std::min(anchor, row);
    const int last = std::max(anchor, row);
    for (int r = 0; r < list.itemCount(); ++r)
        list.setSelected(r, r >= first && r <= last);
}

}  // namespace vetra::ui
