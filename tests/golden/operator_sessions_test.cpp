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

// Where two texts part: the 1-based line and both lines.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool me = static_cast<bool>(std::getline(e, le));
        const bool ma = static_cast<bool>(std::getline(a, la));
        if (!me && !ma)
            return "texts differ only in their last line ending";
        if (!me || !ma || le != la) {
            return "line " + std::to_string(line) + "\n  expected: " + (me ? le : "<end>") +
                   "\n  actual:   " + (ma ? la : "<end>");
        }
    }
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

}  // namespace
}  // namespace vetra::testing
