// Storing a run's calibration in the control charts from the batch command, as the chart window's
// "Добавить в карты" stores it: only a calibration of three chromatograms, and only once.
#pragma once

#include <string>

namespace vetra {
class Session;
}

namespace vetra::plugin {

// Stores the calibration of the session's last run in the chart database below PUBLIC and
// returns the outcome as the CalculationCharts part: {"outcome": "stored" | "alreadyStored" |
// "noCalibration" | "failed", "text": what to tell the operator, "database": the file}.
std::string addCalibrationToCharts(Session& session);

}  // namespace vetra::plugin
