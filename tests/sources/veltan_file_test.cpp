/*
 * Tests CVeltanFile4, which saves and loads a binary file with three parts: a 16-byte header
 * holding a magic, a version byte and the offset of the XML part; one chunk per channel, each a
 * 32-byte header followed by float samples; and an XML part holding the passport and per-channel
 * peak tables. Inputs are built with the stg byte helpers or with fillVeltanFile/writeStgFile and
 * written into a temporary folder of each test's own. They are then read back through LoadFile or
 * LoadFromMemory, and doubles and floats are compared as bit patterns. The groups cover, in turn,
 * the round trip, the layout and error codes of SaveFile, the load failures run over both load
 * paths, chunk reading, the XML reading rules and the describe texts.
 */
#include "vetra/sources/veltan_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "stg_bytes.h"
#include "temp_folder.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;
using testing::stgBytes;
using testing::stgChunk;
using testing::stgChunkHeader;
using testing::stgHeader;
using testing::stgXml;

// The extremes of the double range, used in the round trip so that both the binary part and the
// XML text must carry the largest finite value and the smallest denormal unchanged.
constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// Doubles must come back bit for bit, -0 and denormals included.
#define EXPECT_SAME_BITS(a, b) EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b))

// Checks every FilePeak field, expected first and actual second. Doubles go through
// EXPECT_SAME_BITS, so 0.0 against -0.0 fails where operator== would pass, and an infinity must
// keep its sign.
void expectSamePeak(const FilePeak& expected, const FilePeak& actual) {
    EXPECT_SAME_BITS(expected.front, actual.front);
    EXPECT_SAME_BITS(expected.back, actual.back);
    EXPECT_SAME_BITS(expected.time, actual.time);
    EXPECT_SAME_BITS(expected.area, actual.area);
    EXPECT_SAME_BITS(expected.height, actual.height);
    EXPECT_SAME_BITS(expected.concent, actual.concent);
    EXPECT_EQ(expected.name, actual.name);
    EXPECT_EQ(expected.reference, actual.reference);
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.flags, actual.flags);
    EXPECT_SAME_BITS(expected.front_base_height, actual.front_base_height);
    EXPECT_SAME_BITS(expected.back_base_height, actual.back_base_height);
    EXPECT_SAME_BITS(expected.index, actual.index);
}

// The ColumnInfo counterpart of expectSamePeak: strings and integers with EXPECT_EQ, every double
// field by its bits.
void expectSameColumn(const ColumnInfo& expected, const ColumnInfo& actual) {
    EXPECT_EQ(expected.channel, actual.channel);
    EXPECT_EQ(expected.name, actual.name);
    EXPECT_EQ(expected.brand, actual.brand);
    EXPECT_EQ(expected.type, actual.type);
    EXPECT_SAME_BITS(expected.diameter, actual.diameter);
    EXPECT_SAME_BITS(expected.length, actual.length);
    EXPECT_EQ(expected.carrier, actual.carrier);
    EXPECT_EQ(expected.phase, actual.phase);
    EXPECT_SAME_BITS(expected.percent, actual.percent);
    EXPECT_EQ(expected.unit, actual.unit);
    EXPECT_SAME_BITS(expected.fraction0, actual.fraction0);
    EXPECT_SAME_BITS(expected.fraction1, actual.fraction1);
    EXPECT_SAME_BITS(expected.film, actual.film);
    EXPECT_EQ(expected.part, actual.part);
    EXPECT_EQ(expected.serial, actual.serial);
}

// Compared as bit patterns: NaN and -0 must survive too.
std::vector<uint32_t> sampleBits(const std::vector<float>& samples) {
    // One uint32_t per float, in order, so that comparing two vectors also compares lengths and a
    // NaN sample can match itself.
    std::vector<uint32_t> bits;
    for (float s : samples)
        bits.push_back(std::bit_cast<uint32_t>(s));
    return bits;
}

// The numbers of the loaded channels in file order, used throughout as a compact fingerprint of
// which chunks a load produced or left in place.
std::vector<int32_t> channelNumbers(const CVeltanFile4& file) {
    std::vector<int32_t> numbers;
    for (const FileChannel& c : file.channels)
        numbers.push_back(c.number);
    return numbers;
}

// Walks with std::next from begin(), so it works for any container whose iterators can advance.
// The index is not checked, so callers first assert the size.
const FileChannel& channelAt(const CVeltanFile4& file, size_t index) {
    return *std::next(file.channels.begin(), static_cast<std::ptrdiff_t>(index));
}

// Every test gets a folder of its own under the system's temporary folder.
class VeltanFileTest : public ::testing::Test {
protected:
    // Every name resolves inside folder_, so tests cannot collide with each other's files.
    std::string path(const char* name) const { return (folder_ / name).string(); }

    // Writes `bytes` to a file and loads it.
    int32_t load(CVeltanFile4& file, std::string_view bytes) {
        // Always the same file name, so every call overwrites the previous input. This is also the
        // path a successful load stores in passport.path.
        const std::string where = path("input.stg");
        testing::writeBytes(where, bytes);
        // Returns LoadFile's code unchanged, so callers compare it with the kFile constants.
        return file.LoadFile(where);
    }

    // Built once per test, which gives every test a fresh folder.
    testing::TempFolder folder_{"vetra-veltan-file"};
};

// --- A saved file loads back to the same object.

