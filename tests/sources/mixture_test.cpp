/*
 * Tests loadMixtureByName, which reads every mixture row with a given name, plus that row's
 * components, from a host database through a DataBase::Connection into a MixtureList. It returns
 * the list index of the last matching row, or -1 when no row matches. Rows already in the list are
 * not read again. The fixture's addMixture writes rows into the host database, and load opens a
 * new connection on each call, either on that database or on a separate file. The list's lookup
 * and removal by id are tested here too.
 */
#include "vetra/sources/mixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "host_db_fixture.h"
#include "vetra/sources/mixture_reader.h"
#include "vetra/sqlite/database.h"

namespace vetra {
namespace {

using veltan::MixtureComponentRow;

class MixtureListTest : public ::testing::Test {
protected:
    // Loads through a connection on the fixture's database, or on another file.
    int32_t load(const std::string& name, const std::string& file = {}) {
        // An empty file name means the fixture's own database. The connection only lives for one
        // call.
        DataBase::Connection connection(file.empty() ? host.databasePath() : file);
        return loadMixtureByName(connection, mixtures, name);
    }

    vetra::testing::HostDbFixture host;
    MixtureList mixtures;
};

TEST_F(MixtureListTest, LoadsMixtureWithComponentsInDatabaseOrder) {
    host.addMixture("Другая", {{"9", "Азот", 1.0, 0.1}});
    const int32_t id = host.addMixture(
        "ГСО 10532",
        {{"1", "Метан", 90.5, 0.3}, {"2", "Этан", 4.25, 0.05}, {"3", "Пропан", 1.5, 0.02}});
    // The result is the mixture's index in the list: 0 for the first entry. "Другая" is not loaded
    // because its name differs.
    ASSERT_EQ(load("ГСО 10532"), 0);
    ASSERT_EQ(mixtures.size(), 1u);
    const Mixture& m = mixtures[0];
    EXPECT_EQ(m.id, id);
    EXPECT_EQ(m.name, "ГСО 10532");
    EXPECT_EQ(m.ballon, "Б-ГСО 10532");
    EXPECT_EQ(m.release, 1672531200);
    EXPECT_EQ(m.expiry, 1735689600);
    ASSERT_EQ(m.components.size(), 3u);
    EXPECT_EQ(m.components[0].nameid, "1");
    EXPECT_EQ(m.components[0].name, "Метан");
    EXPECT_DOUBLE_EQ(m.components[0].concentration, 90.5);
    EXPECT_DOUBLE_EQ(m.components[0].deviation, 0.3);
    EXPECT_EQ(m.components[1].name, "Этан");
    EXPECT_EQ(m.components[2].name, "Пропан");
}

TEST_F(MixtureListTest, UnknownNameGivesMinusOne) {
    host.addMixture("ГСО 1");
    EXPECT_EQ(load("ГСО 2"), -1);
    // The match is case-sensitive, and here the letters are Cyrillic.
    EXPECT_EQ(load("гсо 1"), -1);  // names match exactly
    EXPECT_TRUE(mixtures.empty());
}

TEST_F(MixtureListTest, ListedMixtureIsNotReadAgain) {
    const int32_t id = host.addMixture("ГСО 1", {{"1", "Метан", 95.0, 0.2}});
    host.addMixture("ГСО 2");
    ASSERT_EQ(load("ГСО 2"), 0);
    // "ГСО 2" was listed first, so "ГСО 1" gets index 1. The index is a position in the list, not
    // in the database.
    ASSERT_EQ(load("ГСО 1"), 1);
    host.writer().addMixtureComponent(id, {"2", "Этан", 3.0, 0.1});

    // The component added to the database after listing is not picked up. The listed entry is
    // returned as it was.
    EXPECT_EQ(load("ГСО 1"), 1);
    EXPECT_EQ(mixtures.size(), 2u);
    EXPECT_EQ(mixtures[1].components.size(), 1u);
}

TEST_F(MixtureListTest, EveryRowOfASharedNameIsListedAndTheLastIsReturned) {
    const int32_t first = host.addMixture("ГСО", {{"1", "Метан", 90.0, 0.1}}, 3);
    const int32_t second = host.addMixture("ГСО", {{"2", "Этан", 5.0, 0.1}}, 7);
    // Both rows are listed, and the index of the second, last matching row is returned.
    EXPECT_EQ(load("ГСО"), 1);
    ASSERT_EQ(mixtures.size(), 2u);
    EXPECT_EQ(mixtures[0].id, first);
    EXPECT_EQ(mixtures[1].id, second);
    ASSERT_EQ(mixtures[0].components.size(), 1u);
    EXPECT_EQ(mixtures[0].components[0].name, "Метан");
    ASSERT_EQ(mixtures[1].components.size(), 1u);
    EXPECT_EQ(mixtures[1].components[0].name, "Этан");

    // Both rows are listed by now: the result is still the last row's mixture.
    EXPECT_EQ(load("ГСО"), 1);
    EXPECT_EQ(mixtures.size(), 2u);
}

TEST_F(MixtureListTest, MixtureWithoutComponentsIsListed) {
    host.addMixture("Пустая");
    ASSERT_EQ(load("Пустая"), 0);
    EXPECT_TRUE(mixtures[0].components.empty());
}

TEST_F(MixtureListTest, ComponentsAreTakenUnfiltered) {
    // A component with blank fields is kept and counts like any other.
    host.addMixture("ГСО", {{"", "", 0.0, 0.0}, {"4", "Бутан", 0.5, 0.01}});
    ASSERT_EQ(load("ГСО"), 0);
    ASSERT_EQ(mixtures[0].components.size(), 2u);
    EXPECT_EQ(mixtures[0].components[0].name, "");
    EXPECT_EQ(mixtures[0].components[1].name, "Бутан");
}

TEST_F(MixtureListTest, NullColumnsReadTheirDefaults) {
    // A host table whose id is not a rowid alias can hold NULL there.
    const std::string path = (host.folder() / "nullable.sqlite").string();
    {
        DataBase::Connection c(path);
        // Only component rows with mixtureid 4 exist, so the mixture with a NULL id gets none. Its
        // NULL columns should read -1, "" and 0. The component's NULL columns should read "" and
        // 0.0.
        c.execute(
            "CREATE TABLE mixture (id INTEGER, name TEXT, ballon TEXT, release INTEGER,"
            " expiry INTEGER);"
            "CREATE TABLE mixturecomp (mixtureid INTEGER, nameid TEXT, name TEXT,"
            " concentration REAL, deviation REAL);"
            "INSERT INTO mixture VALUES (NULL, 'ГСО', NULL, NULL, NULL);"
            "INSERT INTO mixture VALUES (4, 'ГСО', 'Б1', 10, 20);"
            "INSERT INTO mixturecomp VALUES (4, NULL, 'Метан', NULL, NULL);");
    }
    // Both rows are named "ГСО", so the result is 1, the index of the second row.
    EXPECT_EQ(load("ГСО", path), 1);
    ASSERT_EQ(mixtures.size(), 2u);
    EXPECT_EQ(mixtures[0].id, -1);
    EXPECT_EQ(mixtures[0].ballon, "");
    EXPECT_EQ(mixtures[0].release, 0);
    EXPECT_EQ(mixtures[0].expiry, 0);
    EXPECT_EQ(mixtures[1].id, 4);
    ASSERT_EQ(mixtures[1].components.size(), 1u);
    EXPECT_EQ(mixtures[1].components[0].nameid, "");
    EXPECT_EQ(mixtures[1].components[0].concentration, 0.0);
    EXPECT_EQ(mixtures[1].components[0].deviation, 0.0);
}

TEST_F(MixtureListTest, RemoveByIdMovesLaterEntriesUpAndKeepsThemInPlace) {
    host.addMixture("A", {}, 1);
    host.addMixture("B", {}, 2);
    host.addMixture("C", {}, 3);
    load("A");
    load("B");
    load("C");
    // The address is taken before the removal, to compare it afterwards.
    const Mixture* c = mixtures.findById(3);

    mixtures.removeById(2);
    ASSERT_EQ(mixtures.size(), 2u);
    // Removing id 2 at index 1 moves C up from index 2 to index 1. The next line shows its address
    // does not change.
    EXPECT_EQ(mixtures.indexOfId(3), 1);
    EXPECT_EQ(mixtures.findById(3), c);  // chromatograms may keep pointing at it
    EXPECT_EQ(mixtures.findById(2), nullptr);
    mixtures.removeById(42);  // not listed: nothing happens
    EXPECT_EQ(mixtures.size(), 2u);
}

TEST_F(MixtureListTest, DatabaseWithoutTablesThrows) {
    const std::string garbage = host.writeGarbageFile("garbage.sqlite");
    try {
        load("ГСО", garbage);
        FAIL() << "no SqlException";
    } catch (const DataBase::SqlException& e) {
        EXPECT_EQ(e.code(), SQLITE_NOTADB);
        // The failure happens at prepare, so no SQL is attached. The list stays empty.
        EXPECT_FALSE(e.sql().has_value());
    }
    EXPECT_TRUE(mixtures.empty());
}

}  // namespace
}  // namespace vetra
