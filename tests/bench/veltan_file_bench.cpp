// Loading a chromatogram file against a plain read of the same bytes: the load should cost little
// more than the read itself (one bulk read per channel, no conversion, no per-sample work). A load
// into a new object also pays for the value-initialised sample vectors; with the host's allocator
// settings their memory comes from the heap, not from freshly mapped pages.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "stg_bytes.h"
#include "temp_folder.h"
#include "veltan/memory_tuning.h"
#include "vetra/sources/veltan_file.h"

namespace {

constexpr int kChannels = 4;
constexpr size_t kSamplesPerChannel = 1'000'000;

// Written once per run: four channels of a million samples each, a passport and a few peaks.
struct BenchFile {
    vetra::testing::TempFolder folder{"vetra-veltan-file-bench"};
    std::string path = (folder / "bench.stg").string();
    size_t size = 0;

    BenchFile() {
        vetra::testing::StgContent content;
        content.passport.series = "bench";
        content.passport.extras = {{"standard", "Standard sample", "no"}};
        content.passport.columns.resize(kChannels);
        for (int c = 0; c < kChannels; ++c) {
            vetra::testing::StgChannel channel;
            channel.number = c;
            channel.start = 0;
            channel.step = 0.05;
            channel.samples.resize(kSamplesPerChannel);
            for (size_t i = 0; i < kSamplesPerChannel; ++i) {
                channel.samples[i] = static_cast<float>(std::sin(0.001 * i) * 1000 + c);
            }
            channel.peaks.resize(20);
            content.channels.push_back(std::move(channel));
        }
        vetra::testing::writeStgFile(path, content);
        size = std::filesystem::file_size(path);
    }
};

const BenchFile& benchFile() {
    // Measured with the allocator set up as the veltan host runs it.
    static const bool tuned = (veltan::tuneAllocatorForSignals(), true);
    static_cast<void>(tuned);
    static const BenchFile file;
    return file;
}

bool loadOnce(benchmark::State& state, vetra::CVeltanFile4& file, const BenchFile& bench) {
    const int32_t code = file.LoadFile(bench.path);
    if (code != vetra::kFileOk) {
        state.SkipWithError(vetra::CVeltanFile4::describe(code));
        return false;
    }
    benchmark::DoNotOptimize(file.channels.front().samples.data());
    return true;
}

// A new object per load: its samples land in memory the process has to map first.
void BM_LoadFile(benchmark::State& state) {
    const BenchFile& bench = benchFile();
    for (auto _ : state) {
        vetra::CVeltanFile4 file;
        if (!loadOnce(state, file, bench))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench.size));
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

// One object loaded again and again, as a run that re-reads its files through one object does.
void BM_LoadFileReusedObject(benchmark::State& state) {
    const BenchFile& bench = benchFile();
    vetra::CVeltanFile4 file;
    for (auto _ : state) {
        if (!loadOnce(state, file, bench))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench.size));
}
BENCHMARK(BM_LoadFileReusedObject)->Unit(benchmark::kMillisecond);

bool readWhole(benchmark::State& state, const BenchFile& bench, char* buffer) {
    std::FILE* file = std::fopen(bench.path.c_str(), "rb");
    if (file == nullptr) {
        state.SkipWithError("cannot open the file");
        return false;
    }
    const size_t got = std::fread(buffer, 1, bench.size, file);
    std::fclose(file);
    if (got != bench.size) {
        state.SkipWithError("short read");
        return false;
    }
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
    return true;
}

// The floor: the whole file in one fread into a buffer allocated before the loop.
void BM_PlainRead(benchmark::State& state) {
    const BenchFile& bench = benchFile();
    std::vector<char> buffer(bench.size);
    for (auto _ : state) {
        if (!readWhole(state, bench, buffer.data()))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench.size));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same read into memory allocated for each read, as a new object's vectors are: the fair
// comparison for BM_LoadFile, since both pay for mapping fresh pages.
void BM_PlainReadFreshBuffer(benchmark::State& state) {
    const BenchFile& bench = benchFile();
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[bench.size]);
        if (!readWhole(state, bench, buffer.get()))
            break;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench.size));
}
BENCHMARK(BM_PlainReadFreshBuffer)->Unit(benchmark::kMillisecond);

// The same bytes read into one new std::vector per channel, the containers the samples live in:
// what any reader that hands out new vectors pays (value-initialised, freshly mapped memory).
void BM_PlainReadFreshVectors(benchmark::State& state) {
    const BenchFile& bench = benchFile();
    for (auto _ : state) {
        std::FILE* file = std::fopen(bench.path.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("cannot open the file");
            break;
        }
        std::vector<std::vector<float>> channels(kChannels);
        for (auto& channel : channels) {
            channel.resize(kSamplesPerChannel);
            benchmark::DoNotOptimize(
                std::fread(channel.data(), sizeof(float), kSamplesPerChannel, file));
        }
        std::fclose(file);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench.size));
}
BENCHMARK(BM_PlainReadFreshVectors)->Unit(benchmark::kMillisecond);

}  // namespace
