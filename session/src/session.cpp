/*
 * Session's operations forward to the objects it owns: settings go to free functions on the store,
 * assays to the AssayList over read-only connections to the host database, and a run goes to
 * CalcRun with every owned table bundled into RunInputs. Removing assays forgets the last results,
 * which point into the list.
 */
#include "vetra/session/session.h"

#include <pugixml.hpp>

#include "vetra/report/report_data.h"
#include "vetra/report/report_settings.h"
#include "vetra/sqlite/database.h"

namespace vetra {

void Session::loadSettings() {
    vetra::loadSettings(store_, settings_);
}

void Session::readConstants2016(const std::filesystem::path& file) {
    // An empty path skips reading, and a failed read (no table returned) leaves an empty table
    // rather than keeping the previous constants.
    std::optional<iso6976_2016::ComponentTable> table =
        file.empty() ? std::nullopt : iso6976_2016::ComponentTable::read(file, nullptr);
    constants2016_ = table ? std::move(*table) : iso6976_2016::ComponentTable{};
}

bool Session::saveSettings() const {
    return vetra::saveSettings(store_, settings_);
}

std::vector<int32_t> Session::addAssays(const std::vector<int32_t>& ids) {
    if (!database_)
        return ids;
    std::vector<int32_t> missing;
    // Taken before the connection opens, so a failure to connect is also rolled back, which then
    // changes nothing.
    const AssayList::Checkpoint before = assays_.checkpoint();
    try {
        // The host's database is read, never created or changed.
        DataBase::Connection connection(*database_, DataBase::Connection::ReadOnly{});
        for (int32_t id : ids) {
            // A negative index means no visible assay with that id; an id already listed returns
            // its index and is not reported as missing.
            if (assays_.addAssay(connection, id) < 0)
                missing.push_back(id);
        }
    } catch (...) {
        // A batch is added whole or not at all: the operator sees the list as it was.
        assays_.rollback(before);
        throw;
    }
    assays_.sort();
    return missing;
}

void Session::removeAssays(const std::vector<int32_t>& ids) {
    assays_.removeByIds(ids);
    results_.reset();
}

void Session::removeAllAssays() {
    assays_.removeAll();
    results_.reset();
    channels_.clear();
}

void Session::forEachAssayFile(const std::vector<int32_t>& ids,
                               const std::function<void(const std::string&)>& open) const {
    if (!database_)
        return;
    DataBase::Connection connection(*database_, DataBase::Connection::ReadOnly{});
    for (int32_t id : ids) {
        // One id can yield several files, one per matching row, each handed to open in turn.
        for (const std::string& file : assayFilenames(connection, id))
            open(file);
    }
}

bool Session::assignDetector(int32_t channel, Detector detector) {
    channels_.fill(assays_.chromatograms());
    if (channels_.indexOf(channel) < 0)
        return false;
    channels_.setChosen(true);
    return channels_.assign(assays_.chromatograms(), channel, detector);
}

void Session::run(ResultTables* tables) {
    RunInputs inputs{settings_, components_, assays_, channels_, log_, tables, &constants2016_};
    results_.run(inputs);
}

std::string Session::reportData(int64_t now) const {
    pugi::xml_document report;
    buildReportData(report, results_, settings_, loadReportSettings(store_), now);
    return reportDataText(report);
}

}  // namespace vetra
