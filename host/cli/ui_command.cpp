// veltan ui: the host with its windows, worked by an operator's actions read one per line from a
// script or the terminal (the action language is in operator_script.h).
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "commands.h"
#include "veltan/host.h"
#include "veltan/windows/host_windows.h"
#include "veltan/windows/operator_session.h"

namespace veltan::cli {
namespace {

struct UiOptions {
    std::string db;
    std::string script;  // "-": standard input; empty: the terminal
};

int runUi(const Globals& g, const UiOptions& o) {
    if (!o.db.empty() && !std::filesystem::is_regular_file(o.db)) {
        std::cerr << "veltan: no host database at " << o.db << "\n";
        return kExitError;
    }
    std::ifstream file;
    if (!o.script.empty() && o.script != "-") {
        file.open(o.script);
        if (!file) {
            std::cerr << "veltan: cannot read the script " << o.script << "\n";
            return kExitError;
        }
    }
    std::istream& in = file.is_open() ? static_cast<std::istream&>(file) : std::cin;

    HostOptions options{homeFolder(g), std::nullopt};
    if (!o.db.empty())
        options.database = o.db;
    Host host(options);
    windows::HostWindows hostWindows(host);

    loadPluginFolder(host, pluginFolder(g));

    windows::SessionOptions session;
    session.stopOnError = !o.script.empty();
    session.prompt = o.script.empty() && ::isatty(STDIN_FILENO);
    int status = 0;
    {
        windows::OperatorSession operatorSession(hostWindows, in, std::cout, std::cerr, session);
        status = operatorSession.run();
        // The plug-ins go while their windows' owner is still there and the session still
        // answers what they might ask on the way out.
        host.unloadPlugins();
    }
    return status;
}

}  // namespace

void addUiCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<UiOptions>();
    CLI::App* cmd = app.add_subcommand(
        "ui", "Open the host's windows with the plug-ins and work them by operator actions");
    cmd->add_option("--db", o->db, "Host database offered to the plug-ins and the assay picker");
    cmd->add_option("--script", o->script,
                    "Read the actions from this file (- for standard input); a failing line stops "
                    "it with exit status 2. Without it the actions come from the terminal");
    cmd->footer(std::string("\n") + windows::kOperatorLanguageHelp);
    const Globals* g = &globals;
    cmd->callback([&run, g, o] { run = [g, o] { return runUi(*g, *o); }; });
}

}  // namespace veltan::cli
