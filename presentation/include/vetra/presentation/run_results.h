// The results of a calculation run as the presentation reads them. This is the one place that knows
// where in the run each result lives, so a change of the run's layout is mended here.
#pragma once

#include <cstddef>
#include <vector>

namespace vetra {
struct AnalysisResult;
struct CalcRun;
struct CalibrationResult;
struct Chromatogram;
struct Composition;
struct PhysChemResult;
struct StdSampleResult;
class MixtureList;
}  // namespace vetra

namespace vetra::presentation {

const CalibrationResult& calibrationOf(const CalcRun& run);
const AnalysisResult& analysisOf(const CalcRun& run);
const PhysChemResult& physChemOf(const CalcRun& run);
const StdSampleResult& stdSampleOf(const CalcRun& run);

// The chromatograms the run took, by kind, in the order it collected them.
const std::vector<const Chromatogram*>& calibrationChromatograms(const CalcRun& run);
const std::vector<const Chromatogram*>& analysisChromatograms(const CalcRun& run);
const std::vector<const Chromatogram*>& standardChromatograms(const CalcRun& run);
// The calibration mixtures of the opened chromatograms; none before the first run.
const MixtureList* openedMixtures(const CalcRun& run);

}  // namespace vetra::presentation
