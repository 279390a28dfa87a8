// First start: the vetra plug-in reads its components table from a fixed place below PUBLIC and
// has no table of its own, so the host puts the default one there.
#include "veltan/components_install.h"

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

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path defaultComponentsTemplate() {
    if (const char* path = std::getenv("VELTAN_COMPONENTS_TEMPLATE"); path && *path)
        return path;
    return fs::path(VELTAN_DATA_DIR) / "CompsTable.csv";
}

void installDefaultComponents(const fs::path& publicFolder) {
    std::error_code ec;
    // A PUBLIC that is gone (say, a removed temporary folder) is not brought back.
    if (publicFolder.empty() || !fs::is_directory(publicFolder, ec))
        return;
    // Where the plug-in looks for its table.
    const fs::path folder = publicFolder / "Documents" / "Veltan4" / "vetra";
    const fs::path target = folder / "CompsTable.csv";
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
    // Written in full under a temporary name, then linked to its place: the link fails if a table
    // appeared there meanwhile, so an operator's file is never replaced, and a half-written table
    // is never seen under the real name.
    std::string temp = (folder / ".CompsTable.csv.XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        warn(folder, std::strerror(errno));
        return;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        warn(target, "cannot be written");
    } else if (::link(temp.c_str(), target.c_str()) != 0 && errno != EEXIST) {
        // A file system without hard links: rename, after one more look for a table there.
        const int linkError = errno;
        if (!fs::exists(fs::symlink_status(target, ec)) &&
            ::rename(temp.c_str(), target.c_str()) != 0) {
            warn(target, std::strerror(linkError));
        }
    }
    ::unlink(temp.c_str());
}

}  // namespace veltan
