// veltan gui: the host's windows on the desktop (Qt 6 widgets), with the plug-ins loaded from
// their folder. With --screenshot it performs a script of operator actions (the language of
// veltan ui) and saves a picture of the window on top instead of waiting for the operator.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "veltan/host.h"
#include "veltan/windows/host_windows.h"
#include "veltan/windows/operator_session.h"
#include "vetra/gui/front_end.h"

namespace veltan::cli {
namespace {

struct GuiOptions {
    std::string db;
    std::string screenshot;  // a PNG file; empty: the operator works the windows
    std::string script;      // with --screenshot: the actions before the picture
};

int runGui(const Globals& g, const GuiOptions& o) {
    if (!o.db.empty() && !std::filesystem::is_regular_file(o.db)) {
        std::cerr << "veltan: no host database at " << o.db << "\n";
        return kExitError;
    }
    if (!o.script.empty() && o.screenshot.empty()) {
        std::cerr << "veltan: --script goes with --screenshot\n";
        return kExitUsage;
    }
    std::ifstream script;
    if (!o.script.empty()) {
        script.open(o.script);
        if (!script) {
            std::cerr << "veltan: cannot read the script " << o.script << "\n";
            return kExitError;
        }
    }

    HostOptions options{homeFolder(g), std::nullopt};
    if (!o.db.empty())
        options.database = o.db;
    Host host(options);
    windows::HostWindows hostWindows(host);
    vetra::gui::FrontEnd frontEnd;
    hostWindows.setMessageBoxSink(frontEnd.messageBoxSink());
    loadPluginFolder(host, pluginFolder(g));
    windows::MainWindow& main = hostWindows.mainWindow();
    frontEnd.setMenuBar(
        main, [&main] { return main.menuPaths(); },
        [&main](const std::string& path) { main.chooseMenuItem(path); });

    int status = 0;
    if (o.screenshot.empty()) {
        frontEnd.runUntil([&main] { return main.closed(); });
    } else {
        if (script.is_open()) {
            // The script acts as the operator of what it opens; the widgets show every step.
            windows::OperatorSession session(hostWindows, script, std::cout, std::cerr);
            status = session.run();
            hostWindows.setMessageBoxSink(frontEnd.messageBoxSink());
        }
        const vetra::ui::Window* top = frontEnd.topWindow();
        if (status == 0 && (!top || !frontEnd.saveScreenshot(*top, o.screenshot))) {
            std::cerr << "veltan: cannot save a picture to " << o.screenshot << "\n";
            status = kExitError;
        }
    }
    // The plug-ins go while their windows' owner is still there.
    host.unloadPlugins();
    return status;
}

}  // namespace

void addGuiCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<GuiOptions>();
    CLI::App* cmd =
        app.add_subcommand("gui", "Open the host's windows with the plug-ins on the desktop");
    cmd->add_option("--db", o->db, "Host database offered to the plug-ins and the assay picker");
    cmd->add_option("--screenshot", o->screenshot,
                    "Save a PNG picture of the window on top (after the script) and end");
    cmd->add_option("--script", o->script,
                    "With --screenshot: operator actions (as veltan ui reads them) performed "
                    "first; a failing line stops it with exit status 2");
    const Globals* g = &globals;
    cmd->callback([&run, g, o] { run = [g, o] { return runGui(*g, *o); }; });
}

}  // namespace veltan::cli
