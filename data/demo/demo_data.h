// Demo data: a host database of associated petroleum gas runs with their chromatogram files and
// the calibration gas mixture they were run with.
#pragma once

#include <filesystem>
#include <string>

namespace vetra::demo {

struct DemoFiles {
    std::filesystem::path database;       // <folder>/veltan.sqlite
    std::filesystem::path chromatograms;  // <folder>/chromatograms
};

// Writes the demo into `folder` (created when missing; an existing demo there is replaced).
// Throws std::runtime_error or DataBase::SqlException when something cannot be written.
DemoFiles writeDemo(const std::filesystem::path& folder);

}  // namespace vetra::demo
