#include "vetra/sources/chromatogram.h"

namespace vetra {

const char* kindText(const Chromatogram& c) {
    if (c.isAnalysis)
        return kKindAnalysisText;
    if (c.isStandard)
        return kKindStandardText;
    return kKindCalibrationText;
}

}  // namespace vetra