using VeltanFileRoundTrip = VeltanFileTest;

// Content that touches every passport, column, extra and peak field with awkward values. These
// include Cyrillic UTF-8, XML special characters, empty strings, a negative 64-bit date, -0.0, a
// denormal, the largest double, 1/3 (which has no short decimal form), integer limits and an
// infinity.
testing::StgContent richContent() {
    testing::StgContent content;
    content.version = 0;  // the version byte passes through, not only the newest one

    FilePassport& p = content.passport;
    p.assayid = "6f1c2a9e-0b7d-4c3e-9a51-2d8e7f60b413";
    // The five characters here must be escaped by the writer inside an attribute, or the XML part
    // would fail to parse on load.
    p.series = "Серия 7 <&>\"'";
    // Negative and far outside int32_t, so a read that narrows or drops the sign would show.
    p.andate = -1234567890123;  // beyond 32 bits
    p.duration = 0.1;
    p.sample = "Проба газа";
    p.method = "";
    p.graduation = true;
    p.date = 1700000000;
    p.defect = true;
    p.mixture = "Смесь №3";

    ColumnInfo column;
    column.channel = 1;
    column.name = "HP-PLOT";
    column.brand = "Agilent";
    column.type = 3;
    column.diameter = 0.32;
    column.length = 1.0 / 3.0;
    column.carrier = "He";
    column.phase = "Al2O3/KCl";
    column.percent = kDenormal;
    column.unit = -7;
    column.fraction0 = -0.0;
    column.fraction1 = kMaxDouble;
    column.film = 8;
    column.part = "19091P-S12";
    column.serial = "US123";
    // The second column is default-built, so a column whose fields are all zero or empty must
    // still be written and read back as its own element.
    p.columns = {column, ColumnInfo{}};
    // Each extra is name, title and value. The second has an empty value, which must come back as
    // empty rather than be dropped.
    p.extras = {{"standard", "Стандартный образец", "ГСО 10546"}, {"operator", "Operator", ""}};

    FilePeak peak;
    peak.front = 1.0 / 3.0;
    peak.back = 2.0 / 3.0;
    peak.time = 0.1;
    peak.area = 123456.78901234567;
    peak.height = -1e-300;
    peak.concent = 99.999999999999986;
    peak.name = "Метан";
    peak.reference = true;
    peak.left = std::numeric_limits<int32_t>::min();
    peak.right = std::numeric_limits<int32_t>::max();
    // All 32 bits set: a signed or narrower read would not give this value back.
    peak.flags = 0xFFFFFFFFu;
    peak.front_base_height = -0.0;
    peak.back_base_height = kMaxDouble;
    peak.index = -std::numeric_limits<double>::infinity();

    // A thousand distinct samples, from -0.25 rising by 0.001, so any shift or truncation in the
    // sample block changes the bits.
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) * 0.001f - 0.25f;

    // Each channel is number, start, step, samples and peaks. The first carries signed zero, float
    // limits, a denormal and a NaN. The second uses 255, the largest number the chunk's number
    // byte holds. The third has a peak but no samples, so peaks must attach to a channel even when
    // its sample block is empty.
    content.channels = {
        {0,
         0.1,
         1.0 / 3.0,
         {0.0f, -0.0f, 1.5f, std::numeric_limits<float>::min(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::quiet_NaN(), -3.25f},
         {peak, FilePeak{}}},
        {255, -2.5, 1e-300, ramp, {}},
        {7, 0, 0.5, {}, {peak}},
    };
    return content;
}

TEST_F(VeltanFileRoundTrip, SavedFileLoadsBackUnchanged) {
    const testing::StgContent content = richContent();
    CVeltanFile4 saved;
    // Copies the content into the object exactly as a caller would fill it before saving.
    testing::fillVeltanFile(saved, content);
    const std::string where = path("run.stg");
    // Besides writing, a successful save records the target in passport.path.
    ASSERT_EQ(saved.SaveFile(where), kFileOk);
    EXPECT_EQ(saved.passport.path, where);

    CVeltanFile4 loaded;
    ASSERT_EQ(loaded.LoadFile(where), kFileOk);
    // Version 0 was saved, so the loader must keep the byte it read and not force a newest value.
    EXPECT_EQ(loaded.fileVersion, 0);

    const FilePassport& expected = content.passport;
    const FilePassport& actual = loaded.passport;
    EXPECT_EQ(actual.path, where);
    EXPECT_EQ(actual.assayid, expected.assayid);
    EXPECT_EQ(actual.series, expected.series);
    EXPECT_EQ(actual.andate, expected.andate);
    EXPECT_SAME_BITS(actual.duration, expected.duration);
    EXPECT_EQ(actual.sample, expected.sample);
    EXPECT_EQ(actual.method, expected.method);
    EXPECT_EQ(actual.graduation, expected.graduation);
    EXPECT_EQ(actual.date, expected.date);
    EXPECT_EQ(actual.defect, expected.defect);
    EXPECT_EQ(actual.mixture, expected.mixture);
    // Asserted rather than expected, so the loop below never indexes past the loaded vector.
    ASSERT_EQ(actual.columns.size(), expected.columns.size());
    for (size_t i = 0; i < expected.columns.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        expectSameColumn(expected.columns[i], actual.columns[i]);
    }
    ASSERT_EQ(actual.extras.size(), expected.extras.size());
    for (size_t i = 0; i < expected.extras.size(); ++i) {
        EXPECT_EQ(actual.extras[i].name, expected.extras[i].name);
        EXPECT_EQ(actual.extras[i].title, expected.extras[i].title);
        EXPECT_EQ(actual.extras[i].value, expected.extras[i].value);
    }

    // Asserted for the same reason, because channelAt does no bounds check.
    ASSERT_EQ(loaded.channels.size(), content.channels.size());
    for (size_t i = 0; i < content.channels.size(); ++i) {
        SCOPED_TRACE("channel " + std::to_string(i));
        const testing::StgChannel& want = content.channels[i];
        const FileChannel& got = channelAt(loaded, i);
        EXPECT_EQ(got.number, want.number);
        EXPECT_SAME_BITS(got.start, want.start);
        EXPECT_SAME_BITS(got.step, want.step);
        // Bit comparison, so the NaN sample counts as equal and -0.0 must stay negative.
        EXPECT_EQ(sampleBits(got.samples), sampleBits(want.samples));
        ASSERT_EQ(got.peaks.size(), want.peaks.size());
        for (size_t k = 0; k < want.peaks.size(); ++k)
            expectSamePeak(want.peaks[k], got.peaks[k]);
    }
}

