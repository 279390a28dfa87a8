/*
 * Tests the SQLite wrapper. Connection opens a file, or a private temporary database when given no
 * location. Statement prepares SQL on it, binds parameters and steps rows to a handler that reads
 * columns through Row. SqlException reports a failure with a code, a message and an optional SQL
 * text. The cases fix which message goes with each stage: opening, preparing and execute carry the
 * connection's detailed message, while stepping carries the generic text of the code plus the SQL.
 * Other cases check that finishing the rows, or throwing out of a handler, leaves no statement
 * unfinalized.
 */
#include "vetra/sqlite/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "host_db_fixture.h"

namespace vetra {
namespace {

using DataBase::Connection;
using DataBase::Row;
using DataBase::SqlException;
using DataBase::Statement;

// Runs `action`, which must throw SqlException, and hands the exception back for inspection.
template <typename Action>
SqlException catchSql(Action&& action) {
    // The exception is returned by copy. ADD_FAILURE is used instead of FAIL because FAIL only
    // works in functions returning void. If nothing throws, the test is marked failed but goes on
    // with an exception of code 0.
    try {
        action();
    } catch (const SqlException& e) {
        return e;
    }
    ADD_FAILURE() << "no SqlException";
    return SqlException("", 0, std::nullopt);
}

// No statement of the connection is left unfinalized, so sqlite3_close can close it.
bool noOpenStatements(const Connection& connection) {
    // With nullptr, sqlite3_next_stmt returns the connection's first prepared statement. A null
    // result therefore means every statement has been finalized.
    return sqlite3_next_stmt(connection.handle(), nullptr) == nullptr;
}

// The path helper places every database file in the fixture's folder, next to the host database.
class DatabaseTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (host.folder() / name).string(); }

    vetra::testing::HostDbFixture host;
};

TEST_F(DatabaseTest, OpenFailureCarriesConnectionMessageAndEmptySql) {
    // The folder does not exist, so the constructor itself throws. Here sql is present but empty,
    // which tells an open failure apart from a prepare failure, where it is absent.
    const auto e = catchSql([&] { Connection c(path("missing-folder/db.sqlite")); });
    EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
    EXPECT_STREQ(e.what(), "unable to open database file");
    ASSERT_TRUE(e.sql().has_value());
    EXPECT_EQ(*e.sql(), "");
}

// A new database gets UTF-16 texts, as the host's own do, and its file is the name given byte for
// byte, also where the name is not UTF-8 (a folder named in Windows-1251).
TEST_F(DatabaseTest, NewDatabaseIsUtf16AtExactlyTheNameGiven) {
    // These bytes are not valid UTF-8. The test requires them to reach the file system unchanged.
    const std::string name = path("\xcf\xf0\xee\xe1\xe0.sqlite");  // "Проба" in Windows-1251
    {
        Connection c(name);
        c.execute("CREATE TABLE t (s TEXT);");
        std::string encoding;
        Statement st(c, "PRAGMA encoding;");
        st.stepAll([&](const Row& row) { encoding = row.text(0); });
        // SQLite fixes a database's encoding once its first content is written. The wrapper must
        // therefore have chosen UTF-16 before the CREATE TABLE above.
        EXPECT_EQ(encoding, "UTF-16le");
    }
    EXPECT_TRUE(std::filesystem::exists(name));
    // Exactly two entries remain after the connection closes. This means no journal was left
    // behind and no second file was made under a converted name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host.folder()),
                            std::filesystem::directory_iterator()),
              2);  // the host database and this one
}

TEST_F(DatabaseTest, PrepareFailureCarriesConnectionMessageAndNoSql) {
    Connection connection(path("empty.sqlite"));
    // A prepare error carries the connection's detailed message, but no SQL text.
    const auto e = catchSql([&] { Statement s(connection, "SELECT id FROM [nothing];"); });
    EXPECT_EQ(e.code(), SQLITE_ERROR);
    EXPECT_STREQ(e.what(), "no such table: nothing");
    EXPECT_FALSE(e.sql().has_value());
}

TEST_F(DatabaseTest, FileOfGarbageBytesFailsOnPrepare) {
    // Opening is lazy: the header is read when the first statement needs the schema.
    Connection connection(host.writeGarbageFile("garbage.sqlite"));
    const auto e = catchSql([&] { Statement s(connection, "SELECT 1 FROM [assay];"); });
    // The bad header only shows up here, at prepare, not when the Connection is built.
    EXPECT_EQ(e.code(), SQLITE_NOTADB);
    EXPECT_STREQ(e.what(), "file is not a database");
    EXPECT_FALSE(e.sql().has_value());
}

struct StepFailureCase {
    const char* name;
    const char* failingSql;
    int code;
    const char* detailedMessage;  // what the connection says, which the exception must not carry
};

