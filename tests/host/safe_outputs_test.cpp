// What the command line writes never destroys what it reads: an output that is an input is
// refused, the demo does not replace a database unasked, and a failed write says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_program.h"
#include "temp_folder.h"

namespace vetra::testing {
namespace {

namespace fs = std::filesystem;

// Fixture: each test starts from a demo database that the program writes into the test's own
// folder. Every run gets the same home folder.
class SafeOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runVeltan({"demo", (folder / "demo").string()}, home).status, 0);
    }
    TempFolder folder{"safe-outputs"};
    std::string home = (folder / "home").string();
    fs::path db = folder / "demo" / "veltan.sqlite";
};

TEST_F(SafeOutputs, AnOutputThatIsAnInputIsRefusedAndLeftAsItWas) {
    // A symlink gives the database a second name, so the refusal below cannot rest on comparing
    // the paths as spelled.
    fs::create_symlink(db, folder / "alias.sqlite");
    const fs::path table =
        folder / "home" / "public" / "Documents" / "Veltan4" / "vetra" / "CompsTable.csv";
    struct Case {
        const char* name;
        const char* option;
        fs::path file;
    } cases[] = {
        {"the host database", "--json", db},
        {"the host database by another name", "--log", folder / "alias.sqlite"},
        {"the host database by a roundabout path", "--report-xml",
         folder / "demo" / ".." / "demo" / "veltan.sqlite"},
        {"a chromatogram file", "--log", folder / "demo" / "chromatograms" / "run4.stg"},
        {"the components table", "--json", table},
        {"the profile store", "--log", folder / "home" / "profile.sqlite"},
        {"a chromatogram file as the calculation data", "--data-json",
         folder / "demo" / "chromatograms" / "run5.stg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Contents are read before each run and compared after it, so a refused output must leave
        // its file byte for byte as it was.
        const std::string before = readBytes(c.file);
        const ProgramResult r = runVeltan(
            {"calc", "--db", db.string(), "--channel", "1=ДТП", c.option, c.file.string()}, home);
        EXPECT_NE(r.status, 0);
        // Every case, whichever output option it uses, is refused with the same message.
        EXPECT_NE(r.err.find("is an input of the run"), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(c.file), before);
    }
}

TEST_F(SafeOutputs, AFailedWriteNamesTheFileAndTheReason) {
    // The parent folder does not exist, so opening the log fails. The message must name the file
    // and the system's reason text.
    const std::string file = (folder / "no-such-folder" / "log.txt").string();
    const ProgramResult r =
        runVeltan({"calc", "--db", db.string(), "--channel", "1=ДТП", "--log", file}, home);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("cannot write " + file + ": No such file or directory"), std::string::npos)
        << r.err;
}

TEST_F(SafeOutputs, TheDemoReplacesADatabaseOnlyWhenTold) {
    // An operator's file standing at the demo's database path; a demo run without --force must
    // refuse to replace it and name --force.
    std::ofstream(db, std::ios::binary | std::ios::trunc) << "an operator's database";
    const ProgramResult refused = runVeltan({"demo", (folder / "demo").string()}, home);
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(readBytes(db), "an operator's database");

    const ProgramResult forced = runVeltan({"demo", "--force", (folder / "demo").string()}, home);
    ASSERT_EQ(forced.status, 0) << forced.err;
    // rfind with position 0 only tests whether the file now begins with the SQLite header text.
    EXPECT_EQ(readBytes(db).rfind("SQLite format 3", 0), 0u);
}

}  // namespace
}  // namespace vetra::testing
