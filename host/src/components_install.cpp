// First start: the vetra plug-in reads its components table from a fixed place below PUBLIC and
// has no table of its own, so the host puts the default one there.
#include "veltan/components_install.h"

#include "veltan/install_layout.h"

#include "vetra/platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

// The lead's build gives the source tree's data folder; a build without it looks beside the
// working folder.
#ifndef VELTAN_DATA_DIR
#define VELTAN_DATA_DIR "data"
#endif

namespace veltan {
namespace {

namespace fs = std::filesystem;

void warn(const fs::path& path, const std::string& what) {
    std::cerr << "veltan: default components table " << path.string() << ": " << what << "\n";
}

}  // namespace

fs::path defaultComponentsTemplate() {
    if (const char* path = std::getenv("VELTAN_COMPONENTS_TEMPLATE"); path && *path)
        return path;
    return installedOrBuilt(kInstalledDataFolder, VELTAN_DATA_DIR) / "CompsTable.csv";
}

fs::path componentsTablePath(const fs::path& publicFolder) {
    return publicFolder / "Documents" / "Veltan4" / "vetra" / "CompsTable.csv";
}

void installDefaultComponents(const fs::path& publicFolder) {
    std::error_code ec;
    // A PUBLIC that is gone (say, a removed temporary folder) is not brought back.
    if (publicFolder.empty() || !fs::is_directory(publicFolder, ec))
        return;
    // Where the plug-in looks for its table.
    const fs::path target = componentsTablePath(publicFolder);
    const fs::path folder = target.parent_path();
    if (fs::exists(fs::symlink_status(target, ec)))
        return;

    const fs::path source = defaultComponentsTemplate();
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        warn(source, "cannot be read; the plug-in starts without a components table");
        return;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        warn(source, "cannot be read; the plug-in starts without a components table");
        return;
    }

    fs::create_directories(folder, ec);
    if (ec) {
        warn(folder, ec.message());
        return;
    }
    // Written in full under a temporary name, then linked to its place: an operator's table that
    // appeared there meanwhile is never replaced, and a half-written table is never seen under
    // the real name.
    const std::string error =
        vetra::files::writeAtomically(target, bytes, 0644, vetra::files::Replace::IfMissing);
    if (!error.empty())
        std::cerr << "veltan: default components table: " << error << "\n";
}

}  // namespace veltan
