#include "vetra/sources/veltan_file.h"

#include "vetra/platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>

#include <pugixml.hpp>

namespace vetra {
namespace {

// Header: "STG", the version byte, four zero bytes, the 64-bit offset of the XML part.
constexpr unsigned char kMagic[3] = {'S', 'T', 'G'};
constexpr size_t kHeaderSize = 16;
constexpr uint8_t kNewestVersion = 1;
// Chunk header: channel number, seven zero bytes, start, step, sample count; the samples follow.
constexpr size_t kChunkHeaderSize = 32;
// A sample count must fit 32 bits, whatever the 64-bit field can hold.
constexpr uint64_t kCountLimit = uint64_t{1} << 32;

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "samples are stored as IEEE 754 binary32");
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "times are stored as IEEE 754 binary64");

// --- Little-endian fields, assembled byte by byte so the host's byte order never matters.

uint64_t getU64(const unsigned char* p) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

double getDouble(const unsigned char* p) {
    return std::bit_cast<double>(getU64(p));
}

void putU64(unsigned char* p, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

void putDouble(unsigned char* p, double value) {
    putU64(p, std::bit_cast<uint64_t>(value));
}

// Samples travel in one block between the file and the vector; only a big-endian machine has to
// turn each one round.
void swapSamplesOnBigEndian(std::vector<float>& samples) {
    if constexpr (std::endian::native == std::endian::big) {
        for (float& s : samples) {
            s = std::bit_cast<float>(__builtin_bswap32(std::bit_cast<uint32_t>(s)));
        }
    } else {
        static_cast<void>(samples);
    }
}

// --- Where the bytes come from: a regular file or a block of memory. Both go through the same
// reader below, so what the fuzz target checks is what LoadFile does.

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies up to `size` bytes to `target` and returns how many it copied.
    virtual size_t read(void* target, size_t size) = 0;
    // Bytes from the current position to the end.
    virtual uint64_t remaining() const = 0;
    // Everything from the current position to the end; `storage` may hold it.
    virtual std::string_view rest(std::vector<char>& storage) = 0;
};

class FileSource final : public ByteSource {
public:
    FileSource(std::FILE* file, uint64_t size) : file_(file), size_(size) {}

    size_t read(void* target, size_t size) override {
        if (size == 0)
            return 0;
        const size_t got = std::fread(target, 1, size, file_);
        position_ += got;
        return got;
    }
    uint64_t remaining() const override { return size_ > position_ ? size_ - position_ : 0; }
    std::string_view rest(std::vector<char>& storage) override {
        storage.resize(remaining());
        storage.resize(read(storage.data(), storage.size()));
        return {storage.data(), storage.size()};
    }

private:
    std::FILE* file_;
    uint64_t size_;  // taken when the file was opened
    uint64_t position_ = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

