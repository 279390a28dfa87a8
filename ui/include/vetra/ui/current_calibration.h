// The calibration of the last run as the control charts take it over, to store it beside the
// calibrations of earlier days.
#pragma once

#include <cstdint>
#include <vector>

#include "vetra/charts/chart_calibration.h"
#include "vetra/platform/absent.h"

namespace vetra {

struct CalcRun;
struct ComponentRecord;

struct CurrentCalibrationEntry {
    const ComponentRecord* component = nullptr;
    double value = 0;  // handed over as 0; the chart keeps the value it shows for the entry here
    double K1 = kAbsentDouble;  // coefficients of the calibration sets 0, 1 and 2
    double K2 = kAbsentDouble;
    double K3 = kAbsentDouble;
    double avK = kAbsentDouble;
    double range = kAbsentDouble;  // largest minus smallest coefficient
};

struct CurrentCalibration {
    int64_t date = 0;  // seconds since 1970 UTC; 0: none
    std::vector<CurrentCalibrationEntry> entries;
};

// Only a calibration of exactly three chromatograms is handed over: dated by the earliest of
// them, with one entry per calibrated peak that has a components-table record, in the
// calibration's order. Any other run gives none (date 0, no entries).
CurrentCalibration currentCalibration(const CalcRun& run);

// The entries the control charts store: name, id, the three coefficients, their mean and range.
// An entry without one of these values (a calibration peak that gave no coefficient) is left out:
// a chart point must be a measured value.
std::vector<charts::ChartCalibrationEntry> chartEntries(const CurrentCalibration& current);

}  // namespace vetra
