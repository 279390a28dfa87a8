// A host database built in code, in a temporary folder of its own, with chromatogram files written
// next to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "veltan/host_database.h"
#include "vetra/sources/veltan_file.h"

namespace vetra::testing {

// One channel of a chromatogram file; times in the host's time unit.
struct ChannelData {
    int32_t number = 0;
    double start = 0;   // time of sample 0
    double step = 0.5;  // interval between two samples
    std::vector<float> samples;
};

enum class FileState {
    Valid,      // a chromatogram file with the passport extras and channels given
    Missing,    // the assay names a file that does not exist
    Garbage,    // the file exists but is not a chromatogram file
    BrokenXml,  // the signal chunks are whole, the XML part after them is cut short
};

// Everything the host keeps about one assay: its row, its peak rows and its file.
struct AssaySetup {
    std::optional<int64_t> id;  // none: the next free id
    std::string sample = "Проба";
    int64_t date = 0;
    std::string mixture;
    bool isCalibration = false;
    double atmpressure = 99.5;  // kPa
    double airtemp = 21.5;      // °C
    bool isHidden = false;
    bool isDeleted = false;
    std::vector<veltan::PeakRow> peaks;
    std::vector<PassportField> extras;  // passport extras of the file (a title with "Станд" ...)
    std::vector<ChannelData> channels;
    FileState file = FileState::Valid;
};

class HostDbFixture {
public:
    HostDbFixture();
    ~HostDbFixture();
    HostDbFixture(const HostDbFixture&) = delete;
    HostDbFixture& operator=(const HostDbFixture&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::string& databasePath() const { return databasePath_; }
    veltan::HostDatabaseWriter& writer() { return *writer_; }

    // Writes the assay's file and rows; returns the assay id.
    int32_t addAssay(const AssaySetup& setup);
    // The three kinds with a readable file. A standard sample is a run whose passport has an
    // extra titled "Стандартный образец"; it is stored as a non-calibration.
    int32_t addCalibration(int64_t date, const std::string& mixture,
                           std::vector<veltan::PeakRow> peaks = {});
    int32_t addAnalysis(int64_t date, std::vector<ChannelData> channels = {},
                        const std::string& mixture = {});
    int32_t addStandard(int64_t date, const std::string& mixture = {});

    int32_t addMixture(const std::string& name,
                       const std::vector<veltan::MixtureComponentRow>& components = {},
                       std::optional<int64_t> id = std::nullopt);

    // Writes a chromatogram file into the folder and returns its path.
    std::string writeChromatogramFile(const std::string& fileName,
                                      const std::vector<PassportField>& extras,
                                      const std::vector<ChannelData>& channels);
    // Writes bytes that are not a chromatogram file (nor a database) and returns the path.
    std::string writeGarbageFile(const std::string& fileName);
    // Writes readable channel chunks followed by a cut-off XML part and returns the path.
    std::string writeBrokenXmlFile(const std::string& fileName,
                                   const std::vector<ChannelData>& channels);

private:
    std::filesystem::path folder_;
    std::string databasePath_;
    std::optional<veltan::HostDatabaseWriter> writer_;
    int fileCount_ = 0;
};

// A named peak row on a channel at a retention time.
veltan::PeakRow peakRow(const std::string& name, int32_t channel, double time, double area = 1.0);

}  // namespace vetra::testing
