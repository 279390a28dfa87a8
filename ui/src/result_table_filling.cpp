#include "vetra/ui/result_table_filling.h"

#include "vetra/presentation/table_model.h"
#include "vetra/ui/out_table.h"

namespace vetra {

void fillTable(CDlgOutTable& table, const presentation::TableModel& model, const CalcRun& run,
               const CalcSettings& settings) {
    using presentation::Cell;
    table.clear();
    const presentation::TableRows filled =
        model.rows(run, {settings, presentation::Medium::Window});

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
