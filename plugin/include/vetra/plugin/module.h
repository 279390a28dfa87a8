// The plug-in's single objects, alive from the moment the library is loaded until it is unloaded,
// constructed in member order and destroyed in reverse: the session (chromatograms, mixtures,
// settings, components table, channels, log and results) on the host profile, and the windows
// that show it. The windows that will own several of them take them over as they come.
#pragma once

#include "vetra/calc/message_log_panel.h"
#include "vetra/plugin/host_profile.h"
#include "vetra/session/session.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra::plugin {

struct Module {
    // Reads the components table from its file.
    Module();

    HostProfile profile{nullptr, ""};  // attached to the host by Load
    Session session{profile};
    ResultTablePanels tables{profile};  // the eight result tables
    CDlgMSG log{session.log()};         // the message log panel

    // One calculation run over the opened chromatograms: the log is cleared and rendered, the
    // calculation tables are emptied and refilled.
    void runCalculation();
};

// The module's objects, made on first use (when the library is loaded).
Module& module();
// Destroys them (Unload does, while the host is still there): nothing of the module is left to
// run in the library's static destructors. A later module() makes them anew.
void releaseModule();

}  // namespace vetra::plugin
