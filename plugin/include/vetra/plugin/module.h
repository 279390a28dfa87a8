// The plug-in's single objects, alive from the moment the library is loaded until it is unloaded,
// constructed in member order and destroyed in reverse. The windows that will own several of them
// (components dialog, mixture and chromatogram list panels, settings dialog) take them over as they
// come; until then the data live here.
#pragma once

#include "vetra/calc/calc_run.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/channel_table.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log_panel.h"
#include "vetra/plugin/profile_settings_store.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/mixture.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra::plugin {

// Reads the components table from its file when the module is constructed.
struct LoadedComponents {
    LoadedComponents();
    ComponentsDb db;
};

// Owns the database location holder: deletes it when the module goes.
struct DataBaseConnectionSlot {
    ~DataBaseConnectionSlot();
};

struct Module {
    CalcRun results;              // the results of the last calculation run
    LoadedComponents components;  // the components table
    DataBaseConnectionSlot connectionSlot;
    MixtureList mixtures;                    // the loaded calibration mixtures
    AssayList assays{mixtures};              // the loaded chromatograms
    ProfileSettingsStore profileStore;       // the host profile, for what keeps settings there
    ResultTablePanels tables{profileStore};  // the eight result tables
    CDlgMSG log;                             // the message log panel and what the last run said
    CalcSettings settings;                   // the operator's settings
    ChannelTable channels;                   // the detector type of every channel

    // One calculation run over the opened chromatograms: the log is cleared and rendered, the
    // calculation tables are emptied and refilled.
    void runCalculation();
};

Module& module();

}  // namespace vetra::plugin
