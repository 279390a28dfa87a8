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

void warn(const std::string& what, const fs::path& path, const std::string& problem) {
    std::cerr << "veltan: " << what << " " << path.string() << ": " << problem << "\n";
}

// Copies `source` to `target` when nothing is there yet; `what` names the table in messages.
void installDefault(const fs::path& source, const fs::path& target, const std::string& what) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)))
        return;

    std::ifstream in(source, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        warn(what, source, "cannot be read; the plug-in starts without it");
        return;
    }

    const fs::path folder = target.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        warn(what, folder, ec.message());
        return;
    }
    // Written in full under a temporary name, then linked to its place: an operator's table that
    // appeared there meanwhile is never replaced, and a half-written table is never seen under
    // the real name.
    const std::string error =
        vetra::files::writeAtomically(target, bytes, 0644, vetra::files::Replace::IfMissing);
    if (!error.empty())
        std::cerr << "veltan: " << what << ": " << error << "\n";
}

}  // namespace

fs::path defaultComponentsTemplate() {
    if (const char* path = std::getenv("VELTAN_COMPONENTS_TEMPLATE"); path && *path)
        return path;
    return installedOrBuilt(kInstalledDataFolder, VELTAN_DATA_DIR) / "CompsTable.csv";
}

fs::path default2016ComponentsTemplate() {
    return installedOrBuilt(kInstalledDataFolder, VELTAN_DATA_DIR) / "iso6976-2016" /
           "components-2016.csv";
}

fs::path componentsTablePath(const fs::path& publicFolder) {
    return publicFolder / "Documents" / "Veltan4" / "vetra" / "CompsTable.csv";
}

fs::path components2016TablePath(const fs::path& publicFolder) {
    return publicFolder / "Documents" / "Veltan4" / "vetra" / "CompsTable2016.csv";
}

void installDefaultComponents(const fs::path& publicFolder) {
    std::error_code ec;
    // A PUBLIC that is gone (say, a removed temporary folder) is not brought back.
    if (publicFolder.empty() || !fs::is_directory(publicFolder, ec))
        return;
    installDefault(defaultComponentsTemplate(), componentsTablePath(publicFolder),
                   "default components table");
    installDefault(default2016ComponentsTemplate(), components2016TablePath(publicFolder),
                   "default ISO 6976:2016 components table");
}

}  // namespace veltan
