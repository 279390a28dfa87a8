/*
 * Reads an ODT package (a zip archive) into a list of named entries and packs such a list back
 * into archive bytes held in memory. readPackage opens the file read-only and copies every entry's
 * bytes, treating names that end in "/" as folders with no content. packPackage writes into an
 * in-memory libzip buffer source, adds the "mimetype" entry before all others and uncompressed, as
 * ODF readers expect, then reads the finished archive back out of the buffer. Each libzip handle
 * is held by a unique_ptr with a matching closer, so every early return releases it.
 */
#include "veltan/odt_package.h"

#include <zip.h>

#include <memory>

namespace veltan {
namespace {

constexpr const char* kMimetypeEntry = "mimetype";

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

bool isFolder(const std::string& name) {
    return !name.empty() && name.back() == '/';
}

bool addEntry(zip_t* archive, const PackageEntry& entry, int64_t modified) {
    zip_int64_t index;
    if (isFolder(entry.name)) {
        // libzip is given the folder name without its trailing slash; any failure leaves a
        // negative index, which the return below turns into false.
        index = zip_dir_add(archive, entry.name.substr(0, entry.name.size() - 1).c_str(),
                            ZIP_FL_ENC_UTF_8);
    } else {
        // The bytes stay with the caller until the archive is closed.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        // Failing sources return false before anything is added, so the archive holds no
        // half-added entry.
        if (!source)
            return false;
        // On success the archive owns the source; only a failed add leaves it with the caller to
        // free.
        index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        // Only the entry named exactly "mimetype" is stored; every other file is deflated.
        const bool stored = entry.name == kMimetypeEntry;
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0)
            return false;
    }
    // The same modification time goes on every entry, so equal input gives equal archive bytes.
    return index >= 0 && zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index),
                                            static_cast<time_t>(modified), 0) == 0;
}

}  // namespace

std::optional<std::vector<PackageEntry>> readPackage(const std::filesystem::path& file) {
    int error = 0;
    // Any open failure, such as a missing file or one that is not a zip archive, gives nullopt;
    // the error code is not passed on.
    Archive archive(zip_open(file.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return std::nullopt;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<PackageEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A single entry whose name or size cannot be read fails the whole read rather than
        // skipping it.
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        // The string is sized up front so zip_fread fills it in place; folders keep size zero
        // bytes.
        PackageEntry entry{stat.name, std::string(stat.size, '\0')};
        if (!isFolder(entry.name)) {
            std::unique_ptr<zip_file_t, EntryCloser> in(
                zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
            // A short read counts as failure, so a truncated or corrupt entry never comes back
            // partly filled.
            if (!in || zip_fread(in.get(), entry.bytes.data(), stat.size) !=
                           static_cast<zip_int64_t>(stat.size))
                return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::string> packPackage(const std::vector<PackageEntry>& entries, int64_t modified) {
    zip_error_t error;
    zip_error_init(&error);
    // Created empty; the archive grows it as it writes.
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!buffer)
        return std::nullopt;
    // The archive is written into the buffer, which outlives it.
    zip_source_keep(buffer.get());
    zip_error_init(&error);
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!archive) {
        // One reference came from zip_source_keep and one from creation; the Source destructor
        // drops the other.
        zip_source_free(buffer.get());  // the reference the archive did not take
        return std::nullopt;
    }

    // Two passes keep "mimetype" first whatever its place in the input, and everything else in
    // input order.
    for (const PackageEntry& entry : entries)
        if (entry.name == kMimetypeEntry && !addEntry(archive.get(), entry, modified))
            return std::nullopt;
    for (const PackageEntry& entry : entries)
        if (entry.name != kMimetypeEntry && !addEntry(archive.get(), entry, modified))
            return std::nullopt;
    if (zip_close(archive.get()) != 0)
        return std::nullopt;
    // zip_close has already freed the archive, so the unique_ptr must not discard it again.
    archive.release();

    if (zip_source_open(buffer.get()) != 0)
        return std::nullopt;
    std::string bytes;
    // Size is found by seeking to the end; a seek, tell or short read failure leaves bytes empty.
    if (zip_source_seek(buffer.get(), 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(buffer.get());
        if (size >= 0 && zip_source_seek(buffer.get(), 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<std::size_t>(size));
            if (zip_source_read(buffer.get(), bytes.data(), bytes.size()) != size)
                bytes.clear();
        }
    }
    zip_source_close(buffer.get());
    // An empty result is taken as failure, since a finished archive always has at least a central
    // directory.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

}  // namespace veltan
