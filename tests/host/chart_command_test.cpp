// veltan chart: the component names of the control-chart database below the host's public folder,
// one per line, and the chart of one component as PNG; looking never creates the file. And
// veltan calc --add-to-charts, which stores a run's calibration as the chart window does.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"
#include "vetra/platform/gfx/bitmap.h"
#include "vetra/sqlite/database.h"

namespace vetra::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, and runVeltan gets home inside it as the home folder. A
// test puts or looks for vetra.sqlite at chartFolder, the public Documents path below that home.
class VeltanChart : public ::testing::Test {
protected:
    TempFolder folder{"veltan-chart"};
    std::string home = (folder / "home").string();
    // chartFolder is not created by the fixture. Tests that need a database create it, and the
    // missing-database test depends on it being absent.
    fs::path chartFolder = fs::path(home) / "public" / "Documents" / "Veltan4" / "vetra";
};

TEST_F(VeltanChart, ListsTheStoredComponentNames) {
    fs::create_directories(chartFolder);
    {
        // The connection is scoped to this block, so it is gone before veltan is run on the same
        // file.
        DataBase::Connection connection((chartFolder / "vetra.sqlite").string());
        // Two rows share the name Метан at different dates, and n''Pentane is SQL's doubled quote.
        // The list must therefore give each name once, with a plain apostrophe.
        connection.execute(
            "CREATE TABLE Grads(Date datetime,name text,K1 double,K2 double,K3 double,avK "
            "double,diff double,PRIMARY KEY(Date, name),UNIQUE(Date, name));"
            "INSERT INTO Grads VALUES(1000, 'Метан', 1, 1, 1, 1, 0);"
            "INSERT INTO Grads VALUES(2000, 'Метан', 1, 1, 1, 1, 0);"
            "INSERT INTO Grads VALUES(2000, 'n''Pentane', 1, 1, 1, 1, 0);");
    }
    const ProgramResult r = runVeltan({"chart", "--list"}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    // Three rows give two names. The test does not fix their order, so both orders pass.
    const bool either = r.out == "Метан\nn'Pentane\n" || r.out == "n'Pentane\nМетан\n";
    EXPECT_TRUE(either) << r.out;
}

TEST_F(VeltanChart, ADatabaseThatCannotBeReadIsAnError) {
    fs::create_directories(chartFolder);
    // The file exists but is not SQLite. Listing must fail with status 1 and the Russian message,
    // found as a substring of stderr.
    writeBytes(chartFolder / "vetra.sqlite", "not a database: " + std::string(600, 'x'));
    const ProgramResult r = runVeltan({"chart", "--list"}, home);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Не удается считать список компонентов."), std::string::npos) << r.err;
}

TEST_F(VeltanChart, AMissingDatabaseIsAnErrorAndIsNotCreated) {
    // Here neither the folder nor the file exists. Status 1 plus the absent file afterwards show
    // that listing opens the database without creating it.
    const ProgramResult r = runVeltan({"chart", "--list"}, home);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(chartFolder / "vetra.sqlite"));
    // chart with no action is a usage error, status 2, kept apart from the status 1 of an
    // unreadable database.
    EXPECT_EQ(runVeltan({"chart"}, home).status, 2);
}

