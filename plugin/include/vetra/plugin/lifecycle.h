// The plug-in's life with its host: described by PluginInfo, loaded with the host's function
// table, completed when all modules are loaded (command, menu item, database location), and its
// window opened by the menu command.
#pragma once

#include <cstdint>

#include "veltan/host_api.h"

namespace vetra {
class CDlgMain;
}

namespace vetra::plugin {

inline constexpr const char* kMenuCommand = "vetra/MenuCommand";
inline constexpr const char16_t* kMenuText =
    u"Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа";

const PluginInfo* pluginInfo();
int32_t load(const HostFunctions* host);
int32_t unload();

int32_t onModulesLoaded(uintptr_t wparam, intptr_t lparam);
int32_t onMenuCommand(uintptr_t wparam, intptr_t lparam);

// The main window the first menu command created; none before.
CDlgMain* mainWindow();

}  // namespace vetra::plugin
