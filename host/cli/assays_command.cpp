// veltan assays --db FILE [--id N ...]: the chromatogram list as the plug-in builds it.
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "veltan/host_database.h"
#include "vetra/platform/time_format.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/mixture.h"
#include "vetra/sqlite/database.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;

struct AssaysOptions {
    std::string db;
    std::vector<int64_t> ids;
};

int runAssays(const AssaysOptions& o) {
    // Opening a missing file would create an empty database; say what is wrong instead.
    if (!std::filesystem::is_regular_file(o.db)) {
        std::cerr << "veltan: no host database at " << o.db << "\n";
        return 1;
    }
    const std::vector<int64_t> stored = o.ids.empty() ? visibleAssayIds(o.db) : o.ids;
    const std::optional<std::vector<int32_t>> ids = idsForPlugIn(stored);
    if (!ids)
        return 1;

    vetra::MixtureList mixtures;
    vetra::AssayList list(mixtures);
    {
        // Read only: a database the user asked to read is never created or changed.
        vetra::DataBase::Connection connection(o.db, vetra::DataBase::Connection::ReadOnly{});
        for (int32_t id : *ids) {
            // As `calc` does: a requested assay that cannot be added is an error, not an omission.
            if (list.addAssay(connection, id) < 0) {
                std::cerr << "veltan: assay " << id << " is not in the database (or hidden)\n";
                return 1;
            }
        }
    }
    list.sort();

    ordered_json out = ordered_json::array();
    for (const vetra::Chromatogram& c : list.chromatograms()) {
        ordered_json j;
        j["id"] = c.id;
        j["sample"] = c.sample;
        j["date"] = c.date;
        j["dateText"] = vetra::timefmt::formatLocal(c.date, "%d.%m.%y  %H:%M");
        j["kind"] = vetra::kindText(c);
        j["calibrationNo"] = c.calibrationNo;
        j["analysisNo"] = c.analysisNo;
        j["standardNo"] = c.standardNo;
        j["mixtureName"] = c.mixtureName;
        j["mixtureId"] = c.mixture ? ordered_json(c.mixture->id) : ordered_json(nullptr);
        j["peaks"] = c.peaks.size();
        j["channels"] = c.signals.size();
        j["signalLengths"] = ordered_json::array();
        for (const auto& s : c.signals)
            j["signalLengths"].push_back(s.size());
        j["atmpressure"] = c.atmpressure;
        j["airtemp"] = c.airtemp;
        out.push_back(std::move(j));
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace

void addAssaysCommand(CLI::App& app, Runner& run, const Globals&) {
    auto o = std::make_shared<AssaysOptions>();
    CLI::App* cmd = app.add_subcommand(
        "assays", "Add assays from a host database as the chromatogram list does; print JSON");
    cmd->add_option("--db", o->db, "Host database (SQLite)")->required();
    cmd->add_option("--id,--assays", o->ids,
                    "Assay identifiers in the order to add, also comma-separated (default: all "
                    "visible)")
        ->delimiter(',');
    cmd->callback([&run, o] {
        run = [o] { return withHostDatabase(o->db, [&] { return runAssays(*o); }); };
    });
}

}  // namespace veltan::cli
