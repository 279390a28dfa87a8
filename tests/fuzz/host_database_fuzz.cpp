// Builds a host database from the input and adds its assays as the chromatogram list does, with
// their calibration mixtures: no content of the four tables may crash the reading, whatever the
// types, NULLs, ids and names. Database failures are SqlExceptions, which the list reports.
//
// Input: one row per line, "<table>|<value>|<value>|...", the values in the table's column order
// (after the row id, which SQLite chooses unless the value list starts with it for `assay` and
// `mixture`); a value is "i:<integer>", "r:<real>", "t:<text>" or "n" (NULL). Lines that name no
// table are skipped, so mutations of any kind keep most rows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "veltan/host_database.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/mixture.h"
#include "vetra/sources/mixture_reader.h"
#include "vetra/sqlite/database.h"

namespace {

using vetra::DataBase::Connection;
using vetra::DataBase::SqlException;
using vetra::DataBase::Statement;

struct Table {
    std::string_view name;
    std::string_view insert;  // with as many parameters as columns
    int columns;
};

constexpr Table kTables[] = {
    {"assay",
     "INSERT OR REPLACE INTO [assay] (id, uuid, date, filename, sample, mixture, iscalibration,"
     " atmpressure, airtemp, ishidden, isdeleted) VALUES (?,?,?,?,?,?,?,?,?,?,?);",
     11},
    {"peak",
     "INSERT INTO [peak] (assayid, nameid, name, area, time, height, channel, front, back)"
     " VALUES (?,?,?,?,?,?,?,?,?);",
     9},
    {"mixture",
     "INSERT OR REPLACE INTO [mixture] (id, name, ballon, release, expiry) VALUES (?,?,?,?,?);", 5},
    {"mixturecomp",
     "INSERT INTO [mixturecomp] (mixtureid, nameid, name, concentration, deviation)"
     " VALUES (?,?,?,?,?);",
     5},
};

std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == by) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

void bindValue(Statement& st, int index, std::string_view value) {
    if (value.size() >= 2 && value[1] == ':') {
        const std::string text(value.substr(2));
        switch (value[0]) {
            case 'i':
                st.bindInt64(index, std::strtoll(text.c_str(), nullptr, 10));
                return;
            case 'r':
                st.bindDouble(index, std::strtod(text.c_str(), nullptr));
                return;
            case 't':
                st.bindText(index, text);
                return;
        }
    }
    st.bindNull(index);
}

// One database file per fuzzing process, emptied for every input.
const std::string& databaseFile() {
    static const std::string file = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("host-database-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("host-database-fuzz-" + std::to_string(::getpid())),
                                        ec);
        });
        return (dir / "veltan.sqlite").string();
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string& file = databaseFile();
    std::filesystem::remove(file);
    std::vector<int32_t> ids;
    std::vector<std::string> mixtureNames;
    try {
        veltan::HostDatabaseWriter writer(file);
        writer.connection().execute("PRAGMA synchronous = OFF; PRAGMA foreign_keys = OFF;");
        for (std::string_view line : split(input, '\n')) {
            const std::vector<std::string_view> fields = split(line, '|');
            for (const Table& table : kTables) {
                if (fields[0] != table.name)
                    continue;
                Statement st(writer.connection(), std::string(table.insert));
                for (int c = 0; c < table.columns; ++c) {
                    const auto f = static_cast<std::size_t>(c) + 1;
                    bindValue(st, c + 1, f < fields.size() ? fields[f] : "n");
                }
                st.stepAll();
                if (table.name == "assay")
                    ids.push_back(static_cast<int32_t>(writer.connection().lastInsertRowid()));
                if (table.name == "mixture" && fields.size() > 2)
                    mixtureNames.emplace_back(
                        fields[2].substr(std::min<std::size_t>(2, fields[2].size())));
            }
        }
    } catch (const SqlException&) {
        // A row the schema refuses: the database holds what came before it.
    }
    ids.push_back(-1);
    ids.push_back(0x7fffffff);

    vetra::MixtureList mixtures;
    vetra::AssayList list(mixtures);
    try {
        Connection connection(file);
        for (int32_t id : ids)
            list.addAssay(connection, id);
        list.sort();
        for (const std::string& name : mixtureNames)
            vetra::loadMixtureByName(connection, mixtures, name);
    } catch (const SqlException&) {
    }
    // Every chromatogram points at a listed mixture or at none.
    for (const vetra::Chromatogram& c : list.chromatograms()) {
        if (c.mixture != nullptr && mixtures.findById(c.mixture->id) == nullptr)
            __builtin_trap();
    }
    return 0;
}