// The same bytes fed through LoadFromMemory must give the same channels, sample counts, peak
// counts and extras as LoadFile. The name given as the second argument takes the place of the file
// path.
TEST_F(VeltanFileRoundTrip, MemoryLoadReadsWhatTheFileLoadReads) {
    const std::string where = path("run.stg");
    testing::writeStgFile(where, richContent());
    CVeltanFile4 fromFile;
    CVeltanFile4 fromMemory;
    ASSERT_EQ(fromFile.LoadFile(where), kFileOk);
    // readBytes yields the exact file content, so both loads see identical input.
    ASSERT_EQ(fromMemory.LoadFromMemory(testing::readBytes(where), "in memory"), kFileOk);
    EXPECT_EQ(fromMemory.passport.path, "in memory");
    EXPECT_EQ(channelNumbers(fromMemory), channelNumbers(fromFile));
    for (size_t i = 0; i < fromFile.channels.size(); ++i) {
        EXPECT_EQ(channelAt(fromMemory, i).samples.size(), channelAt(fromFile, i).samples.size());
        EXPECT_EQ(channelAt(fromMemory, i).peaks.size(), channelAt(fromFile, i).peaks.size());
    }
    EXPECT_EQ(fromMemory.passport.extras.size(), fromFile.passport.extras.size());
}

// --- What SaveFile writes, byte by byte where the layout is fixed.

using VeltanFileSave = VeltanFileTest;

// Pins the byte layout of SaveFile: the magic and version 1 first, then the XML offset, then each
// chunk in channel order with little-endian fields, and the XML part immediately after the last
// chunk.
TEST_F(VeltanFileSave, WritesHeaderAndChunksInLittleEndian) {
    CVeltanFile4 file;
    FileChannel& first = file.channels.emplace_back();
    first.number = 300;  // only the low byte (0x2C) fits the chunk
    first.start = 0.5;
    first.step = 0.25;
    first.samples = {1.0f, -2.0f};
    // Default start and step, and no samples, so this chunk is a bare 32-byte header.
    file.channels.emplace_back().number = 3;
    ASSERT_EQ(file.SaveFile(path("layout.stg")), kFileOk);

    // Offset 88 = 16 + (32 + 2 * 4) + (32 + 0 * 4). Little-endian: 0.5 = 0x3FE0000000000000,
    // 0.25 = 0x3FD0000000000000, 1.0f = 0x3F800000, -2.0f = 0xC0000000.
    // clang-format off
    const unsigned char expected[] = {
        'S', 'T', 'G', 1, 0, 0, 0, 0, 88, 0, 0, 0, 0, 0, 0, 0,                        // header
        0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F,                      // number, start
        0, 0, 0, 0, 0, 0, 0xD0, 0x3F, 2, 0, 0, 0, 0, 0, 0, 0,                         // step, count
        0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0,                                              // samples
        3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 2nd chunk
        0, 0, 0, 0, 0, 0};
    // clang-format on
    const std::string bytes = testing::readBytes(path("layout.stg"));
    // Asserted so that the substr at sizeof(expected) below cannot start past the end and throw.
    ASSERT_GE(bytes.size(), sizeof(expected));
    EXPECT_EQ(bytes.substr(0, sizeof(expected)),
              std::string(reinterpret_cast<const char*>(expected), sizeof(expected)));
    // The XML part begins exactly at the stored offset with this declaration, which is 38
    // characters long.
    EXPECT_EQ(bytes.substr(sizeof(expected), 38), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");

    CVeltanFile4 loaded;
    ASSERT_EQ(loaded.LoadFile(path("layout.stg")), kFileOk);
    // Number 300 is written as its low byte, so it loads back as 44 (300 = 256 + 44).
    EXPECT_EQ(channelNumbers(loaded), (std::vector<int32_t>{44, 3}));
}

// The names of a node's children in document order, so a test can check both which elements exist
// and their order.
std::vector<std::string> childNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        names.emplace_back(child.name());
    return names;
}

