// veltan chart --list: the component names the control-chart database holds, one per line, read
// from the file the plug-in's chart window uses under this host.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "vetra/charts/chart_database.h"

namespace veltan::cli {
namespace {

namespace fs = std::filesystem;

struct ChartOptions {
    bool list = false;
};

// $PUBLIC/Documents/Veltan4/vetra/vetra.sqlite with PUBLIC as the host sets it for its plug-ins.
fs::path chartDatabaseFile(const Globals& globals) {
    const char* publicFolder = std::getenv("PUBLIC");
    const fs::path base = publicFolder != nullptr && *publicFolder != '\0'
                              ? fs::path(publicFolder)
                              : homeFolder(globals) / "public";
    return base / "Documents" / "Veltan4" / "vetra" / "vetra.sqlite";
}

int runChart(const ChartOptions& o, const Globals& globals) {
    if (!o.list) {
        std::cerr << "veltan: chart needs --list\n";
        return kExitUsage;
    }
    const fs::path file = chartDatabaseFile(globals);
    // Opening would create the file; looking at the charts must not.
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        std::cerr << "veltan: there is no control-chart database " << file.string() << "\n";
        return kExitError;
    }
    const auto outcome = vetra::charts::ChartDatabase(file).ListComponentNames();
    for (const std::string& name : outcome.names)
        std::cout << name << "\n";
    if (outcome.failure) {
        std::cerr << "veltan: " << file.string() << ": " << outcome.failure->text << "\n";
        return kExitError;
    }
    return kExitCalculated;
}

}  // namespace

void addChartCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<ChartOptions>();
    CLI::App* cmd = app.add_subcommand("chart", "Look into the control-chart database");
    cmd->add_flag("--list", o->list,
                  "Print the component names it holds, one per line "
                  "($PUBLIC/Documents/Veltan4/vetra/vetra.sqlite)");
    cmd->callback([&run, &globals, o] { run = [o, &globals] { return runChart(*o, globals); }; });
}

}  // namespace veltan::cli
