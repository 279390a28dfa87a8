// The control-chart database: tables and the components' names, stored calibrations, the names
// and series read back, and the messages of every failure, on files built in each test.
#include "vetra/charts/chart_database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "vetra/calc/components_db.h"
#include "vetra/sqlite/database.h"

namespace vetra::charts {
namespace {

namespace fs = std::filesystem;
using DataBase::Connection;
using DataBase::Row;
using DataBase::Statement;

// The Grads table as a file made elsewhere has it: one row per component per calibration date,
// keyed by (Date, name). Tests run it before CheckDatabase to see how existing tables are treated.
const char* const kCreateGrads =
    "CREATE TABLE IF NOT EXISTS Grads(Date datetime,name text,K1 double,K2 double,K3 double,avK "
    "double,diff double,PRIMARY KEY(Date, name),UNIQUE(Date, name));";
// ID is the integer primary key and name is unique, so a second row with a taken ID or a taken
// name conflicts.
const char* const kCreateComps =
    "CREATE TABLE IF NOT EXISTS Comps(ID integer PRIMARY KEY UNIQUE,name text UNIQUE);";

// Only id and name are set; the record's other fields keep their defaults.
ComponentRecord component(int32_t id, const std::string& name) {
    ComponentRecord record;
    record.id = id;
    record.name = name;
    return record;
}

// Rows of a query, each as its `columns` first columns' texts joined by "|" (NULL as "<null>").
std::vector<std::string> rows(const fs::path& file, const std::string& sql, int columns) {
    // Each helper call opens its own connection, so it reads the file independently of the
    // ChartDatabase under test.
    Connection connection(file.string());
    std::vector<std::string> out;
    Statement statement(connection, sql);
    statement.stepAll([&](const Row& row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                line += "|";
            // NULL is tested before text() so that a missing value shows as "<null>" in the joined
            // line.
            line += row.isNull(column) ? "<null>" : row.text(column);
        }
        out.push_back(line);
    });
    return out;
}

// Stays -1 when the query yields no row, so a missing result differs from a count of 0. Only the
// last row's first column is kept.
int64_t count(const fs::path& file, const std::string& sql) {
    Connection connection(file.string());
    int64_t n = -1;
    Statement(connection, sql).stepAll([&](const Row& row) { n = row.int64(0, 0); });
    return n;
}

// Tests pass several semicolon-separated statements at once, such as kCreateGrads + kCreateComps +
// an INSERT, through this one call.
void execute(const fs::path& file, const std::string& sql) {
    Connection connection(file.string());
    connection.execute(sql);
}

// K1, K2 and K3 are avK - 0.1, avK and avK + 0.1, and avK is stored again. For example,
// entry("Метан", 1.0) gives 0.9, 1.0, 1.1 and 1.0 with diff 0.5, which is the row the duplicate
// test reads back.
ChartCalibrationEntry entry(const std::string& name, double avK, double diff = 0.5) {
    return ChartCalibrationEntry{name, 0, avK - 0.1, avK, avK + 0.1, avK, diff};
}

// The expected text is the head, then the error text in quotes, then the code after CRLF. With
// kAddHead, "constraint failed" and 19 it ends in "Текст ошибки: \"constraint failed\"\r\nКод
// ошибки: 19".
ChartMessage databaseError(const std::string& head, const std::string& message, int code) {
    return ChartMessage{
        head + "Текст ошибки: \"" + message + "\"\r\nКод ошибки: " + std::to_string(code),
        "Ошибка базы данных", MessageIcon::Error};
}

// Unlike databaseError, these fixed messages carry no error text or code: reads of names and
// series fail with the same words whatever went wrong.
const ChartMessage kListFailed{"Не удается считать список компонентов.", "Ошибка чтения БД",
                               MessageIcon::Error};
const ChartMessage kReadFailed{"Не удается считать данные для построения графика.",
                               "Ошибка чтения БД", MessageIcon::Error};
// Each head ends in CRLF because databaseError appends the error text directly after it.
const std::string kAddHead = "При добавлении градуировки в карты Шухарта произошла ошибка.\r\n";
const std::string kCheckHead = "При проверке ДБ произошла ошибка.\r\n";
// Used for a failure while filling Comps. kCheckHead is used when the check fails earlier, as on a
// file that is not a database.
const std::string kCompsHead =
    "При проверке ДБ (созданнии таблицы компонентов) произошла ошибка.\r\n";
const std::string kFindHead = "При поиске текущей градуировке в БД произошла ошибка.\r\n";

// Each test gets its own temporary folder, a database object for a file inside it, and three
// components with IDs 0, 1 and 2.
class ChartDatabaseTest : public ::testing::Test {
protected:
    testing::TempFolder folder{"vetra-chartdb"};
    fs::path file = folder / "vetra.sqlite";
    // The object exists before any test step, but a test may still write its own tables or bytes
    // into the file before its first operation.
    ChartDatabase db{file};
    std::vector<ComponentRecord> components = {component(0, "Метан"), component(1, "Этан"),
                                               component(2, "Пропан")};
};

// A nullopt result means the check succeeded. Grads is created empty and Comps gets the three
// components.
TEST_F(ChartDatabaseTest, CheckCreatesBothTablesAndFillsComps) {
    EXPECT_EQ(db.CheckDatabase(components), std::nullopt);
    EXPECT_EQ(rows(file, "SELECT ID, name FROM Comps ORDER BY ID;", 2),
              (std::vector<std::string>{"0|Метан", "1|Этан", "2|Пропан"}));
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM Grads;"), 0);
    // The second check finds the first ID 0 and fills again: nothing changes.
    EXPECT_EQ(db.CheckDatabase(components), std::nullopt);
    // Still three rows: the second fill adds no duplicates.
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM Comps;"), 3);
}

// A first ID of 0 marks Comps for filling. Row 0 keeps its old name, and only the missing IDs 1
// and 2 are added.
TEST_F(ChartDatabaseTest, CompsWithFirstIdZeroIsFilledAgainAndKeepsItsRows) {
    execute(file, std::string(kCreateGrads) + kCreateComps +
                      "INSERT INTO Comps VALUES(0, 'Старое имя');");
    EXPECT_EQ(db.CheckDatabase(components), std::nullopt);
    EXPECT_EQ(rows(file, "SELECT ID, name FROM Comps ORDER BY ID;", 2),
              (std::vector<std::string>{"0|Старое имя", "1|Этан", "2|Пропан"}));
}

// When the first ID is above 0, no component is added, although IDs 0 to 2 are absent.
TEST_F(ChartDatabaseTest, CompsWithFirstIdAboveZeroIsLeftAlone) {
    execute(file, std::string(kCreateGrads) + kCreateComps + "INSERT INTO Comps VALUES(5, 'X');");
    EXPECT_EQ(db.CheckDatabase(components), std::nullopt);
    EXPECT_EQ(rows(file, "SELECT ID, name FROM Comps;", 2), (std::vector<std::string>{"5|X"}));
}

// Without a primary key, ID may be NULL. The NULL row reads as ID 0, so filling runs and adds all
// three components beside it: 1 + 3 = 4 rows.
TEST_F(ChartDatabaseTest, CompsWithANullIdReadsAsZeroAndIsFilledAgain) {
    execute(file, std::string(kCreateGrads) +
                      "CREATE TABLE Comps(ID integer, name text UNIQUE);"
                      "INSERT INTO Comps VALUES(NULL, 'Без номера');");
    EXPECT_EQ(db.CheckDatabase(components), std::nullopt);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM Comps;"), 4);
}

// The apostrophe has to survive every path: the Comps fill, the Grads insert, the name list and
// the series query by name.
TEST_F(ChartDatabaseTest, ANameWithAnApostropheIsStoredAsItIs) {
    components.push_back(component(3, "n'Pentane"));
    EXPECT_EQ(db.CheckDatabase(components), std::nullopt);
    EXPECT_EQ(rows(file, "SELECT name FROM Comps WHERE ID = 3;", 1),
              (std::vector<std::string>{"n'Pentane"}));
    const auto added = db.AddCalibration(1'700'000'000, {entry("n'Pentane", 1.5)});
    EXPECT_TRUE(added.stored);
    const auto names = db.ListComponentNames();
    EXPECT_EQ(names.names, (std::vector<std::string>{"n'Pentane"}));
    const auto series = db.ReadSeries("n'Pentane", kCriterionMean, 0, 2'000'000'000);
    EXPECT_EQ(series.failure, std::nullopt);
    EXPECT_EQ(series.y, (std::vector<double>{1.5}));
}

// IsCalibrationNew looks at the date alone. Once a date is stored it no longer reads as new, while
// the next second still does.
TEST_F(ChartDatabaseTest, ACalibrationAddedTwiceIsStoredOnce) {
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    const int64_t date = 1'700'000'000;
    const auto answer = db.IsCalibrationNew(date);
    EXPECT_TRUE(answer.isNew);
    EXPECT_EQ(answer.failure, std::nullopt);

    const auto first = db.AddCalibration(date, {entry("Метан", 1.0), entry("Этан", 2.0)});
    EXPECT_TRUE(first.stored);
    EXPECT_EQ(first.message, (ChartMessage{"Градуировка успешно добавлена в базу данных.", "",
                                           MessageIcon::Information}));
    EXPECT_FALSE(db.IsCalibrationNew(date).isNew);
    EXPECT_TRUE(db.IsCalibrationNew(date + 1).isNew);

    // The same date again: the stored rows stay as they were.
    const auto second = db.AddCalibration(date, {entry("Метан", 9.0), entry("Этан", 9.0)});
    EXPECT_TRUE(second.stored);
    // Values come back as SQLite's text, such as 1.0 and 0.9. None of the second add's 9.0 values
    // appear.
    EXPECT_EQ(rows(file, "SELECT Date, name, K1, K2, K3, avK, diff FROM Grads ORDER BY name;", 7),
              (std::vector<std::string>{"1700000000|Метан|0.9|1.0|1.1|1.0|0.5",
                                        "1700000000|Этан|1.9|2.0|2.1|2.0|0.5"}));
}

// A date of zero or below counts as no calibration. It never reads as new, and the add stores
// nothing and gives no message at all, not even an error.
TEST_F(ChartDatabaseTest, NoCalibrationWithoutADate) {
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    EXPECT_FALSE(db.IsCalibrationNew(0).isNew);
    EXPECT_FALSE(db.IsCalibrationNew(-5).isNew);
    const auto added = db.AddCalibration(0, {entry("Метан", 1.0)});
    EXPECT_FALSE(added.stored);
    EXPECT_EQ(added.message, std::nullopt);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM Grads;"), 0);
}

// The trigger lets the first two inserts through and aborts the third. A count of 0 afterwards
// shows that the two earlier rows were undone with it.
TEST_F(ChartDatabaseTest, AFailedAddStoresNothingAndCanBeRepeated) {
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    // Another program's trigger refuses the third row.
    execute(file,
            "CREATE TRIGGER refuse BEFORE INSERT ON Grads WHEN NEW.name = 'Пропан' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const std::vector<ChartCalibrationEntry> entries = {entry("Метан", 1), entry("Этан", 2),
                                                        entry("Пропан", 3)};
    const auto failed = db.AddCalibration(1'700'000'000, entries);
    EXPECT_FALSE(failed.stored);
    // Code 19 is SQLite's constraint code; RAISE(ABORT) reports under it.
    EXPECT_EQ(failed.message, databaseError(kAddHead, "constraint failed", 19));
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM Grads;"), 0);
    // The date still reads as new, so the same add can be tried again once the trigger is dropped.
    EXPECT_TRUE(db.IsCalibrationNew(1'700'000'000).isNew);

    execute(file, "DROP TRIGGER refuse;");
    EXPECT_TRUE(db.AddCalibration(1'700'000'000, entries).stored);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM Grads;"), 3);
}

// x is the Date divided by 1e6, so date 1'100'000'000 gives 1100. Both bounds exclude their own
// date, and reversed bounds give no points rather than a failure.
TEST_F(ChartDatabaseTest, SeriesBoundsAreExclusive) {
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    for (int64_t date : {1'000'000'000, 1'100'000'000, 1'200'000'000})
        ASSERT_TRUE(db.AddCalibration(date, {entry("Метан", date / 1e8, date / 1e9)}).stored);
    struct Case {
        int64_t start, end;
        std::vector<double> x;
    } cases[] = {
        {1'000'000'000, 1'200'000'000, {1100}},
        {999'999'999, 1'200'000'001, {1000, 1100, 1200}},
        {1'000'000'000, 1'000'000'001, {}},
        {1'200'000'000, 1'000'000'000, {}},
    };
    // An empty window is no failure: failure stays nullopt when no row falls inside.
    for (const Case& c : cases) {
        const auto series = db.ReadSeries("Метан", kCriterionMean, c.start, c.end);
        EXPECT_EQ(series.failure, std::nullopt);
        EXPECT_EQ(series.x, c.x) << c.start << ".." << c.end;
    }
    const auto range = db.ReadSeries("Метан", kCriterionRange, 0, 2'000'000'000);
    EXPECT_EQ(range.y, (std::vector<double>{1.0, 1.1, 1.2}));
    const auto mean = db.ReadSeries("Метан", kCriterionMean, 0, 2'000'000'000);
    EXPECT_EQ(mean.y, (std::vector<double>{10, 11, 12}));
    // The name is matched as it is stored.
    EXPECT_TRUE(db.ReadSeries("метан", kCriterionMean, 0, 2'000'000'000).x.empty());
}

// The rows are inserted in the order 3, 2, 1 million, and the series still comes back sorted by
// date: x is 1, 2, 3.
TEST_F(ChartDatabaseTest, RowsComeInAscendingDateWhateverTheirOrderInTheFile) {
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    for (int64_t date : {3'000'000, 1'000'000, 2'000'000})
        ASSERT_TRUE(db.AddCalibration(date, {entry("Этан", date / 1e6)}).stored);
    const auto series = db.ReadSeries("Этан", kCriterionMean, 0, 10'000'000);
    EXPECT_EQ(series.x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(series.y, (std::vector<double>{1, 2, 3}));
}

// Hand-built rows with a NULL Date, NULL avK and diff, and a NULL name test how each kind of NULL
// is read.
TEST_F(ChartDatabaseTest, NullsReadAsZero) {
    execute(file, std::string(kCreateGrads) + kCreateComps +
                      "INSERT INTO Grads VALUES(NULL, 'Метан', 1, 1, 1, 5, 6);"
                      "INSERT INTO Grads VALUES(2000000, 'Метан', 1, 1, 1, NULL, NULL);"
                      "INSERT INTO Grads VALUES(3000000, NULL, 1, 1, 1, 1, 1);");
    // A NULL Date is outside every period; NULL values read as 0.
    for (int criterion : {kCriterionMean, kCriterionRange}) {
        const auto series = db.ReadSeries("Метан", criterion, -1, 10'000'000);
        EXPECT_EQ(series.failure, std::nullopt);
        EXPECT_EQ(series.x, (std::vector<double>{2}));
        EXPECT_EQ(series.y, (std::vector<double>{0}));
    }
    // The row with a NULL name appears in the list as an empty name, beside Метан: two names in
    // all.
    const auto names = db.ListComponentNames();
    EXPECT_EQ(names.failure, std::nullopt);
    ASSERT_EQ(names.names.size(), 2u);
    EXPECT_NE(std::find(names.names.begin(), names.names.end(), ""), names.names.end());
}

// Names come from Grads, not Comps. Гелий and Водород are listed though Comps lacks them, Гелий
// only once for two rows, and Этан and Пропан do not appear because they have no calibration.
TEST_F(ChartDatabaseTest, AnotherProgramsRowsAreListed) {
    execute(file, std::string(kCreateGrads) + kCreateComps +
                      "INSERT INTO Grads VALUES(1000, 'Гелий', 1, 1, 1, 1, 0);"
                      "INSERT INTO Grads VALUES(2000, 'Гелий', 1, 1, 1, 1, 0);"
                      "INSERT INTO Grads VALUES(2000, 'Водород', 1, 1, 1, 1, 0);");
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    ASSERT_TRUE(db.AddCalibration(3000, {entry("Метан", 1)}).stored);
    auto names = db.ListComponentNames().names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Водород", "Гелий", "Метан"}));
}

// -1 and 2 are not accepted as criteria. They fail with the fixed read message and give no points.
TEST_F(ChartDatabaseTest, ACriterionOutOfRangeFailsWithTheReadMessage) {
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    ASSERT_TRUE(db.AddCalibration(1000, {entry("Метан", 1)}).stored);
    for (int criterion : {-1, 2}) {
        const auto series = db.ReadSeries("Метан", criterion, 0, 2000);
        EXPECT_EQ(series.failure, kReadFailed);
        EXPECT_TRUE(series.x.empty());
    }
}

// The file holds only an unrelated table. Both reads fail with their fixed messages rather than
// returning empty results.
TEST_F(ChartDatabaseTest, AReadOfTablesThatAreMissingFails) {
    execute(file, "CREATE TABLE Other(a);");
    EXPECT_EQ(db.ListComponentNames().failure, kListFailed);
    EXPECT_EQ(db.ReadSeries("Метан", kCriterionMean, 0, 2000).failure, kReadFailed);
}

// Code 26 is SQLite's "not a database" code. Every operation fails with it or its fixed message,
// and the final byte comparison shows that none of them wrote to the file.
TEST_F(ChartDatabaseTest, AFileThatIsNotADatabaseGivesTheMessagesAndStaysAsItWas) {
    const std::string bytes = "Это не база данных, а текст оператора.\r\n" + std::string(600, 'x');
    testing::writeBytes(file, bytes);
    const std::string notADatabase = "file is not a database";
    EXPECT_EQ(db.CheckDatabase(components), databaseError(kCheckHead, notADatabase, 26));
    const auto answer = db.IsCalibrationNew(1000);
    EXPECT_EQ(answer.failure, databaseError(kFindHead, notADatabase, 26));
    // isNew stays true on failure, so a caller has to check failure before trusting isNew.
    EXPECT_TRUE(answer.isNew);
    const auto added = db.AddCalibration(1000, {entry("Метан", 1)});
    EXPECT_FALSE(added.stored);
    EXPECT_EQ(added.message, databaseError(kAddHead, notADatabase, 26));
    EXPECT_EQ(db.ListComponentNames().failure, kListFailed);
    EXPECT_EQ(db.ReadSeries("Метан", kCriterionMean, 0, 2000).failure, kReadFailed);
    EXPECT_EQ(testing::readBytes(file), bytes);
}

// An empty path fails with SQLite's cannot-open code 14. The failure appears on each operation,
// not when the object is built.
TEST_F(ChartDatabaseTest, AFolderThatWasNeverDeterminedOpensNothing) {
    const ChartDatabase nowhere{fs::path()};
    const std::string cannotOpen = "unable to open database file";
    EXPECT_EQ(nowhere.CheckDatabase(components), databaseError(kCheckHead, cannotOpen, 14));
    EXPECT_EQ(nowhere.AddCalibration(1000, {entry("Метан", 1)}).message,
              databaseError(kAddHead, cannotOpen, 14));
    EXPECT_EQ(nowhere.ListComponentNames().failure, kListFailed);
}

// The operations on a write-protected file, run as a user that may not write it (the tests may
// run as root, who may write anything): their messages, one per line, through a pipe.
std::string operationsOnReadOnlyFile(const fs::path& file) {
    // The child writes its report into the pipe and the parent reads it back. Each side closes the
    // end it does not use.
    int channel[2];
    if (pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Root may write any file, so the child drops to uid and gid 65534 first. setgid comes
        // before setuid because after leaving root the group can no longer be changed. Exit code 2
        // marks a failed drop.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        const ChartDatabase db{file};
        std::string out;
        // Each step adds one line: "ok" when there is no message, otherwise the caption and text.
        const auto note = [&](const std::optional<ChartMessage>& m) {
            out += (m ? m->caption + ": " + m->text : std::string("ok")) + "\n";
        };
        note(db.CheckDatabase({component(0, "Метан")}));
        note(db.IsCalibrationNew(1000).failure);
        const auto added = db.AddCalibration(3000, {entry("Метан", 1)});
        out += added.stored ? "stored\n" : "not stored\n";
        note(added.message);
        const auto names = db.ListComponentNames();
        note(names.failure);
        for (const std::string& name : names.names)
            out += name + "\n";
        const auto series = db.ReadSeries("Метан", kCriterionMean, 0, 5000);
        note(series.failure);
        out += std::to_string(series.x.size()) + " points\n";
        // The whole report goes out in one write. A short write exits with code 3.
        if (write(channel[1], out.data(), out.size()) != static_cast<ssize_t>(out.size()))
            _exit(3);
        _exit(0);
    }
    // Closing the parent's own write end lets read reach end of file once the child exits;
    // otherwise it would block forever.
    close(channel[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    // The parent waits only after reading everything. A nonzero or signalled exit is appended, so
    // the comparison fails and shows the status.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += "child failed with status " + std::to_string(status);
    return out;
}

// The expected report: the check fails while filling Comps with the read-only code 8,
// IsCalibrationNew is ok, and the add is refused with the same error. The list gives Метан, and
// the series finds 2 points because 1000 and 2000 lie inside 0 to 5000.
TEST_F(ChartDatabaseTest, AWriteProtectedFileIsReadAndRefusesTheAdd) {
    // A file made by an older copy of the program: the tables without the series index. Its
    // Comps starts at ID 0, so the check fills it again, which the file refuses; it is still
    // read.
    execute(file, std::string(kCreateGrads) + kCreateComps +
                      "INSERT INTO Comps VALUES(0, 'Метан');"
                      "INSERT INTO Grads VALUES(1000, 'Метан', 1, 1, 1, 1, 0);"
                      "INSERT INTO Grads VALUES(2000, 'Метан', 1, 1, 1, 1, 0);");
    const std::string bytes = testing::readBytes(file);
    // Write access for group and others is taken from the folder, so the child, as another user,
    // cannot create any file beside the database either.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(operationsOnReadOnlyFile(file),
              "Ошибка базы данных: " + kCompsHead +
                  "Текст ошибки: \"attempt to write a readonly database\"\r\nКод ошибки: 8\n"
                  "ok\nnot stored\nОшибка базы данных: " +
                  kAddHead +
                  "Текст ошибки: \"attempt to write a readonly database\"\r\nКод ошибки: 8\n"
                  "ok\nМетан\nok\n2 points\n");
    // The file's bytes are unchanged: the refused fill, the refused add and the missing index left
    // no trace.
    EXPECT_EQ(testing::readBytes(file), bytes);
}

// After the check, the series query for one name and a Date window should search the GradsByName
// index on both columns.
TEST_F(ChartDatabaseTest, SeriesAreReadThroughTheNameIndex) {
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    // The plan comes back as 4 columns joined by "|". The search only needs the last, the detail
    // text, to contain the expected step.
    const std::vector<std::string> plan =
        rows(file,
             "EXPLAIN QUERY PLAN SELECT Date, avK FROM Grads WHERE name = 'Метан' AND Date > 0 "
             "AND Date < 10 ORDER BY Date ASC;",
             4);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0].find("SEARCH Grads USING INDEX GradsByName (name=? AND Date>? AND Date<?)"),
              std::string::npos)
        << plan[0];
}

// A file with only the two tables has no GradsByName until CheckDatabase runs: its sqlite_master
// count goes from 0 to 1.
TEST_F(ChartDatabaseTest, AnOlderFileGainsTheNameIndexOnItsNextCheck) {
    execute(file, std::string(kCreateGrads) + kCreateComps);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'GradsByName';"), 0);
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);
    EXPECT_EQ(count(file, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'GradsByName';"), 1);
}

}  // namespace
}  // namespace vetra::charts
