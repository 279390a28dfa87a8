// The veltan command line, run as a separate program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "run_program.h"
#include "stg_bytes.h"
#include "temp_folder.h"
#include "veltan/host_database.h"

namespace vetra::testing {
namespace {

using nlohmann::json;

// Fixture: each test has its own temporary folder with a home folder below it. All runs in a test
// share that home, so profile values and files one run writes are seen by the next.
class VeltanCli : public ::testing::Test {
protected:
    TempFolder folder{"veltan-cli"};
    std::string home = (folder / "home").string();
};

TEST_F(VeltanCli, EverySubcommandHasHelp) {
    // Each subcommand, and each nested subcommand listed, must exit 0 on --help and print "Usage"
    // to standard output.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"},
                                                                  {"stg", "info", "--help"},
                                                                  {"assays", "--help"},
                                                                  {"profile", "set", "--help"},
                                                                  {"profile", "list", "--help"},
                                                                  {"plugins", "--help"},
                                                                  {"demo", "--help"},
                                                                  {"ui", "--help"},
                                                                  {"settings", "--help"},
                                                                  {"settings", "set", "--help"},
                                                                  {"gas", "--help"}}) {
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << args[0];
    }
}

// The version line names the host, the plug-in, and the path of the loaded library ending in
// "/libvetra.so)".
TEST_F(VeltanCli, VersionNamesTheHostAndThePlugIn) {
    const ProgramResult r = runVeltan({"--version"}, home);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("veltan 1.0.0.1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("vetra 1.0.0.1 ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/libvetra.so)"), std::string::npos) << r.out;
}

TEST_F(VeltanCli, UnknownSubcommandFails) {
    const ProgramResult r = runVeltan({"frobnicate"}, home);
    EXPECT_NE(r.status, 0);
}