    size_t read(void* target, size_t size) override {
        size = std::min(size, bytes_.size() - position_);
        if (size == 0)
            return 0;
        std::memcpy(target, bytes_.data() + position_, size);
        position_ += size;
        return size;
    }
    uint64_t remaining() const override { return bytes_.size() - position_; }
    std::string_view rest(std::vector<char>&) override {
        const std::string_view tail = bytes_.substr(position_);
        position_ = bytes_.size();
        return tail;
    }

private:
    std::string_view bytes_;
    size_t position_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// --- The XML part. Each record lists its fields once, with their element names in file order;
// reading and writing both walk that list.

template <class Passport, class Visit>
requires std::same_as<std::remove_const_t<Passport>, FilePassport>
void forEachScalar(Passport& p, Visit&& visit) {
    visit("assayid", p.assayid);
    visit("series", p.series);
    visit("andate", p.andate);
    visit("duration", p.duration);
    visit("sample", p.sample);
    visit("method", p.method);
    visit("graduation", p.graduation);
    visit("date", p.date);
    visit("defect", p.defect);
    visit("mixture", p.mixture);
}

template <class Column, class Visit>
requires std::same_as<std::remove_const_t<Column>, ColumnInfo>
void forEachField(Column& c, Visit&& visit) {
    visit("channel", c.channel);
    visit("name", c.name);
    visit("brand", c.brand);
    visit("type", c.type);
    visit("diameter", c.diameter);
    visit("length", c.length);
    visit("carrier", c.carrier);
    visit("phase", c.phase);
    visit("percent", c.percent);
    visit("unit", c.unit);
    visit("fraction0", c.fraction0);
    visit("fraction1", c.fraction1);
    visit("film", c.film);
    visit("part", c.part);
    visit("serial", c.serial);
}

template <class Peak, class Visit>
requires std::same_as<std::remove_const_t<Peak>, FilePeak>
void forEachField(Peak& p, Visit&& visit) {
    visit("front", p.front);
    visit("back", p.back);
    visit("time", p.time);
    visit("area", p.area);
    visit("height", p.height);
    visit("concent", p.concent);
    visit("name", p.name);
    visit("reference", p.reference);
    visit("left", p.left);
    visit("right", p.right);
    visit("flags", p.flags);
    visit("front_base_height", p.front_base_height);
    visit("back_base_height", p.back_base_height);
    visit("index", p.index);
}

// Locale-free, so a text written with 17 significant digits reads back bit for bit. Leading blanks
// and a "+" are skipped, as the integer readers do; a missing, unreadable or out-of-range text
// gives 0.
double parseDouble(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
        ++text;
    if (*text == '+' && text[1] != '-')
        ++text;
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
    static_cast<void>(end);
    return error == std::errc() ? value : 0;
}

// A missing attribute reads as 0, false or an empty text. Booleans are true when the text starts
// with 1, t, T, y or Y.
void readValue(pugi::xml_attribute a, std::string& v) {
    v = a.value();
}
void readValue(pugi::xml_attribute a, int32_t& v) {
    v = a.as_int();
}
void readValue(pugi::xml_attribute a, int64_t& v) {
    v = a.as_llong();
}
void readValue(pugi::xml_attribute a, uint32_t& v) {
    v = a.as_uint();
}
void readValue(pugi::xml_attribute a, bool& v) {
    v = a.as_bool();
}
void readValue(pugi::xml_attribute a, double& v) {
    v = parseDouble(a.value());
}

void writeText(pugi::xml_node parent, const char* name, const char* text) {
    parent.append_child(name).append_attribute("value").set_value(text);
}
void writeValue(pugi::xml_node parent, const char* name, const std::string& v) {
    writeText(parent, name, v.c_str());
}
void writeValue(pugi::xml_node parent, const char* name, bool v) {
    writeText(parent, name, v ? "true" : "false");
}
// The same digits as printf "%.*g" with precision 17: enough for every double to read back exactly.
void writeValue(pugi::xml_node parent, const char* name, double v) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof(text) - 1, v, std::chars_format::general, 17);
    *end.ptr = '\0';
    writeText(parent, name, text);
}
template <std::integral T>
requires(!std::same_as<T, bool>) void writeValue(pugi::xml_node parent, const char* name, T v) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof(text) - 1, v);
    *end.ptr = '\0';
    writeText(parent, name, text);
}

template <class Record>
Record readRecord(pugi::xml_node node) {
    Record record;
    forEachField(record, [&](const char* name, auto& field) {
        readValue(node.child(name).attribute("value"), field);
    });
    return record;
}

template <class Record>
void writeRecord(pugi::xml_node node, const Record& record) {
    forEachField(record,
                 [&](const char* name, const auto& field) { writeValue(node, name, field); });
}

void readPassport(pugi::xml_node node, FilePassport& passport) {
    passport.columns.clear();
    passport.extras.clear();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char* name = child.name();
        if (std::strcmp(name, "column") == 0) {
            passport.columns.push_back(readRecord<ColumnInfo>(child));
            continue;
        }
        bool known = false;
        forEachScalar(passport, [&](const char* field, auto& value) {
            if (known || std::strcmp(field, name) != 0)
                return;
            readValue(child.attribute("value"), value);  // a repeated element overwrites
            known = true;
        });
        if (!known) {
            passport.extras.push_back(
                {name, child.attribute("title").value(), child.attribute("value").value()});
        }
    }
}

void readPeaks(pugi::xml_node node, std::list<FileChannel>& channels) {
    for (pugi::xml_node channel : node.children("channel")) {
        const pugi::xml_attribute number = channel.child("number").attribute("value");
        if (!number || number.as_int() < 0)
            continue;
        const int32_t wanted = number.as_int();
        const auto target = std::find_if(channels.begin(), channels.end(),
                                         [&](const FileChannel& c) { return c.number == wanted; });
        if (target == channels.end())
            continue;
        target->peaks.clear();
        for (pugi::xml_node item : channel.child("table").children("item")) {
            target->peaks.push_back(readRecord<FilePeak>(item));
        }
    }
}

