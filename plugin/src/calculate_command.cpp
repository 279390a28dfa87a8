/*
 * Serves the calculation command. onCalculate first checks the request; calculate then builds a
 * private session on a profile below the plug-in's root, borrows the module session's database,
 * reads the components table, the constants and the settings, loads the assays, and assigns
 * detectors to channels. It runs into off-screen result panels and sends each requested part
 * through the caller's deliver callback. A refusal sends a message and returns its code; otherwise
 * the return value is the run's outcome.
 */
#include "vetra/plugin/calculate_command.h"

#include <filesystem>
#include <string>
#include <vector>

#include "veltan/host_api.h"
#include "vetra/physchem/iso6976_2016.h"
#include "vetra/plugin/charts_part.h"
#include "vetra/plugin/data_json.h"
#include "vetra/plugin/host_bridge.h"
#include "vetra/plugin/host_profile.h"
#include "vetra/plugin/module.h"
#include "vetra/plugin/tables_json.h"
#include "vetra/sources/veltan_file.h"
#include "vetra/sqlite/database.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra::plugin {
namespace {

// Passes each part to deliver together with the caller's context. Delivery holds only a reference,
// so it must not outlive the request.
class Delivery {
public:
    explicit Delivery(const CalculationRequest& r) : request_(r) {}
    // parts is used as a bit set: if it holds CalculationLog and CalculationTables, wants is true
    // for exactly those two.
    bool wants(CalculationPart part) const { return (request_.parts & part) != 0; }
    void send(CalculationPart part, const std::string& text) const {
        request_.deliver(request_.context, part, text.data(), text.size());
    }
    // The message is sent whether or not the request asked for messages, and the code is handed
    // back for calculate to return.
    int32_t refuse(CalculationRefusal code, const std::string& message) const {
        send(CalculationMessage, message);
        return code;
    }

private:
    const CalculationRequest& request_;
};

int32_t calculate(const CalculationRequest& request, const Delivery& out) {
    // A session of the command's own: the operator's chromatogram list stays as it is. Settings,
    // report switches and column layouts come from the profile below the plug-in's root; the
    // layouts are read, never written back.
    HostProfile profile(host(), kProfileRoot);
    Session session(profile);
    session.setDatabase(module().session.database());
    if (!session.database())
        return out.refuse(CalculationNoDatabase, "the host names no database");
    const std::filesystem::path table = componentsFilePath();
    if (!std::filesystem::is_regular_file(table)) {
        return out.refuse(CalculationNoComponents,
                          "no components table at \"" + table.string() + "\"");
    }
    session.readComponents(table);
    session.readConstants2016(iso6976_2016::tableFilePath());
    session.loadSettings();

    const std::vector<int32_t> ids(request.assayIds, request.assayIds + request.assayCount);
    std::vector<int32_t> missing;
    try {
        missing = session.addAssays(ids);
    } catch (const DataBase::SqlException& e) {
        return out.refuse(CalculationDatabaseFailure, "host database " + *session.database() +
                                                          ": " + e.what() + " (SQLite code " +
                                                          std::to_string(e.code()) + ")");
    }
    // Only the first missing id is reported: for ids 5, 7 and 9 with 7 and 9 missing, the message
    // names assay 7.
    if (!missing.empty()) {
        return out.refuse(CalculationAssayMissing, "assay " + std::to_string(missing.front()) +
                                                       " is not in the database (or hidden)");
    }
    for (const Chromatogram& c : session.assays().chromatograms()) {
        // An unreadable file produces a message, not a refusal, and the run goes on.
        if (c.fileLoadCode != 0) {
            out.send(CalculationMessage,
                     "assay " + std::to_string(c.id) + ": chromatogram file " + c.filename +
                         " cannot be read (code " + std::to_string(c.fileLoadCode) + ": " +
                         CVeltanFile4::describe(c.fileLoadCode) +
                         "); its peaks are used, its passport and signals are not");
        }
    }
    for (int32_t i = 0; i < request.channelCount; ++i) {
        const CalculationChannel& channel = request.channels[i];
        // Detector 0 maps to Tcd and 1 to Fid; any other value refuses the whole request before
        // anything runs. Channels are reported one-based, so channel 0 reads as channel 1.
        if (channel.detector != 0 && channel.detector != 1) {
            return out.refuse(CalculationUnknownDetector,
                              "unknown detector type " + std::to_string(channel.detector) +
                                  " for channel " + std::to_string(channel.channel + 1));
        }
        const Detector detector = channel.detector == 0 ? Detector::Tcd : Detector::Fid;
        if (!session.assignDetector(channel.channel, detector)) {
            return out.refuse(CalculationChannelWithoutPeak,
                              "no peak of the chosen assays lies on channel " +
                                  std::to_string(channel.channel + 1));
        }
    }

    // The panels read their column layouts through a read-only view, so this run does not
    // overwrite the operator's stored layouts. create(nullptr) gives the panels no owner window.
    ReadOnlySettings layouts(profile);
    ResultTablePanels panels(layouts);
    panels.create(nullptr);
    ResultTableFiller filler(panels, session.settings());
    session.run(&filler);

    if (out.wants(CalculationLog))
        out.send(CalculationLog, session.log().render());
    if (out.wants(CalculationTables))
        out.send(CalculationTables, resultTablesJson(panels));
    if (out.wants(CalculationReport))
        out.send(CalculationReport, session.reportData(request.reportTime));
    if (out.wants(CalculationCharts))
        out.send(CalculationCharts, addCalibrationToCharts(session));
    if (out.wants(CalculationData)) {
        out.send(CalculationData,
                 calculationDataJson(session.results(), session.settings(), session.log()));
    }
    // The run's outcomes are the command's, value for value.
    static_assert(static_cast<int32_t>(RunOutcome::TooFewAnalyses) == CalculationTooFewAnalyses);
    // Failed outcomes such as TooFewAnalyses are returned as well, but only after the requested
    // parts have been sent.
    return static_cast<int32_t>(session.results().outcome);
}

}  // namespace

// lparam is ignored. A request with a wrong size, no callback, negative counts or missing arrays
// is refused without any call to deliver.
int32_t onCalculate(uintptr_t wparam, intptr_t) {
    const auto* request = reinterpret_cast<const CalculationRequest*>(wparam);
    if (request == nullptr || request->size != static_cast<int32_t>(sizeof(CalculationRequest)) ||
        request->deliver == nullptr || (request->assayCount > 0 && !request->assayIds) ||
        (request->channelCount > 0 && !request->channels) || request->assayCount < 0 ||
        request->channelCount < 0) {
        return CalculationBadRequest;
    }
    return calculate(*request, Delivery(*request));
}

}  // namespace vetra::plugin
