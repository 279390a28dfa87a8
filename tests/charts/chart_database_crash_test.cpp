// A calibration is stored whole or not at all: a process storing calibrations one after another
// is killed at random moments, and every calibration found in the file afterwards has all its
// rows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"
#include "vetra/calc/components_db.h"
#include "vetra/charts/chart_database.h"
#include "vetra/sqlite/database.h"

namespace vetra::charts {
namespace {

constexpr int kComponents = 20;
constexpr int kKills = 50;

std::vector<ChartCalibrationEntry> calibration(int64_t date) {
    std::vector<ChartCalibrationEntry> entries;
    for (int i = 0; i < kComponents; ++i) {
        const double k = static_cast<double>(date % 1000) + i;
        entries.push_back({"Компонент " + std::to_string(i), i, k, k + 1, k + 2, k + 1, 2});
    }
    return entries;
}

TEST(ChartDatabaseCrash, AKilledAddLeavesTheWholeCalibrationOrNone) {
    testing::TempFolder folder{"vetra-chartdb-crash"};
    const ChartDatabase db{folder / "vetra.sqlite"};
    std::vector<ComponentRecord> components(kComponents);
    for (int i = 0; i < kComponents; ++i) {
        components[i].id = i;
        components[i].name = "Компонент " + std::to_string(i);
    }
    ASSERT_EQ(db.CheckDatabase(components), std::nullopt);

    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delayMicroseconds(500, 20000);
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Stores calibrations one after another until it is killed; each child its own dates.
            for (int64_t date = 1'000'000'000 + kill * 1'000'000;; ++date) {
                if (!db.AddCalibration(date, calibration(date)).stored)
                    _exit(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped storing: status " << status;
    }

    DataBase::Connection connection((folder / "vetra.sqlite").string());
    std::string integrity;
    DataBase::Statement(connection, "PRAGMA integrity_check;")
        .stepAll([&](const DataBase::Row& row) { integrity = row.text(0); });
    EXPECT_EQ(integrity, "ok");
    int64_t calibrations = 0;
    DataBase::Statement(connection, "SELECT Date, COUNT(*) FROM Grads GROUP BY Date;")
        .stepAll([&](const DataBase::Row& row) {
            ++calibrations;
            EXPECT_EQ(row.int64(1, 0), kComponents) << "calibration of " << row.int64(0, 0);
        });
    // The children had time to store calibrations, so the check above saw some.
    EXPECT_GT(calibrations, 0);
}

}  // namespace
}  // namespace vetra::charts
