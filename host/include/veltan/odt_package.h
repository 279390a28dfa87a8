// An ODF package (an .odt file) as its entries: read from a zip file, and written back as the
// format asks: the entry "mimetype" first and stored uncompressed, so that a program can tell the
// document type from the first bytes, the others compressed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veltan {

struct PackageEntry {
    std::string name;  // path inside the package, "/" between levels
    std::string bytes;
};

// The entries of a zip file in their stored order; none when the file is no readable zip.
std::optional<std::vector<PackageEntry>> readPackage(const std::filesystem::path& file);

// The zip file of `entries`: "mimetype" first and stored, then the rest in their order, compressed;
// every entry dated `modified` (seconds since 1970), so the same entries give the same bytes.
// None when the archive cannot be made.
std::optional<std::string> packPackage(const std::vector<PackageEntry>& entries, int64_t modified);

}  // namespace veltan
