/*
 * Turns the plug-in's result panels into JSON, and prints that JSON as aligned text tables.
 * resultTablesJson reads each calculation table's grid cell by cell into one object keyed by table
 * name, holding the tab caption, the column headers with their visibility, and the row texts.
 * printTables reads that same shape back, so both functions must agree on the keys "tab",
 * "columns", "rows", "header" and "visible". terminalText stands apart: it only rewrites line
 * ends.
 */
#include "calc_output.h"

#include <algorithm>
#include <vector>

#include "vetra/presentation/result_tables.h"
#include "vetra/ui/result_table_panels.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;

// Characters on a terminal: UTF-8 lead bytes.
std::size_t displayWidth(const std::string& s) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Метан" (10 bytes)
    // counts as 5; this is a count of code points, not of wide or combining glyphs.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

ordered_json resultTablesJson(vetra::ResultTablePanels& panels) {
    ordered_json out = ordered_json::object();
    for (const vetra::presentation::TableModel* model : vetra::presentation::calculationTables()) {
        const std::string name(model->name());
        const vetra::CGridCtrl& grid = panels.table(name).grid();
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
        // ordered_json keeps insertion order, so the tables print in the order calculationTables
        // lists them; a later model with the same name replaces an earlier one.
        out[name] = {{"tab", vetra::presentation::panelLayout(name).tab},
                     {"columns", std::move(columns)},
                     {"rows", std::move(rows)}};
    }
    return out;
}

std::string terminalText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped; a lone CR or a trailing CR stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

void printTables(std::ostream& out, const nlohmann::ordered_json& tables) {
    for (const auto& [name, table] : tables.items()) {
        const ordered_json& rows = table.at("rows");
        // A table without rows prints nothing, not even its caption.
        if (rows.empty())
            continue;
        std::vector<std::size_t> shown;
        std::vector<std::size_t> widths;
        const ordered_json& columns = table.at("columns");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!columns[c].at("visible").get<bool>())
                continue;
            shown.push_back(c);
            std::size_t w = displayWidth(columns[c].at("header").get<std::string>());
            for (const ordered_json& row : rows)
                w = std::max(w, displayWidth(row.at(c).get<std::string>()));
            widths.push_back(w);
        }
        // Builds and prints one output line from a function that gives the text of column c; the
        // header line and each row line use it.
        const auto line = [&](const auto& cellOf) {
            std::string text;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const std::string cell = cellOf(shown[i]);
                text += cell;
                // Pads every cell but the last to the column width plus a two-space gap, e.g.
                // width 7 and cell "abc" give 6 spaces; lines carry no trailing spaces.
                if (i + 1 < shown.size())
                    text += std::string(widths[i] - displayWidth(cell) + 2, ' ');
            }
            out << text << "\n";
        };
        out << "== " << table.at("tab").get<std::string>() << " ==\n";
        line([&](std::size_t c) { return columns[c].at("header").get<std::string>(); });
        for (const ordered_json& row : rows)
            line([&](std::size_t c) { return row.at(c).get<std::string>(); });
        out << "\n";
    }
}

}  // namespace veltan::cli
