/*
 * Finds a folder in the install tree beside the running executable when it exists as a directory,
 * and otherwise falls back to the build-tree path.
 */
#include "veltan/install_layout.h"

#include <system_error>

namespace veltan {

namespace fs = std::filesystem;

// Reads the Linux link /proc/self/exe; an empty path on failure makes the caller fall back.
fs::path executableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

fs::path installedOrBuilt(const fs::path& installed, const fs::path& built) {
    const fs::path folder = executableFolder();
    if (!folder.empty()) {
        std::error_code ec;
        const fs::path candidate = (folder / installed).lexically_normal();
        if (fs::is_directory(candidate, ec))
            return candidate;
    }
    return built;
}

}  // namespace veltan
