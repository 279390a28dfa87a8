/*
 * Keeps only the columns that are flagged for the window, in their original order.
 */
#include "vetra/presentation/table_model.h"

namespace vetra::presentation {

std::vector<Column> TableModel::windowColumns() const {
    std::vector<Column> shown;
    for (const Column& c : columns()) {
        if (c.inWindow)
            shown.push_back(c);
    }
    return shown;
}

}  // namespace vetra::presentation
