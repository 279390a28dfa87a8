// Where an installed host finds its plug-ins and data: beside its own executable, in the usual GNU
// layout (<prefix>/bin/veltan, <prefix>/lib/veltan/plugins, <prefix>/share/veltan), so that an
// installed or moved tree works. A host run from its build folder, which has no such layout, uses
// the folders it was built with.
#pragma once

#include <filesystem>

namespace veltan {

// The folder of the running executable (empty when it cannot be told).
std::filesystem::path executableFolder();

// `installed` relative to the executable's folder when it exists there, else `built`.
std::filesystem::path installedOrBuilt(const std::filesystem::path& installed,
                                       const std::filesystem::path& built);

// Paths relative to <prefix>/bin, as the install rules lay them out.
inline constexpr const char* kInstalledPluginFolder = "../lib/veltan/plugins";
inline constexpr const char* kInstalledDataFolder = "../share/veltan";

}  // namespace veltan
