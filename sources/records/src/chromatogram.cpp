/*
 * Maps chromatogram kinds and detector types to the Russian texts the list and settings show, and
 * maps operator text back to a detector type.
 */
#include "vetra/sources/chromatogram.h"

#include "vetra/platform/text.h"

namespace vetra {
namespace {

constexpr const char* kDetectorNotSetText = "Не указан";
constexpr const char* kDetectorTcdText = "ДТП";
constexpr const char* kDetectorFidText = "ПИД";
// The Latin abbreviations an operator may type instead.
constexpr const char* kDetectorTcdLatin = "TCD";
constexpr const char* kDetectorFidLatin = "FID";

}  // namespace

const char* kindText(const Chromatogram& c) {
    // Analysis is tested before standard, and a chromatogram that is neither is shown as a
    // calibration even when isCalibration is false.
    if (c.isAnalysis)
        return kKindAnalysisText;
    if (c.isStandard)
        return kKindStandardText;
    return kKindCalibrationText;
}

const char* detectorText(Detector detector) {
    switch (detector) {
        case Detector::Tcd:
            return kDetectorTcdText;
        case Detector::Fid:
            return kDetectorFidText;
        case Detector::NotSet:
            break;
    }
    return kDetectorNotSetText;
}

Detector parseDetector(std::string_view text) {
    // The Russian and Latin forms are both accepted, letter case ignored; any other text,
    // including empty, yields NotSet.
    if (text::equalsNoCase(text, kDetectorTcdText) || text::equalsNoCase(text, kDetectorTcdLatin))
        return Detector::Tcd;
    if (text::equalsNoCase(text, kDetectorFidText) || text::equalsNoCase(text, kDetectorFidLatin))
        return Detector::Fid;
    return Detector::NotSet;
}

}  // namespace vetra
