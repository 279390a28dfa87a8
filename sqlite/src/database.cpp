#include "vetra/sqlite/database.h"

#include <sqlite3.h>

#include <cctype>
#include <utility>

#include "vetra/platform/text.h"

namespace vetra {

namespace DataBase {

SqlException::SqlException(const std::string& description, int32_t code,
                           std::optional<std::string> sql)
    : std::runtime_error(description), code_(code), sql_(std::move(sql)) {}

Connection::Connection(const std::optional<std::string>& location) : location_(location) {
    // The file name is passed as the bytes it is: a name that is not valid UTF-8 (a folder named
    // in Windows-1251) opens that file, not another one. A database created here gets UTF-16 as
    // its text encoding, as the host's own connections give it; an absent location is the empty
    // name, a private temporary database.
    const std::string name = location.value_or(std::string());
    int rc =
        sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "PRAGMA encoding = 'UTF-16';", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run for a throwing constructor: close here. SQLite hands out a
        // handle even when opening fails (except when out of memory), and it carries the message.
        std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlException(message, rc, std::string());
    }
}

Connection::Connection(const std::string& location, ReadOnly mode)
    : location_(location), readOnlyMode_(mode) {
    std::string name = location;
    int flags = SQLITE_OPEN_READONLY;
    if (mode.immutable) {
        // A URI; every byte outside the unreserved set is percent-encoded.
        name = "file:";
        for (unsigned char c : location) {
            if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
                name += static_cast<char>(c);
            } else {
                static constexpr char kHex[] = "0123456789ABCDEF";
                name += '%';
                name += kHex[c >> 4];
                name += kHex[c & 0xF];
            }
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlException(message, rc, std::string());
    }
}

Connection Connection::sibling() const {
    if (readOnlyMode_ && location_)
        return Connection(*location_, *readOnlyMode_);
    return Connection(location_);
}

void Connection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

bool Connection::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

Connection::~Connection() {
    // Every Statement finalizes in its own destructor, so no statement is left to make the plain
    // close fail with SQLITE_BUSY.
    sqlite3_close(db_);
}

void Connection::execute(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqlException(message, rc, sql);
    }
}

int64_t Connection::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

bool Row::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t Row::int64(int column, int64_t nullValue) const {
    // The type is tested before the value is read: reading may convert the stored value.
    if (isNull(column))
        return nullValue;
    return sqlite3_column_int64(stmt_, column);
}

int32_t Row::int32(int column) const {
    if (isNull(column))
        return 0;
    return sqlite3_column_int(stmt_, column);
}

double Row::real(int column) const {
    if (isNull(column))
        return 0;
    return sqlite3_column_double(stmt_, column);
}

std::string Row::text(int column) const {
    if (isNull(column))
        return {};
    // SQLite converts a UTF-16 database's text to UTF-8 here; the length is read after the text,
    // as the conversion may change it.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int length = sqlite3_column_bytes(stmt_, column);
    if (!bytes)
        return {};
    return std::string(bytes, static_cast<std::size_t>(length));
}

Statement::Statement(Connection& connection, const std::string& sql) {
    const int rc = sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // No statement exists, so there is no SQL text to report.
        std::string message = sqlite3_errmsg(connection.handle());
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqlException(message, rc, std::nullopt);
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

namespace {

// A failing bind is a caller's mistake (a parameter number out of range); it is reported with
// the connection's message and the statement's SQL.
void checkBind(sqlite3_stmt* stmt, int rc) {
    if (rc == SQLITE_OK)
        return;
    const char* sql = stmt ? sqlite3_sql(stmt) : nullptr;
    throw SqlException(stmt ? sqlite3_errmsg(sqlite3_db_handle(stmt)) : sqlite3_errstr(rc), rc,
                       sql ? std::optional<std::string>(sql) : std::nullopt);
}

}  // namespace

void Statement::bindId(int index, int32_t id) {
    // Identifiers are never negative; a 32-bit value is widened without sign.
    checkBind(stmt_,
              sqlite3_bind_int64(stmt_, index, static_cast<int64_t>(static_cast<uint32_t>(id))));
}

void Statement::bindInt64(int index, int64_t value) {
    checkBind(stmt_, sqlite3_bind_int64(stmt_, index, value));
}

void Statement::bindDouble(int index, double value) {
    checkBind(stmt_, sqlite3_bind_double(stmt_, index, value));
}

void Statement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the text, so `text` need not outlive the statement. A null
    // pointer would bind SQL NULL, so an empty view without storage is bound as "".
    const char* data = text.data() ? text.data() : "";
    checkBind(stmt_,
              sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bindNull(int index) {
    checkBind(stmt_, sqlite3_bind_null(stmt_, index));
}

void Statement::stepAll(const std::function<void(const Row&)>& onRow) {
    // Nothing to step: the SQL held no statement (only blanks or a comment), or the statement
    // was finalized after its last row.
    if (!stmt_)
        return;
    int rc = sqlite3_step(stmt_);
    while (rc == SQLITE_ROW) {
        if (onRow)
            onRow(Row(stmt_));
        rc = sqlite3_step(stmt_);
    }
    if (rc != SQLITE_DONE) {
        // SQLite's fixed text for the code, not the connection's message. The SQL is copied: the
        // statement's own text goes with the statement, which the destructor finalizes.
        const char* sql = sqlite3_sql(stmt_);
        throw SqlException(sqlite3_errstr(rc), rc, std::string(sql ? sql : ""));
    }
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

}  // namespace DataBase
}  // namespace vetra
