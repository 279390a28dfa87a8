// Exit statuses scripts can rely on: 0 only when the run calculated, one status per reason it
// could not, errors and usage errors apart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"
#include "veltan/host_database.h"

namespace vetra::testing {
namespace {

class ExitStatus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runVeltan({"demo", (folder / "demo").string()}, home).status, 0);
    }
    TempFolder folder{"exit-status"};
    std::string home = (folder / "home").string();
    std::string db = (folder / "demo" / "veltan.sqlite").string();
};

// The demo's assays: calibrations 1-3, analyses 4-5, standard sample 6.
TEST_F(ExitStatus, CalcSaysWhetherTheRunCalculated) {
    const std::vector<std::string> both = {"--channel", "1=ДТП", "--channel", "2=ПИД"};
    struct Case {
        const char* name;
        std::vector<std::string> assays;
        std::vector<std::string> channels;
        int status;
    } cases[] = {
        {"a complete run", {}, both, 0},
        {"no detector types", {}, {}, 3},
        {"no calibration", {"4", "5"}, both, 4},
        {"two calibrations", {"1", "2", "4", "5"}, both, 5},
        {"one analysis", {"1", "2", "3", "4"}, both, 7},
        {"an assay not in the database", {"1", "77"}, both, 1},
        {"a channel without peaks", {}, {"--channel", "9=ДТП"}, 1},
        {"the same channel twice", {}, {"--channel", "1=ДТП", "--channel", "1=ПИД"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"calc", "--db", db, "--log",
                                         (folder / "log.txt").string()};
        if (!c.assays.empty()) {
            args.push_back("--assays");
            args.insert(args.end(), c.assays.begin(), c.assays.end());
        }
        args.insert(args.end(), c.channels.begin(), c.channels.end());
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, c.status) << r.err;
    }
}

TEST_F(ExitStatus, UsageErrorsHaveTheirOwnStatusAndNameTheClosestMatch) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"calcc"}, "calcc is unknown; did you mean calc?"},
        {{"calc"}, "--db is required"},
        {{"calc", "--db", db, "--dbb", "x"}, "--dbb is unknown; did you mean --db?"},
        {{"calc", "--db", db, "--chanel", "1=ДТП"}, "--chanel is unknown; did you mean --channel?"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = runVeltan(c.args, home);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_EQ(runVeltan({"calc", "--help"}, home).status, 0);
}

TEST_F(ExitStatus, AssaysAndCalcAgreeOnAMissingAssay) {
    for (const char* command : {"assays", "calc"}) {
        const std::vector<std::string> args =
            std::string(command) == "assays"
                ? std::vector<std::string>{"assays", "--db", db, "--id", "1", "--id", "77"}
                : std::vector<std::string>{"calc", "--db", db, "--assays", "1", "77"};
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.err.find("assay 77"), std::string::npos) << command << ": " << r.err;
    }
}

// One name for one thing, and the usual conventions: ids comma-separated under either name,
// "-" for standard output, global options after the subcommand.
TEST_F(ExitStatus, CommandLineConventions) {
    const ProgramResult listed = runVeltan({"assays", "--db", db, "--assays", "5,4"}, home);
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("\"id\": 4"), std::string::npos);
    EXPECT_NE(listed.out.find("\"id\": 5"), std::string::npos);

    const ProgramResult calc =
        runVeltan({"calc", "--db", db, "--id", "1,2,3", "--id", "4,5", "--channel", "1=tcd",
                   "--channel", "2=FID", "--log", "-", "--home", home});
    ASSERT_EQ(calc.status, 0) << calc.err;
    EXPECT_NE(calc.out.find("Предупреждений и ошибок нет."), std::string::npos)
        << calc.out;  // the log on stdout
}

// A database failure names the database and says what is wrong with it.
TEST_F(ExitStatus, DatabaseMessagesNameTheFile) {
    const std::string garbage = (folder / "garbage.sqlite").string();
    { std::ofstream(garbage) << "not a database at all, but long enough to be read as a header"; }
    for (const char* command : {"calc", "assays"}) {
        const ProgramResult r = runVeltan({command, "--db", garbage}, home);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.err.find("host database " + garbage + ": file is not a database"),
                  std::string::npos)
            << command << ": " << r.err;
    }
}

// `profile set` stores what the reader will read: the kind is told for a new value and kept for a
// stored one, and a path nobody reads is refused.
TEST_F(ExitStatus, ProfileSetSaysWhatItStoredAndRefusesWhatCannotBeMeant) {
    const std::string number = "plugins\\vetra\\settings/numDevice";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* says;  // on stdout when stored, on stderr when refused
    } cases[] = {
        {"a new value without its kind", {number, "1234"}, 1, "give --int or --text"},
        {"a new text", {"--text", number, "1234"}, 0, "= text 1234"},
        {"a stored text keeps its kind", {number, "77"}, 0, "= text 77"},
        {"a kind asked for replaces it", {"--int", number, "5"}, 0, "(was a text)"},
        {"not an integer", {"--int", number, "5.5"}, 1, "not a 32-bit integer"},
        {"slashes between key levels",
         {"--int", "plugins/vetra/settings/x", "1"},
         1,
         "backslashes"},
        {"an empty key level", {"--int", "plugins\\\\vetra/x", "1"}, 1, "empty"},
        {"no value name", {"--int", "plugins\\vetra", "1"}, 1, "KEY/NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"profile", "set"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.says), std::string::npos)
            << r.out << r.err;
    }
}

// Ids are 64-bit in the host database; the plug-in carries 32 bits. An id beyond that is refused
// with a message that says so, never cut to another assay's id.
TEST_F(ExitStatus, AnIdThePlugInCannotCarryIsRefused) {
    {
        veltan::HostDatabaseWriter writer(db);
        veltan::AssayRow row;
        row.id = (int64_t{1} << 32) + 4;  // cut to 32 bits it would be assay 4
        row.sample = "far";
        writer.addAssay(row);
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{"assays", "--db", db},
                                                 {"assays", "--db", db, "--id", "4294967300"},
                                                 {"calc", "--db", db, "--channel", "1=ДТП"}}) {
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("assay 4294967300 cannot be handed to the plug-in"), std::string::npos)
            << r.err;
    }
}

}  // namespace
}  // namespace vetra::testing
