// Writing a whole file so that its name always holds either the old complete file or the new
// complete one: the bytes go to a temporary file in the same folder (".<name>.<pid>.XXXXXX"),
// which is flushed to disk and renamed into place, and the folder is synced after the rename. A
// failed write removes its temporary file; temporary files a killed writer of the same name left
// behind are removed when the folder is next written. A name that is a symbolic link is written
// where the link points, and the link stays.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace vetra::files {

enum class Replace {
    Always,     // the new file takes the place of whatever is there
    IfMissing,  // an existing file is kept (the write then does nothing and succeeds)
    Never,      // an existing file is kept and the write fails (errorNumber() is EEXIST)
};

// The temporary file of one write; removed when it goes out of scope uncommitted.
class AtomicFile {
public:
    // Creates the temporary file beside `file` with the permission bits `mode`; see error().
    explicit AtomicFile(const std::filesystem::path& file, mode_t mode = 0644);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The open temporary file, -1 when it could not be created.
    int fd() const { return fd_; }
    // What went wrong so far ("cannot write <file>: <reason>"), empty when nothing did.
    const std::string& error() const { return error_; }
    // The errno of the first failure, 0 when nothing failed.
    int errorNumber() const { return errorNumber_; }

    // Writes all of `bytes` at the current position; false (and error()) on failure.
    bool write(std::string_view bytes);
    // Syncs the temporary file, puts it in place and syncs the folder. Returns error().
    const std::string& commit(Replace replace = Replace::Always);

private:
    void fail(int error);

    std::filesystem::path file_;
    std::string temp_;
    int fd_ = -1;
    std::string error_;
    int errorNumber_ = 0;
};

// Writes `bytes` as the whole new content of `file`. Returns an empty text when the file was
// written (or kept), else what went wrong, naming the file and the reason. An existing `file` that
// is not a regular file (a terminal, a pipe, /dev/null) is written directly.
std::string writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                            mode_t mode = 0644, Replace replace = Replace::Always);

// Removes the temporary files of `file` whose writer is gone: ".<name>.<pid>.XXXXXX" of a process
// that no longer runs, and ".<name>.XXXXXX" of earlier versions once they are an hour old.
void removeStaleTemporaries(const std::filesystem::path& file);

// The file a write of `file` lands in: the target of a symbolic link, else `file` itself.
std::filesystem::path writeTarget(const std::filesystem::path& file);

}  // namespace vetra::files