// Checks the XML text itself. Doubles are printed with 17 significant digits, which gives
// 0.10000000000000001 for 0.1 and is enough to read the same bits back. Elements follow field
// order, and every peak field is written even when it is zero.
TEST_F(VeltanFileSave, WritesXmlElementsInFieldOrderWithSeventeenDigits) {
    testing::StgContent content;
    content.passport.duration = 0.1;
    content.passport.columns = {ColumnInfo{}};
    content.passport.extras = {{"standard", "Образец", "да"}};
    FilePeak peak;
    peak.time = 1.0 / 3.0;
    content.channels = {{2, 0, 1, {}, {peak}}};
    testing::writeStgFile(path("xml.stg"), content);

    const std::string bytes = testing::readBytes(path("xml.stg"));
    // The header plus one chunk header with no samples is 16 + 32 = 48 bytes, so this is where the
    // XML starts.
    const std::string xml = bytes.substr(16 + 32);
    EXPECT_NE(xml.find("<duration value=\"0.10000000000000001\""), std::string::npos);
    EXPECT_NE(xml.find("<time value=\"0.33333333333333331\""), std::string::npos);
    EXPECT_NE(xml.find("<graduation value=\"false\""), std::string::npos);
    // Checks the tab indentation the writer uses.
    EXPECT_NE(xml.find("\n\t<passport"), std::string::npos) << "indented with tabs";

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    const pugi::xml_node root = doc.child("root");
    EXPECT_STREQ(root.attribute("version").value(), "1");
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"passport", "channels"}));
    const pugi::xml_node passport = root.child("passport");
    EXPECT_STREQ(passport.attribute("version").value(), "1");
    // Columns follow the fixed fields, and extras come last, written under their own name rather
    // than a shared element name.
    EXPECT_EQ(childNames(passport),
              (std::vector<std::string>{"assayid", "series", "andate", "duration", "sample",
                                        "method", "graduation", "date", "defect", "mixture",
                                        "column", "standard"}));
    EXPECT_EQ(childNames(passport.child("column")),
              (std::vector<std::string>{"channel", "name", "brand", "type", "diameter", "length",
                                        "carrier", "phase", "percent", "unit", "fraction0",
                                        "fraction1", "film", "part", "serial"}));
    EXPECT_STREQ(passport.child("standard").attribute("title").value(), "Образец");
    EXPECT_STREQ(passport.child("standard").attribute("value").value(), "да");

    const pugi::xml_node channels = root.child("channels");
    EXPECT_STREQ(channels.attribute("version").value(), "1");
    const pugi::xml_node channel = channels.child("channel");
    // The channel element holds only the number and the peak table, because the samples live in
    // the binary chunks.
    EXPECT_EQ(childNames(channel), (std::vector<std::string>{"number", "table"}));
    EXPECT_STREQ(channel.child("number").attribute("value").value(), "2");
    const pugi::xml_node item = channel.child("table").child("item");
    EXPECT_EQ(childNames(item),
              (std::vector<std::string>{"front", "back", "time", "area", "height", "concent",
                                        "name", "reference", "left", "right", "flags",
                                        "front_base_height", "back_base_height", "index"}));
    // Each field element carries a value attribute, even for default peaks, so a reader never
    // meets a value-less field from this writer.
    for (pugi::xml_node field : item.children()) {
        EXPECT_TRUE(field.attribute("value")) << field.name();
    }
}

// A folder that does not exist makes the open fail. SaveFile then returns kFileCannotOpen and
// leaves passport.path as it was, because the path is recorded only after a successful save.
TEST_F(VeltanFileSave, UncreatableFileGivesOpenCode) {
    CVeltanFile4 file;
    file.passport.path = "before";
    EXPECT_EQ(file.SaveFile(path("no-such-folder/run.stg")), kFileCannotOpen);
    EXPECT_EQ(file.passport.path, "before");
}

// /dev/full accepts the open and fails every write with "no space left": small writes fail only
// when the buffer is flushed at the end, a large block of samples fails at once.
TEST_F(VeltanFileSave, FullDiskGivesSampleOrXmlCode) {
    // Systems without /dev/full skip the test instead of failing it.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    CVeltanFile4 small;
    small.channels.emplace_back().samples = {1.0f, 2.0f};
    // Two samples stay in the buffer, so the failure surfaces only when the XML part is flushed,
    // giving the XML code.
    EXPECT_EQ(small.SaveFile("/dev/full"), kFileBadXml);

    CVeltanFile4 large;
    large.channels.emplace_back().samples.assign(100000, 1.0f);
    // 400000 bytes of samples go out in one write that fails at once, before any XML is written.
    EXPECT_EQ(large.SaveFile("/dev/full"), kFileBadSamples);
}

// --- Every load failure, and what the object holds afterwards.

struct LoadFailureCase {
    // Becomes the test name suffix, so it must stay a valid identifier.
    const char* name;
    std::string bytes;
    // The code both load paths must return.
    int32_t code;
    std::vector<int32_t> channelsAfter;  // 99 is the channel the object had before the load
    uint8_t versionAfter;                // the object had version 1 before the load
};

// A chunk with start 0, step 1 and a single sample 1.0f, which is 32 + 4 = 36 bytes.
std::string oneSampleChunk(uint8_t number) {
    return stgChunk(number, 0, 1, {1.0f});
}

