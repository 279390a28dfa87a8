// veltan: the host of the vetra plug-in, on the command line.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "suggestions.h"
#include "veltan/host.h"
#include "veltan/install_layout.h"
#include "veltan/memory_tuning.h"
#include "veltan/plugin_loader.h"
#include "vetra/sqlite/database.h"

namespace veltan::cli {

// An empty --home falls back to dataFolder().
std::filesystem::path homeFolder(const Globals& globals) {
    return globals.home.empty() ? dataFolder() : std::filesystem::path(globals.home);
}

std::filesystem::path pluginFolder(const Globals& globals) {
    // With no --plugins, installedOrBuilt chooses between the installed folder and the build-time
    // VELTAN_PLUGIN_DIR.
    return globals.plugins.empty()
               ? veltan::installedOrBuilt(veltan::kInstalledPluginFolder, VELTAN_PLUGIN_DIR)
               : std::filesystem::path(globals.plugins);
}

// Lists only the folder's own entries ending in ".so". The error_code form means a missing or
// unreadable folder gives an empty list instead of throwing.
std::vector<std::filesystem::path> pluginLibraries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> libraries;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".so")
            libraries.push_back(entry.path());
    }
    // Sorting makes the load order the path order, not the directory's listing order.
    std::sort(libraries.begin(), libraries.end());
    return libraries;
}

// Each library is tried in turn. A library that fails is reported and skipped, so the others still
// load, and modulesLoaded() runs once afterwards even if none loaded.
void loadPluginFolder(Host& host, const std::filesystem::path& folder) {
    for (const auto& library : pluginLibraries(folder)) {
        try {
            host.loadPlugin(library);
        } catch (const std::exception& e) {
            std::cerr << "veltan: " << e.what() << "\n";
        }
    }
    host.modulesLoaded();
}

// Turns a database error from body into a message that names the file and returns kExitError;
// other exceptions pass through to main.
int withHostDatabase(const std::string& file, const std::function<int()>& body) {
    try {
        return body();
    } catch (const vetra::DataBase::SqlException& e) {
        std::cerr << "veltan: host database " << file << ": " << e.what() << "\n";
        return kExitError;
    }
}

}  // namespace veltan::cli

int main(int argc, char** argv) {
    using namespace veltan::cli;
    veltan::tuneAllocatorForSignals();
    CLI::App app{"veltan: chromatography data host of the vetra gas-analysis plug-in"};
    // Exactly one subcommand must be given, so a bare "veltan" is a parse error.
    app.require_subcommand(1);
    // Global options such as --home are taken after the subcommand too; subcommands made below
    // inherit this.
    app.fallthrough();
    Globals globals;
    app.add_option("--home", globals.home,
                   "Data folder of the host (default: $VELTAN_HOME or ~/.local/share/veltan)");
    app.add_option("--plugins", globals.plugins, "Folder with the plug-in libraries");
    // The host's own version, and that of each plug-in as the library describes itself.
    app.set_version_flag("--version", [&globals] {
        std::string text = std::string("veltan ") + VELTAN_VERSION;
        // Each library is opened only to read its description. A failing one adds its file name
        // and error as a line instead of ending the version text.
        for (const auto& library : pluginLibraries(pluginFolder(globals))) {
            try {
                const veltan::LoadedPlugin plugin(library);
                text += "\n" + plugin.description().name + " " +
                        veltan::versionText(plugin.description().version) + " (" +
                        library.string() + ")";
            } catch (const std::exception& e) {
                text += "\n" + library.filename().string() + ": " + e.what();
            }
        }
        return text;
    });

    // Each subcommand's callback assigns run during parse. If run is still empty, main returns 0.
    Runner run;
    addStgCommand(app, run);
    addAssaysCommand(app, run, globals);
    addProfileCommand(app, run, globals);
    addPluginsCommand(app, run, globals);
    addDemoCommand(app, run, globals);
    addCalcCommand(app, run, globals);
    addComponentsCommand(app, run, globals);
    addSettingsCommand(app, run, globals);
    addUiCommand(app, run, globals);
    addChartCommand(app, run, globals);
    addGuiCommand(app, run, globals);
    addGasCommand(app, run, globals);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here with 0; every other parse error is a usage error.
        if (app.exit(e) == 0)
            return 0;
        // A word the command line did not know may be a slip of the keyboard.
        for (int i = 1; i < argc; ++i) {
            const std::string word = argv[i];
            // Only the part before '=' is matched, so "--hmoe=/tmp" is looked up as "--hmoe".
            const std::string name = word.substr(0, word.find('='));
            if (const auto closest = closestName(app, name))
                std::cerr << "veltan: " << name << " is unknown; did you mean " << *closest
                          << "?\n";
        }
        return kExitUsage;
    }
    try {
        // Errors thrown while the command runs end here. A database error also prints its code
        // and, when present, the statement that failed, and both paths fall through to kExitError.
        return run ? run() : 0;
    } catch (const vetra::DataBase::SqlException& e) {
        std::cerr << "veltan: database error " << e.code() << ": " << e.what() << "\n";
        if (e.sql() && !e.sql()->empty())
            std::cerr << "  in: " << *e.sql() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "veltan: " << e.what() << "\n";
    }
    return kExitError;
}
