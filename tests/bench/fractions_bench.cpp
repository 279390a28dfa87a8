// Temperature fractions of one analysis with a 500,000-sample FID signal, against a plain pass
// that sums the same samples. Building the fractions pays for the running sums of the channel
// (one compensated pass that also keeps block maxima) and for the median walk of each window,
// which passes whole blocks whose running integral cannot reach half the area; it should cost a
// small multiple of the plain pass, never one pass per fraction.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "veltan/memory_tuning.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/fractions.h"
#include "vetra/calc/signal_integral.h"
#include "vetra/sources/chromatogram.h"

namespace {

constexpr std::size_t kSamples = 500'000;
constexpr double kStep = 0.002;  // time unit per sample: the signal spans 1000
constexpr int32_t kFidChannel = 1;

struct Alkane {
    const char* name;
    double boilingT;  // °C, as in data/CompsTable.csv
    double time;      // retention time
};

// Pentane to decane spread over the run: GOST marking gives 14 fractions up to 174.1 °C.
constexpr Alkane kAlkanes[] = {{"н-Пентан", 36.06, 50},  {"н-Гексан", 68.72, 230},
                               {"н-Гептан", 98.38, 410}, {"н-Октан", 125.62, 590},
                               {"н-Нонан", 150.8, 770},  {"н-Декан", 174.1, 950}};

struct BenchRun {
    std::vector<vetra::ComponentRecord> records;
    std::vector<vetra::CalComponent> alkanes;
    vetra::Chromatogram analysis;
    vetra::AnalysisResult result;
    vetra::CalibrationResult calibration;
    vetra::CalcSettings settings;
    std::size_t individualEntries = 0;

    BenchRun() {
        // A noisy baseline with a few hundred Gaussian peaks.
        std::mt19937_64 random(1);
        std::normal_distribution<double> noise(0, 0.5);
        std::uniform_real_distribution<double> where(0, 1000);
        std::uniform_real_distribution<double> height(5, 500);
        std::vector<double> y(kSamples);
        for (std::size_t i = 0; i < kSamples; ++i)
            y[i] = 10 + noise(random);
        for (int p = 0; p < 300; ++p) {
            const double centre = where(random);
            const double h = height(random);
            const auto first = static_cast<std::ptrdiff_t>((centre - 2) / kStep);
            for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(first, 0);
                 k < first + static_cast<std::ptrdiff_t>(4 / kStep) &&
                 k < static_cast<std::ptrdiff_t>(kSamples);
                 ++k) {
                const double d = (static_cast<double>(k) * kStep - centre) / 0.3;
                y[static_cast<std::size_t>(k)] += h * std::exp(-d * d);
            }
        }

        analysis.isAnalysis = true;
        analysis.analysisNo = 0;
        analysis.signals = {std::vector<double>(kSamples, 0.0), std::move(y)};
        analysis.signalStart = 0;
        analysis.signalStep = kStep;

        records.reserve(std::size(kAlkanes));
        alkanes.reserve(std::size(kAlkanes));
        for (const Alkane& a : kAlkanes) {
            vetra::ComponentRecord& r = records.emplace_back();
            r.name = a.name;
            r.peakName = a.name;
            r.carbon = 5;
            r.boilingT = a.boilingT;
            vetra::Peak& peak = analysis.peaks.emplace_back();
            peak.name = a.name;
            peak.channel = kFidChannel;
            peak.time = a.time;
            peak.back = a.time + 2;
            peak.detector = vetra::Detector::Fid;
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            vetra::CalComponent& c = alkanes.emplace_back();
            c.name = records[i].name;
            c.component = &records[i];
            c.avTime = kAlkanes[i].time;
            c.avEnd = kAlkanes[i].time + 2;
            c.avK = 0.001 * static_cast<double>(i + 1);
            calibration.nAlkanes.push_back(&c);
        }

        // The component composition up to pentane, and its copy that the fractions follow.
        result.chromatograms.push_back(&analysis);
        vetra::CompositionEntry& pentane = result.compComposition.entries.emplace_back();
        pentane.name = records[0].name;
        pentane.component = &records[0];
        pentane.K = alkanes[0].avK;
        pentane.slots.resize(1);
        pentane.slots[0].chromatogram = &analysis;
        pentane.slots[0].peak = &analysis.peaks[0];
        pentane.slots[0].end = analysis.peaks[0].back;
        result.compComposition.lastIndividual = 0;
        result.tempComposition.entries = result.compComposition.entries;
        result.tempComposition.lastIndividual = 0;
        individualEntries = result.tempComposition.entries.size();
    }
};

BenchRun& benchRun() {
    // Measured with the allocator set up as the veltan host runs it.
    static const bool tuned = (veltan::tuneAllocatorForSignals(), true);
    static_cast<void>(tuned);
    static BenchRun run;
    return run;
}

// A fresh cache per run, as a calculation run starts: running sums included.
void BM_TemperatureFractions(benchmark::State& state) {
    BenchRun& run = benchRun();
    std::size_t fractions = 0;
    for (auto _ : state) {
        run.result.tempComposition.entries.resize(run.individualEntries);
        vetra::SignalIntegrals integrals;
        vetra::buildTemperatureFractions(run.result, run.calibration, run.settings, integrals);
        fractions = run.result.tempComposition.entries.size() - run.individualEntries;
        benchmark::DoNotOptimize(run.result.tempComposition.entries.data());
    }
    state.counters["fractions"] = static_cast<double>(fractions);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSamples));
}
BENCHMARK(BM_TemperatureFractions)->Unit(benchmark::kMillisecond);

// The same with the running sums already built: the windows and their median walks alone.
void BM_TemperatureFractionsWarmCache(benchmark::State& state) {
    BenchRun& run = benchRun();
    vetra::SignalIntegrals integrals;
    for (auto _ : state) {
        run.result.tempComposition.entries.resize(run.individualEntries);
        vetra::buildTemperatureFractions(run.result, run.calibration, run.settings, integrals);
        benchmark::DoNotOptimize(run.result.tempComposition.entries.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSamples));
}
BENCHMARK(BM_TemperatureFractionsWarmCache)->Unit(benchmark::kMillisecond);

// The baseline: one plain pass summing the same samples.
void BM_PlainSumOfSamples(benchmark::State& state) {
    const std::vector<double>& y = benchRun().analysis.signals[kFidChannel];
    for (auto _ : state) {
        double sum = 0;
        for (double v : y)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSamples));
}
BENCHMARK(BM_PlainSumOfSamples)->Unit(benchmark::kMillisecond);

}  // namespace
