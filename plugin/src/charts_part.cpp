/*
 * Stores the run's current calibration in the control chart database and answers with a small JSON
 * object holding outcome, text and database path. The checks run in order, and each can stop with
 * its own outcome: no calibration, a chart folder failure, a database check against the components
 * table, and a calibration date already stored. Only after all of them pass is the calibration
 * added.
 */
#include "vetra/plugin/charts_part.h"

#include <nlohmann/json.hpp>

#include "vetra/charts/chart_database.h"
#include "vetra/charts/chart_folder.h"
#include "vetra/platform/time_format.h"
#include "vetra/session/session.h"
#include "vetra/ui/current_calibration.h"

namespace vetra::plugin {
namespace {

// The keys keep their insertion order, for example {"outcome":"stored","text":"","database":...}.
std::string outcome(const char* kind, const std::string& text, const std::string& database) {
    return nlohmann::ordered_json{{"outcome", kind}, {"text", text}, {"database", database}}.dump();
}

}  // namespace

std::string addCalibrationToCharts(Session& session) {
    const CurrentCalibration current = currentCalibration(session.results());
    const charts::ChartFolder folder = charts::determineChartFolder();
    const std::string database = folder.databasePath.string();
    // A date of zero or less means the run has no calibration to store; the text then gives the
    // run's count of calibration chromatograms.
    if (current.date <= 0) {
        return outcome("noCalibration",
                       "the control charts take a calibration of exactly three chromatograms; "
                       "this run has " +
                           std::to_string(session.results().calibration.chromatograms.size()),
                       database);
    }
    if (folder.failure)
        return outcome("failed", folder.failure->text, database);
    const charts::ChartDatabase charts(folder.databasePath);
    if (const auto failure = charts.CheckDatabase(session.components().records()))
        return outcome("failed", failure->text, database);
    const charts::CalibrationNewAnswer answer = charts.IsCalibrationNew(current.date);
    if (answer.failure)
        return outcome("failed", answer.failure->text, database);
    if (!answer.isNew) {
        return outcome("alreadyStored",
                       "the calibration of " +
                           timefmt::formatLocal(current.date, "%d.%m.%Y %H:%M") +
                           " is in the control charts already",
                       database);
    }
    const charts::AddCalibrationOutcome added =
        charts.AddCalibration(current.date, chartEntries(current));
    // An add that returns no message yields empty text.
    const std::string text = added.message ? added.message->text : std::string();
    return outcome(added.stored ? "stored" : "failed", text, database);
}

}  // namespace vetra::plugin
