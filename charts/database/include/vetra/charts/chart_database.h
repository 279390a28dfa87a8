// The control-chart database: the coefficients of every stored calibration, one row per component
// in table Grads, and the components table's names in table Comps. A SQLite file of the plug-in's
// own, independent of the host database. Every operation opens its own connection, finalizes its
// statements and closes the connection before it returns, also after a failure; failures come back
// as the message the chart window shows, never as an exception.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vetra/charts/chart_calibration.h"
#include "vetra/charts/chart_message.h"

namespace vetra {
struct ComponentRecord;
}

namespace vetra::charts {

struct CalibrationNewAnswer {
    bool isNew = false;
    std::optional<ChartMessage> failure;
};

struct AddCalibrationOutcome {
    bool stored = false;  // every entry is in the database (rows already there count as stored)
    // The success message (information icon) or the failure (error icon); none when there was no
    // calibration to add (date not above 0).
    std::optional<ChartMessage> message;
};

struct ComponentNamesOutcome {
    std::vector<std::string> names;  // as far as they were read
    std::optional<ChartMessage> failure;
};

struct SeriesOutcome {
    // Parallel lists in ascending Date: x = Date / 1000000, y = the criterion's column. As far as
    // they were read.
    std::vector<double> x;
    std::vector<double> y;
    std::optional<ChartMessage> failure;
};

class ChartDatabase {
public:
    explicit ChartDatabase(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    // Creates both tables (and the index the series are read by), then fills Comps from the
    // components table when its first ID is below 1. The failure when there is one.
    std::optional<ChartMessage> CheckDatabase(const std::vector<ComponentRecord>& components) const;
    // Whether no stored calibration has this date (seconds since 1970 UTC). A date not above 0
    // is no calibration: the answer is no.
    CalibrationNewAnswer IsCalibrationNew(int64_t date) const;
    // Stores one row per entry, all or none; a row whose (date, name) is already stored stays as
    // it is.
    AddCalibrationOutcome AddCalibration(int64_t date,
                                         const std::vector<ChartCalibrationEntry>& entries) const;
    // The distinct component names stored, in the order SQLite returns them.
    ComponentNamesOutcome ListComponentNames() const;
    // The stored values of one component under `criterion` (kCriterionMean or kCriterionRange;
    // any other fails) with start < Date < end.
    SeriesOutcome ReadSeries(std::string_view componentName, int criterion, int64_t start,
                             int64_t end) const;

private:
    std::filesystem::path path_;
};

}  // namespace vetra::charts
