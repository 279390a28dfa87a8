/*
 * Gives the presentation tables each step's result, its chromatogram list and the opened mixtures
 * of a CalcRun, all as references into the run.
 */
#include "vetra/presentation/run_results.h"

#include "vetra/physchem/phys_chem.h"
#include "vetra/run/calc_run.h"

namespace vetra::presentation {

const CalibrationResult& calibrationOf(const CalcRun& run) {
    return run.calibration;
}

const AnalysisResult& analysisOf(const CalcRun& run) {
    return run.analysis;
}

const PhysChemResult& physChemOf(const CalcRun& run) {
    return run.physChem;
}

const StdSampleResult& stdSampleOf(const CalcRun& run) {
    return run.stdSample;
}

// These lists can hold null entries for chromatograms that did not open, and the list tables show
// those entries as rows of "---".
const std::vector<const Chromatogram*>& calibrationChromatograms(const CalcRun& run) {
    return run.calibration.chromatograms;
}

const std::vector<const Chromatogram*>& analysisChromatograms(const CalcRun& run) {
    return run.analysis.chromatograms;
}

const std::vector<const Chromatogram*>& standardChromatograms(const CalcRun& run) {
    return run.stdSample.chromatograms;
}

const MixtureList* openedMixtures(const CalcRun& run) {
    return run.openedMixtures;
}

}  // namespace vetra::presentation
