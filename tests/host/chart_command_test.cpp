// veltan chart --list: the component names of the control-chart database below the host's public
// folder, one per line; looking never creates the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "temp_folder.h"
#include "vetra/sqlite/database.h"

namespace vetra::testing {
namespace {

namespace fs = std::filesystem;

class VeltanChart : public ::testing::Test {
protected:
    TempFolder folder{"veltan-chart"};
    std::string home = (folder / "home").string();
    fs::path chartFolder = fs::path(home) / "public" / "Documents" / "Veltan4" / "vetra";
};

TEST_F(VeltanChart, ListsTheStoredComponentNames) {
    fs::create_directories(chartFolder);
    {
        DataBase::Connection connection((chartFolder / "vetra.sqlite").string());
        connection.execute(
            "CREATE TABLE Grads(Date datetime,name text,K1 double,K2 double,K3 double,avK "
            "double,diff double,PRIMARY KEY(Date, name),UNIQUE(Date, name));"
            "INSERT INTO Grads VALUES(1000, 'Метан', 1, 1, 1, 1, 0);"
            "INSERT INTO Grads VALUES(2000, 'Метан', 1, 1, 1, 1, 0);"
            "INSERT INTO Grads VALUES(2000, 'n''Pentane', 1, 1, 1, 1, 0);");
    }
    const ProgramResult r = runVeltan({"chart", "--list"}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const bool either = r.out == "Метан\nn'Pentane\n" || r.out == "n'Pentane\nМетан\n";
    EXPECT_TRUE(either) << r.out;
}

TEST_F(VeltanChart, ADatabaseThatCannotBeReadIsAnError) {
    fs::create_directories(chartFolder);
    writeBytes(chartFolder / "vetra.sqlite", "not a database: " + std::string(600, 'x'));
    const ProgramResult r = runVeltan({"chart", "--list"}, home);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Не удается считать список компонентов."), std::string::npos) << r.err;
}

TEST_F(VeltanChart, AMissingDatabaseIsAnErrorAndIsNotCreated) {
    const ProgramResult r = runVeltan({"chart", "--list"}, home);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(chartFolder / "vetra.sqlite"));
    EXPECT_EQ(runVeltan({"chart"}, home).status, 2);
}

}  // namespace
}  // namespace vetra::testing
