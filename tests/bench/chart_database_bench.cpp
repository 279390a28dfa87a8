// Reading one component's series from the control-chart database: daily calibrations of 20
// components, one, ten and a hundred years of them, the whole period read. Through the name index
// a read touches only the component's own rows, so its time follows the points returned (a
// twentieth of the rows); through the key alone (Date first) it would walk every row of the period.
// The label shows the query plan SQLite chose.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "vetra/calc/components_db.h"
#include "vetra/charts/chart_database.h"
#include "vetra/sqlite/database.h"

namespace {

namespace fs = std::filesystem;
using vetra::charts::ChartDatabase;

constexpr int kComponents = 20;
constexpr int64_t kFirstDay = 1'262'304'000;  // 2010-01-01 00:00 UTC
constexpr int64_t kDay = 86'400;

// One database per row count and variant, built once: `withIndex` false drops the name index, as
// in a file no check has touched since it was created without it.
const fs::path& database(int64_t rows, bool withIndex) {
    static vetra::testing::TempFolder folder{"vetra-chartdb-bench"};
    static std::map<std::pair<int64_t, bool>, fs::path> built;
    auto found = built.find({rows, withIndex});
    if (found != built.end())
        return found->second;
    const fs::path file =
        folder / ("grads-" + std::to_string(rows) + (withIndex ? "-index" : "-key") + ".sqlite");
    std::vector<vetra::ComponentRecord> components(kComponents);
    for (int i = 0; i < kComponents; ++i) {
        components[i].id = i;
        components[i].name = "Компонент " + std::to_string(i);
    }
    ChartDatabase(file).CheckDatabase(components);
    vetra::DataBase::Connection connection(file.string());
    const int64_t days = rows / kComponents;
    connection.execute(
        "WITH RECURSIVE day(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM day WHERE n + 1 < " +
        std::to_string(days) + ") INSERT INTO Grads SELECT " + std::to_string(kFirstDay) +
        " + day.n * " + std::to_string(kDay) +
        " + 8 * 3600, Comps.name, 1.0 + day.n % 7 * 0.01, 1.01, 0.99, 1.0, 0.02 FROM day, Comps;");
    if (!withIndex)
        connection.execute("DROP INDEX GradsByName;");
    return built.emplace(std::make_pair(rows, withIndex), file).first->second;
}

std::string queryPlan(const fs::path& file) {
    vetra::DataBase::Connection connection(file.string());
    std::string plan;
    vetra::DataBase::Statement(connection,
                               "EXPLAIN QUERY PLAN SELECT Date, avK FROM Grads WHERE name = ? AND "
                               "Date > ? AND Date < ? ORDER BY Date ASC;")
        .stepAll([&](const vetra::DataBase::Row& row) {
            plan += (plan.empty() ? "" : "; ") + row.text(3);
        });
    return plan;
}

void readSeries(benchmark::State& state, bool withIndex) {
    const int64_t rows = state.range(0);
    const fs::path& file = database(rows, withIndex);
    const ChartDatabase db(file);
    std::size_t points = 0;
    for (auto _ : state) {
        const auto series = db.ReadSeries("Компонент 7", vetra::charts::kCriterionMean, 0,
                                          std::numeric_limits<int64_t>::max());
        points = series.x.size();
        benchmark::DoNotOptimize(series.x.data());
    }
    if (points != static_cast<std::size_t>(rows / kComponents))
        state.SkipWithError("the series does not hold every day");
    state.counters["points"] = static_cast<double>(points);
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.SetLabel(queryPlan(file));
}

void BM_ChartSeriesByNameIndex(benchmark::State& state) {
    readSeries(state, true);
}
void BM_ChartSeriesByKeyOnly(benchmark::State& state) {
    readSeries(state, false);
}

BENCHMARK(BM_ChartSeriesByNameIndex)
    ->Arg(7'300)
    ->Arg(73'000)
    ->Arg(730'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartSeriesByKeyOnly)
    ->Arg(7'300)
    ->Arg(73'000)
    ->Arg(730'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
