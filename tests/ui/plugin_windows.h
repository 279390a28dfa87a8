// The plug-in's windows as the module holds them: the session on a settings store in memory, the
// panels, and the main window over them, created without an owner. Counts the runs the
// chromatogram list asks for, and the calculation runs whoever starts them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "demo_data.h"
#include "fake_host_commands.h"
#include "vetra/calc/message_log_panel.h"
#include "vetra/platform/settings_store.h"
#include "vetra/session/session.h"
#include "vetra/ui/assay_list_panel.h"
#include "vetra/ui/components_dialog.h"
#include "vetra/ui/main_window.h"
#include "vetra/ui/mixture_list_panel.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra::testing {

class CountingMainWindow : public CDlgMain {
public:
    using CDlgMain::CDlgMain;
    int recalculations = 0;
    int runs = 0;  // runs of the calculation, whoever starts them
    void runCalculation() override {
        ++runs;
        CDlgMain::runCalculation();
    }
    intptr_t onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) override {
        if (message == kRecalculateMessage)
            ++recalculations;
        return CDlgMain::onMessage(message, wparam, lparam);
    }
};

// The version record of a build: one Russian table.
inline VersionRecord russianVersionRecord() {
    VersionRecord record;
    record.translations = {{0x0419, 1200}};
    record.strings["041904b0"] = {{"CompanyName", "Лаборатория"},
                                  {"FileDescription", "Расчёт попутного газа"},
                                  {"ProductName", "vetra"},
                                  {"ProductVersion", "2.3.4.5"},
                                  {"LegalCopyright", "© Лаборатория"}};
    return record;
}

struct PluginWindows {
    // `componentsFile` is where the components dialog reads and writes its table; none by default.
    explicit PluginWindows(SettingsStore& settings, std::filesystem::path componentsFile = {})
        : store(settings), componentsFile(std::move(componentsFile)) {
        main.createOwned(nullptr);
    }

    CDlgOutTable& table(const char* name) { return tables.table(name); }

    // The demo lab day written into `folder` and calculated: the assays added with the
    // chromatogram list (all six: three calibrations, two analyses, a standard sample), the
    // thermal-conductivity detector on channel 1 and flame ionisation on channel 2, one run.
    demo::DemoFiles calculateDemo(const std::filesystem::path& folder,
                                  std::vector<int32_t> ids = {1, 2, 3, 4, 5, 6}) {
        demo::DemoFiles files = demo::writeDemo(folder);
        session.setDatabase(files.database.string());
        session.readComponents(std::filesystem::path(VETRA_DATA_DIR) / "CompsTable.csv");
        host.chosen = std::move(ids);
        assays.clickButton(kAddButton);
        session.assignDetector(0, Detector::Tcd);
        session.assignDetector(1, Detector::Fid);
        session.run();
        return files;
    }

    SettingsStore& store;
    std::filesystem::path componentsFile;
    Session session{store};
    ResultTablePanels tables{store};
    CDlgMSG log{session.log()};
    FakeHostCommands host;
    CDlgMixtureList mixtures{session, tables};
    CDlgAssayList assays{session, tables, mixtures, host};
    CDlgComponents components{session.components(), componentsFile};
    // Reports are made at a fixed time: 2025-12-08 13:00 UTC.
    int64_t reportTime = 1765198800;
    CountingMainWindow main{MainWindowParts{session, tables, log, assays, mixtures, components,
                                            russianVersionRecord(), host,
                                            [this] { return reportTime; }}};
};

}  // namespace vetra::testing
