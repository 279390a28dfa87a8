// The list of loaded chromatograms with its kind counters and the mixture use counts. The
// chromatogram list panel owns one; it holds no window code, so the command line and the tests
// drive the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vetra/sources/chromatogram.h"

namespace vetra {

class MixtureList;
namespace DataBase {
class Connection;
}

class AssayList {
public:
    explicit AssayList(MixtureList& mixtures) : mixtures_(mixtures) {}

    // Reads the visible assay `id` with its peaks, chromatogram file and mixture and appends it.
    // Returns its index in the list, the index of the listed chromatogram when `id` is listed
    // already (nothing is refreshed), or -1 when the database has no visible assay `id`.
    // Throws DataBase::SqlException on database failures.
    int32_t addAssay(DataBase::Connection& connection, int32_t id);

    // What the list holds now, to go back to when adding a batch fails half-way.
    struct Checkpoint {
        std::size_t chromatograms = 0;
        std::size_t mixtures = 0;
        std::vector<std::pair<int32_t, int32_t>> useCounts;
        int32_t calibrationCounter = -1;
        int32_t analysisCounter = -1;
        int32_t standardCounter = -1;
    };
    Checkpoint checkpoint() const;
    // Drops the chromatograms appended since `mark` and the mixtures loaded for them, and puts
    // the counters and use counts back. Only addAssay may have run since.
    void rollback(const Checkpoint& mark);

    // Orders the list: analyses, then calibrations, then standard samples, each grouped by mixture
    // (none first), then by date.
    void sort();

    // Removes the chromatograms with these identifiers (unknown ones are skipped), releasing
    // mixtures that no chromatogram uses any more, then numbers the remaining calibrations and
    // analyses again 0, 1, 2, ... in list order; the counters continue from the highest number.
    void removeByIds(const std::vector<int32_t>& ids);
    // Empties the list, the mixture list and the use counts; counters back to -1.
    void removeAll();

    const std::vector<Chromatogram>& chromatograms() const { return chromatograms_; }
    std::vector<Chromatogram>& chromatograms() { return chromatograms_; }
    const Chromatogram* findById(int32_t id) const;
    const std::vector<std::pair<int32_t, int32_t>>& mixtureUseCounts() const { return useCounts_; }
    int32_t calibrationCounter() const { return calibrationCounter_; }
    int32_t analysisCounter() const { return analysisCounter_; }
    int32_t standardCounter() const { return standardCounter_; }
    MixtureList& mixtures() { return mixtures_; }

private:
    MixtureList& mixtures_;
    std::vector<Chromatogram> chromatograms_;
    std::vector<std::pair<int32_t, int32_t>> useCounts_;  // (mixture id, count)
    int32_t calibrationCounter_ = -1;
    int32_t analysisCounter_ = -1;
    int32_t standardCounter_ = -1;
};

// The chromatogram file of the assay `id` as the host database names it, one per row, hidden and
// deleted assays included. Throws DataBase::SqlException.
std::vector<std::string> assayFilenames(DataBase::Connection& connection, int32_t id);

// The sort key of a chromatogram in the list (compared as unsigned 32-bit numbers).
uint32_t sortKey(const Chromatogram& c);

}  // namespace vetra
