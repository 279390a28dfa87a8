#include "vetra/platform/file_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace vetra::files {
namespace {

namespace fs = std::filesystem;

// Earlier versions named their temporary files without the writer's process id; one that old
// has no writer left.
constexpr auto kOldTemporaryAge = std::chrono::hours(1);
constexpr std::size_t kUniqueSuffix = 6;  // the XXXXXX of mkstemp

std::string failure(const fs::path& file, int error) {
    return "cannot write " + file.string() + ": " + std::strerror(error);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Whether `entry` is a temporary file of the name `prefix` stands for whose writer is gone.
bool isStaleTemporary(const fs::directory_entry& entry, const std::string& prefix) {
    const std::string entryName = entry.path().filename().string();
    if (entryName.size() <= prefix.size() || entryName.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string_view rest = std::string_view(entryName).substr(prefix.size());
    if (rest.size() == kUniqueSuffix) {
        std::error_code ec;
        const auto written = fs::last_write_time(entry.path(), ec);
        return !ec && fs::file_time_type::clock::now() - written > kOldTemporaryAge;
    }
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || rest.size() - dot - 1 != kUniqueSuffix ||
        !allDigits(rest.substr(0, dot))) {
        return false;
    }
    const long pid = std::strtol(std::string(rest.substr(0, dot)).c_str(), nullptr, 10);
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// ".<name>.": built by appending, since GCC 12 at -O3 warns falsely (-Wrestrict) on
// "." + std::string.
std::string temporaryPrefix(const fs::path& file) {
    std::string prefix(1, '.');
    prefix.append(file.filename().string()).append(1, '.');
    return prefix;
}

}  // namespace

void removeStaleTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && isStaleTemporary(*it, prefix))
            fs::remove(it->path(), ec);
    }
}

fs::path writeTarget(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec)))
        return file;
    const fs::path target = fs::weakly_canonical(file, ec);
    return ec ? file : target;
}

AtomicFile::AtomicFile(const fs::path& file, mode_t mode) : file_(writeTarget(file)) {
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    removeStaleTemporaries(file_);
    temp_ = (folder / temporaryPrefix(file_).append(std::to_string(::getpid())).append(".XXXXXX"))
                .string();
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        temp_.clear();
        fail(errno);
    } else if (::fchmod(fd_, mode) != 0) {
        fail(errno);
    }
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty())
        ::unlink(temp_.c_str());
}

void AtomicFile::fail(int error) {
    if (error_.empty()) {
        error_ = failure(file_, error);
        errorNumber_ = error;
    }
}

bool AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0 || !error_.empty())
        return false;
    if (!writeAll(fd_, bytes)) {
        fail(errno);
        return false;
    }
    return true;
}

const std::string& AtomicFile::commit(Replace replace) {
    if (fd_ < 0 || !error_.empty())
        return error_;
    if (::fsync(fd_) != 0)
        fail(errno);
    if (::close(fd_) != 0)
        fail(errno);
    fd_ = -1;
    if (!error_.empty())
        return error_;

    bool placed = false;
    if (replace == Replace::Always) {
        placed = ::rename(temp_.c_str(), file_.c_str()) == 0;
        if (!placed)
            fail(errno);
    } else if (replace == Replace::Never) {
        // Only a hard link tells atomically whether the name was free.
        if (::link(temp_.c_str(), file_.c_str()) != 0)
            fail(errno);
    } else if (::link(temp_.c_str(), file_.c_str()) != 0 && errno != EEXIST) {
        // A file system without hard links: rename, after one more look for a file there.
        const int linkError = errno;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(file_, ec))) {
            placed = ::rename(temp_.c_str(), file_.c_str()) == 0;
            if (!placed)
                fail(linkError);
        }
    }
    if (placed)
        temp_.clear();  // the name is the file's now
    if (!error_.empty())
        return error_;

    // The new name is durable only once the folder itself is on disk.
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return error_;
}

std::string writeAtomically(const fs::path& file, std::string_view bytes, mode_t mode,
                            Replace replace) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        // A device or a pipe cannot be replaced by a file: its reader gets the bytes as they come.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return failure(file, errno);
        const bool ok = writeAll(fd, bytes);
        const int error = errno;
        ::close(fd);
        return ok ? std::string() : failure(file, error);
    }
    AtomicFile out(file, mode);
    out.write(bytes);
    return out.commit(replace);
}

}  // namespace vetra::files
