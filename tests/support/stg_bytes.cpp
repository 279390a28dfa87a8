/*
 * Writes chromatogram files for tests in two ways. fillVeltanFile and writeStgFile write valid
 * files through CVeltanFile4. The raw helpers put bytes together by hand: stgBytes joins a
 * stgHeader, the chunks and the XML, and each chunk is a stgChunkHeader followed by its samples.
 */
#include "stg_bytes.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vetra::testing {
namespace {

// Least significant byte first, e.g. 0x0102 becomes 02 01 followed by six zero bytes.
void appendU64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

void appendU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

void fillVeltanFile(CVeltanFile4& file, const StgContent& content) {
    file.fileVersion = content.version;
    file.passport = content.passport;
    file.channels.clear();
    for (const StgChannel& source : content.channels) {
        FileChannel& channel = file.channels.emplace_back();
        channel.number = source.number;
        channel.start = source.start;
        channel.step = source.step;
        channel.samples = source.samples;
        channel.peaks = source.peaks;
    }
}

void writeStgFile(const std::filesystem::path& path, const StgContent& content) {
    CVeltanFile4 file;
    fillVeltanFile(file, content);
    const int32_t code = file.SaveFile(path.string());
    if (code != kFileOk) {
        throw std::runtime_error("cannot write " + path.string() + ": " +
                                 CVeltanFile4::describe(code));
    }
}

std::string stgHeader(uint64_t xmlOffset, uint8_t version, std::string_view magic) {
    // A short magic is padded with zero bytes and a long one is cut, so "ST" gives 'S', 'T', 0.
    // The header is always 3 + 1 + 4 + 8 = 16 bytes.
    std::string out(magic.substr(0, 3));
    out.resize(3, '\0');
    out.push_back(static_cast<char>(version));
    out.append(4, '\0');
    appendU64(out, xmlOffset);
    return out;
}

std::string stgChunkHeader(uint8_t number, double start, double step, uint64_t count) {
    std::string out(1, static_cast<char>(number));
    out.append(7, '\0');
    // bit_cast writes the doubles' exact bits, with no conversion.
    appendU64(out, std::bit_cast<uint64_t>(start));
    appendU64(out, std::bit_cast<uint64_t>(step));
    appendU64(out, count);
    return out;
}

std::string stgChunk(uint8_t number, double start, double step, const std::vector<float>& samples) {
    std::string out = stgChunkHeader(number, start, step, samples.size());
    for (float s : samples)
        appendU32(out, std::bit_cast<uint32_t>(s));
    return out;
}

std::string stgBytes(const std::vector<std::string>& chunks, std::string_view xml,
                     uint8_t version) {
    std::string body;
    for (const std::string& chunk : chunks)
        body += chunk;
    // The XML offset counts the 16-byte header: one chunk of two samples is 32 + 8 bytes, so the
    // XML starts at 56.
    std::string out = stgHeader(16 + body.size(), version);
    out += body;
    out += xml;
    return out;
}

std::string stgXml(std::string_view passportBody, std::string_view channelsBody) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root version=\"1\">";
    out += "<passport version=\"1\">";
    out += passportBody;
    out += "</passport><channels version=\"1\">";
    out += channelsBody;
    out += "</channels></root>\n";
    return out;
}

}  // namespace vetra::testing
