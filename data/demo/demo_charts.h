// A history of the demo lab's calibrations for its control charts: two months of daily
// calibrations with the calibration gas mixture of the demo day, so that a chart shows limits and
// the spread of real work around them.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vetra::demo {

// The demo day's first calibration, 08.12.2025 08:00 UTC.
inline constexpr int64_t kDemoCalibrationTime = 1765180800;
inline constexpr int kDemoHistoryDays = 60;

// Writes one calibration a day for the `days` days before the demo day into the chart database at
// `database` (created when missing), unless it already holds calibrations: a lab's own charts are
// never mixed with the demo's. Returns the number of calibrations written, or -1 when the
// database refused them (the reason on stderr).
int writeDemoChartHistory(const std::filesystem::path& database, int days = kDemoHistoryDays);

}  // namespace vetra::demo