// The demo day's calibration stored from the command line, once; then the chart drawn from it and
// the demo's earlier calibrations.
TEST_F(VeltanChart, TheDemoCalibrationGoesIntoTheChartsOnceAndIsDrawn) {
    // The demo writes its database into folder/demo. --chart-history gives the earlier
    // calibrations that the chart below draws alongside the stored one.
    const ProgramResult demo =
        runVeltan({"demo", "--chart-history", (folder / "demo").string()}, home);
    ASSERT_EQ(demo.status, 0) << demo.err;
    const std::string db = (folder / "demo" / "veltan.sqlite").string();
    // The same arguments are used twice so the second run meets the calibration the first one
    // stored.
    const std::vector<std::string> calc = {"calc",  "--db",      db,      "--channel",
                                           "1=ДТП", "--channel", "2=ПИД", "--add-to-charts",
                                           "--log", "/dev/null"};
    const ProgramResult first = runVeltan(calc, home);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("Градуировка успешно добавлена в базу данных."), std::string::npos)
        << first.err;
    const ProgramResult second = runVeltan(calc, home);
    EXPECT_EQ(second.status, 0) << second.err;
    // A duplicate is reported on stderr but still exits 0.
    EXPECT_NE(second.err.find("is in the control charts already"), std::string::npos) << second.err;
    // Two calibrations make no chart point.
    const ProgramResult two =
        runVeltan({"calc", "--db", db, "--assays", "1,2,4,5", "--channel", "1=ДТП", "--channel",
                   "2=ПИД", "--add-to-charts", "--log", "/dev/null"},
                  home);
    // Assays 1,2,4,5 hold only calibrations 1 and 2, so the message counts 2. The exit status is
    // not checked.
    EXPECT_NE(two.err.find("exactly three chromatograms; this run has 2"), std::string::npos)
        << two.err;

    const fs::path png = folder / "chart.png";
    const ProgramResult chart = runVeltan(
        {"chart", "--component", "Метан", "--size", "600x300", "--png", png.string()}, home);
    ASSERT_EQ(chart.status, 0) << chart.err;
    // An empty optional means the PNG is missing or unreadable, so ASSERT_TRUE stops the test
    // before the size checks.
    const std::optional<gfx::Bitmap> read = gfx::Bitmap::readPng(png);
    ASSERT_TRUE(read);
    const gfx::Bitmap& picture = *read;
    ASSERT_EQ(picture.width(), 600);
    ASSERT_EQ(picture.height(), 300);
    // The stored points (lilac), the centre line (blue) and the action limits (red) are drawn.
    int stored = 0, centre = 0, action = 0;
    // Every pixel of the 600x300 image is compared for an exact colour match. The thresholds below
    // only require that each element is drawn at a noticeable size, not its exact geometry.
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 600; ++x) {
            const gfx::Colour c = picture.pixel(x, y);
            stored += c == gfx::rgb(216, 140, 230);
            centre += c == gfx::rgb(8, 9, 230);
            action += c == gfx::rgb(230, 8, 8);
        }
    }
    EXPECT_GT(stored, 100);
    EXPECT_GT(centre, 500);
    EXPECT_GT(action, 1000);
}

TEST_F(VeltanChart, WrongChoicesAreUsageErrors) {
    fs::create_directories(chartFolder);
    // An empty database file is in place, so these runs do not stop at a missing file and must
    // fail on their arguments.
    writeBytes(chartFolder / "vetra.sqlite", "");
    const std::string png = (folder / "c.png").string();
    // The cases are: component without --png, --png without component, --list combined with
    // drawing, an unknown criterion, 31 February, a date that is not numeric, a size without a
    // height, and a zero width.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"chart", "--component", "Метан"},
             {"chart", "--png", png},
             {"chart", "--list", "--component", "Метан", "--png", png},
             {"chart", "--component", "Метан", "--criterion", "R", "--png", png},
             {"chart", "--component", "Метан", "--from", "31.02.2025", "--png", png},
             {"chart", "--component", "Метан", "--to", "вчера", "--png", png},
             {"chart", "--component", "Метан", "--size", "600", "--png", png},
             {"chart", "--component", "Метан", "--size", "0x300", "--png", png}}) {
        const ProgramResult r = runVeltan(args, home);
        // The last argument names the failing case in the output. No case may leave the PNG
        // behind.
        EXPECT_EQ(r.status, 2) << args.back() << " " << r.err;
        EXPECT_FALSE(fs::exists(png));
    }
}

}  // namespace
}  // namespace vetra::testing