// Runs the same body for each StepFailureCase, while keeping DatabaseTest's path helper and
// fixture.
class StepFailureTest : public DatabaseTest,
                        public ::testing::WithParamInterface<StepFailureCase> {};

TEST_P(StepFailureTest, CarriesGenericTextAndTheSql) {
    const auto& param = GetParam();
    Connection connection(path("step.sqlite"));
    // One owner (id 1) and one item labelled 'a'. Each failing insert then breaks exactly one
    // rule: a NULL owner, a repeated label, or owner 2, which does not exist.
    connection.execute(
        "CREATE TABLE owner (id INTEGER PRIMARY KEY);"
        "CREATE TABLE item (id INTEGER PRIMARY KEY, ownerid INTEGER NOT NULL REFERENCES "
        "owner(id), label TEXT UNIQUE);"
        "INSERT INTO owner (id) VALUES (1);"
        "INSERT INTO item (ownerid, label) VALUES (1, 'a');");
    {
        Statement statement(connection, param.failingSql);
        const auto e = catchSql([&] { statement.stepAll(); });
        EXPECT_EQ(e.code(), param.code);
        // what() is only sqlite3_errstr of the code. The next line shows that the connection still
        // holds the detailed text the exception leaves out.
        EXPECT_STREQ(e.what(), sqlite3_errstr(param.code));
        EXPECT_STREQ(sqlite3_errmsg(connection.handle()), param.detailedMessage);
        ASSERT_TRUE(e.sql().has_value());
        EXPECT_EQ(*e.sql(), param.failingSql);
    }
    // Checked after the failing Statement has gone out of scope.
    EXPECT_TRUE(noOpenStatements(connection));
}

