// veltan calc: the batch calculation. Adds the assays as the chromatogram list does, gives the
// listed channels their detector types as the settings dialog would, reads the calculation
// settings from the host profile and runs the calculation.
#include <ctime>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "calc_output.h"
#include "commands.h"
#include "veltan/host.h"
#include "veltan/host_database.h"
#include "vetra/calc/calc_run.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/channel_table.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/text.h"
#include "vetra/plugin/host_bridge.h"
#include "vetra/plugin/profile.h"
#include "vetra/plugin/profile_settings_store.h"
#include "vetra/report/report_data.h"
#include "vetra/report/report_settings.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/database.h"
#include "vetra/sources/mixture.h"
#include "vetra/sources/veltan_file.h"
#include "vetra/ui/result_table_panels.h"

namespace veltan::cli {
namespace {

struct CalcOptions {
    std::string db;
    std::vector<int32_t> assays;
    std::vector<std::string> channels;  // "N=ДТП" or "N=ПИД", N as shown to the operator
    std::string logFile;
    std::string jsonFile;
    std::string reportFile;
};

// "ДТП"/"TCD" -> 0, "ПИД"/"FID" -> 1, else -1 (the detector combo box items).
int32_t detectorItem(const std::string& type) {
    using vetra::text::equalsNoCase;
    if (equalsNoCase(type, vetra::kDetectorTcd) || equalsNoCase(type, "TCD"))
        return 0;
    if (equalsNoCase(type, vetra::kDetectorFid) || equalsNoCase(type, "FID"))
        return 1;
    return -1;
}

bool writeText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::cerr << "veltan: cannot write " << file << "\n";
    return static_cast<bool>(out);
}

int runCalc(const Globals& g, const CalcOptions& o) {
    if (!std::filesystem::is_regular_file(o.db)) {
        std::cerr << "veltan: no host database at " << o.db << "\n";
        return 1;
    }
    Host host(HostOptions{homeFolder(g), o.db});
    // The calculation reads its settings through the host profile, as inside the host window.
    vetra::plugin::attachHost(host.bus().functions());
    vetra::profile::setRoot(vetra::profile::kRoot);
    vetra::CalcSettings settings;
    vetra::loadSettings(settings);
    vetra::ComponentsDb components;
    const std::filesystem::path table = vetra::componentsFilePath();
    if (!std::filesystem::is_regular_file(table)) {
        std::cerr << "veltan: no components table at " << table << "\n";
        return 1;
    }
    components.readFile(table);

    vetra::DataBaseConnection::instance().setUri(o.db);
    vetra::MixtureList mixtures;
    vetra::AssayList list(mixtures);
    {
        vetra::DataBase::Connection connection = vetra::DataBase::openHostDatabase();
        const std::vector<int32_t> ids = o.assays.empty() ? visibleAssayIds(o.db) : o.assays;
        for (int32_t id : ids) {
            if (list.addAssay(connection, id) < 0) {
                std::cerr << "veltan: assay " << id << " is not in the database (or hidden)\n";
                return 1;
            }
        }
    }
    list.sort();
    for (const vetra::Chromatogram& c : list.chromatograms()) {
        if (c.fileLoadCode != 0) {
            std::cerr << "veltan: assay " << c.id << ": chromatogram file " << c.filename
                      << " cannot be read (code " << c.fileLoadCode << ": "
                      << vetra::CVeltanFile4::describe(c.fileLoadCode)
                      << "); its peaks are used, its passport and signals are not\n";
        }
    }

    vetra::ChannelTable channels;
    channels.fill(list.chromatograms());
    for (const std::string& assignment : o.channels) {
        const auto eq = assignment.find('=');
        const auto number = vetra::number::parseInt(assignment.substr(0, eq));
        const int32_t item = eq == std::string::npos ? -1 : detectorItem(assignment.substr(eq + 1));
        if (!number || item < 0) {
            std::cerr << "veltan: --channel wants N=ДТП or N=ПИД, not " << assignment << "\n";
            return 1;
        }
        const int32_t row = channels.rowOfChannel(static_cast<int32_t>(*number) - 1);
        if (row < 0) {
            std::cerr << "veltan: no peak of the chosen assays lies on channel " << *number << "\n";
            return 1;
        }
        channels.selectRow(row);
        channels.assignDetector(item);
    }

    // The result tables as the plug-in's window shows them, with the operator's column layout
    // from the profile. The batch run never writes that layout back: the host is detached before
    // the tables go.
    vetra::plugin::ProfileSettingsStore profileStore;
    vetra::ResultTablePanels panels(profileStore);
    panels.create(nullptr);
    vetra::ResultTableFiller filler(panels, settings);
    vetra::MessageLog log;
    vetra::CalcRun run;
    vetra::RunInputs inputs{settings, components, list, channels, log, &filler};
    run.run(inputs);

    const std::string logText = log.render();
    const nlohmann::ordered_json tables = resultTablesJson(panels);
    bool ok = true;
    if (!o.logFile.empty())
        ok = writeText(o.logFile, logText) && ok;
    if (!o.jsonFile.empty())
        ok = writeText(o.jsonFile, tables.dump(2) + "\n") && ok;
    if (!o.reportFile.empty()) {
        // The tree the host's report export receives, with the report settings of the profile.
        pugi::xml_document report;
        vetra::buildReportData(report, run, settings, vetra::loadReportSettings(profileStore),
                               static_cast<int64_t>(std::time(nullptr)));
        ok = writeText(o.reportFile, vetra::reportDataText(report)) && ok;
    }
    if (o.logFile.empty() && o.jsonFile.empty() && o.reportFile.empty()) {
        std::cout << terminalText(logText) << "\n\n";
        printTables(std::cout, tables);
    }
    vetra::plugin::attachHost(nullptr);
    return ok ? 0 : 1;
}

}  // namespace

void addCalcCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<CalcOptions>();
    CLI::App* cmd = app.add_subcommand(
        "calc", "Calculate the composition and physico-chemical parameters of the gas");
    cmd->add_option("--db", o->db, "Host database (SQLite)")->required();
    cmd->add_option("--assays", o->assays,
                    "Assay identifiers, in the order to add (default: all visible ones)")
        ->expected(1, -1);
    cmd->add_option("--channel", o->channels,
                    "Detector type of a channel as the operator numbers it: N=ДТП or N=ПИД");
    cmd->add_option("--log", o->logFile, "Write the message log to this file");
    cmd->add_option("--json", o->jsonFile, "Write the result tables as JSON to this file");
    cmd->add_option("--report-xml", o->reportFile, "Write the report data (XML) to this file");
    const Globals* g = &globals;
    cmd->callback([&run, g, o] { run = [g, o] { return runCalc(*g, *o); }; });
}

}  // namespace veltan::cli
