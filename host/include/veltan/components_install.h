// The default components table the host gives the vetra plug-in on first start.
#pragma once

#include <filesystem>

namespace veltan {

// The table copied on first start: $VELTAN_COMPONENTS_TEMPLATE when set, otherwise the
// CompsTable.csv of the data folder the host was built with.
std::filesystem::path defaultComponentsTemplate();

// The ISO 6976:2016 constants copied on first start: data/iso6976-2016/components-2016.csv of the
// data folder.
std::filesystem::path default2016ComponentsTemplate();

// Where the plug-in reads its table: <publicFolder>/Documents/Veltan4/vetra/CompsTable.csv.
std::filesystem::path componentsTablePath(const std::filesystem::path& publicFolder);

// Where the plug-in reads the 2016 constants:
// <publicFolder>/Documents/Veltan4/vetra/CompsTable2016.csv.
std::filesystem::path components2016TablePath(const std::filesystem::path& publicFolder);

// Copies the default table to <publicFolder>/Documents/Veltan4/vetra/CompsTable.csv, creating the
// folders below publicFolder, when nothing is at that path yet. An existing file is never
// overwritten, and a publicFolder that does not exist is left alone. The same for the 2016
// constants (CompsTable2016.csv). Problems are reported on
// stderr; the host starts anyway (the plug-in then works without a components table).
void installDefaultComponents(const std::filesystem::path& publicFolder);

}  // namespace veltan
