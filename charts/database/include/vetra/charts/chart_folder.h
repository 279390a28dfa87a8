// Where the control-chart database lives: $PUBLIC/Documents/Veltan4/vetra/vetra.sqlite. The folder
// is determined when the chart window opens; only its last level is created.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "vetra/charts/chart_message.h"

namespace vetra::charts {

// The longest value of PUBLIC that is read, in bytes: the value and its terminating NUL must fit
// a buffer of 520 characters.
inline constexpr std::size_t kPublicBufferSize = 520;

struct ChartFolder {
    // The database file; empty when the folder could not be determined (every database operation
    // then fails as on a file that cannot be opened, and nothing is created in the current
    // folder).
    std::filesystem::path databasePath;
    // Set when the folder could not be determined: the window shows it, then asks the plug-in's
    // main window to close.
    std::optional<ChartMessage> failure;
};

// From the value of PUBLIC (none when unset). An empty value, or one that does not fit the
// buffer, counts as unreadable.
ChartFolder determineChartFolder(const std::optional<std::string>& publicValue);
// The same, reading PUBLIC from this process's environment.
ChartFolder determineChartFolder();

}  // namespace vetra::charts