void buildDocument(const CVeltanFile4& file, pugi::xml_document& doc) {
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");

    pugi::xml_node root = doc.append_child("root");
    root.append_attribute("version").set_value(1);

    pugi::xml_node passport = root.append_child("passport");
    passport.append_attribute("version").set_value(1);
    forEachScalar(file.passport,
                  [&](const char* name, const auto& value) { writeValue(passport, name, value); });
    for (const ColumnInfo& column : file.passport.columns) {
        writeRecord(passport.append_child("column"), column);
    }
    for (const PassportField& extra : file.passport.extras) {
        pugi::xml_node node = passport.append_child(extra.name.c_str());
        node.append_attribute("title").set_value(extra.title.c_str());
        node.append_attribute("value").set_value(extra.value.c_str());
    }

    pugi::xml_node channels = root.append_child("channels");
    channels.append_attribute("version").set_value(1);
    for (const FileChannel& channel : file.channels) {
        pugi::xml_node node = channels.append_child("channel");
        writeValue(node, "number", channel.number);
        pugi::xml_node table = node.append_child("table");
        for (const FilePeak& peak : channel.peaks)
            writeRecord(table.append_child("item"), peak);
    }
}

class FileWriter final : public pugi::xml_writer {
public:
    explicit FileWriter(std::FILE* file) : file_(file) {}
    // A failed write sets the file's error indicator, which SaveFile checks at the end.
    void write(const void* data, size_t size) override { std::fwrite(data, 1, size, file_); }

private:
    std::FILE* file_;
};

int32_t load(ByteSource& source, CVeltanFile4& file, const std::string& path) {
    unsigned char header[kHeaderSize];
    if (source.read(header, kHeaderSize) != kHeaderSize)
        return kFileShortHeader;
    if (std::memcmp(header, kMagic, sizeof(kMagic)) != 0)
        return kFileBadMagic;
    if (header[3] > kNewestVersion)
        return kFileBadVersion;
    file.fileVersion = header[3];
    // The sample storage of the channels being replaced serves the new ones: reading into memory
    // that is already mapped costs a fraction of what fresh pages cost, so a run that reloads
    // files through one object reads at almost the speed of the disk cache.
    std::vector<std::vector<float>> spare;
    for (FileChannel& old : file.channels) {
        const std::lock_guard guard(old.lock);
        spare.push_back(std::move(old.samples));
    }
    file.channels.clear();

    const uint64_t xmlOffset = getU64(header + 8);
    uint64_t position = kHeaderSize;
    while (position < xmlOffset) {
        unsigned char chunk[kChunkHeaderSize];
        if (source.read(chunk, kChunkHeaderSize) != kChunkHeaderSize)
            return kFileShortChunkHeader;
        const uint64_t count = getU64(chunk + 24);
        // Checked before anything is allocated: a damaged count must not ask for gigabytes.
        if (count >= kCountLimit || count * sizeof(float) > source.remaining()) {
            return kFileBadSamples;
        }
        // The channel is complete before it joins the list; splicing moves no FileChannel.
        std::list<FileChannel> fresh;
        FileChannel& channel = fresh.emplace_back();
        channel.number = chunk[0];
        channel.start = getDouble(chunk + 8);
        channel.step = getDouble(chunk + 16);
        // Reused only when it wastes at most half of its capacity.
        const size_t index = file.channels.size();
        if (index < spare.size() && spare[index].capacity() >= count &&
            spare[index].capacity() <= 2 * count) {
            channel.samples = std::move(spare[index]);
        }
        channel.samples.resize(count);
        const size_t bytes = count * sizeof(float);
        if (source.read(channel.samples.data(), bytes) != bytes)
            return kFileBadSamples;
        swapSamplesOnBigEndian(channel.samples);
        file.channels.splice(file.channels.end(), fresh);
        position += kChunkHeaderSize + bytes;
    }

    // The XML part starts where the last chunk ends, whatever the header's offset says.
    std::vector<char> storage;
    const std::string_view xml = source.rest(storage);
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        return kFileBadXml;

    const pugi::xml_node root = doc.child("root");
    readPassport(root.child("passport"), file.passport);
    readPeaks(root.child("channels"), file.channels);
    file.passport.path = path;
    return kFileOk;
}

}  // namespace

