/*
 * Dumps the six tables the calculation fills, as the window's grids currently show them, into one
 * JSON text keyed by panel name. Each entry carries the panel's tab caption, every column's header
 * and whether its width is above zero, and every row's cell texts. ordered_json keeps the tables
 * in the order the run fills them.
 */
#include "vetra/plugin/tables_json.h"

#include <nlohmann/json.hpp>

#include "vetra/presentation/result_tables.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra::plugin {

std::string resultTablesJson(ResultTablePanels& panels) {
    using nlohmann::ordered_json;
    ordered_json out = ordered_json::object();
    for (const presentation::TableModel* model : presentation::calculationTables()) {
        const std::string name(model->name());
        const CGridCtrl& grid = panels.table(name).grid();
        ordered_json columns = ordered_json::array();
        for (int c = 0; c < grid.columnCount(); ++c)
            columns.push_back(
                {{"header", grid.columnHeader(c)}, {"visible", grid.columnWidth(c) > 0}});
        ordered_json rows = ordered_json::array();
        for (int r = 0; r < grid.itemCount(); ++r) {
            ordered_json cells = ordered_json::array();
            for (int c = 0; c < grid.columnCount(); ++c)
                cells.push_back(grid.itemText(r, c));
            rows.push_back(std::move(cells));
        }
        // panelLayout throws std::out_of_range if a calculation table's name were not a panel.
        out[name] = {{"tab", presentation::panelLayout(name).tab},
                     {"columns", std::move(columns)},
                     {"rows", std::move(rows)}};
    }
    // Two-space indentation, ending with a newline.
    return out.dump(2) + "\n";
}

}  // namespace vetra::plugin
