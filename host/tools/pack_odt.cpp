// Packs the readable sources of an ODT template (a folder holding mimetype, content.xml,
// styles.xml, meta.xml and META-INF/manifest.xml) into the .odt file the host fills: run by the
// build, so the repository keeps XML that people can read and review.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "veltan/odt_package.h"
#include "vetra/platform/file_write.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pack_odt SOURCE_FOLDER OUTPUT.odt\n";
        return 2;
    }
    const fs::path folder = argv[1];
    std::vector<veltan::PackageEntry> entries;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file())
            continue;
        const std::string name = fs::relative(item.path(), folder).generic_string();
        // The folder's notes on the fill language are not part of the document.
        if (name == "README.md")
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        entries.push_back({name, {std::istreambuf_iterator<char>(in), {}}});
        if (!in && !in.eof()) {
            std::cerr << "pack_odt: cannot read " << item.path() << "\n";
            return 1;
        }
    }
    // A fixed order and date: the same sources always give the same bytes.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    constexpr int64_t kSourcesDate = 1767225600;  // 2026-01-01 00:00 UTC
    const auto bytes = veltan::packPackage(entries, kSourcesDate);
    if (!bytes) {
        std::cerr << "pack_odt: cannot pack " << folder << "\n";
        return 1;
    }
    const std::string error = vetra::files::writeAtomically(argv[2], *bytes);
    if (!error.empty()) {
        std::cerr << "pack_odt: " << error << "\n";
        return 1;
    }
    return 0;
}