// Each case gives the bytes, the code and the state that must remain. In cases 1–6 the header or
// version check fails, and the object keeps channel 99 and version 1. Every later case passes
// those checks, so the old channel is gone and the version comes from the file. From then on, only
// the chunks that were read in full are kept.
std::vector<LoadFailureCase> loadFailureCases() {
    const std::string xml = stgXml("", "");
    const std::string chunk1 = oneSampleChunk(1);
    // 16 + 36 = 52: the end of a file whose only chunk is chunk1, used to make offsets that point
    // past it.
    const uint64_t oneChunkOffset = 16 + chunk1.size();
    // Magic is compared case-sensitively. A sample count is refused when it exceeds 32 bits or the
    // bytes left in the file, before any allocation. An XML offset past the end leaves no chunk
    // header to read. The XML part is cut short, has mismatched tags or is empty after chunks that
    // were all read.
    return {
        {"EmptyFile", "", kFileShortHeader, {99}, 1},
        {"FifteenBytes", stgHeader(16).substr(0, 15), kFileShortHeader, {99}, 1},
        {"OtherMagic", stgHeader(16, 1, "STH") + xml, kFileBadMagic, {99}, 1},
        {"LowerCaseMagic", stgHeader(16, 1, "stg") + xml, kFileBadMagic, {99}, 1},
        {"VersionTwo", stgBytes({chunk1}, xml, 2), kFileBadVersion, {99}, 1},
        {"Version255", stgBytes({chunk1}, xml, 255), kFileBadVersion, {99}, 1},
        {"ChunkHeaderCutShort",
         stgHeader(oneChunkOffset + 32, 0) + chunk1 + std::string(20, '\0'),
         kFileShortChunkHeader,
         {1},
         0},
        {"OffsetBeyondTheEnd", stgHeader(100, 0), kFileShortChunkHeader, {}, 0},
        {"CountOfTwoToThe32",
         stgHeader(48 + 16) + stgChunkHeader(4, 0, 1, 1ull << 32) + std::string(16, '\0'),
         kFileBadSamples,
         {},
         1},
        {"CountOfAllOnes",
         stgHeader(48) + stgChunkHeader(4, 0, 1, ~0ull) + xml,
         kFileBadSamples,
         {},
         1},
        // Sixteen gigabytes of samples promised: refused before any allocation.
        {"CountBeyondTheFile",
         stgHeader(48) + stgChunkHeader(4, 0, 1, (1ull << 32) - 1) + xml,
         kFileBadSamples,
         {},
         1},
        {"OneSampleMissing",
         stgHeader(48 + 8) + stgChunkHeader(4, 0, 1, 3) + std::string(8, '\0'),
         kFileBadSamples,
         {},
         1},
        {"SecondChunkTooLong",
         stgHeader(oneChunkOffset + 32 + 4000) + oneSampleChunk(5) + stgChunkHeader(6, 0, 1, 1000) +
             xml,
         kFileBadSamples,
         {5},
         1},
        {"XmlCutShort", stgBytes({oneSampleChunk(2)}, "<root><passport>"), kFileBadXml, {2}, 1},
        {"XmlMismatchedTags",
         stgBytes({oneSampleChunk(2)}, "<root></passport>"),
         kFileBadXml,
         {2},
         1},
        {"NoXml", stgBytes({oneSampleChunk(2)}, ""), kFileBadXml, {2}, 1},
    };
}

// Parameterised over loadFailureCases, with the temporary folder from VeltanFileTest.
class VeltanFileLoadFailure : public VeltanFileTest,
                              public ::testing::WithParamInterface<LoadFailureCase> {
protected:
    // Gives the object a known state before the load, so the test can see what a failed load
    // cleared, replaced or kept.
    static void prefill(CVeltanFile4& file) {
        file.fileVersion = 1;
        FileChannel& channel = file.channels.emplace_back();
        channel.number = 99;
        channel.samples = {42.0f};
        file.passport.path = "before";
        file.passport.series = "kept";
    }
    // The expected channels and version differ per case. The passport must be untouched in all of
    // them, path included, since the code returns before it reads the passport.
    static void expectAfterFailure(const CVeltanFile4& file, const LoadFailureCase& c) {
        EXPECT_EQ(channelNumbers(file), c.channelsAfter);
        EXPECT_EQ(file.fileVersion, c.versionAfter);
        // The passport is read only after the whole signal part and a parsed XML part.
        EXPECT_EQ(file.passport.path, "before");
        EXPECT_EQ(file.passport.series, "kept");
    }
};

TEST_P(VeltanFileLoadFailure, GivesItsCodeAndKeepsWhatWasRead) {
    const LoadFailureCase& c = GetParam();
    CVeltanFile4 fromFile;
    prefill(fromFile);
    const int32_t code = load(fromFile, c.bytes);
    // On a mismatch, the text of the code returned is printed next to it.
    EXPECT_EQ(code, c.code) << CVeltanFile4::describe(code);
    expectAfterFailure(fromFile, c);

    CVeltanFile4 fromMemory;
    prefill(fromMemory);
    // The in-memory path must fail in the same way and leave the same state as the file path.
    EXPECT_EQ(fromMemory.LoadFromMemory(c.bytes, "memory"), c.code);
    expectAfterFailure(fromMemory, c);
}