int32_t CVeltanFile4::LoadFile(const std::string& path) {
    // Opened without waiting: opening a pipe would otherwise block until something writes to it.
    // Only a regular file has a size to check the sample counts against; a directory, pipe or
    // device is not a chromatogram file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return kFileCannotOpen;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return kFileCannotOpen;
    }
    const FilePtr file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        return kFileCannotOpen;
    }
    FileSource source(file.get(), static_cast<uint64_t>(info.st_size));
    return load(source, *this, path);
}

int32_t CVeltanFile4::LoadFromMemory(std::string_view bytes, const std::string& path) {
    MemorySource source(bytes);
    return load(source, *this, path);
}

int32_t CVeltanFile4::save(std::FILE* file, const std::string& path) {
    // The counts are taken once: the XML offset and each chunk header must agree with them.
    std::vector<uint64_t> counts;
    counts.reserve(channels.size());
    uint64_t xmlOffset = kHeaderSize;
    for (const FileChannel& channel : channels) {
        const std::lock_guard guard(channel.lock);
        counts.push_back(channel.samples.size());
        xmlOffset += kChunkHeaderSize + sizeof(float) * channel.samples.size();
    }

    unsigned char header[kHeaderSize] = {kMagic[0], kMagic[1], kMagic[2], fileVersion};
    putU64(header + 8, xmlOffset);
    if (std::fwrite(header, 1, kHeaderSize, file) != kHeaderSize)
        return kFileShortHeader;

    auto count = counts.begin();
    std::vector<float> copy;
    for (const FileChannel& channel : channels) {
        const uint64_t n = *count++;
        unsigned char chunk[kChunkHeaderSize] = {static_cast<unsigned char>(channel.number & 0xFF)};
        putDouble(chunk + 8, channel.start);
        putDouble(chunk + 16, channel.step);
        putU64(chunk + 24, n);
        if (std::fwrite(chunk, 1, kChunkHeaderSize, file) != kChunkHeaderSize) {
            return kFileShortChunkHeader;
        }
        {
            // Copied under the lock, written without it: the file is slow, the signal may be live.
            const std::lock_guard guard(channel.lock);
            copy.assign(channel.samples.begin(),
                        channel.samples.begin() + std::min<uint64_t>(n, channel.samples.size()));
        }
        swapSamplesOnBigEndian(copy);
        const size_t written =
            copy.empty() ? 0 : std::fwrite(copy.data(), sizeof(float), copy.size(), file);
        if (written != n)
            return kFileBadSamples;
    }

    passport.path = path;
    pugi::xml_document doc;
    buildDocument(*this, doc);
    FileWriter writer(file);
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    // Buffered bytes go out now, so a full disk shows in the error indicator before it is read.
    std::fflush(file);
    return std::ferror(file) ? kFileBadXml : kFileOk;
}

int32_t CVeltanFile4::SaveFile(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // A device or a pipe cannot be replaced by a file: its reader gets the bytes as they come.
        const FilePtr file(std::fopen(path.c_str(), "wb"));
        return file ? save(file.get(), path) : kFileCannotOpen;
    }
    // Written in full beside the old file, which it replaces only when complete.
    files::AtomicFile out(path);
    const int fd = out.fd() < 0 ? -1 : ::dup(out.fd());
    FilePtr file(fd < 0 ? nullptr : ::fdopen(fd, "wb"));
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        return kFileCannotOpen;
    }
    const int32_t code = save(file.get(), path);
    if (code != kFileOk)
        return code;
    return std::fclose(file.release()) == 0 && out.commit().empty() ? kFileOk : kFileBadXml;
}

const char* CVeltanFile4::describe(int32_t code) {
    switch (code) {
        case kFileOk:
            return "no error";
        case kFileCannotOpen:
            return "cannot open or create the file";
        case kFileShortHeader:
            return "the header is shorter than 16 bytes or was not written";
        case kFileBadMagic:
            return "not a chromatogram file: it does not start with \"STG\"";
        case kFileBadVersion:
            return "the file version is above 1";
        case kFileShortChunkHeader:
            return "a channel header is cut short or was not written";
        case kFileBadSamples:
            return "a sample count exceeds what the file holds, or the samples were not written";
        case kFileBadXml:
            return "the XML part cannot be read, or writing it failed";
        default:
            return "unknown chromatogram file error";
    }
}

}  // namespace vetra
