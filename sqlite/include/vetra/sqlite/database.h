// A thin layer over SQLite that every database user goes through. Each user operation opens its
// own connection, prepares its statements, steps them with typed column readers and lets both go
// at the end of the operation; every SQLite failure leaves it as DataBase::SqlException.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vetra {

namespace DataBase {

class SqlException : public std::runtime_error {
public:
    // `sql`: empty text when opening failed, none when preparing failed.
    SqlException(const std::string& description, int32_t code, std::optional<std::string> sql);
    int32_t code() const { return code_; }
    const std::optional<std::string>& sql() const { return sql_; }

private:
    int32_t code_;
    std::optional<std::string> sql_;
};

// One open connection, closed with sqlite3_close when it goes out of scope.
class Connection {
public:
    // Opens (creating when missing) the database at `location`; an absent location opens the
    // empty name, a private temporary database. Foreign keys are switched on. Throws SqlException.
    explicit Connection(const std::optional<std::string>& location);
    // Opens an existing database for reading only; the location is taken as the bytes it is. An
    // immutable one is read as it stands, without the locks and shared-memory files other
    // connections would need (for a file or folder this program may not write).
    struct ReadOnly {
        bool immutable = false;
    };
    Connection(const std::string& location, ReadOnly);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* handle() const { return db_; }
    // Where this connection was opened.
    const std::optional<std::string>& location() const { return location_; }
    // A second connection on the same location, opened the same way (a reader stepping one
    // statement while another runs).
    Connection sibling() const;

    // How long a statement waits for another connection's lock before it fails with
    // SQLITE_BUSY.
    void setBusyTimeout(int milliseconds);
    // Whether the database could only be opened for reading (a write-protected file).
    bool readOnly() const;

    // Runs SQL without result rows (several statements allowed). Throws SqlException.
    void execute(const std::string& sql);
    int64_t lastInsertRowid() const;

private:
    std::optional<std::string> location_;
    std::optional<ReadOnly> readOnlyMode_;  // how a read-only connection was opened
    sqlite3* db_ = nullptr;
};

// The columns of the current row, read in column order by a row handler.
class Row {
public:
    explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // SQL NULL gives `nullValue` (the callers pass -1 for identifiers, 0 for dates).
    int64_t int64(int column, int64_t nullValue) const;
    int32_t int32(int column) const;     // NULL gives 0
    double real(int column) const;       // NULL gives 0; integers and texts converted by SQLite
    std::string text(int column) const;  // NULL gives an empty text
    bool isNull(int column) const;

private:
    sqlite3_stmt* stmt_;
};

// A prepared statement, finalized when it goes out of scope (also after a failure), so it never
// outlives its connection's close.
class Statement {
public:
    // Prepares `sql` as it stands: values reach statements only through bound parameters.
    // Throws SqlException (sql = none) with the connection's message.
    Statement(Connection& connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are 1-based. Identifiers are widened without sign.
    void bindId(int index, int32_t id);
    void bindInt64(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, std::string_view text);
    void bindNull(int index);

    // Steps every row, handing each to `onRow`; finalizes on SQLITE_DONE. Any other result
    // throws SqlException with SQLite's fixed text for the code and the statement's SQL.
    void stepAll(const std::function<void(const Row&)>& onRow = {});

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace DataBase
}  // namespace vetra
