// Extended selection in a list view, as the mouse gives it with a key held: Ctrl+click adds a row
// to the selection or takes it out, Shift+click selects the rows from the focused row to the
// clicked one. A list styled kSingleSelection keeps one selected row: both act as a plain click.
#pragma once

#include "vetra/platform/ui/list_view.h"

namespace vetra::ui {

// Operator: Ctrl+click on a row (ListView::controlClickRow on its first column).
void ctrlClickRow(ListView& list, int row);
// Operator: Shift+click on a row. The focused row is the anchor and keeps the focus, so that
// further Shift+clicks select from the same row; without a focused row it is a plain click.
void shiftClickRow(ListView& list, int row);

}  // namespace vetra::ui
