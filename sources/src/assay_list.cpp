#include "vetra/sources/assay_list.h"

#include <algorithm>
#include <mutex>

#include "vetra/sources/mixture.h"
#include "vetra/sources/mixture_reader.h"
#include "vetra/sources/veltan_file.h"
#include "vetra/sqlite/database.h"

namespace vetra {

namespace {

constexpr const char* kAssayQuery =
    "SELECT id, date, uuid, filename, sample, mixture, iscalibration, atmpressure, airtemp "
    "FROM [assay] WHERE ishidden = 0 AND isdeleted = 0 AND id = ?;";
// Two blanks before FROM: the host's own text, kept as it is.
constexpr const char* kPeakQuery =
    "SELECT nameid, name, area, time, height, channel, front, back  FROM [peak] WHERE assayid = ? "
    "ORDER BY time;";

// The file of an assay for the host to open: no filter on hidden or deleted assays.
constexpr const char* kFilenameQuery = "SELECT filename FROM [assay] WHERE id = ?;";

// A passport extra whose title contains this marker (exact, case-sensitive) marks a run of a
// standard sample.
constexpr std::string_view kStandardMarker = "Станд";

constexpr int64_t kNullId = -1;
constexpr int64_t kNullDate = 0;

// Sort key parts: the kind, then the mixture (none sorts first within a kind).
constexpr uint32_t kAnalysisKey = 100000;
constexpr uint32_t kCalibrationKey = 200000;
constexpr uint32_t kStandardKey = 300000;
constexpr uint32_t kMixtureKeyOffset = 1000;

bool hasStandardMarker(const FilePassport& passport) {
    return std::any_of(passport.extras.begin(), passport.extras.end(), [](const PassportField& f) {
        return f.title.find(kStandardMarker) != std::string::npos;
    });
}

}  // namespace

uint32_t sortKey(const Chromatogram& c) {
    // Unsigned arithmetic throughout: the key is compared as an unsigned 32-bit number.
    uint32_t key = 0;
    if (c.isAnalysis)
        key += kAnalysisKey;
    if (c.isCalibration)
        key += kCalibrationKey;
    if (c.isStandard)
        key += kStandardKey;
    if (c.mixture)
        key += static_cast<uint32_t>(c.mixture->id) + kMixtureKeyOffset;
    return key;
}

int32_t AssayList::addAssay(DataBase::Connection& connection, int32_t id) {
    int32_t result = -1;
    DataBase::Statement assays(connection, kAssayQuery);
    assays.bindId(1, id);
    assays.stepAll([&](const DataBase::Row& row) {
        const int64_t rowId = row.int64(0, kNullId);
        // A listed assay is returned as it is, even when the host's data changed since.
        for (std::size_t i = 0; i < chromatograms_.size(); ++i) {
            if (static_cast<int64_t>(static_cast<uint32_t>(chromatograms_[i].id)) == rowId) {
                result = static_cast<int32_t>(i);
                return;
            }
        }

        Chromatogram c;
        c.id = static_cast<int32_t>(rowId);
        c.date = row.int64(1, kNullDate);
        c.uuid = row.text(2);
        c.filename = row.text(3);
        c.sample = row.text(4);
        c.mixtureName = row.text(5);
        const int32_t isCalibration = row.int32(6);

        // The file is read for every kind: its passport decides whether the run is a standard
        // sample. An unreadable file leaves the pressure and temperature at 0 and can never make
        // a standard sample; the database data are still taken.
        CVeltanFile4 file;
        c.fileLoadCode = file.LoadFile(c.filename);
        const bool fileRead = c.fileLoadCode == kFileOk;
        bool isStandard = false;
        if (fileRead) {
            c.atmpressure = row.real(7);
            c.airtemp = row.real(8);
            isStandard = hasStandardMarker(file.passport);
        }

        chromatograms_.push_back(std::move(c));
        result = static_cast<int32_t>(chromatograms_.size()) - 1;
        Chromatogram& added = chromatograms_.back();

        // Standard samples are counted but keep standardNo at -1.
        if (isStandard) {
            added.isStandard = true;
            ++standardCounter_;
        } else if (isCalibration != 0) {
            added.isCalibration = true;
            added.calibrationNo = ++calibrationCounter_;
        } else {
            added.isAnalysis = true;
            added.analysisNo = ++analysisCounter_;
        }

        DataBase::Statement peaks(connection, kPeakQuery);
        peaks.bindId(1, id);
        peaks.stepAll([&](const DataBase::Row& p) {
            std::string name = p.text(1);
            if (name.empty())
                return;  // only named peaks take part in the calculation
            Peak peak;
            peak.nameid = p.text(0);
            peak.name = std::move(name);
            peak.area = p.real(2);
            peak.time = p.real(3);
            peak.height = p.real(4);
            peak.channel = p.int32(5);
            peak.front = p.real(6);
            peak.back = p.real(7);
            added.peaks.push_back(std::move(peak));
        });
        // Stable: peaks with equal times keep the order the database returned them in.
        std::stable_sort(added.peaks.begin(), added.peaks.end(), [](const Peak& a, const Peak& b) {
            if (a.channel != b.channel)
                return a.channel < b.channel;
            return a.time < b.time;
        });

        if (added.isAnalysis && fileRead) {
            added.signals.reserve(file.channels.size());
            for (const FileChannel& channel : file.channels) {
                {
                    std::lock_guard<std::mutex> guard(channel.lock);
                    added.signals.emplace_back(channel.samples.begin(), channel.samples.end());
                }
                // The time base of the last channel read remains.
                added.signalStep = channel.step;
                added.signalStart = channel.start;
            }
        }

        if (!added.mixtureName.empty()) {
            const Mixture* mixture = nullptr;
            for (std::size_t i = 0; i < mixtures_.size() && !mixture; ++i) {
                if (mixtures_[i].name == added.mixtureName)
                    mixture = &mixtures_[i];
            }
            if (!mixture) {
                const int32_t index = loadMixtureByName(connection, mixtures_, added.mixtureName);
                if (index >= 0)
                    mixture = &mixtures_[static_cast<std::size_t>(index)];
            }
            if (mixture) {
                added.mixture = mixture;
                const auto use =
                    std::find_if(useCounts_.begin(), useCounts_.end(),
                                 [&](const auto& u) { return u.first == mixture->id; });
                if (use != useCounts_.end()) {
                    ++use->second;
                } else {
                    useCounts_.emplace_back(mixture->id, 1);
                }
            }
        }
    });
    return result;
}

AssayList::Checkpoint AssayList::checkpoint() const {
    return {chromatograms_.size(), mixtures_.size(), useCounts_,
            calibrationCounter_,   analysisCounter_, standardCounter_};
}

void AssayList::rollback(const Checkpoint& mark) {
    if (chromatograms_.size() > mark.chromatograms)
        chromatograms_.resize(mark.chromatograms);
    // Mixtures are only ever appended while adding, and their ids are distinct.
    while (mixtures_.size() > mark.mixtures)
        mixtures_.removeById(mixtures_[mixtures_.size() - 1].id);
    useCounts_ = mark.useCounts;
    calibrationCounter_ = mark.calibrationCounter;
    analysisCounter_ = mark.analysisCounter;
    standardCounter_ = mark.standardCounter;
}

void AssayList::sort() {
    std::stable_sort(chromatograms_.begin(), chromatograms_.end(),
                     [](const Chromatogram& a, const Chromatogram& b) {
                         const uint32_t ka = sortKey(a);
                         const uint32_t kb = sortKey(b);
                         if (ka != kb)
                             return ka < kb;
                         return a.date < b.date;
                     });
}

void AssayList::removeByIds(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
        const auto it = std::find_if(chromatograms_.begin(), chromatograms_.end(),
                                     [id](const Chromatogram& c) { return c.id == id; });
        if (it == chromatograms_.end())
            continue;
        if (it->mixture) {
            const int32_t mixtureId = it->mixture->id;
            const auto use = std::find_if(useCounts_.begin(), useCounts_.end(),
                                          [&](const auto& u) { return u.first == mixtureId; });
            // The mixture stays while another chromatogram still refers to it.
            if (use != useCounts_.end() && --use->second <= 0) {
                useCounts_.erase(use);
                mixtures_.removeById(mixtureId);
            }
        }
        chromatograms_.erase(it);
    }
    sort();

