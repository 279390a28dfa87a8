// The results of a calculation run as the operator reads them: the calculation tables, cell by
// cell as the result panels show them, as JSON and printed for a terminal.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace vetra {
class ResultTablePanels;
}  // namespace vetra

namespace veltan::cli {

// {"<table name>": {"tab": caption, "columns": [{"header", "visible"}], "rows": [[cell, ...]]}}
// for the six calculation tables, in tab order.
nlohmann::ordered_json resultTablesJson(vetra::ResultTablePanels& panels);
// The log's "\r\n" line ends as "\n".
std::string terminalText(const std::string& text);
// Every table with rows: its tab caption, then the visible columns aligned under their headers.
void printTables(std::ostream& out, const nlohmann::ordered_json& tables);

}  // namespace veltan::cli
