// The host database: the assays the operator recorded, their peak tables and the calibration
// mixtures. The host writes it; plug-ins only read the tables `assay`, `peak`, `mixture` and
// `mixturecomp`. The writer here is what the host, the demo data generator and the tests use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vetra/sqlite/database.h"

namespace veltan {

// One row of `assay`. Times are seconds since 1970 UTC.
struct AssayRow {
    std::optional<int64_t> id;  // none: SQLite chooses the next rowid
    std::string uuid;
    int64_t date = 0;
    std::string filename;  // path of the chromatogram file
    std::string sample;
    std::string mixture;  // name of the calibration mixture; may be empty
    bool isCalibration = false;
    double atmpressure = 0;  // atmospheric pressure during the run
    double airtemp = 0;      // air temperature during the run
    bool isHidden = false;   // hidden and deleted assays are not offered to plug-ins
    bool isDeleted = false;
};

// One row of `peak`; times in the host's time unit.
struct PeakRow {
    std::string nameid;  // identifier of the component name, as text
    std::string name;    // empty for a peak nobody named
    double area = 0;
    double time = 0;  // retention time
    double height = 0;
    int32_t channel = 0;  // 0-based detector channel
    double front = 0;     // start time of the peak
    double back = 0;      // end time of the peak
};

// One row of `mixture`.
struct MixtureRow {
    std::optional<int64_t> id;  // none: SQLite chooses the next rowid
    std::string name;
    std::string ballon;   // designation of the cylinder
    int64_t release = 0;  // release date, seconds since 1970 UTC
    int64_t expiry = 0;   // valid until, seconds since 1970 UTC
};

// One row of `mixturecomp`.
struct MixtureComponentRow {
    std::string nameid;
    std::string name;
    double concentration = 0;  // certified concentration, mol %
    double deviation = 0;      // deviation stated for that concentration
};

// Writes rows into the host database, creating the file and the tables when missing. Every value
// goes through a bound parameter. Failures throw vetra::DataBase::SqlException.
class HostDatabaseWriter {
public:
    explicit HostDatabaseWriter(const std::string& path);

    int64_t addAssay(const AssayRow& row);  // returns the assay's id
    void addPeak(int64_t assayId, const PeakRow& row);
    int64_t addMixture(const MixtureRow& row);  // returns the mixture's id
    void addMixtureComponent(int64_t mixtureId, const MixtureComponentRow& row);

    // One transaction around many writes: a single journal sync instead of one per row.
    void begin();
    void commit();

    // The open connection, for changes the rows above do not cover.
    vetra::DataBase::Connection& connection() { return connection_; }

private:
    vetra::DataBase::Connection connection_;
};

// Identifiers of the assays the host offers (not hidden, not deleted), ascending.
// (As stored: 64-bit.)
std::vector<int64_t> visibleAssayIds(const std::string& dbPath);

// The assays the host offers, ascending by id, as stored (read-only: the database is never
// created or changed).
std::vector<AssayRow> visibleAssays(const std::string& dbPath);

// The chromatogram files of these assays, as the database names them.
std::vector<std::string> assayFiles(const std::string& dbPath, const std::vector<int64_t>& ids);

// The ids the plug-in interface can carry (32-bit), in order; an id beyond them is reported on
// stderr naming it, and gives nothing.
std::optional<std::vector<int32_t>> idsForPlugIn(const std::vector<int64_t>& ids);

}  // namespace veltan
