// One plug-in instance's work: the opened chromatograms with their calibration mixtures, the
// operator's settings, the components table, the detector type of every channel, the message log
// and the results of the last run, with the operations the windows and the batch command offer on
// them. The services it stands on (where settings live, where the host database is) are handed in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vetra/calc/calc_settings.h"
#include "vetra/calc/channel_assignment.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/physchem/iso6976_2016.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/mixture.h"

namespace vetra {

class SettingsStore;

class Session {
public:
    // `store` holds the operator's settings and report switches; it outlives the session.
    explicit Session(SettingsStore& store) : store_(store) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The host database the assays are read from; absent until the host names one.
    void setDatabase(std::optional<std::string> location) { database_ = std::move(location); }
    const std::optional<std::string>& database() const { return database_; }

    // Reads the components table from its file (see ComponentsDb::readFile).
    void readComponents(const std::filesystem::path& file) { components_.readFile(file); }
    ComponentsDb& components() { return components_; }
    // Reads the ISO 6976:2016 constants of the 2021 edition of GOST 31369. A file that cannot be
    // read leaves no constants: in that edition every component is then reported as missing.
    void readConstants2016(const std::filesystem::path& file);
    const iso6976_2016::ComponentTable& constants2016() const { return constants2016_; }

    // Where the operator's settings and report switches are kept.
    SettingsStore& store() const { return store_; }

    // The operator's settings as stored: read anew, and written back.
    void loadSettings();
    // False when the store refused a write.
    bool saveSettings() const;
    CalcSettings& settings() { return settings_; }

    // Adds the assays in the order given through one connection on the host database, then sorts
    // the list as the chromatogram list does. Returns the identifiers that were not added (not in
    // the database, hidden or deleted). Throws DataBase::SqlException, and the list is then as it
    // was before the call; without a database every identifier is returned.
    std::vector<int32_t> addAssays(const std::vector<int32_t>& ids);
    // Removes the chromatograms with these identifiers as the chromatogram list does (mixtures no
    // chromatogram refers to any more go too; the rest are sorted and numbered again per kind).
    // The results of the last run, which point into the list, are forgotten.
    void removeAssays(const std::vector<int32_t>& ids);
    // Removes every chromatogram and mixture, forgets the results of the last run and, the list
    // being empty, the channels with their detector types.
    void removeAllAssays();
    // Hands `open` the chromatogram file of each assay, in the order given, as the host database
    // names it (hidden and deleted assays too), all through one connection. Throws
    // DataBase::SqlException; without a database nothing is read.
    void forEachAssayFile(const std::vector<int32_t>& ids,
                          const std::function<void(const std::string&)>& open) const;
    AssayList& assays() { return assays_; }
    const MixtureList& mixtures() const { return mixtures_; }

    // Chooses a 0-based channel and gives every peak on it a detector type, as the operator does
    // in the settings dialog. False when no opened chromatogram has a peak on that channel or the
    // type is NotSet.
    bool assignDetector(int32_t channel, Detector detector);
    ChannelAssignment& channels() { return channels_; }

    // One calculation run over the opened chromatograms; `tables`, when given, are emptied and
    // filled as the run goes.
    void run(ResultTables* tables = nullptr);
    const CalcRun& results() const { return results_; }
    CalcRun& results() { return results_; }
    MessageLog& log() { return log_; }
    const MessageLog& log() const { return log_; }

    // The report data of the last run as the host's report export receives it, with the report
    // switches of the store; `now` is the creation time (seconds since 1970 UTC).
    std::string reportData(int64_t now) const;

private:
    SettingsStore& store_;
    std::optional<std::string> database_;
    CalcRun results_;
    ComponentsDb components_;
    iso6976_2016::ComponentTable constants2016_;
    MixtureList mixtures_;
    AssayList assays_{mixtures_};
    CalcSettings settings_;
    ChannelAssignment channels_;
    MessageLog log_;
};

}  // namespace vetra
