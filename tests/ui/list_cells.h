// The cell texts of a list view, row by row, for comparing a whole list in one assertion.
#pragma once

#include <string>
#include <vector>

#include "vetra/platform/ui/list_view.h"

namespace vetra::testing {

inline std::vector<std::vector<std::string>> listCells(const ui::ListView& list) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < list.itemCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < list.columnCount(); ++c)
            row.push_back(list.itemText(r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace vetra::testing
