/*
 * Turns presentation columns into window column specs and fills one output panel from a table
 * model. fillTable clears the rows, asks the model for rows in the window medium, rebuilds the
 * columns if they changed, sets headers that depend on the settings, then appends one row per
 * model row and writes its text cells.
 */
#include "vetra/ui/result_table_filling.h"

#include "vetra/presentation/table_model.h"
#include "vetra/ui/out_table.h"

namespace vetra {

// Only columns marked inWindow become specs; Left stays left and every other alignment becomes
// centre.
std::vector<CDlgOutTable::ColumnSpec> windowColumns(
    const std::vector<presentation::Column>& columns) {
    std::vector<CDlgOutTable::ColumnSpec> specs;
    for (const presentation::Column& c : columns) {
        if (c.inWindow) {
            specs.push_back(
                {c.key, c.header,
                 c.alignment == presentation::Alignment::Left ? kAlignLeft : kAlignCentre,
                 c.width});
        }
    }
    return specs;
}

void fillTable(CDlgOutTable& table, const presentation::TableModel& model, const CalcRun& run,
               const CalcSettings& settings) {
    using presentation::Cell;
    table.clear();
    const presentation::TableRows filled =
        model.rows(run, {settings, presentation::Medium::Window});
    table.showColumns(windowColumns(filled.columns));

    // Window indexes count only inWindow columns: for model columns [A shown, B hidden, C shown],
    // C lands in window column 1.
    int column = 0;
    for (const presentation::Column& c : filled.columns) {
        if (!c.inWindow)
            continue;
        if (c.filledHeader != nullptr)
            table.grid().setColumnHeader(column, c.filledHeader(settings));
        ++column;
    }

    for (const presentation::Row& r : filled.rows) {
        const int row = table.appendRow();
        column = 0;
        for (std::size_t i = 0; i < filled.columns.size(); ++i) {
            if (!filled.columns[i].inWindow)
                continue;
            // Cells without a value stay blank in the window.
            if (r.cells[i].kind == Cell::Kind::Text)
                table.setCellText(row, column, r.cells[i].text);
            ++column;
        }
    }
}

}  // namespace vetra
