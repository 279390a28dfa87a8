// The results of a calculation run printed for a terminal: the log, and the calculation tables as
// the plug-in hands them over (JSON, cell by cell as the result panels show them).
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace veltan::cli {

// The log's "\r\n" line ends as "\n".
std::string terminalText(const std::string& text);
// Every table with rows: its tab caption, then the visible columns aligned under their headers.
void printTables(std::ostream& out, const nlohmann::ordered_json& tables);

}  // namespace veltan::cli
