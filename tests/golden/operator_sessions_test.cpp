// Whole operator sessions with the plug-in's windows: `veltan ui` works a script of operator
// actions (tests/golden/operator/NAME.script) on the demo data, and what it prints (the dumped
// window trees and the dialogs it opened) is compared with the recorded NAME.out. After a
// deliberate change, rerun with VETRA_UPDATE_GOLDEN=1 and review the diff before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "first_difference.h"
#include "run_program.h"
#include "temp_folder.h"

namespace vetra::testing {
namespace {

namespace fs = std::filesystem;

fs::path sessionsFolder() {
    return fs::path(VETRA_SOURCE_DIR) / "tests" / "golden" / "operator";
}

std::vector<std::string> sessionNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(sessionsFolder())) {
        if (e.path().extension() == ".script")
            names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class RecordedOperatorSession : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedOperatorSession, PrintsTheRecordedWindows) {
    const std::string& name = GetParam();
    TempFolder folder("vetra-operator");
    const std::string home = (folder / "home").string();
    const ProgramResult demo = runVeltan({"demo", (folder / "demo").string()}, home);
    ASSERT_EQ(demo.status, 0) << demo.err;

    const fs::path script = sessionsFolder() / (name + ".script");
    const ProgramResult r = runVeltan(
        {"ui", "--db", (folder / "demo" / "veltan.sqlite").string(), "--script", script.string()},
        home);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const fs::path expectedFile = sessionsFolder() / (name + ".out");
    if (std::getenv("VETRA_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(expectedFile, std::ios::binary) << r.out;
        return;
    }
    ASSERT_TRUE(fs::is_regular_file(expectedFile)) << expectedFile;
    const std::string expected = readBytes(expectedFile);
    EXPECT_TRUE(expected == r.out) << expectedFile << ": " << firstDifference(expected, r.out);
}

INSTANTIATE_TEST_SUITE_P(Demo, RecordedOperatorSession, ::testing::ValuesIn(sessionNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// The session that edits a peak name in the components dialog leaves that cell changed in the
// components file of the host's PUBLIC folder. Every other cell is as the demo installed it, but
// for the empty number cells (those of "Воздух"), which a write fills with "0,000000"; the other
// numbers of the installed table have six decimals already.
TEST(RecordedComponentsSession, OkWritesTheEditedPeakNameToTheFile) {
    TempFolder folder("vetra-operator");
    const fs::path home = folder / "home";
    const ProgramResult demo = runVeltan({"demo", (folder / "demo").string()}, home.string());
    ASSERT_EQ(demo.status, 0) << demo.err;
    const fs::path table = home / "public" / "Documents" / "Veltan4" / "vetra" / "CompsTable.csv";
    const std::string before = readBytes(fs::path(VETRA_SOURCE_DIR) / "data" / "CompsTable.csv");

    const fs::path script = sessionsFolder() / "components_edit.script";
    const ProgramResult r = runVeltan(
        {"ui", "--db", (folder / "demo" / "veltan.sqlite").string(), "--script", script.string()},
        home.string());
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<std::string> old = split(before, "\r\n");
    const std::vector<std::string> now = split(readBytes(table), "\r\n");
    ASSERT_EQ(now.size(), old.size());
    EXPECT_EQ(now.front(), old.front()) << "the header";
    const std::string ethane = "\xDD\xF2\xE0\xED";  // "Этан" in Windows-1251
    int filled = 0;
    for (std::size_t line = 1; line < old.size(); ++line) {
        SCOPED_TRACE(line);
        const std::vector<std::string> oldCells = split(old[line], ";");
        const std::vector<std::string> newCells = split(now[line], ";");
        ASSERT_EQ(newCells.size(), oldCells.size());
        for (std::size_t c = 0; c < oldCells.size(); ++c) {
            if (line == 2 && c == 2) {
                EXPECT_EQ(oldCells[c], ethane);
                EXPECT_EQ(newCells[c], ethane + " (C2)");
            } else if (c >= 4 && oldCells[c].empty()) {
                EXPECT_EQ(newCells[c], "0,000000");
                ++filled;
            } else {
                EXPECT_EQ(newCells[c], oldCells[c]) << "cell " << c;
            }
        }
    }
    EXPECT_GT(filled, 0) << "the installed table has empty number cells";
}

}  // namespace
}  // namespace vetra::testing
