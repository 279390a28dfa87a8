// The results of a calculation run as the operator reads them: the rows of the result tables as
// JSON, and the same printed for a terminal.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace vetra {
struct CalcRun;
struct CalcSettings;
}  // namespace vetra

namespace veltan::cli {

nlohmann::ordered_json resultTablesJson(const vetra::CalcRun& run,
                                        const vetra::CalcSettings& settings);
// The log's "\r\n" line ends as "\n".
std::string terminalText(const std::string& text);
void printTables(std::ostream& out, const nlohmann::ordered_json& tables);

}  // namespace veltan::cli
