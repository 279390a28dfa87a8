#include "vetra/charts/chart_database.h"

#include <sqlite3.h>

#include <utility>

#include "vetra/calc/components_db.h"
#include "vetra/sqlite/database.h"

namespace vetra::charts {

namespace {

using DataBase::Connection;
using DataBase::Row;
using DataBase::SqlException;
using DataBase::Statement;

// The table texts are those every copy of the program creates; a file made by any of them is read
// by all.
const char* const kCreateGrads =
    "CREATE TABLE IF NOT EXISTS Grads(Date datetime,name text,K1 double,K2 double,K3 double,avK "
    "double,diff double,PRIMARY KEY(Date, name),UNIQUE(Date, name));";
const char* const kCreateComps =
    "CREATE TABLE IF NOT EXISTS Comps(ID integer PRIMARY KEY UNIQUE,name text UNIQUE);";
// The key of Grads leads with Date, so a series of one component would scan every component's
// rows of the period; this index finds the component's rows and returns them in Date order.
const char* const kCreateSeriesIndex =
    "CREATE INDEX IF NOT EXISTS GradsByName ON Grads(name, Date);";
const char* const kFirstCompsId = "SELECT ID FROM Comps LIMIT 1;";
const char* const kInsertComp = "INSERT OR IGNORE INTO Comps VALUES(?, ?);";
const char* const kFindDate = "SELECT Date FROM Grads WHERE Date = ? LIMIT 1;";
const char* const kInsertGrad = "INSERT OR IGNORE INTO Grads VALUES(?, ?, ?, ?, ?, ?, ?);";
const char* const kListNames = "SELECT DISTINCT name FROM Grads;";
const char* const kSeriesTemplate =
    "SELECT Date, %s FROM Grads WHERE name = ? AND Date > ? AND Date < ? ORDER BY Date ASC;";
// In place of the column for a criterion that is neither of the two: the statement then fails.
const char* const kNoColumn = ";;;";

const char* const kDatabaseErrorCaption = "Ошибка базы данных";
const char* const kReadErrorCaption = "Ошибка чтения БД";
const char* const kCheckTablesHead = "При проверке ДБ произошла ошибка.\r\n";
const char* const kCheckCompsHead =
    "При проверке ДБ (созданнии таблицы компонентов) произошла ошибка.\r\n";
const char* const kFindHead = "При поиске текущей градуировке в БД произошла ошибка.\r\n";
const char* const kAddHead = "При добавлении градуировки в карты Шухарта произошла ошибка.\r\n";
const char* const kAddedText = "Градуировка успешно добавлена в базу данных.";
const char* const kListFailedText = "Не удается считать список компонентов.";
const char* const kReadFailedText = "Не удается считать данные для построения графика.";

// "<head>Текст ошибки: "<message>"\r\nКод ошибки: <code>"
ChartMessage sqlFailure(const char* head, const SqlException& error) {
    std::string message = error.what();
    if (message.empty())
        message = "Unknown exception";
    std::string text = head;
    text += "Текст ошибки: \"" + message + "\"\r\n";
    text += "Код ошибки: " + std::to_string(error.code());
    return ChartMessage{std::move(text), kDatabaseErrorCaption, MessageIcon::Error};
}

ChartMessage readFailure(const char* text) {
    return ChartMessage{text, kReadErrorCaption, MessageIcon::Error};
}

// Opens the database file. A path that was never determined opens nothing (an empty name would
// be a private temporary database) and fails as a file that cannot be opened.
Connection openDatabase(const std::filesystem::path& path) {
    if (path.empty())
        throw SqlException(sqlite3_errstr(SQLITE_CANTOPEN), SQLITE_CANTOPEN, std::string());
    return Connection(path.string());
}

// Runs `body` inside one write transaction: committed when it returns, rolled back when it
// throws, so a failure leaves nothing of it behind.
template <typename Body>
void inTransaction(Connection& connection, Body&& body) {
    connection.execute("BEGIN IMMEDIATE;");
    try {
        body();
        connection.execute("COMMIT;");
    } catch (...) {
        // Closing the connection would roll back as well; the explicit rollback also covers a
        // failed COMMIT that left the transaction open.
        try {
            connection.execute("ROLLBACK;");
        } catch (const SqlException&) {
        }
        throw;
    }
}

}  // namespace

std::optional<ChartMessage> ChartDatabase::CheckDatabase(
    const std::vector<ComponentRecord>& components) const {
    try {
        Connection connection = openDatabase(path_);
        try {
            Statement(connection, kCreateGrads).stepAll();
            Statement(connection, kCreateComps).stepAll();
            // The index changes no stored row; a file this program may only read is used without
            // it.
            if (!connection.readOnly())
                Statement(connection, kCreateSeriesIndex).stepAll();
        } catch (const SqlException& error) {
            return sqlFailure(kCheckTablesHead, error);
        }
        try {
            int64_t firstId = -1;
            Statement(connection, kFirstCompsId).stepAll([&](const Row& row) {
                firstId = row.int64(0, 0);
            });
            if (firstId < 1) {
                inTransaction(connection, [&] {
                    for (const ComponentRecord& record : components) {
                        Statement insert(connection, kInsertComp);
                        insert.bindInt64(1, record.id);
                        insert.bindText(2, record.name);
                        insert.stepAll();
                    }
                });
            }
        } catch (const SqlException& error) {
            return sqlFailure(kCheckCompsHead, error);
        }
    } catch (const SqlException& error) {
        // The file could not be opened.
        return sqlFailure(kCheckTablesHead, error);
    }
    return std::nullopt;
}

CalibrationNewAnswer ChartDatabase::IsCalibrationNew(int64_t date) const {
    CalibrationNewAnswer answer;
    if (date <= 0)
        return answer;
    bool seen = false;
    try {
        Connection connection = openDatabase(path_);
        Statement find(connection, kFindDate);
        find.bindInt64(1, date);
        find.stepAll([&](const Row&) { seen = true; });
    } catch (const SqlException& error) {
        answer.failure = sqlFailure(kFindHead, error);
    }
    answer.isNew = !seen;
    return answer;
}

AddCalibrationOutcome ChartDatabase::AddCalibration(
    int64_t date, const std::vector<ChartCalibrationEntry>& entries) const {
    AddCalibrationOutcome outcome;
    if (date <= 0)
        return outcome;
    try {
        Connection connection = openDatabase(path_);
        inTransaction(connection, [&] {
            for (const ChartCalibrationEntry& entry : entries) {
                Statement insert(connection, kInsertGrad);
                insert.bindInt64(1, date);
                insert.bindText(2, entry.name);
                insert.bindDouble(3, entry.K1);
                insert.bindDouble(4, entry.K2);
                insert.bindDouble(5, entry.K3);
                insert.bindDouble(6, entry.avK);
                insert.bindDouble(7, entry.diff);
                insert.stepAll();
            }
        });
    } catch (const SqlException& error) {
        outcome.message = sqlFailure(kAddHead, error);
        return outcome;
    }
    outcome.stored = true;
    outcome.message = ChartMessage{kAddedText, "", MessageIcon::Information};
    return outcome;
}

ComponentNamesOutcome ChartDatabase::ListComponentNames() const {
    ComponentNamesOutcome outcome;
    try {
        Connection connection = openDatabase(path_);
        Statement list(connection, kListNames);
        list.stepAll([&](const Row& row) { outcome.names.push_back(row.text(0)); });
    } catch (const SqlException&) {
        outcome.failure = readFailure(kListFailedText);
    }
    return outcome;
}

SeriesOutcome ChartDatabase::ReadSeries(std::string_view componentName, int criterion,
                                        int64_t start, int64_t end) const {
    SeriesOutcome outcome;
    const char* column = criterion == kCriterionMean    ? "avK"
                         : criterion == kCriterionRange ? "diff"
                                                        : kNoColumn;
    std::string sql = kSeriesTemplate;
    sql.replace(sql.find("%s"), 2, column);
    try {
        Connection connection = openDatabase(path_);
        Statement read(connection, sql);
        read.bindText(1, componentName);
        read.bindInt64(2, start);
        read.bindInt64(3, end);
        read.stepAll([&](const Row& row) {
            outcome.x.push_back(static_cast<double>(row.int64(0, 0)) / 1000000.0);
            outcome.y.push_back(row.real(1));
        });
    } catch (const SqlException&) {
        outcome.failure = readFailure(kReadFailedText);
    }
    return outcome;
}

}  // namespace vetra::charts
