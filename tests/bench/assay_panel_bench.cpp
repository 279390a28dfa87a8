// Adding chromatograms through the chromatogram list: a host database of 10,000 assays with 30
// peaks each, of which the operator picks 256. One press of "Добавить" reads them (rows, peaks,
// chromatogram files, the mixture), sorts the list, shows it and runs the calculation the change
// asks for. Beside it, one plain SQLite read of the same assay and peak rows, and the run the
// operator gets once the channels have their detector types.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_host_commands.h"
#include "host_db_fixture.h"
#include "veltan/memory_tuning.h"
#include "vetra/calc/message_log_panel.h"
#include "vetra/platform/settings_store.h"
#include "vetra/session/session.h"
#include "vetra/ui/assay_list_panel.h"
#include "vetra/ui/components_dialog.h"
#include "vetra/ui/main_window.h"
#include "vetra/ui/mixture_list_panel.h"
#include "vetra/ui/result_table_panels.h"

namespace {

constexpr int kAssays = 10000;
constexpr int kPeaksPerAssay = 30;
constexpr int kPicked = vetra::kAssayPickerCapacity;
// Every tenth assay is a calibration of the cylinder; the rest are analyses.
constexpr int kCalibrationEvery = 10;
constexpr std::size_t kSamplesPerChannel = 4000;
constexpr const char* kMixture = "ПГС АПГ-2";

std::string peakName(int k) {
    return "Компонент " + std::to_string(k + 1);
}

// Written once: the rows name one of two small chromatogram files (a calibration without signals,
// an analysis with two channels), so the database is large and the files are few.
struct LargeHostDatabase {
    vetra::testing::HostDbFixture host;
    std::vector<int32_t> picked;

    LargeHostDatabase() {
        veltan::tuneAllocatorForSignals();  // as the veltan host runs
        std::vector<veltan::MixtureComponentRow> certified;
        for (int k = 0; k < kPeaksPerAssay; ++k)
            certified.push_back({std::to_string(k), peakName(k), 1.0 + k, 0.01});
        host.addMixture(kMixture, certified);
        const std::string calibrationFile = host.writeChromatogramFile("calibration.stg", {}, {});
        std::vector<vetra::testing::ChannelData> channels(2);
        for (int c = 0; c < 2; ++c) {
            channels[c].number = c;
            channels[c].step = 0.005;
            channels[c].samples.assign(kSamplesPerChannel, 0.5f);
        }
        const std::string analysisFile =
            host.writeChromatogramFile("analysis.stg", {}, std::move(channels));

        veltan::HostDatabaseWriter& db = host.writer();
        db.begin();
        for (int i = 1; i <= kAssays; ++i) {
            const bool calibration = i % kCalibrationEvery == 0;
            veltan::AssayRow row;
            row.uuid = "uuid-" + std::to_string(i);
            row.date = 1700000000 + 60 * i;
            row.filename = calibration ? calibrationFile : analysisFile;
            row.sample = calibration ? "Градуировка" : "Проба " + std::to_string(i);
            row.mixture = calibration ? kMixture : "";
            row.isCalibration = calibration;
            row.atmpressure = 99.5;
            row.airtemp = 21.5;
            const int64_t id = db.addAssay(row);
            for (int k = 0; k < kPeaksPerAssay; ++k) {
                db.addPeak(id, vetra::testing::peakRow(peakName(k), k < 10 ? 0 : 1, 1.0 + 0.5 * k,
                                                       100.0 + k));
            }
        }
        db.commit();
        // Spread over the table, as an operator picks a month's runs among years of them.
        for (int n = 0; n < kPicked; ++n)
            picked.push_back(1 + n * (kAssays / kPicked));
    }
};

const LargeHostDatabase& largeHostDatabase() {
    static const LargeHostDatabase db;
    return db;
}

// The plug-in's windows over a session of their own, as the module holds them.
struct Windows {
    vetra::MemorySettingsStore store;
    vetra::Session session{store};
    vetra::ResultTablePanels tables{store};
    vetra::CDlgMSG log{session.log()};
    vetra::testing::FakeHostCommands host;
    vetra::CDlgMixtureList mixtures{session, tables};
    vetra::CDlgAssayList assays{session, tables, mixtures, host};
    vetra::CDlgComponents components{session.components(), {}};
    vetra::CDlgMain main{vetra::MainWindowParts{
        session, tables, log, assays, mixtures, components, {}, host, [] { return int64_t{0}; }}};

    explicit Windows(const LargeHostDatabase& db) {
        main.createOwned(nullptr);
        session.setDatabase(db.host.databasePath());
        host.chosen = db.picked;
    }
};

void BM_AddThroughThePanel(benchmark::State& state) {
    const LargeHostDatabase& db = largeHostDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>(db);
        state.ResumeTiming();
        // Reading, sorting, the list shown and the run it asks for, which the queue delivers when
        // the click's handler has returned.
        windows->assays.clickButton(vetra::kAddButton);
        state.PauseTiming();
        if (windows->assays.list().itemCount() != kPicked)
            state.SkipWithError("not every picked assay was added");
        windows.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPicked);
}
BENCHMARK(BM_AddThroughThePanel)->Unit(benchmark::kMillisecond);

void BM_RunWithDetectorTypes(benchmark::State& state) {
    const LargeHostDatabase& db = largeHostDatabase();
    Windows windows(db);
    windows.assays.clickButton(vetra::kAddButton);
    windows.session.assignDetector(0, vetra::Detector::Tcd);
    windows.session.assignDetector(1, vetra::Detector::Fid);
    for (auto _ : state)
        windows.main.runCalculation();
}
BENCHMARK(BM_RunWithDetectorTypes)->Unit(benchmark::kMillisecond);

// The same assay and peak rows through SQLite alone: one connection, two prepared statements.
void BM_PlainSqliteReadOfTheRows(benchmark::State& state) {
    const LargeHostDatabase& db = largeHostDatabase();
    for (auto _ : state) {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(db.host.databasePath().c_str(), &handle, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            state.SkipWithError("cannot open the database");
            sqlite3_close(handle);
            return;
        }
        sqlite3_stmt* assay = nullptr;
        sqlite3_stmt* peak = nullptr;
        sqlite3_prepare_v2(handle,
                           "SELECT id, date, uuid, filename, sample, mixture, iscalibration, "
                           "atmpressure, airtemp FROM [assay] WHERE id = ?;",
                           -1, &assay, nullptr);
        sqlite3_prepare_v2(handle,
                           "SELECT nameid, name, area, time, height, channel, front, back FROM "
                           "[peak] WHERE assayid = ? ORDER BY time;",
                           -1, &peak, nullptr);
        double sum = 0;
        std::size_t bytes = 0;
        for (int32_t id : db.picked) {
            sqlite3_bind_int64(assay, 1, id);
            while (sqlite3_step(assay) == SQLITE_ROW)
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(assay, 3));
            sqlite3_reset(assay);
            sqlite3_bind_int64(peak, 1, id);
            while (sqlite3_step(peak) == SQLITE_ROW) {
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(peak, 1));
                sum += sqlite3_column_double(peak, 2);
            }
            sqlite3_reset(peak);
        }
        sqlite3_finalize(assay);
        sqlite3_finalize(peak);
        sqlite3_close(handle);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kPicked);
}
BENCHMARK(BM_PlainSqliteReadOfTheRows)->Unit(benchmark::kMillisecond);

}  // namespace
