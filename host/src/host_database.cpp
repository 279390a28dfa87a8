/*
 * Creates and fills a database of assays with their peaks and of gas mixtures with their
 * components, and reads back the assays that are not hidden or deleted. HostDatabaseWriter builds
 * the schema when it opens, then each add call prepares its own INSERT, binds the fields by
 * position and runs it. addAssay and addMixture return the new row's id, which is what addPeak and
 * addMixtureComponent take as the owner, so an owner must be added before its children. The free
 * functions open their own connection per call, and idsForPlugIn turns a list of ids into 32-bit
 * ids or refuses the whole list.
 */
#include "veltan/host_database.h"

#include <iostream>
#include <limits>

namespace veltan {

namespace {

using vetra::DataBase::Connection;
using vetra::DataBase::Row;
using vetra::DataBase::Statement;

// `peak` and `mixturecomp` refer to their owners; the connection layer switches foreign keys on,
// so a row for a missing owner is refused.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS [assay] ("
    " id INTEGER PRIMARY KEY, uuid TEXT, date INTEGER, filename TEXT, sample TEXT, mixture TEXT,"
    " iscalibration INTEGER, atmpressure REAL, airtemp REAL,"
    " ishidden INTEGER NOT NULL DEFAULT 0, isdeleted INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS [peak] ("
    " id INTEGER PRIMARY KEY, assayid INTEGER NOT NULL REFERENCES assay(id), nameid TEXT,"
    " name TEXT, area REAL, time REAL, height REAL, channel INTEGER, front REAL, back REAL);"
    "CREATE INDEX IF NOT EXISTS peak_assayid ON [peak](assayid);"
    "CREATE TABLE IF NOT EXISTS [mixture] ("
    " id INTEGER PRIMARY KEY, name TEXT, ballon TEXT, release INTEGER, expiry INTEGER);"
    "CREATE INDEX IF NOT EXISTS mixture_name ON [mixture](name);"
    "CREATE TABLE IF NOT EXISTS [mixturecomp] ("
    " id INTEGER PRIMARY KEY, mixtureid INTEGER NOT NULL REFERENCES mixture(id), nameid TEXT,"
    " name TEXT, concentration REAL, deviation REAL);"
    "CREATE INDEX IF NOT EXISTS mixturecomp_mixtureid ON [mixturecomp](mixtureid);";

// Lets the caller keep an id taken from elsewhere or let the database choose one; a given id that
// is already in the table collides with the primary key and the insert does not go in.
void bindOptionalId(Statement& statement, int index, const std::optional<int64_t>& id) {
    if (id) {
        statement.bindInt64(index, *id);
    } else {
        statement.bindNull(index);  // NULL into INTEGER PRIMARY KEY: the next rowid
    }
}

}  // namespace

// Every table and index is created only if it is absent, so opening an existing database keeps its
// rows.
HostDatabaseWriter::HostDatabaseWriter(const std::string& path) : connection_(path) {
    // One transaction: the schema appears whole or not at all, with a single sync.
    connection_.execute(std::string("BEGIN;") + kSchema + "COMMIT;");
}

// Parameter numbers follow the order of the column list, and the booleans are stored as 0 or 1.
// Returns the id the row got: row.id when one was set, else the one the database picked.
int64_t HostDatabaseWriter::addAssay(const AssayRow& row) {
    Statement insert(connection_,
                     "INSERT INTO [assay] (id, uuid, date, filename, sample, mixture, "
                     "iscalibration, atmpressure, airtemp, ishidden, isdeleted) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    bindOptionalId(insert, 1, row.id);
    insert.bindText(2, row.uuid);
    insert.bindInt64(3, row.date);
    insert.bindText(4, row.filename);
    insert.bindText(5, row.sample);
    insert.bindText(6, row.mixture);
    insert.bindInt64(7, row.isCalibration ? 1 : 0);
    insert.bindDouble(8, row.atmpressure);
    insert.bindDouble(9, row.airtemp);
    insert.bindInt64(10, row.isHidden ? 1 : 0);
    insert.bindInt64(11, row.isDeleted ? 1 : 0);
    insert.stepAll();
    // Read straight after the step, before another insert on this connection replaces it.
    return connection_.lastInsertRowid();
}

// assayId must name an assay row that already exists, such as the value addAssay returned, or the
// peak is refused.
void HostDatabaseWriter::addPeak(int64_t assayId, const PeakRow& row) {
    Statement insert(connection_,
                     "INSERT INTO [peak] (assayid, nameid, name, area, time, height, channel, "
                     "front, back) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);");
    insert.bindInt64(1, assayId);
    insert.bindText(2, row.nameid);
    insert.bindText(3, row.name);
    insert.bindDouble(4, row.area);
    insert.bindDouble(5, row.time);
    insert.bindDouble(6, row.height);
    insert.bindInt64(7, row.channel);
    insert.bindDouble(8, row.front);
    insert.bindDouble(9, row.back);
    insert.stepAll();
}

// Works the same way as addAssay; the returned id is the owner to pass to addMixtureComponent.
int64_t HostDatabaseWriter::addMixture(const MixtureRow& row) {
    Statement insert(connection_,
                     "INSERT INTO [mixture] (id, name, ballon, release, expiry) "
                     "VALUES (?, ?, ?, ?, ?);");
    bindOptionalId(insert, 1, row.id);
    insert.bindText(2, row.name);
    insert.bindText(3, row.ballon);
    insert.bindInt64(4, row.release);
    insert.bindInt64(5, row.expiry);
    insert.stepAll();
    return connection_.lastInsertRowid();
}

// mixtureId must name an existing mixture row, for example one returned by addMixture.
void HostDatabaseWriter::addMixtureComponent(int64_t mixtureId, const MixtureComponentRow& row) {
    Statement insert(connection_,
                     "INSERT INTO [mixturecomp] (mixtureid, nameid, name, concentration, "
                     "deviation) VALUES (?, ?, ?, ?, ?);");
    insert.bindInt64(1, mixtureId);
    insert.bindText(2, row.nameid);
    insert.bindText(3, row.name);
    insert.bindDouble(4, row.concentration);
    insert.bindDouble(5, row.deviation);
    insert.stepAll();
}

// Brackets a batch of add calls as one transaction closed by commit; a second BEGIN while one is
// open is refused by the database.
void HostDatabaseWriter::begin() {
    connection_.execute("BEGIN;");
}

void HostDatabaseWriter::commit() {
    connection_.execute("COMMIT;");
}

// Hidden and deleted assays stay in the table and are only filtered out here; the ids come in
// ascending order.
std::vector<int64_t> visibleAssayIds(const std::string& dbPath) {
    std::vector<int64_t> ids;
    Connection connection(dbPath);
    Statement query(connection,
                    "SELECT id FROM [assay] WHERE ishidden = 0 AND isdeleted = 0 ORDER BY id;");
    query.stepAll([&](const Row& row) { ids.push_back(row.int64(0, -1)); });
    return ids;
}

// Uses the same filter and order as visibleAssayIds, but on a read-only connection. ishidden and
// isdeleted are not selected, so those fields keep what a default AssayRow holds; a NULL date
// reads as 0 and a NULL iscalibration as false.
std::vector<AssayRow> visibleAssays(const std::string& dbPath) {
    std::vector<AssayRow> rows;
    Connection connection(dbPath, Connection::ReadOnly{});
    Statement query(connection,
                    "SELECT id, uuid, date, filename, sample, mixture, iscalibration, atmpressure, "
                    "airtemp FROM [assay] WHERE ishidden = 0 AND isdeleted = 0 ORDER BY id;");
    query.stepAll([&](const Row& row) {
        AssayRow a;
        a.id = row.int64(0, -1);
        a.uuid = row.text(1);
        a.date = row.int64(2, 0);
        a.filename = row.text(3);
        a.sample = row.text(4);
        a.mixture = row.text(5);
        a.isCalibration = row.int64(6, 0) != 0;
        a.atmpressure = row.real(7);
        a.airtemp = row.real(8);
        rows.push_back(std::move(a));
    });
    return rows;
}

// Runs one query per id in the order given. An id with no row adds nothing, so the result can be
// shorter than ids and its positions then do not line up with them.
std::vector<std::string> assayFiles(const std::string& dbPath, const std::vector<int64_t>& ids) {
    std::vector<std::string> files;
    Connection connection(dbPath);
    for (int32_t id : ids) {
        Statement query(connection, "SELECT filename FROM [assay] WHERE id = ?;");
        query.bindInt64(1, id);
        query.stepAll([&](const Row& row) { files.push_back(row.text(0)); });
    }
    return files;
}

// All or nothing: the first id outside the int32_t range, such as 2147483648, is logged and the
// whole list is rejected; otherwise the ids keep their order.
std::optional<std::vector<int32_t>> idsForPlugIn(const std::vector<int64_t>& ids) {
    std::vector<int32_t> narrow;
    narrow.reserve(ids.size());
    for (int64_t id : ids) {
        if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
            std::cerr << "veltan: assay " << id
                      << " cannot be handed to the plug-in: its assay ids are 32-bit\n";
            return std::nullopt;
        }
        narrow.push_back(static_cast<int32_t>(id));
    }
    return narrow;
}

}  // namespace veltan
