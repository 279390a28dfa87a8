// Ctrl+click and Shift+click on list rows.
#include "vetra/platform/ui/list_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vetra::ui {
namespace {

// One scripted click: perform() treats any key other than 'c' or 's' as a plain click.
struct Click {
    char key;  // ' ' plain, 'c' Ctrl, 's' Shift
    int row;
};

// Replays the clicks on one list in order, so each click sees the focus and selection the ones
// before it left behind.
void perform(ListView& list, const std::vector<Click>& clicks) {
    for (const Click& c : clicks) {
        if (c.key == 'c')
            ctrlClickRow(list, c.row);
        else if (c.key == 's')
            shiftClickRow(list, c.row);
        else
            list.clickRow(c.row, 0);
    }
}

// Each case builds a fresh list and replays its clicks in order, because Shift takes its range
// from the row the earlier clicks left focused. For example, in "shift again from the same anchor"
// the plain click focuses row 2, Shift on 4 selects 2 to 4, and Shift on 0 replaces that with 0 to
// 2 while focus stays on 2.
TEST(ListSelection, ClicksWithKeysHeld) {
    struct Case {
        const char* name;
        uint32_t style;
        std::vector<Click> clicks;
        std::vector<int> selected;
        int focused;
    };
    const Case cases[] = {
        {"ctrl adds rows", 0, {{' ', 1}, {'c', 3}, {'c', 4}}, {1, 3, 4}, 4},
        {"ctrl takes a selected row out", 0, {{' ', 1}, {'c', 3}, {'c', 1}}, {3}, 1},
        {"shift selects from the focused row", 0, {{' ', 1}, {'s', 3}}, {1, 2, 3}, 1},
        {"shift upwards", 0, {{' ', 4}, {'s', 2}}, {2, 3, 4}, 4},
        {"shift again from the same anchor", 0, {{' ', 2}, {'s', 4}, {'s', 0}}, {0, 1, 2}, 2},
        {"shift after ctrl starts at the row ctrl clicked",
         0,
         {{' ', 0}, {'c', 3}, {'s', 4}},
         {3, 4},
         3},
        {"shift without a focused row is a click", 0, {{'s', 2}}, {2}, 2},
        {"single selection: ctrl is a click", kSingleSelection, {{' ', 1}, {'c', 3}}, {3}, 3},
        {"single selection: shift is a click", kSingleSelection, {{' ', 1}, {'s', 3}}, {3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list per case, so no selection or focus carries over between rows of the table.
        ListView list;
        list.setStyle(c.style);
        list.insertColumn(0, "№", kColumnLeft, 40);
        // Five rows, 0 to 4, labelled "1" to "5"; every row number in the cases falls in that
        // range.
        for (int r = 0; r < 5; ++r)
            list.insertItem(r, std::to_string(r + 1));
        perform(list, c.clicks);
        EXPECT_EQ(list.selectedRows(), c.selected);
        EXPECT_EQ(list.focusedRow(), c.focused);
        // Every case expects the list to end up with focus, including a Shift click on a list that
        // had no focused row.
        EXPECT_TRUE(list.hasFocus());
    }
}

TEST(ListSelection, SelectionChangesReachTheList) {
    // Records each onSelectionChanged call as (row, selected now) so the order of the calls can be
    // checked.
    struct Counting : ListView {
        std::vector<std::pair<int, bool>> changes;
        void onSelectionChanged(int row, bool now) override { changes.push_back({row, now}); }
    } list;
    list.insertColumn(0, "№", kColumnLeft, 40);
    for (int r = 0; r < 3; ++r)
        list.insertItem(r, std::to_string(r + 1));
    ctrlClickRow(list, 2);
    ctrlClickRow(list, 2);
    // Two Ctrl clicks on the same row give exactly one select and then one deselect, each
    // reporting row 2.
    EXPECT_EQ(list.changes, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));
}

}  // namespace
}  // namespace vetra::ui