// The lambda names each instance after its case, such as
// VeltanFile/VeltanFileLoadFailure.GivesItsCodeAndKeepsWhatWasRead/EmptyFile.
INSTANTIATE_TEST_SUITE_P(VeltanFile, VeltanFileLoadFailure, ::testing::ValuesIn(loadFailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using VeltanFileLoad = VeltanFileTest;

// A missing file and a folder both give kFileCannotOpen, and neither sets passport.path.
TEST_F(VeltanFileLoad, MissingFileOrFolderCannotBeOpened) {
    CVeltanFile4 file;
    EXPECT_EQ(file.LoadFile(path("missing.stg")), kFileCannotOpen);
    EXPECT_EQ(file.LoadFile(folder_.path().string()), kFileCannotOpen);
    EXPECT_EQ(file.passport.path, "");
}

// A pipe nobody writes to would block an ordinary open for ever: the load answers at once. The
// load runs in a child process so that a hang fails the test instead of stopping it.
TEST_F(VeltanFileLoad, APipeIsRefusedAtOnce) {
    const std::string fifo = path("run.stg");
    // A named pipe in the test folder that no process ever opens for writing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // fork copies the test process. The child does the risky load and the parent only watches.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit so that no gtest teardown or exit handler runs twice. Exit
    // status 0 means the load returned kFileCannotOpen.
    if (child == 0) {
        CVeltanFile4 file;
        ::_exit(file.LoadFile(fifo) == kFileCannotOpen ? 0 : 1);
    }
    int status = 0;
    pid_t done = 0;
    // Polls without blocking, 500 times 10 ms, for 5 s in all.
    for (int waited = 0; waited < 500 && done == 0; ++waited) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0)
            ::usleep(10000);
    }
    // The child is killed and then reaped, so no zombie outlives the test.
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "loading a pipe did not return within 5 s";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Chunks become channels in file order, each taking number, start and step from its own header. A
// chunk with a count of zero gives an empty channel.
TEST_F(VeltanFileLoad, SamplesAndTimesComeFromTheChunks) {
    CVeltanFile4 file;
    ASSERT_EQ(
        load(file, stgBytes({stgChunk(3, 1.25, 0.125, {0.5f, -1.0f, 2.0f}), stgChunk(0, -2, 4, {})},
                            stgXml("", ""))),
        kFileOk);
    ASSERT_EQ(channelNumbers(file), (std::vector<int32_t>{3, 0}));
    const FileChannel& first = channelAt(file, 0);
    EXPECT_EQ(first.start, 1.25);
    EXPECT_EQ(first.step, 0.125);
    EXPECT_EQ(first.samples, (std::vector<float>{0.5f, -1.0f, 2.0f}));
    EXPECT_EQ(channelAt(file, 1).start, -2);
    EXPECT_TRUE(channelAt(file, 1).samples.empty());
}

// Loads into one object in a row: sample storage left from a load may serve the next one, which
// must still see exactly its own samples, whether it holds fewer, more or other channels.
TEST_F(VeltanFileLoad, ReloadingReplacesEverySample) {
    // n consecutive floats from `from`, so every sample of every load is distinct.
    auto ramp = [](size_t n, float from) {
        std::vector<float> v(n);
        for (size_t i = 0; i < n; ++i)
            v[i] = from + static_cast<float>(i);
        return v;
    };
    // Four loads into one object: three channels, then fewer and shorter, then more and longer
    // plus an empty one, and then none at all.
    const std::vector<std::vector<std::vector<float>>> loads = {
        {ramp(1000, 0), ramp(1000, 5000), ramp(2, 9000)},
        {ramp(600, 100), ramp(2, 200)},                        // shorter; the second far shorter
        {ramp(900, 300), ramp(1500, 400), ramp(10, 500), {}},  // longer than the last load
        {},
    };
    CVeltanFile4 file;
    for (size_t round = 0; round < loads.size(); ++round) {
        SCOPED_TRACE("load " + std::to_string(round));
        std::vector<std::string> chunks;
        for (size_t c = 0; c < loads[round].size(); ++c) {
            // The numbers 10 * round + c differ between rounds, so a channel left over from an
            // earlier load would show up under a wrong number.
            chunks.push_back(stgChunk(static_cast<uint8_t>(10 * round + c), 0, 1, loads[round][c]));
        }
        ASSERT_EQ(load(file, stgBytes(chunks, stgXml("", ""))), kFileOk);
        // The channel count must fall to exactly this load's count, down to zero in the last
        // round.
        ASSERT_EQ(file.channels.size(), loads[round].size());
        for (size_t c = 0; c < loads[round].size(); ++c) {
            EXPECT_EQ(channelAt(file, c).number, static_cast<int32_t>(10 * round + c));
            EXPECT_EQ(channelAt(file, c).samples, loads[round][c]) << "channel " << c;
        }
    }
}

// An XML offset of 16 points just past the header, so the file has no chunks. The earlier channel
// 99 must be dropped, and the passport is still read.
TEST_F(VeltanFileLoad, XmlOffsetSixteenMeansNoChannels) {
    CVeltanFile4 file;
    file.channels.emplace_back().number = 99;
    ASSERT_EQ(load(file, stgHeader(16) + stgXml("<series value=\"S-1\"/>", "")), kFileOk);
    EXPECT_TRUE(file.channels.empty());
    EXPECT_EQ(file.passport.series, "S-1");
    // A successful load records the path it read from.
    EXPECT_EQ(file.passport.path, path("input.stg"));
}

// --- The XML part: passport and peak tables.

using VeltanFileXml = VeltanFileTest;

// Inserts the name unescaped, so callers pass only text without XML special characters.
std::string peakItem(std::string_view name) {
    return "<item><name value=\"" + std::string(name) + "\"/></item>";
}

// Each channel element fills the first loaded channel with the same number. Number 5 has no chunk,
// so its peaks are dropped. There are two chunks numbered 1, but only the first receives peaks,
// and the later element for number 1 replaces what the earlier one put there.
TEST_F(VeltanFileXml, ChannelElementsFillTheFirstChannelWithTheirNumber) {
    const std::string channels =
        "<channel><number value=\"5\"/><table>" + peakItem("nowhere") + "</table></channel>" +
        "<channel><number value=\"1\"/><table>" + peakItem("replaced") + "</table></channel>" +
        "<channel><number value=\"1\"/><table>" + peakItem("A") + "<item/></table></channel>";
    CVeltanFile4 file;
    ASSERT_EQ(load(file, stgBytes({oneSampleChunk(0), oneSampleChunk(1), oneSampleChunk(1)},
                                  stgXml("", channels))),
              kFileOk);
    ASSERT_EQ(channelNumbers(file), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_TRUE(channelAt(file, 0).peaks.empty()) << "no channel element: no peaks";
    // A later element for the same number replaces the peaks of an earlier one.
    const std::vector<FilePeak>& peaks = channelAt(file, 1).peaks;
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].name, "A");
    // An empty item still counts as a peak, with every field at its default.
    expectSamePeak(FilePeak{}, peaks[1]);  // an item without children reads as zeros
    EXPECT_TRUE(channelAt(file, 2).peaks.empty()) << "only the first channel with the number";
}

