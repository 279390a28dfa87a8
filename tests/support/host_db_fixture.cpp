/*
 * Builds a throw-away host database and its chromatogram files for tests, all inside one folder
 * made per fixture. The constructor makes the folder and opens the writer on a database file in
 * it. addAssay first writes the assay's file as its FileState asks, then the assay row, then the
 * peak rows under the id the writer returned. addCalibration, addAnalysis and addStandard each
 * fill an AssaySetup and go through addAssay. The destructor closes the writer before it removes
 * the folder.
 */
#include "host_db_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "stg_bytes.h"
#include "vetra/sqlite/database.h"

namespace vetra::testing {

namespace {

// mkdtemp replaces the trailing XXXXXX in place, so `pattern` becomes the created path. For a test
// named "Reads/1" the pattern ends in "vetra-hostdb-Reads_1-XXXXXX"; outside a running test there
// is no test info, and the prefix stays "vetra-hostdb-".
std::filesystem::path makeTempFolder() {
    std::string name = "vetra-hostdb-";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += info->name();
        for (char& ch : name) {
            // A slash left in would turn part of the name into a subfolder that does not exist,
            // and mkdtemp would fail.
            if (ch == '/')
                ch = '_';  // parameterised test names hold a slash
        }
        name += '-';
    }
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create " + pattern);
    return pattern;
}

}  // namespace

// folder_ is declared before databasePath_, so it is already set when the database path is built
// from it.
HostDbFixture::HostDbFixture()
    : folder_(makeTempFolder()), databasePath_((folder_ / "veltan.sqlite").string()) {
    // The writer is held in an optional so the destructor can close it on purpose, before the
    // files go.
    writer_.emplace(databasePath_);
    // A throw-away database: no sync to disk after every row keeps each test fast.
    writer_->connection().execute("PRAGMA synchronous = OFF;");
}

HostDbFixture::~HostDbFixture() {
    // The database is closed first, so the folder is not removed while the database is still open.
    writer_.reset();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

int32_t HostDbFixture::addAssay(const AssaySetup& setup) {
    // The counter numbers every call, so the first assay gets "assay1.stg" and "uuid-1". Names
    // stay distinct even for Missing files, which are never written.
    const std::string fileName = "assay" + std::to_string(++fileCount_) + ".stg";
    veltan::AssayRow row;
    row.id = setup.id;
    row.uuid = "uuid-" + std::to_string(fileCount_);
    row.date = setup.date;
    row.sample = setup.sample;
    row.mixture = setup.mixture;
    row.isCalibration = setup.isCalibration;
    row.atmpressure = setup.atmpressure;
    row.airtemp = setup.airtemp;
    row.isHidden = setup.isHidden;
    row.isDeleted = setup.isDeleted;
    switch (setup.file) {
        case FileState::Valid:
            row.filename = writeChromatogramFile(fileName, setup.extras, setup.channels);
            break;
        case FileState::Missing:
            // Only the path is recorded; nothing is written there.
            row.filename = (folder_ / fileName).string();
            break;
        case FileState::Garbage:
            row.filename = writeGarbageFile(fileName);
            break;
        case FileState::BrokenXml:
            row.filename = writeBrokenXmlFile(fileName, setup.channels);
            break;
    }
    // When setup.id is empty the writer chooses the id. The peaks are attached to the id it
    // returns, and that id is narrowed to int32 for the caller.
    const int64_t id = writer_->addAssay(row);
    for (const auto& peak : setup.peaks)
        writer_->addPeak(id, peak);
    return static_cast<int32_t>(id);
}

int32_t HostDbFixture::addCalibration(int64_t date, const std::string& mixture,
                                      std::vector<veltan::PeakRow> peaks) {
    AssaySetup setup;
    setup.sample = "Градуировка";
    setup.date = date;
    setup.mixture = mixture;
    setup.isCalibration = true;
    setup.peaks = std::move(peaks);
    return addAssay(setup);
}

int32_t HostDbFixture::addAnalysis(int64_t date, std::vector<ChannelData> channels,
                                   const std::string& mixture) {
    AssaySetup setup;
    setup.sample = "Газ";
    setup.date = date;
    setup.mixture = mixture;
    setup.channels = std::move(channels);
    return addAssay(setup);
}

int32_t HostDbFixture::addStandard(int64_t date, const std::string& mixture) {
    AssaySetup setup;
    setup.sample = "СО";
    setup.date = date;
    setup.mixture = mixture;
    // Only this passport extra marks the run as a standard sample; isCalibration stays false.
    setup.extras = {{"sampletype", "Стандартный образец", "1"}};
    return addAssay(setup);
}

int32_t HostDbFixture::addMixture(const std::string& name,
                                  const std::vector<veltan::MixtureComponentRow>& components,
                                  std::optional<int64_t> id) {
    veltan::MixtureRow row;
    row.id = id;
    row.name = name;
    // The cylinder field is derived from the name, e.g. "A" gives "Б-A".
    row.ballon = "Б-" + name;
    row.release = 1672531200;  // 2023-01-01 00:00 UTC
    row.expiry = 1735689600;   // 2025-01-01 00:00 UTC
    const int64_t mixtureId = writer_->addMixture(row);
    for (const auto& component : components)
        writer_->addMixtureComponent(mixtureId, component);
    return static_cast<int32_t>(mixtureId);
}

std::string HostDbFixture::writeChromatogramFile(const std::string& fileName,
                                                 const std::vector<PassportField>& extras,
                                                 const std::vector<ChannelData>& channels) {
    const std::string path = (folder_ / fileName).string();
    CVeltanFile4 file;
    file.passport.extras = extras;
    for (const auto& data : channels) {
        FileChannel& channel = file.channels.emplace_back();
        channel.number = data.number;
        channel.start = data.start;
        channel.step = data.step;
        channel.samples = data.samples;
    }
    // Any code other than kFileOk throws, with the numeric code in the message.
    const int32_t rc = file.SaveFile(path);
    if (rc != kFileOk)
        throw std::runtime_error("cannot write " + path + ": " + std::to_string(rc));
    return path;
}

std::string HostDbFixture::writeGarbageFile(const std::string& fileName) {
    const std::string path = (folder_ / fileName).string();
    std::ofstream out(path, std::ios::binary);
    // Long enough to hold an SQLite header or a chromatogram header, and neither.
    out << std::string(512, '\x5a');
    return path;
}

std::string HostDbFixture::writeBrokenXmlFile(const std::string& fileName,
                                              const std::vector<ChannelData>& channels) {
    const std::string path = (folder_ / fileName).string();
    std::vector<std::string> chunks;
    for (const auto& data : channels) {
        chunks.push_back(
            stgChunk(static_cast<uint8_t>(data.number), data.start, data.step, data.samples));
    }
    // The reader takes the chunks before it fails on the XML part.
    writeBytes(path, stgBytes(chunks, "<root version=\"1\"><passport version=\"1\">"));
    return path;
}

veltan::PeakRow peakRow(const std::string& name, int32_t channel, double time, double area) {
    veltan::PeakRow row;
    // An unnamed peak gets an empty nameid; "CH4" gets "id-CH4".
    row.nameid = name.empty() ? std::string() : "id-" + name;
    row.name = name;
    row.area = area;
    row.time = time;
    // Height and peak bounds are derived from area and time: area 5 at time 2.0 gives height 0.5,
    // front 1.9 and back 2.1.
    row.height = area / 10;
    row.channel = channel;
    row.front = time - 0.1;
    row.back = time + 0.1;
    return row;
}

}  // namespace vetra::testing