    // Number the remaining chromatograms again per kind, in list order, so that chromatograms
    // added later never repeat a set number still in use.
    int32_t calibrations = 0;
    int32_t analyses = 0;
    int32_t standards = 0;
    for (Chromatogram& c : chromatograms_) {
        if (c.isCalibration)
            c.calibrationNo = calibrations++;
        if (c.isAnalysis)
            c.analysisNo = analyses++;
        if (c.isStandard)
            ++standards;
    }
    calibrationCounter_ = calibrations - 1;
    analysisCounter_ = analyses - 1;
    standardCounter_ = standards - 1;
}

void AssayList::removeAll() {
    // Chromatograms point into the mixture list: both go together.
    chromatograms_.clear();
    mixtures_.clear();
    useCounts_.clear();
    calibrationCounter_ = -1;
    analysisCounter_ = -1;
    standardCounter_ = -1;
}

std::vector<std::string> assayFilenames(DataBase::Connection& connection, int32_t id) {
    std::vector<std::string> files;
    DataBase::Statement query(connection, kFilenameQuery);
    query.bindId(1, id);
    query.stepAll([&](const DataBase::Row& row) { files.push_back(row.text(0)); });
    return files;
}

const Chromatogram* AssayList::findById(int32_t id) const {
    const auto it = std::find_if(chromatograms_.begin(), chromatograms_.end(),
                                 [id](const Chromatogram& c) { return c.id == id; });
    return it == chromatograms_.end() ? nullptr : &*it;
}

}  // namespace vetra