TEST_F(VeltanCli, DemoDatabaseListsAssaysInListOrder) {
    const ProgramResult demo = runVeltan({"demo", (folder / "demo").string()}, home);
    ASSERT_EQ(demo.status, 0) << demo.err;
    const std::string db = (folder / "demo" / "veltan.sqlite").string();

    const ProgramResult r = runVeltan({"assays", "--db", db}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const json list = json::parse(r.out);
    // The demo database holds six assays: two analyses, three calibrations and one standard
    // sample.
    ASSERT_EQ(list.size(), 6u);
    // Analyses first (by date), then the calibrations of the mixture, then the standard sample.
    const std::vector<std::string> kinds = {"Анализ", "Анализ", "Град.",
                                            "Град.",  "Град.",  "Стд. образец"};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(list[i]["kind"], kinds[i]) << i;
    // Set numbers count within each kind from 0; the standard sample has standardNo -1.
    EXPECT_EQ(list[0]["analysisNo"], 0);
    EXPECT_EQ(list[1]["analysisNo"], 1);
    EXPECT_EQ(list[2]["calibrationNo"], 0);
    EXPECT_EQ(list[4]["calibrationNo"], 2);
    EXPECT_EQ(list[5]["standardNo"], -1);
    EXPECT_FALSE(list[2]["mixtureId"].is_null());
    EXPECT_EQ(list[0]["channels"], 2);
    // The second channel of the first analysis holds 4000 samples.
    EXPECT_EQ(list[0]["signalLengths"][1], 4000);
    EXPECT_EQ(list[2]["channels"], 0);  // signals are kept for analyses only
    EXPECT_GT(list[0]["peaks"].get<int>(), 10);
}

// An unknown id is an error (see the exit status tests); the ids given are added in their order.
TEST_F(VeltanCli, AssaysInTheOrderGiven) {
    runVeltan({"demo", (folder / "demo").string()}, home);
    const std::string db = (folder / "demo" / "veltan.sqlite").string();
    // Asks for assay 5 before assay 4.
    const ProgramResult r = runVeltan({"assays", "--db", db, "--id", "5", "--id", "4"}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const json list = json::parse(r.out);
    ASSERT_EQ(list.size(), 2u);
    // Added 5 then 4: set numbers follow the order of adding, the list the sort order.
    EXPECT_EQ(list[0]["id"], 4);
    // Assay 4 was added second, so it gets analysisNo 1, yet it is listed first.
    EXPECT_EQ(list[0]["analysisNo"], 1);
    EXPECT_EQ(list[1]["id"], 5);
    EXPECT_EQ(list[1]["analysisNo"], 0);
}

TEST_F(VeltanCli, DatabaseProblemsAreReportedAndFail) {
    // A database without the host tables.
    {
        // A valid database holding only an unrelated table. The connection closes at the brace,
        // before the program opens the file.
        DataBase::Connection other((folder / "empty.sqlite").string());
        other.execute("CREATE TABLE other (x INTEGER);");
    }
    ProgramResult r =
        runVeltan({"assays", "--db", (folder / "empty.sqlite").string(), "--id", "1"}, home);
    EXPECT_NE(r.status, 0);
    // The database error is passed through to standard error.
    EXPECT_NE(r.err.find("no such table: assay"), std::string::npos) << r.err;

    // 4096 bytes of 'j' are not a database file.
    writeBytes(folder / "junk.sqlite", std::string(4096, 'j'));
    r = runVeltan({"assays", "--db", (folder / "junk.sqlite").string()}, home);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("file is not a database"), std::string::npos) << r.err;

    r = runVeltan({"assays", "--db", (folder / "missing.sqlite").string()}, home);
    EXPECT_NE(r.status, 0);
    // A missing database is reported, and opening it must not create the file.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.sqlite"));
}

TEST_F(VeltanCli, StgInfoPrintsFileAndFailsWithCode) {
    StgContent content;
    content.passport.sample = "Проба 7";
    content.passport.extras.push_back({"std", "Стандартный образец", "ГСО"});
    // One channel stored as number 3 with step 0.25, ten samples of 1.0 and one default peak.
    content.channels.push_back({3, 0.5, 0.25, std::vector<float>(10, 1.0f), {FilePeak{}}});
    writeStgFile(folder / "a.stg", content);

    ProgramResult r = runVeltan({"stg", "info", (folder / "a.stg").string()}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["code"], 0);
    EXPECT_EQ(j["passport"]["sample"], "Проба 7");
    EXPECT_EQ(j["passport"]["extras"][0]["title"], "Стандартный образец");
    EXPECT_EQ(j["channels"][0]["number"], 4);  // stored from 0, shown from 1
    EXPECT_EQ(j["channels"][0]["samples"], 10);
    EXPECT_EQ(j["channels"][0]["step"], 0.25);
    EXPECT_EQ(j["channels"][0]["peaks"], 1);

    // A file with an unknown header must fail with code -3 on standard error and print nothing to
    // standard output.
    writeBytes(folder / "bad.stg", "XYZ1000000000000");
    r = runVeltan({"stg", "info", (folder / "bad.stg").string()}, home);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("-3"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    // A file that does not exist fails with code -1.
    r = runVeltan({"stg", "info", (folder / "none.stg").string()}, home);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("-1"), std::string::npos) << r.err;
}

TEST_F(VeltanCli, ProfileSetGetListDelete) {
    const std::string path = "plugins\\vetra\\settings/qtyNumAfterDot";
    // --int comes before the path here and --text after the value below, so type options are
    // accepted on either side.
    ASSERT_EQ(runVeltan({"profile", "set", "--int", path, "4"}, home).status, 0);
    ASSERT_EQ(
        runVeltan({"profile", "set", "plugins\\vetra\\add_comps/conc_0", "0,05", "--text"}, home)
            .status,
        0);
    EXPECT_EQ(runVeltan({"profile", "get", path}, home).out, "4\n");

    // The list is in path order, so "add_comps/conc_0" (text) comes before
    // "settings/qtyNumAfterDot" (int).
    const json all = json::parse(runVeltan({"profile", "list", "plugins\\vetra"}, home).out);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["text"], "0,05");
    EXPECT_EQ(all[1]["int"], 4);

    // An integer value stays an integer; a non-number for it is refused.
    EXPECT_NE(runVeltan({"profile", "set", path, "abc"}, home).status, 0);
    // A path with no "/" has no value name and is refused.
    EXPECT_NE(runVeltan({"profile", "set", "no-value-name", "1"}, home).status, 0);

    // Deleting the key takes the value below it, so the get fails. A second delete has nothing to
    // remove and fails too.
    ASSERT_EQ(runVeltan({"profile", "del", "plugins\\vetra\\settings"}, home).status, 0);
    const ProgramResult gone = runVeltan({"profile", "get", path}, home);
    EXPECT_NE(gone.status, 0);
    EXPECT_NE(runVeltan({"profile", "del", "plugins\\vetra\\settings"}, home).status, 0);
}