// The last lambda names each instance after its case, e.g.
// Constraints/StepFailureTest.CarriesGenericTextAndTheSql/Unique.
INSTANTIATE_TEST_SUITE_P(
    Constraints, StepFailureTest,
    ::testing::Values(
        StepFailureCase{"NotNull", "INSERT INTO item (ownerid, label) VALUES (NULL, 'b');",
                        SQLITE_CONSTRAINT, "NOT NULL constraint failed: item.ownerid"},
        StepFailureCase{"Unique", "INSERT INTO item (ownerid, label) VALUES (1, 'a');",
                        SQLITE_CONSTRAINT, "UNIQUE constraint failed: item.label"},
        // Refused only because every connection switches foreign keys on.
        StepFailureCase{"ForeignKey", "INSERT INTO item (ownerid, label) VALUES (2, 'b');",
                        SQLITE_CONSTRAINT, "FOREIGN KEY constraint failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, StatementIsFinalizedAfterItsLastRow) {
    Connection connection(path("done.sqlite"));
    Statement statement(connection, "SELECT 1 UNION ALL SELECT 2;");
    std::vector<int64_t> values;
    // The second argument of int64 is the value returned for NULL.
    statement.stepAll([&](const Row& row) { values.push_back(row.int64(0, -1)); });
    EXPECT_EQ(values, (std::vector<int64_t>{1, 2}));
    // stepAll finalizes the statement as soon as it runs out of rows, not only in the destructor.
    EXPECT_TRUE(noOpenStatements(connection));  // while the Statement object still lives
}

TEST_F(DatabaseTest, ThrowingRowHandlerLeavesNoStatementBehind) {
    Connection connection(path("handler.sqlite"));
    {
        Statement statement(connection, "SELECT 1;");
        // The handler's exception passes through stepAll unchanged.
        EXPECT_THROW(statement.stepAll([](const Row&) { throw std::runtime_error("stop"); }),
                     std::runtime_error);
    }
    EXPECT_TRUE(noOpenStatements(connection));
}

// int64 returns the caller's default, while int32, real and text fall back to 0, 0.0 and the empty
// string.
TEST_F(DatabaseTest, NullColumnsReadTheirDefaults) {
    Connection connection(path("nulls.sqlite"));
    connection.execute(
        "CREATE TABLE t (id INTEGER, date INTEGER, n INTEGER, x REAL, s TEXT);"
        "INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL);");
    Statement statement(connection, "SELECT id, date, n, x, s FROM t;");
    int rows = 0;
    statement.stepAll([&](const Row& row) {
        ++rows;
        EXPECT_TRUE(row.isNull(0));
        EXPECT_EQ(row.int64(0, -1), -1);  // identifiers ask for -1
        EXPECT_EQ(row.int64(1, 0), 0);    // dates ask for 0
        EXPECT_EQ(row.int32(2), 0);
        EXPECT_EQ(row.real(3), 0.0);
        EXPECT_EQ(row.text(4), "");
    });
    EXPECT_EQ(rows, 1);
}

TEST_F(DatabaseTest, ValuesReadBackThroughTheReaders) {
    Connection connection(path("values.sqlite"));
    connection.execute("CREATE TABLE t (id INTEGER, n INTEGER, x REAL, s TEXT, i TEXT);");
    {
        Statement insert(connection, "INSERT INTO t VALUES (?, ?, ?, ?, ?);");
        // 5000000000 does not fit in 32 bits, so this checks that the full 64-bit value is stored
        // and read.
        insert.bindInt64(1, 5000000000);
        insert.bindInt64(2, -7);
        insert.bindInt64(3, 3);  // an integer in a REAL column comes back as 3.0
        insert.bindText(4, "Метан C1");
        insert.bindText(5, "2.5");  // a number text read as double is converted by SQLite
        insert.stepAll();
    }
    Statement statement(connection, "SELECT id, n, x, s, i FROM t;");
    statement.stepAll([&](const Row& row) {
        EXPECT_FALSE(row.isNull(0));
        EXPECT_EQ(row.int64(0, -1), 5000000000);
        EXPECT_EQ(row.int32(1), -7);
        EXPECT_EQ(row.real(2), 3.0);
        EXPECT_EQ(row.text(3), "Метан C1");
        EXPECT_EQ(row.real(4), 2.5);
    });
}

TEST_F(DatabaseTest, BindIdWidensWithoutSign) {
    Connection connection(path("bind.sqlite"));
    Statement statement(connection, "SELECT ?;");
    // -1 reads back as 4294967295, which is 2^32 − 1. The id is taken as unsigned 32-bit before
    // widening, not sign-extended to -1.
    statement.bindId(1, -1);
    int64_t value = 0;
    statement.stepAll([&](const Row& row) { value = row.int64(0, 0); });
    EXPECT_EQ(value, 4294967295);
}

TEST_F(DatabaseTest, BoundTextIsCopiedAndEmptyTextIsNotNull) {
    Connection connection(path("text.sqlite"));
    Statement statement(connection, "SELECT ?, ? IS NULL;");
    {
        std::string temporary = "Этан";
        statement.bindText(1, temporary);
        temporary.assign("xxxxxxxx");  // the bound copy must not follow the buffer
    }
    // A default string_view has a null data pointer and size 0. It must still bind as empty text,
    // so `? IS NULL` gives 0.
    statement.bindText(2, std::string_view());
    statement.stepAll([&](const Row& row) {
        EXPECT_EQ(row.text(0), "Этан");
        EXPECT_EQ(row.int32(1), 0);
    });
}

TEST_F(DatabaseTest, BindOutOfRangeThrows) {
    Connection connection(path("range.sqlite"));
    Statement statement(connection, "SELECT ?;");
    // "SELECT ?" has one parameter, so index 2 is out of range. A bind failure throws instead of
    // being ignored.
    const auto e = catchSql([&] { statement.bindInt64(2, 1); });
    EXPECT_EQ(e.code(), SQLITE_RANGE);
}

TEST_F(DatabaseTest, ExecuteFailureCarriesMessageAndSql) {
    Connection connection(path("exec.sqlite"));
    const std::string sql = "DROP TABLE [absent];";
    // Unlike a step failure, execute carries both the detailed message and the SQL it ran.
    const auto e = catchSql([&] { connection.execute(sql); });
    EXPECT_EQ(e.code(), SQLITE_ERROR);
    EXPECT_STREQ(e.what(), "no such table: absent");
    EXPECT_EQ(e.sql(), sql);
}

// While the outer statement on `first` is in the middle of stepping, a second connection reads the
// same file. For n = 1 the count is 1, and for n = 2 it is 2.
TEST_F(DatabaseTest, SecondConnectionReadsWhileTheFirstSteps) {
    const std::string location = path("two.sqlite");
    Connection first(location);
    first.execute("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1), (2);");
    Statement outer(first, "SELECT n FROM t ORDER BY n;");
    std::vector<int64_t> seen;
    outer.stepAll([&](const Row& row) {
        Connection second(location);
        Statement inner(second, "SELECT count(*) FROM t WHERE n <= ?;");
        inner.bindInt64(1, row.int64(0, -1));
        inner.stepAll([&](const Row& r) { seen.push_back(r.int64(0, -1)); });
    });
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2}));
}

// A table made without a location is not seen by a later connection without one.
TEST_F(DatabaseTest, AbsentLocationOpensAPrivateTemporaryDatabase) {
    {
        Connection first(std::nullopt);
        first.execute("CREATE TABLE t (n INTEGER);");
    }
    Connection second(std::nullopt);
    const auto e = catchSql([&] { Statement s(second, "SELECT n FROM t;"); });
    EXPECT_STREQ(e.what(), "no such table: t");
}

}  // namespace
}  // namespace vetra
