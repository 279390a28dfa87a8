// veltan plugins: load every plug-in, raise "System/ModulesLoaded" and show what they offer.
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "veltan/host.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;

// An empty --db leaves the database unset in HostOptions.
int runPlugins(const Globals& g, const std::string& db) {
    HostOptions options{homeFolder(g), std::nullopt};
    if (!db.empty())
        options.database = db;
    Host host(options);

    // Here a plug-in that cannot be loaded fails the command: it is what is being looked at.
    for (const auto& lib : pluginLibraries(pluginFolder(g)))
        host.loadPlugin(lib);
    host.modulesLoaded();

    ordered_json out;
    out["plugins"] = ordered_json::array();
    // plugins() is read after every library loaded, so the list holds all the plug-ins in the
    // sorted load order.
    for (const auto& p : host.plugins()) {
        const PluginDescription& d = p->description();
        out["plugins"].push_back({{"file", p->path().filename().string()},
                                  {"name", d.name},
                                  {"version", versionText(d.version)},
                                  {"author", d.author},
                                  {"homepage", d.homepage},
                                  {"uuid", d.uuid}});
    }
    out["menu"] = ordered_json::array();
    for (const MenuItem& m : host.menu()) {
        out["menu"].push_back({{"text", m.text},
                               {"command", m.command},
                               {"flags", m.flags},
                               {"served", host.bus().commandExists(m.command)}});
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace

void addPluginsCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto db = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("plugins", "Load the plug-ins and list them and their menu");
    cmd->add_option("--db", *db, "Host database offered to the plug-ins");
    const Globals* g = &globals;
    // The shared_ptr keeps the option's storage alive inside run after this function returns.
    // Globals is held by pointer, so it must outlive run.
    cmd->callback([&run, g, db] { run = [g, db] { return runPlugins(*g, *db); }; });
}

}  // namespace veltan::cli
