// One loaded assay (chromatogram) and its named peaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vetra/platform/absent.h"

namespace vetra {

struct Mixture;

// Detector type of a channel, as the calculation settings assign it: thermal conductivity or
// flame ionisation. A loaded peak has none until the operator gives its channel one.
enum class Detector { NotSet, Tcd, Fid };

// The Russian text the settings show and store: "Не указан", "ДТП", "ПИД".
const char* detectorText(Detector detector);
// What an operator types for a detector type: "ДТП" or "TCD", "ПИД" or "FID", letter case
// ignored. Any other text gives NotSet.
Detector parseDetector(std::string_view text);

struct Peak {
    std::string nameid;   // the host's identifier of the component name, as text
    std::string name;     // never empty in a loaded peak
    int32_t channel = 0;  // 0-based; shown as channel + 1
    double area = 0;
    double time = 0;  // retention time, host time unit
    double height = 0;
    double front = 0;                      // peak start time
    double back = 0;                       // peak end time
    Detector detector = Detector::NotSet;  // detector type of the channel
};

struct Chromatogram {
    int32_t id = -1;
    std::string uuid;
    int64_t date = 0;      // seconds since 1970 UTC
    std::string filename;  // chromatogram file
    std::string sample;
    std::string mixtureName;  // may be empty
    bool isCalibration = false;
    bool isAnalysis = false;
    bool isStandard = false;
    double atmpressure = 0;  // 0 when the chromatogram file cannot be read
    double airtemp = 0;
    const Mixture* mixture = nullptr;          // not owned; points into the MixtureList
    std::vector<Peak> peaks;                   // by channel, then retention time
    std::vector<std::vector<double>> signals;  // analyses only: one per file channel, file order
    double signalStep = kAbsentDouble;         // of the last channel read
    double signalStart = kAbsentDouble;        // time of sample 0 of the last channel read
    int32_t calibrationNo = -1;
    int32_t analysisNo = -1;
    int32_t standardNo = -1;  // always -1: standard samples carry no set number
    // What loading the chromatogram file returned (0, or a negative code): tools tell the
    // operator why a chromatogram has no passport or signals.
    int32_t fileLoadCode = 0;
};

// Kind texts the chromatogram list shows.
inline constexpr const char* kKindAnalysisText = "Анализ";
inline constexpr const char* kKindStandardText = "Стд. образец";
inline constexpr const char* kKindCalibrationText = "Град.";

const char* kindText(const Chromatogram& c);

}  // namespace vetra
