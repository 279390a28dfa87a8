// Chromatogram files for tests: valid ones written through CVeltanFile4::SaveFile, damaged ones
// put together byte by byte.
#pragma once

#include "temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "vetra/sources/veltan_file.h"

namespace vetra::testing {

// One channel of a file to write: number, time base, signal and peak table.
struct StgChannel {
    int32_t number = 0;
    double start = 0;  // time of the first sample
    double step = 1;   // interval between two samples
    std::vector<float> samples;
    std::vector<FilePeak> peaks;
};

struct StgContent {
    uint8_t version = 1;
    FilePassport passport;  // columns and extras included; `path` is ignored
    std::vector<StgChannel> channels;
};

// Gives `file` the version, passport and channels of `content` (its old channels are dropped).
void fillVeltanFile(CVeltanFile4& file, const StgContent& content);

// Writes a valid file with SaveFile; throws std::runtime_error with the code's text on failure.
void writeStgFile(const std::filesystem::path& path, const StgContent& content);

// --- Raw pieces, little-endian as in the file, for files a writer would never produce.

// 16 bytes: `magic` (its first three bytes), the version byte, four zero bytes, the XML offset.
std::string stgHeader(uint64_t xmlOffset, uint8_t version = 1, std::string_view magic = "STG");
// 32 bytes: number, seven zero bytes, start, step, and `count` (which need not match any samples).
std::string stgChunkHeader(uint8_t number, double start, double step, uint64_t count);
// A chunk header with the count of `samples`, then the samples.
std::string stgChunk(uint8_t number, double start, double step, const std::vector<float>& samples);
// A header whose XML offset points just past `chunks`, the chunks, then `xml`.
std::string stgBytes(const std::vector<std::string>& chunks, std::string_view xml,
                     uint8_t version = 1);

// A minimal XML part around a "passport" body and a "channels" body (both may be empty).
std::string stgXml(std::string_view passportBody, std::string_view channelsBody);

}  // namespace vetra::testing
