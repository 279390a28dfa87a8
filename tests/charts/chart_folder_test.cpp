// Where the chart database lives: below PUBLIC, whose last folder level is created when missing.
#include "vetra/charts/chart_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace vetra::charts {
namespace {

namespace fs = std::filesystem;

// Failures are compared as whole messages: the text with its \r\n break, the caption and the error
// icon. kNoPublic is expected when PUBLIC cannot be read, and kNoFolder when the database folder
// cannot be made.
const ChartMessage kNoPublic{
    "Не удалось получить значение переменной \"PUBLIC\"\r\nПриложение не будет запущено", "Ошибка",
    MessageIcon::Error};
const ChartMessage kNoFolder{
    "Не удалось создать папку для базы данных\r\nПриложение не будет запущено", "Ошибка",
    MessageIcon::Error};

// PUBLIC points at a temporary folder where Documents/Veltan4 already exists, so only vetra below
// it is missing. The result is vetra/vetra.sqlite inside it, and the vetra folder now exists.
TEST(ChartFolder, AnExistingParentGainsTheLastLevel) {
    testing::TempFolder folder{"vetra-chart-folder"};
    fs::create_directories(folder / "Documents" / "Veltan4");
    const ChartFolder result = determineChartFolder(folder.path().string());
    EXPECT_EQ(result.failure, std::nullopt);
    const fs::path expected = folder.path() / "Documents" / "Veltan4" / "vetra" / "vetra.sqlite";
    EXPECT_EQ(result.databasePath, expected);
    EXPECT_TRUE(fs::is_directory(expected.parent_path()));
    // The folder is there now: determining it again succeeds and creates no file.
    EXPECT_EQ(determineChartFolder(folder.path().string()).databasePath, expected);
    // Only the folder is made: neither call creates the database file itself.
    EXPECT_FALSE(fs::exists(expected));
}

// With Documents/Veltan4 absent, the call fails with kNoFolder and an empty path, and it creates
// none of the missing levels.
TEST(ChartFolder, OnlyTheLastLevelIsCreated) {
    testing::TempFolder folder{"vetra-chart-folder"};
    const ChartFolder result = determineChartFolder(folder.path().string());
    EXPECT_EQ(result.failure, kNoFolder);
    EXPECT_TRUE(result.databasePath.empty());
    EXPECT_FALSE(fs::exists(folder / "Documents"));
}

TEST(ChartFolder, AFileInPlaceOfTheFolderCannotBeUsed) {
    testing::TempFolder folder{"vetra-chart-folder"};
    fs::create_directories(folder / "Documents" / "Veltan4");
    // A plain file named vetra takes the place of the last level, and this counts as a failure to
    // create the folder.
    testing::writeBytes(folder.path() / "Documents" / "Veltan4" / "vetra", "a file");
    EXPECT_EQ(determineChartFolder(folder.path().string()).failure, kNoFolder);
}

// An unset PUBLIC, an empty one, or one of exactly kPublicBufferSize characters (already treated
// as too long) each give kNoPublic and no path.
TEST(ChartFolder, PublicThatCannotBeReadGivesItsMessage) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
    } cases[] = {
        {"unset", std::nullopt},
        {"empty", std::string()},
        {"longer than the buffer", std::string(kPublicBufferSize, 'a')},
    };
    for (const Case& c : cases) {
        const ChartFolder result = determineChartFolder(c.value);
        EXPECT_EQ(result.failure, kNoPublic) << c.name;
        EXPECT_TRUE(result.databasePath.empty()) << c.name;
    }
}

}  // namespace
}  // namespace vetra::charts
