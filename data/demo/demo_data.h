// Demo data: a host database of associated petroleum gas runs with their chromatogram files and
// the calibration gas mixture they were run with.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vetra::demo {

struct DemoFiles {
    std::filesystem::path database;       // <folder>/veltan.sqlite
    std::filesystem::path chromatograms;  // <folder>/chromatograms
};

// Samples per channel of a 20-minute run: 12 per second, and the large variant for benchmarks.
inline constexpr std::size_t kDemoSamples = 4000;
inline constexpr std::size_t kLargeDemoSamples = 400000;

// Writes the demo into `folder` (created when missing; an existing demo there is replaced: the
// command line asks first).
// Throws std::runtime_error or DataBase::SqlException when something cannot be written.
DemoFiles writeDemo(const std::filesystem::path& folder,
                    std::size_t samplesPerChannel = kDemoSamples);

}  // namespace vetra::demo