TEST_F(VeltanCli, ComponentsOfTheInstalledDefaultTable) {
    // The first start of the host installs the default table below its public folder.
    ASSERT_EQ(runVeltan({"plugins"}, home).status, 0);
    const ProgramResult r = runVeltan({"components"}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    // The installed table has 56 components; the first is Метан with one carbon atom and a range
    // minimum of 5.0.
    ASSERT_EQ(j["records"].size(), 56u);
    EXPECT_TRUE(j["rejected"].empty());
    EXPECT_EQ(j["records"][0]["name"], "Метан");
    EXPECT_EQ(j["records"][0]["carbon"], 1);
    EXPECT_EQ(j["records"][0]["rangeMin"], 5.0);
}

TEST_F(VeltanCli, ComponentsReportsRowsItCannotReadAndNeverCreatesAFile) {
    writeBytes(folder / "short.csv", std::string("h1;h2\r\n1;X;Y\r\n"));
    ProgramResult r = runVeltan({"components", (folder / "short.csv").string()}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_TRUE(j["records"].empty());
    ASSERT_EQ(j["rejected"].size(), 1u);
    EXPECT_EQ(j["rejected"][0]["line"], 2);

    // A missing table file fails the run and is not created.
    r = runVeltan({"components", (folder / "none.csv").string()}, home);
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.csv"));
}

// Adds a fresh demo for each test. calc() builds "calc --db <db>", then allAssays, then the test's
// own arguments, so a test can clear or replace allAssays before calling it.
class VeltanCalc : public VeltanCli {
protected:
    void SetUp() override {
        ASSERT_EQ(runVeltan({"demo", (folder / "demo").string()}, home).status, 0);
    }
    std::string db = (folder / "demo" / "veltan.sqlite").string();
    // All six assays of the demo database.
    std::vector<std::string> allAssays = {"--assays", "1", "2", "3", "4", "5", "6"};

    ProgramResult calc(std::vector<std::string> extra) {
        std::vector<std::string> args = {"calc", "--db", db};
        args.insert(args.end(), allAssays.begin(), allAssays.end());
        args.insert(args.end(), extra.begin(), extra.end());
        return runVeltan(args, home);
    }
};

TEST_F(VeltanCalc, DemoRunWritesLogTablesAndReportData) {
    const std::string log = (folder / "log.txt").string();
    const std::string tables = (folder / "tables.json").string();
    const std::string report = (folder / "report.xml").string();
    const ProgramResult r = calc({"--channel", "1=ДТП", "--channel", "2=ПИД", "--log", log,
                                  "--json", tables, "--report-xml", report});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());

    // The tables cell by cell as the result panels show them.
    const json t = json::parse(readBytes(tables));
    const json& grad = t["Grad"];
    EXPECT_EQ(grad["tab"], "Градуировка");
    // Ten columns; the fourth is "К1".
    ASSERT_EQ(grad["columns"].size(), 10u);
    EXPECT_EQ(grad["columns"][3]["header"], "К1");
    // Thirteen components, and one separator row where the flame-ionisation channel starts.
    ASSERT_EQ(grad["rows"].size(), 14u);
    // The separator is row index 4: four components of the first channel come before it, and the
    // fifth component, numbered "5", comes after it.
    EXPECT_EQ(grad["rows"][4][1], "----------------------------------");
    EXPECT_EQ(grad["rows"][5][0], "5");
    EXPECT_EQ(grad["rows"][5][2], "2");
    EXPECT_EQ(t["AnalysisComps"]["rows"].size(), 13u);
    const json& physChem = t["PhysChemicalIndicators"];
    EXPECT_EQ(physChem["columns"][1]["header"], "Параметры (Реальный газ)");
    ASSERT_EQ(physChem["rows"].size(), 16u);
    // Every physico-chemical parameter has a value; "---" in any row would show one that was not
    // calculated.
    for (const json& row : physChem["rows"])
        EXPECT_NE(row[2], "---") << row[1];
    ASSERT_EQ(t["CheckSTD"]["rows"].size(), 13u);
    // Column 7 of the standard check reads "Да" for each of the 13 components.
    for (const json& row : t["CheckSTD"]["rows"])
        EXPECT_EQ(row[7], "Да") << row[1];

    // The demo is a clean lab day.
    const std::string text = readBytes(log);
    EXPECT_NE(text.find("Предупреждений и ошибок нет."), std::string::npos) << text;
    EXPECT_EQ(text.find("Ошибка!"), std::string::npos) << text;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(report.c_str()));
    EXPECT_EQ(std::string(doc.child("root").child("Docs").text().get()),
              "ГОСТ Р 57975.1-2017, ГОСТ 31369-2008");
    // Counts the row children of table5; the cast only marks the loop variable as used.
    std::size_t rows = 0;
    for (auto row : doc.child("root").child("table5").children("row")) {
        static_cast<void>(row);
        ++rows;
    }
    // One row for each of the 13 components.
    EXPECT_EQ(rows, 13u);
}

