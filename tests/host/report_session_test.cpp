// The report as an operator makes it in `veltan ui`: the main window's "Отчет", a table switched
// off, "Сохранить"; the host writes a new report into its reports folder and says where.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"
#include "veltan/odt_package.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;
using testing::runVeltan;

constexpr const char* kScript = R"(menu Данные/Расчёты/Газ нефтяной попутный. Физ-хим параметры газа
window 101
click 1000
pick 1 2 3 4 5 6
click 1
click 1018
click 1080 row 1
choose 1064 ДТП
click 1080 row 2
choose 1064 ПИД
click 1
click 1006
click 1021
click 1045
answer ok
click 1045
answer ok
click 2
)";

TEST(ReportSession, SaveWritesANewReportEachTimeAndTellsWhere) {
    testing::TempFolder folder("report-session");
    const std::string home = (folder / "home").string();
    ASSERT_EQ(runVeltan({"demo", (folder / "demo").string()}, home).status, 0);
    testing::writeBytes(folder / "report.script", kScript);
    const auto r = runVeltan({"ui", "--db", (folder / "demo" / "veltan.sqlite").string(),
                              "--script", (folder / "report.script").string()},
                             home);
    ASSERT_EQ(r.status, 0) << r.err << r.out;

    std::vector<fs::path> reports;
    for (const auto& e : fs::directory_iterator(fs::path(home) / "reports"))
        reports.push_back(e.path());
    std::sort(reports.begin(), reports.end());
    ASSERT_EQ(reports.size(), 2u);  // pressed twice in the same second or not: two files
    for (const fs::path& report : reports) {
        EXPECT_NE(r.out.find("message box \"Отчет\": \"Отчет сохранен в файл\\n" + report.string() +
                             "\" (ok)"),
                  std::string::npos)
            << r.out;
        const auto entries = veltan::readPackage(report);
        ASSERT_TRUE(entries);
        std::string content;
        for (const auto& entry : *entries)
            if (entry.name == "content.xml")
                content = entry.bytes;
        EXPECT_NE(content.find("rows_table3"), std::string::npos);
        EXPECT_EQ(content.find("rows_table4"), std::string::npos);  // switched off
        EXPECT_NE(content.find("Газ попутный, скв. 212, проба 1"), std::string::npos);
    }
    const auto stored =
        runVeltan({"profile", "get", "plugins\\vetra\\report_settings/EnChrmStdList"}, home);
    EXPECT_EQ(stored.out, "0\n");
}

}  // namespace
}  // namespace vetra