// Channel elements with a negative number, a number without a value, or no number at all are
// skipped, and so are elements that are not named channel.
TEST_F(VeltanFileXml, ChannelElementsWithoutUsableNumberAreSkipped) {
    // Read as 0 they would all land on channel 0.
    const std::string channels =
        "<channel><number value=\"-1\"/><table>" + peakItem("negative") + "</table></channel>" +
        "<channel><number/><table>" + peakItem("no value") + "</table></channel>" +
        "<channel><table>" + peakItem("no number") + "</table></channel>" +
        "<other><number value=\"0\"/><table>" + peakItem("not a channel") + "</table></other>";
    CVeltanFile4 file;
    ASSERT_EQ(load(file, stgBytes({oneSampleChunk(0)}, stgXml("", channels))), kFileOk);
    EXPECT_TRUE(channelAt(file, 0).peaks.empty());
}

// The passport is read in document order, and each element name that is not a field is kept as an
// extra with its title and value attributes. Extras and columns from before the load are replaced
// rather than appended to. Text between elements is ignored, and names are matched
// case-sensitively.
TEST_F(VeltanFileXml, UnknownPassportElementsBecomeExtras) {
    CVeltanFile4 file;
    file.passport.columns = {ColumnInfo{}};
    file.passport.extras = {{"old", "Old", "1"}};
    const std::string passport =
        "<standard title=\"Стандартный образец\" value=\"ГСО\"/>"
        "<series value=\"first\"/>"
        "loose text"
        "<operator/>"
        "<column><name value=\"A\"/></column>"
        "<series value=\"second\"/>"
        "<column><channel value=\"2\"/></column>"
        "<Series value=\"case matters\"/>";
    ASSERT_EQ(load(file, stgBytes({}, stgXml(passport, ""))), kFileOk);

    EXPECT_EQ(file.passport.series, "second") << "a repeated element overwrites";
    ASSERT_EQ(file.passport.extras.size(), 3u);
    EXPECT_EQ(file.passport.extras[0].name, "standard");
    EXPECT_EQ(file.passport.extras[0].title, "Стандартный образец");
    EXPECT_EQ(file.passport.extras[0].value, "ГСО");
    EXPECT_EQ(file.passport.extras[1].name, "operator");
    EXPECT_EQ(file.passport.extras[1].title, "");
    EXPECT_EQ(file.passport.extras[1].value, "");
    EXPECT_EQ(file.passport.extras[2].name, "Series");
    ASSERT_EQ(file.passport.columns.size(), 2u);
    EXPECT_EQ(file.passport.columns[0].name, "A");
    EXPECT_EQ(file.passport.columns[1].channel, 2);
}

// A field element without a value attribute resets its field to zero, false or empty, while a
// field with no element at all keeps its value from before the load.
TEST_F(VeltanFileXml, MissingValueClearsAFieldAndMissingElementKeepsIt) {
    CVeltanFile4 file;
    file.passport.series = "kept";
    file.passport.date = 77;
    file.passport.duration = 5;
    file.passport.graduation = true;
    file.passport.sample = "cleared";
    ASSERT_EQ(load(file, stgBytes({}, stgXml("<duration/><graduation/><sample/>", ""))), kFileOk);
    EXPECT_EQ(file.passport.series, "kept");
    EXPECT_EQ(file.passport.date, 77);
    EXPECT_EQ(file.passport.duration, 0);
    EXPECT_FALSE(file.passport.graduation);
    EXPECT_EQ(file.passport.sample, "");
    EXPECT_EQ(file.passport.assayid, "00000000-0000-0000-0000-000000000000");
}

