// The subcommands of the `veltan` command line. Each adds itself to the application and runs when
// chosen; a failure is reported on stderr and gives a non-zero exit status.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace veltan {
class Host;
}

namespace veltan::cli {

// Options every subcommand shares.
struct Globals {
    std::string home;     // --home: the host's data folder
    std::string plugins;  // --plugins: folder of plug-in libraries
};

// The exit status a subcommand's run function leaves for main().
using Runner = std::function<int()>;

// Exit statuses every subcommand shares; `calc` adds one per outcome of a run that could not
// calculate, from kExitFirstOutcome on (in the order of CalculationOutcome).
inline constexpr int kExitCalculated = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFirstOutcome = 3;

void addStgCommand(CLI::App& app, Runner& run);
void addAssaysCommand(CLI::App& app, Runner& run, const Globals& globals);
void addProfileCommand(CLI::App& app, Runner& run, const Globals& globals);
void addPluginsCommand(CLI::App& app, Runner& run, const Globals& globals);
void addDemoCommand(CLI::App& app, Runner& run, const Globals& globals);
void addCalcCommand(CLI::App& app, Runner& run, const Globals& globals);
void addComponentsCommand(CLI::App& app, Runner& run, const Globals& globals);
void addSettingsCommand(CLI::App& app, Runner& run, const Globals& globals);
void addUiCommand(CLI::App& app, Runner& run, const Globals& globals);
void addChartCommand(CLI::App& app, Runner& run, const Globals& globals);
void addGuiCommand(CLI::App& app, Runner& run, const Globals& globals);
void addGasCommand(CLI::App& app, Runner& run, const Globals& globals);

// Runs `body`; a database failure is reported naming the host database `file`, and gives
// kExitError.
int withHostDatabase(const std::string& file, const std::function<int()>& body);

// The data folder the options choose.
std::filesystem::path homeFolder(const Globals& globals);
// The folder holding libvetra.so and the other plug-ins.
std::filesystem::path pluginFolder(const Globals& globals);
// The plug-in libraries (*.so) of a folder, sorted by name; none when it cannot be read.
std::vector<std::filesystem::path> pluginLibraries(const std::filesystem::path& folder);
// Loads every plug-in of the folder into `host`, then raises "System/ModulesLoaded"; one that
// cannot be loaded is reported and the others still are.
void loadPluginFolder(veltan::Host& host, const std::filesystem::path& folder);

}  // namespace veltan::cli
