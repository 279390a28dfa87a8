// The Veltan host: its data folder, the command bus with the host's own commands, the profile
// store, the menu the plug-ins add to, and the plug-ins it loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "veltan/command_bus.h"
#include "veltan/plugin_loader.h"
#include "veltan/profile_store.h"

namespace veltan {

struct HostOptions {
    std::filesystem::path home;           // data folder; empty: dataFolder() decides
    std::optional<std::string> database;  // the host database served by "DB/GetConnectionUri"
};

struct MenuItem {
    int32_t flags = 0;
    std::string text;  // menu path, levels separated by "/"
    int32_t param = 0;
    std::string command;
};

// $VELTAN_HOME when set, otherwise ${XDG_DATA_HOME:-$HOME/.local/share}/veltan.
std::filesystem::path dataFolder();

class Host {
public:
    // Creates the data folder with its "public", "reports" and "templates" folders, installs the
    // shipped report templates the templates folder lacks, opens the profile store, sets PUBLIC
    // to "<home>/public" when the environment has none, and serves the host commands.
    explicit Host(HostOptions options);
    // Unloads the plug-ins in reverse order of loading.
    ~Host();
    // The same before the host goes, while the windows the plug-ins were given still exist.
    void unloadPlugins();

    // Loads one plug-in (GetPluginInfo, then Load). Throws std::runtime_error with the reason.
    const LoadedPlugin& loadPlugin(const std::filesystem::path& library);
    // Raises "System/ModulesLoaded" once all plug-ins are loaded.
    void modulesLoaded();

    CommandBus& bus() { return bus_; }
    ProfileStore& profile() { return *profile_; }
    const std::filesystem::path& home() const { return home_; }
    // The host database offered to the plug-ins, when there is one.
    const std::optional<std::string>& database() const { return databasePath_; }
    const std::vector<MenuItem>& menu() const { return menu_; }
    const std::vector<std::unique_ptr<LoadedPlugin>>& plugins() const { return plugins_; }

    // Chooses a menu item as an operator would: calls its command with the owner window handle.
    // False when no item has that text.
    bool chooseMenuItem(const std::string& text, uintptr_t ownerWindow = 0);

    // The assay picker behind "Main/OpenAssayIdDlgEx": returns the chosen identifiers (empty when
    // cancelled), at most `capacity` of them; `owner` is the caller's window handle. The host's
    // windows install the picker dialog; by default nothing is chosen.
    std::function<std::vector<int32_t>(int32_t capacity, uintptr_t owner)> assayPicker;
    // Called by "Main/OpenAssayFile" with the file path.
    std::function<void(const std::string&)> openAssayFile;
    // Shows the plug-ins' message boxes ("Main/MessageBox") and returns the button chosen. By
    // default "caption: text" goes to standard error and the first button is the answer.
    std::function<int(const std::string& text, const std::string& caption, uint32_t type)>
        messageBox;
    // Told where "Export/ExportToOdt" wrote a report. By default the path goes to standard error.
    std::function<void(const std::filesystem::path&)> reportWritten;

    // The folder report templates are looked up in ("<home>/templates") and the one new reports
    // go to ("<home>/reports").
    std::filesystem::path templatesFolder() const { return home_ / "templates"; }
    std::filesystem::path reportsFolder() const { return home_ / "reports"; }

private:
    void serveHostCommands();

    std::filesystem::path home_;
    std::optional<std::string> databasePath_;
    std::optional<std::u16string> database_;  // as "DB/GetConnectionUri" hands it out
    CommandBus bus_;
    std::unique_ptr<ProfileStore> profile_;
    std::vector<MenuItem> menu_;
    std::vector<std::unique_ptr<LoadedPlugin>> plugins_;
};

}  // namespace veltan
