// The plug-in's single objects, alive from the moment the library is loaded until it is unloaded,
// constructed in member order and destroyed in reverse: the session (chromatograms, mixtures,
// settings, components table, channels, log and results) on the host profile, the panels that
// show it, and the main window that holds the panels once the operator first opens it.
#pragma once

#include <memory>

#include "vetra/calc/message_log_panel.h"
#include "vetra/plugin/bridge_host_commands.h"
#include "vetra/plugin/host_profile.h"
#include "vetra/session/session.h"
#include "vetra/ui/assay_list_panel.h"
#include "vetra/ui/components_dialog.h"
#include "vetra/ui/main_window.h"
#include "vetra/ui/mixture_list_panel.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra::plugin {

struct Module {
    // Reads the components table from its file.
    Module();

    HostProfile profile{nullptr, ""};  // attached to the host by Load
    Session session{profile};
    ResultTablePanels tables{profile};  // the eight result tables
    CDlgMSG log{session.log()};         // the message log panel
    BridgeHostCommands host;
    CDlgMixtureList mixtures{session, tables};
    CDlgAssayList assays{session, tables, mixtures, host};
    // The components dialog on the session's table and the module's components file.
    CDlgComponents components{session.components(), componentsFilePath()};
    // None until the first menu command; it goes first, saving the table layouts.
    std::unique_ptr<CDlgMain> mainWindow;

    // One calculation run over the opened chromatograms: the log is cleared and rendered, the
    // calculation tables are emptied and refilled.
    void runCalculation();
    // Creates the main window with its panels, owned by `owner` (which may be none).
    CDlgMain& openMainWindow(ui::Window* owner);
};

// The module's objects, made on first use (when the library is loaded).
Module& module();
// Destroys them (Unload does, while the host is still there): nothing of the module is left to
// run in the library's static destructors. A later module() makes them anew.
void releaseModule();

}  // namespace vetra::plugin