// Version attributes on root, passport and channels are neither checked nor needed, so both
// documents must give the same passport and peaks.
TEST_F(VeltanFileXml, VersionAttributesAreIgnored) {
    const std::string documents[] = {
        "<root version=\"7\"><passport version=\"x\"><series value=\"S\"/></passport>"
        "<channels version=\"99\"><channel><number value=\"0\"/><table><item/></table></channel>"
        "</channels></root>",
        "<root><passport><series value=\"S\"/></passport><channels><channel><number value=\"0\"/>"
        "<table><item/></table></channel></channels></root>",
    };
    for (const std::string& xml : documents) {
        SCOPED_TRACE(xml);
        CVeltanFile4 file;
        ASSERT_EQ(load(file, stgBytes({oneSampleChunk(0)}, xml)), kFileOk);
        EXPECT_EQ(file.passport.series, "S");
        EXPECT_EQ(channelAt(file, 0).peaks.size(), 1u);
    }
}

// One attribute text and the two results expected when it is read as a double (front) and as a
// flag (reference).
struct ValueCase {
    const char* attribute;  // the attribute as it stands in the element, "" for none
    double front;
    bool reference;
};

// Booleans take their first character (1, t, T, y, Y is true); doubles read without the locale,
// anything unreadable as 0.
TEST_F(VeltanFileXml, ValueTextsReadAsNumbersAndFlags) {
    // "yes" is not a number, so front is 0 while the flag is true. "3,75" stops at the comma and
    // reads 3. A leading space and plus are accepted. "1e400" overflows, so front is 0, but it
    // starts with '1', so the flag is true. "-inf" reads as negative infinity.
    const ValueCase cases[] = {
        {"value=\"yes\"", 0, true},
        {"value=\"Y\"", 0, true},
        {"value=\"no\"", 0, false},
        {"value=\"N\"", 0, false},
        {"value=\"1\"", 1, true},
        {"value=\"0\"", 0, false},
        {"value=\"true\"", 0, true},
        {"value=\"True\"", 0, true},
        {"value=\"false\"", 0, false},
        {"value=\"\"", 0, false},
        {"", 0, false},
        {"value=\"0.10000000000000001\"", 0.1, false},
        {"value=\" +2.5e-3\"", 2.5e-3, false},
        {"value=\"3,75\"", 3, false},
        {"value=\"abc\"", 0, false},
        {"value=\"1e400\"", 0, true},
        {"value=\"-inf\"", -std::numeric_limits<double>::infinity(), false},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.attribute);
        // The same attribute is placed on both elements, so one load checks both readings.
        const std::string item = std::string("<item><front ") + c.attribute + "/><reference " +
                                 c.attribute + "/></item>";
        CVeltanFile4 file;
        ASSERT_EQ(load(file, stgBytes({oneSampleChunk(0)},
                                      stgXml("", "<channel><number value=\"0\"/><table>" + item +
                                                     "</table></channel>"))),
                  kFileOk);
        ASSERT_EQ(channelAt(file, 0).peaks.size(), 1u);
        EXPECT_SAME_BITS(channelAt(file, 0).peaks[0].front, c.front);
        EXPECT_EQ(channelAt(file, 0).peaks[0].reference, c.reference);
    }
}

// Integer fields are read across their full width. The 64-bit dates take both int64_t limits,
// column integers take the int32_t limits, flags takes the full unsigned 32-bit range, and left
// accepts a negative value.
TEST_F(VeltanFileXml, IntegersTakeTheirFullRange) {
    const std::string passport =
        "<andate value=\"-9223372036854775808\"/><date value=\"9223372036854775807\"/>"
        "<column><channel value=\"-2147483648\"/><unit value=\"2147483647\"/></column>";
    const std::string channels =
        "<channel><number value=\"0\"/><table><item><flags value=\"4294967295\"/>"
        "<left value=\"-5\"/></item></table></channel>";
    CVeltanFile4 file;
    ASSERT_EQ(load(file, stgBytes({oneSampleChunk(0)}, stgXml(passport, channels))), kFileOk);
    EXPECT_EQ(file.passport.andate, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(file.passport.date, std::numeric_limits<int64_t>::max());
    ASSERT_EQ(file.passport.columns.size(), 1u);
    EXPECT_EQ(file.passport.columns[0].channel, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(file.passport.columns[0].unit, std::numeric_limits<int32_t>::max());
    ASSERT_EQ(channelAt(file, 0).peaks.size(), 1u);
    EXPECT_EQ(channelAt(file, 0).peaks[0].flags, 0xFFFFFFFFu);
    EXPECT_EQ(channelAt(file, 0).peaks[0].left, -5);
}

// --- Texts for the operator.

TEST(VeltanFileDescribe, EveryCodeHasItsOwnText) {
    // The named codes plus -8, an unnamed code, which must still get a non-empty text different
    // from all the others.
    const int32_t codes[] = {kFileOk,         kFileCannotOpen, kFileShortHeader,
                             kFileBadMagic,   kFileBadVersion, kFileShortChunkHeader,
                             kFileBadSamples, kFileBadXml,     -8};
    std::vector<std::string> texts;
    for (int32_t code : codes) {
        const std::string text = CVeltanFile4::describe(code);
        EXPECT_FALSE(text.empty()) << code;
        // Each text must differ from every text collected before it, so any two codes sharing a
        // message fail here.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), text), texts.end()) << code << ": " << text;
        texts.push_back(text);
    }
}

}  // namespace
}  // namespace vetra