TEST_F(VeltanCalc, ADamagedChromatogramFileIsReportedAndTheRunGoesOn) {
    // Replaces the file of assay 4 with a damaged one. The run still ends with status 0, names the
    // assay and the file with code -2 on standard error, and prints the tables.
    writeBytes(folder / "demo" / "chromatograms" / "run4.stg", "STG\x01 damaged");
    const ProgramResult r = calc({"--channel", "1=ДТП", "--channel", "2=ПИД"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("assay 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("run4.stg cannot be read (code -2"), std::string::npos) << r.err;
    // Without --json the tables are printed to standard output under headings such as this one.
    EXPECT_NE(r.out.find("== Компонентный состав =="), std::string::npos);
}

TEST_F(VeltanCalc, WithoutAssayListEveryVisibleAssayIsCalculated) {
    // Without --assays every visible assay is taken, giving the same row counts as the full list
    // above.
    allAssays.clear();
    const std::string tables = (folder / "tables.json").string();
    const ProgramResult r = calc({"--channel", "1=ДТП", "--channel", "2=ПИД", "--json", tables});
    ASSERT_EQ(r.status, 0) << r.err;
    const json t = json::parse(readBytes(tables));
    EXPECT_EQ(t["Grad"]["rows"].size(), 14u);
    EXPECT_EQ(t["CheckSTD"]["rows"].size(), 13u);
}

TEST_F(VeltanCalc, WithoutDetectorTypesNothingIsEvaluated) {
    const ProgramResult r = calc({});
    // Exit status 3 when no channel has a detector type; the reason is printed and no calibration
    // table follows.
    ASSERT_EQ(r.status, 3) << r.err;  // the run was made, nothing could be calculated
    EXPECT_NE(r.out.find("Не задан тип детектора каналов в настройках расчета."), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("== Градуировка =="), std::string::npos);
}

TEST_F(VeltanCalc, ColumnsTheOperatorHidInTheWindowStayHidden) {
    // "Отн. размах" of the calibration table hidden, as the column menu stores it.
    const std::string section = "plugins\\vetra\\TablesSettings\\Grad/";
    for (const auto& [key, value] :
         {std::pair{"qtyCols", "1"}, {"0_id", "7"}, {"0_width", "100"}, {"0_visible", "0"}}) {
        ASSERT_EQ(runVeltan({"profile", "set", "--int", section + key, value}, home).status, 0);
    }
    const std::string tables = (folder / "tables.json").string();
    ProgramResult r = calc({"--channel", "1=ДТП", "--channel", "2=ПИД", "--json", tables});
    ASSERT_EQ(r.status, 0) << r.err;
    const json t = json::parse(readBytes(tables));
    // Column 7 of the calibration table is "Отн. размах", now hidden; its neighbour, column 6,
    // stays visible.
    EXPECT_EQ(t["Grad"]["columns"][7]["header"], "Отн. размах");
    EXPECT_FALSE(t["Grad"]["columns"][7]["visible"].get<bool>());
    EXPECT_TRUE(t["Grad"]["columns"][6]["visible"].get<bool>());

    r = calc({"--channel", "1=ДТП", "--channel", "2=ПИД"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The printed table keeps the other columns, such as "Kср", and leaves the hidden one out.
    EXPECT_NE(r.out.find("Kср"), std::string::npos);
    EXPECT_EQ(r.out.find("Отн. размах"), std::string::npos);
    // The batch run leaves the stored layout as it was.
    const ProgramResult stored = runVeltan({"profile", "get", section + "qtyCols"}, home);
    EXPECT_EQ(stored.out, "1\n");
}

TEST_F(VeltanCalc, BadArgumentsAreRefusedClearly) {
    // Each bad --channel value with the text its error must contain. 4294967297 is 2^32 + 1, so
    // cutting it to 32 bits would give the valid channel 1; it must be refused as out of range
    // instead.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--channel", "3=ПИД"}, "channel 3"},
        {{"--channel", "1=XYZ"}, "N=ДТП"},
        {{"--channel", "один=ПИД"}, "N=ДТП"},
        {{"--channel", "0=ДТП"}, "numbered from 1"},
        {{"--channel", "4294967297=ДТП"}, "numbered from 1"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = calc(c.args);
        EXPECT_NE(r.status, 0) << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // 77 is not an assay of the demo, so the run fails and names it.
    allAssays = {"--assays", "1", "77"};
    const ProgramResult unknown = calc({"--channel", "1=ДТП"});
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.err.find("assay 77"), std::string::npos) << unknown.err;
}

// Unloading at exit is orderly: the whole listing reaches a pipe and the program ends well, with
// the host database offered, missing, or not offered.
TEST_F(VeltanCli, PluginsEndCleanlyWithOrWithoutADatabase) {
    // The demo database comes first, so the first case below offers a database that exists.
    ASSERT_EQ(runVeltan({"demo", (folder / "demo").string()}, home).status, 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"plugins", "--db", (folder / "demo" / "veltan.sqlite").string()},
          {"plugins", "--db", (folder / "missing.sqlite").string()},
          {"plugins"}}) {
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, 0) << args.back() << ": " << r.err;
        // Each run must exit 0 and print complete JSON listing one plug-in, whether the database
        // is present, missing or not given.
        EXPECT_EQ(json::parse(r.out)["plugins"].size(), 1u) << args.back();
    }
}

TEST_F(VeltanCli, PluginsLoadAndOfferTheirMenu) {
    const ProgramResult r = runVeltan({"plugins"}, home);
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    ASSERT_EQ(j["plugins"].size(), 1u);
    EXPECT_EQ(j["plugins"][0]["name"], "vetra");
    EXPECT_EQ(j["plugins"][0]["version"], "1.0.0.1");
    // The one plug-in offers one menu command, and a plug-in serves it.
    ASSERT_EQ(j["menu"].size(), 1u);
    EXPECT_EQ(j["menu"][0]["command"], "vetra/MenuCommand");
    EXPECT_EQ(j["menu"][0]["served"], true);
}

}  // namespace
}  // namespace vetra::testing
