// One full calculation on the large demo (three calibrations, two analyses and a standard sample,
// two channels of 400,000 samples each): adding the assays from the host database and their
// chromatogram files, then the run. Beside it, one plain pass over the same files: read every
// byte and add up every sample.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "demo_data.h"
#include "temp_folder.h"
#include "veltan/host_database.h"
#include "veltan/memory_tuning.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/channel_assignment.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/mixture.h"
#include "vetra/sqlite/database.h"

namespace {

struct LargeDemo {
    vetra::testing::TempFolder folder{"vetra-run-bench"};
    vetra::demo::DemoFiles files;
    std::vector<std::string> chromatogramFiles;
    vetra::ComponentsDb components;

    LargeDemo() {
        veltan::tuneAllocatorForSignals();  // as the veltan host runs
        files = vetra::demo::writeDemo(folder.path(), vetra::demo::kLargeDemoSamples);
        for (const auto& entry : std::filesystem::directory_iterator(files.chromatograms)) {
            chromatogramFiles.push_back(entry.path().string());
        }
        std::ifstream in(VETRA_DATA_DIR "/CompsTable.csv", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        components.readBytes(bytes.str());
    }
};

const LargeDemo& largeDemo() {
    static const LargeDemo demo;
    return demo;
}

void BM_FullRun(benchmark::State& state) {
    const LargeDemo& demo = largeDemo();
    for (auto _ : state) {
        vetra::MixtureList mixtures;
        vetra::AssayList list(mixtures);
        {
            vetra::DataBase::Connection connection(demo.files.database.string());
            for (int64_t id : veltan::visibleAssayIds(demo.files.database.string())) {
                list.addAssay(connection, static_cast<int32_t>(id));
            }
        }
        list.sort();
        vetra::ChannelAssignment channels;
        channels.fill(list.chromatograms());
        channels.setChosen(true);
        channels.assign(list.chromatograms(), 0, vetra::Detector::Tcd);
        channels.assign(list.chromatograms(), 1, vetra::Detector::Fid);
        vetra::CalcSettings settings;
        vetra::MessageLog log;
        vetra::CalcRun run;
        vetra::RunInputs inputs{settings, demo.components, list, channels, log, nullptr};
        run.run(inputs);
        benchmark::DoNotOptimize(run.physChem.mean[0]);
    }
}
BENCHMARK(BM_FullRun)->Unit(benchmark::kMillisecond);

void BM_PlainPassOverTheFiles(benchmark::State& state) {
    const LargeDemo& demo = largeDemo();
    std::vector<char> buffer;
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& path : demo.chromatogramFiles) {
            std::FILE* f = std::fopen(path.c_str(), "rb");
            if (!f) {
                state.SkipWithError("cannot open a chromatogram file");
                return;
            }
            buffer.resize(std::filesystem::file_size(path));
            const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
            std::fclose(f);
            // Every sample once (the XML tail is read as samples too: same cost).
            for (std::size_t i = 0; i + sizeof(float) <= got; i += sizeof(float)) {
                float v;
                std::memcpy(&v, buffer.data() + i, sizeof v);
                sum += v;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainPassOverTheFiles)->Unit(benchmark::kMillisecond);

}  // namespace
