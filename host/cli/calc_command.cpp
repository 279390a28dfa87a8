// veltan calc: the batch calculation. Loads the vetra plug-in as the host does and calls its
// "vetra/Calculate" command: the assays are added as the chromatogram list does, the listed
// channels get their detector types as the settings dialog would give them, the settings come
// from the host profile, and the run's log, tables, report data and calculation data come back.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "calc_output.h"
#include "channel_option.h"
#include "commands.h"
#include "veltan/components_install.h"
#include "veltan/host.h"
#include "veltan/host_database.h"
#include "veltan/odt_export.h"
#include "veltan/pdf_convert.h"
#include "vetra/platform/file_write.h"
#include "vetra/platform/text.h"

namespace veltan::cli {
namespace {

// The command looked up on the bus after the plug-in loads; if it is missing, the run stops with
// status 1.
constexpr const char* kCalculateCommand = "vetra/Calculate";
// The plug-in's file name, joined to the plug-in folder taken from the global options.
constexpr const char* kPluginFile = "libvetra.so";

// Filled in by CLI11 while the command line is parsed, then read by runCalc; an empty file name
// means that output was not asked for.
struct CalcOptions {
    std::string db;
    std::vector<int64_t> assays;
    std::vector<std::string> channels;  // "N=ДТП" or "N=ПИД", N as shown to the operator
    std::string logFile;
    std::string jsonFile;
    std::string reportFile;
    std::string dataFile;
    std::string odtFile;
    std::string pdfFile;
    // Set by --add-to-charts: it asks the plug-in for the CalculationCharts part and reports that
    // part's outcome.
    bool addToCharts = false;
};

// The template the vetra plug-in asks the host's report export for.
constexpr const char* kReportTemplate = "vetra\\Template_vetra.odt";

// "-" is standard output.
bool writeText(const std::string& file, const std::string& text) {
    // "-" means standard output; the stream's state after the flush tells whether the write
    // worked.
    if (file == "-") {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    // Any other name goes through writeAtomically, which returns the error text, or an empty
    // string on success.
    const std::string error = vetra::files::writeAtomically(file, text);
    if (!error.empty())
        std::cerr << "veltan: " << error << "\n";
    return error.empty();
}

// An output that is the same file as an input would destroy it: refused before anything runs.
// Compared by device and inode, so another spelling of the same path is caught.
bool sameFile(const std::string& a, const std::string& b) {
    // Both structs start zeroed; if either path cannot be stat'ed, for example an output that does
    // not exist yet, the two count as different files.
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// What the plug-in hands back: each document whole, messages as they come.
struct Outputs {
    // Each document is keyed by its part number; a later delivery of the same part replaces the
    // earlier one.
    std::map<int32_t, std::string> parts;

    // The plug-in calls this with the context it was given in the request; message parts go to
    // standard error at once and are never stored.
    static void deliver(void* context, int32_t part, const char* data, size_t size) {
        const std::string text(data, size);
        if (part == CalculationMessage) {
            std::cerr << "veltan: " << text << "\n";
            return;
        }
        // The text was copied into a string above, so the plug-in's buffer does not need to
        // outlive this call.
        static_cast<Outputs*>(context)->parts[part] = text;
    }
};

// The report document as the plug-in's report dialog has the host make it, from the same report
// data and template: an ODT, and a PDF of it made by LibreOffice.
bool writeReportDocuments(const Host& host, const std::string& reportData, const CalcOptions& o) {
    pugi::xml_document data;
    // Report data that does not parse ends the function here, before any document is written.
    if (!data.load_string(reportData.c_str())) {
        std::cerr << "veltan: the plug-in gave no readable report data\n";
        return false;
    }
    const auto templateFile = resolveTemplate(host.templatesFolder(), kReportTemplate);
    const auto now = static_cast<int64_t>(std::time(nullptr));
    // The report is rendered from the data's root element and the current time; a negative result
    // is an error code, which odtExportProblem turns into text.
    const OdtDocument odt = renderOdt(data.child("root"), templateFile, now);
    if (odt.result < 0) {
        std::cerr << "veltan: report: " << odtExportProblem(odt.result) << " ("
                  << templateFile.string() << ")\n";
        return false;
    }
    // The ODT is written only when asked for; a PDF alone still needs the rendered bytes.
    if (!o.odtFile.empty() && !writeText(o.odtFile, odt.bytes))
        return false;
    if (o.pdfFile.empty())
        return true;
    // The PDF is converted from the ODT bytes held in memory, so it does not depend on an ODT file
    // having been written.
    const std::string error = convertToPdf(odt.bytes, o.pdfFile);
    if (!error.empty())
        std::cerr << "veltan: --report-pdf " << o.pdfFile << ": " << error << "\n";
    return error.empty();
}

// What storing the calibration in the control charts gave; false when it failed. A calibration
// stored before, or a run without three calibration chromatograms, is said and is no failure.
bool reportChartsOutcome(const std::string& part) {
    // Parsing without exceptions gives a discarded value when the text is malformed or empty; that
    // value is not an object, so it counts as a failure.
    const auto outcome = nlohmann::json::parse(part, nullptr, /*allow_exceptions=*/false);
    if (!outcome.is_object()) {
        std::cerr << "veltan: --add-to-charts: the plug-in gave no answer\n";
        return false;
    }
    const std::string kind = outcome.value("outcome", "");
    std::cerr << "veltan: control charts " << outcome.value("database", "") << ": "
              << outcome.value("text", "") << "\n";
    // Only the outcome "failed" is a failure; any other value, including a missing one read as
    // empty, passes after being shown.
    return kind != "failed";
}

int runCalc(const Globals& g, const CalcOptions& o) {
    if (!std::filesystem::is_regular_file(o.db)) {
        std::cerr << "veltan: no host database at " << o.db << "\n";
        return 1;
    }
    // Each channel is kept once: a repeated --channel with the same detector is dropped, and one
    // with a different detector is an error.
    std::vector<CalculationChannel> channels;
    for (const std::string& assignment : o.channels) {
        const auto parsed = parseChannelOption(assignment);
        if (const std::string* error = std::get_if<std::string>(&parsed)) {
            std::cerr << "veltan: " << *error << "\n";
            return 1;
        }
        const ChannelOption& c = std::get<ChannelOption>(parsed);
        const auto same =
            std::find_if(channels.begin(), channels.end(),
                         [&](const CalculationChannel& e) { return e.channel == c.channel; });
        if (same != channels.end()) {
            if (same->detector != c.detector) {
                // The channel is stored one less than the number the operator typed, so adding one
                // prints the number as given.
                std::cerr << "veltan: --channel " << c.channel + 1
                          << " is given two different detector types\n";
                return kExitError;
            }
            continue;
        }
        channels.push_back({c.channel, c.detector});
    }
    // Without --assays, every visible assay in the database is used; idsForPlugIn then gives the
    // 32-bit identifiers the request carries, or nothing, which ends the run.
    const std::vector<int64_t> stored = o.assays.empty() ? visibleAssayIds(o.db) : o.assays;
    const std::optional<std::vector<int32_t>> ids = idsForPlugIn(stored);
    if (!ids)
        return 1;

    Host host(HostOptions{homeFolder(g), o.db});
    // These are all the files the run reads: the database, the host profile, the components table
    // and each assay's own files. No output may be any of them.
    std::vector<std::string> inputs = {o.db, (host.home() / "profile.sqlite").string(),
                                       componentsTablePath(std::getenv("PUBLIC")).string()};
    for (std::string& file : assayFiles(o.db, stored))
        inputs.push_back(std::move(file));
    // Every output option is checked against every input before the plug-in is loaded, so a clash
    // ends the run with nothing written; options that are unset or "-" are skipped.
    for (const auto& [option, file] : {std::pair{"--log", &o.logFile},
                                       {"--json", &o.jsonFile},
                                       {"--report-xml", &o.reportFile},
                                       {"--data-json", &o.dataFile},
                                       {"--report-odt", &o.odtFile},
                                       {"--report-pdf", &o.pdfFile}}) {
        for (const std::string& input : inputs) {
            if (!file->empty() && *file != "-" && sameFile(*file, input)) {
                std::cerr << "veltan: " << option << " " << *file << " is an input of the run ("
                          << input << "); choose another file\n";
                return 1;
            }
        }
    }
    // The plug-in is loaded and told that modules are loaded before its command is looked up on
    // the bus.
    host.loadPlugin(pluginFolder(g) / kPluginFile);
    host.modulesLoaded();
    if (!host.bus().commandExists(kCalculateCommand)) {
        std::cerr << "veltan: the plug-in offers no " << kCalculateCommand << "\n";
        return 1;
    }

    // Either document needs the report data, which is why it also asks for CalculationReport
    // below.
    const bool documents = !o.odtFile.empty() || !o.pdfFile.empty();
    // With no output option at all, the log and the tables go to the terminal.
    const bool toTerminal = o.logFile.empty() && o.jsonFile.empty() && o.reportFile.empty() &&
                            o.dataFile.empty() && !documents;
    // A bit mask of the parts the plug-in is asked to deliver: for example, --json alone asks only
    // for CalculationTables, and no options at all ask for CalculationLog and CalculationTables.
    int32_t parts = 0;
    if (toTerminal || !o.logFile.empty())
        parts |= CalculationLog;
    if (toTerminal || !o.jsonFile.empty())
        parts |= CalculationTables;
    if (!o.reportFile.empty() || documents)
        parts |= CalculationReport;
    if (!o.dataFile.empty())
        parts |= CalculationData;
    if (o.addToCharts)
        parts |= CalculationCharts;
    Outputs outputs;
    // The first field holds the struct's own size. The pointers refer to ids, channels and
    // outputs, which stay alive in this function until the parts are read below.
    const CalculationRequest request{static_cast<int32_t>(sizeof(CalculationRequest)),
                                     ids->data(),
                                     static_cast<int32_t>(ids->size()),
                                     channels.data(),
                                     static_cast<int32_t>(channels.size()),
                                     static_cast<int64_t>(std::time(nullptr)),
                                     parts,
                                     &outputs,
                                     &Outputs::deliver};
    // The request passes through the bus as an integer holding its address; a negative result ends
    // the run before any output is written.
    const auto result = static_cast<int32_t>(
        host.bus().callCommand(kCalculateCommand, reinterpret_cast<uintptr_t>(&request), 0));
    if (result < 0)
        return kExitError;

    // Every requested output is attempted even after one fails, and ok only records whether any
    // failed. A part the plug-in did not deliver is read through operator[] as empty text.
    bool ok = true;
    if (!o.logFile.empty())
        ok = writeText(o.logFile, outputs.parts[CalculationLog]) && ok;
    if (!o.jsonFile.empty())
        ok = writeText(o.jsonFile, outputs.parts[CalculationTables]) && ok;
    if (!o.reportFile.empty())
        ok = writeText(o.reportFile, outputs.parts[CalculationReport]) && ok;
    if (!o.dataFile.empty())
        ok = writeText(o.dataFile, outputs.parts[CalculationData]) && ok;
    if (documents)
        ok = writeReportDocuments(host, outputs.parts[CalculationReport], o) && ok;
    if (o.addToCharts)
        ok = reportChartsOutcome(outputs.parts[CalculationCharts]) && ok;
    // The terminal gets the log, a blank line, and then the tables.
    if (toTerminal) {
        std::cout << terminalText(outputs.parts[CalculationLog]) << "\n\n";
        printTables(std::cout, nlohmann::ordered_json::parse(outputs.parts[CalculationTables]));
    }
    // A failed output takes precedence over the calculation's own status.
    if (!ok)
        return kExitError;
    // The run was made; whether it calculated is the exit status.
    return result == 0 ? kExitCalculated : kExitFirstOutcome - 1 + result;
}

}  // namespace

// Registers the subcommand. Parsing only records what to run: runCalc runs later, when the caller
// invokes run, inside withHostDatabase for the given database.
void addCalcCommand(CLI::App& app, Runner& run, const Globals& globals) {
    // The options are shared so that they outlive this function for the callbacks that read them.
    auto o = std::make_shared<CalcOptions>();
    CLI::App* cmd = app.add_subcommand(
        "calc", "Calculate the composition and physico-chemical parameters of the gas");
    cmd->footer(
        "Exit status: 0 calculated; 1 an error (a file, the database, an assay, a channel); 2 a "
        "usage error; the run was made but could not calculate: 3 no channel has a detector type, "
        "4 no calibration, 5 fewer than three calibrations, 6 calibrations of different mixtures, "
        "7 fewer than two analyses.");
    cmd->add_option("--db", o->db, "Host database (SQLite)")->required();
    // expected(1, -1) takes one or more values, and delimiter(',') also splits each value at
    // commas, so --assays 4,7 9 gives 4, 7 and 9.
    cmd->add_option("--assays,--id", o->assays,
                    "Assay identifiers, in the order to add, also comma-separated (default: all "
                    "visible ones)")
        ->expected(1, -1)
        ->delimiter(',');
    cmd->add_option(
        "--channel", o->channels,
        "Detector type of a channel as the operator numbers it (from 1): N=ДТП or N=ПИД (also "
        "N=TCD, N=FID)");
    cmd->add_option("--log", o->logFile, "Write the message log to this file (- for stdout)");
    cmd->add_option("--json", o->jsonFile,
                    "Write the result tables as JSON to this file (- for stdout)");
    cmd->add_option("--report-xml", o->reportFile,
                    "Write the report data (XML) to this file (- for stdout)");
    cmd->add_option("--data-json", o->dataFile,
                    "Write the calculation data (outcome, settings, log and results as numbers at "
                    "full precision, for LIMS) as JSON to this file (- for stdout); its schema is "
                    "calc-data.schema.json in share/veltan");
    // This is a flag, so it takes no value; when present, it sets addToCharts to true.
    cmd->add_flag("--add-to-charts", o->addToCharts,
                  "Store the run's calibration in the control charts, as the chart window's "
                  "\"Добавить в карты\" does (a calibration of exactly three chromatograms, once)");
    cmd->add_option("--report-odt", o->odtFile,
                    "Write the report document (ODT, from the report template in the host's "
                    "templates folder) to this file");
    cmd->add_option("--report-pdf", o->pdfFile,
                    "Write the report document as PDF to this file (LibreOffice converts the ODT; "
                    "it must be installed)");
    // The globals are captured through a pointer, so they must still exist when run is finally
    // called.
    const Globals* g = &globals;
    cmd->callback([&run, g, o] {
        // run is set only when this subcommand is chosen on the command line; the work itself
        // waits until the caller invokes run.
        run = [g, o] { return withHostDatabase(o->db, [&] { return runCalc(*g, *o); }); };
    });
}

}  // namespace veltan::cli
