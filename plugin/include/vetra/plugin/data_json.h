// The calculation data: a run's outcome, the settings in force, the message log and every result
// as numbers, one JSON document for laboratory information systems. The result tables show the
// same results rounded for the operator; here values keep full precision (the shortest text that
// reads back as the same double), and a value the window shows as "---" or leaves blank is null.
// data/calc-data.schema.json describes the document; a change of its shape raises
// kDataSchemaVersion.
#pragma once

#include <string>

namespace vetra {
class MessageLog;
struct CalcRun;
struct CalcSettings;
}  // namespace vetra

namespace vetra::plugin {

inline constexpr int kDataSchemaVersion = 1;

// The document of the last run, with the settings and the log it left.
std::string calculationDataJson(const CalcRun& run, const CalcSettings& settings,
                                const MessageLog& log);

}  // namespace vetra::plugin
