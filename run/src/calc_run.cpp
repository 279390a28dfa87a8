/*
 * Runs the whole calculation over the opened chromatograms and keeps its results in CalcRun until
 * the next run or reset. run() points the run at the assay list's chromatograms and mixtures and
 * empties the old results. It then collects chromatograms by kind and set number and logs count
 * problems. Calibration is evaluated first, and analysis and standard sample only on top of it;
 * after each step the result tables are filled when a ResultTables is given. The collected
 * pointers refer to elements of the assay list's vector, so they stay meaningful only while that
 * vector is not resized. The outcome is derived last from what was collected.
 */
#include "vetra/run/calc_run.h"

#include <string>

#include "vetra/calc/calc_context.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/channel_assignment.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

// Clause 12.3.7: three calibrations; clauses 13.10 and 13.13: two to five analyses. The run
// collects calibrations with set numbers below 3, analyses below 2 and every standard sample.
constexpr int32_t kCalibrationsUsed = 3;
constexpr int32_t kAnalysesCollected = 2;
constexpr int32_t kAnalysesRequired = 2;
constexpr int32_t kAnalysesAtMost = 5;
constexpr int32_t kStandardsCollected = 1;

constexpr const char* kDifferentMixtures =
    "Открыты хроматограммы с разными градуировочными смесями. Корректный расчет невозможен.";
// Only logs and decides nothing: the run still evaluates whatever was collected, and outcomeOf
// turns the same counts into the result. Too many gives a warning and too few an error; for
// example, two calibrations give the "fewer" error.
void checkCounts(const CalcRun& run, MessageLog& log) {
    const auto calibrations = static_cast<int32_t>(run.calibration.chromatograms.size());
    if (calibrations > kCalibrationsUsed) {
        log.appendWarning(
            std::string("Открыто градуировок больше чем требуется по ГОСТ Р 57975.1—2017 "
                        "(п. 12.3.7).") +
            "\r\n\t\tБудет использованно градуировок: " + std::to_string(kCalibrationsUsed));
    } else if (calibrations < kCalibrationsUsed) {
        log.appendError(
            std::string("Открыто градуировок меньше чем требуется по ГОСТ Р 57975.1—2017 "
                        "(п. 12.3.7).") +
            "\r\n\t\tТребуется 3 набора градуировочных хроматограмм.");
    }
    const auto analyses = static_cast<int32_t>(run.analysis.chromatograms.size());
    if (analyses > kAnalysesAtMost) {
        log.appendWarning(
            std::string(
                "Открыто анализов больше чем требуется по ГОСТ Р 57975.1—2017 (п. 13.13).") +
            "\r\n\t\tБудет использованно анализов: " + std::to_string(kAnalysesAtMost));
    } else if (analyses < kAnalysesRequired) {
        log.appendError(
            std::string(
                "Открыто анализов меньше чем требуется по ГОСТ Р 57975.1—2017 (п. 13.10).") +
            "\r\n\t\tТребуется 2 или 5 наборов анализируемых хроматограмм.");
    }
}

// The checks follow the order of RunOutcome, so the first that applies wins. For example, no
// chosen channel and no calibrations still give NoDetectorTypes.
RunOutcome outcomeOf(const CalcRun& run, bool channelChosen) {
    const std::size_t calibrations = run.calibration.chromatograms.size();
    if (!channelChosen)
        return RunOutcome::NoDetectorTypes;
    if (calibrations == 0)
        return RunOutcome::NoCalibrations;
    if (calibrations < kCalibrationsUsed)
        return RunOutcome::TooFewCalibrations;
    if (run.openedMixtures != nullptr && run.openedMixtures->size() > 1)
        return RunOutcome::DifferentMixtures;
    if (run.analysis.chromatograms.size() < kAnalysesRequired)
        return RunOutcome::TooFewAnalyses;
    return RunOutcome::Calculated;
}

}  // namespace

// Leaves openedChromatograms and openedMixtures pointing where they did; only the results and the
// outcome are emptied.
void CalcRun::reset() {
    outcome = RunOutcome::Calculated;
    calibration.clear();
    analysis.clear();
    physChem.clear();
    stdSample.clear();
    problems.clear();
}

void CalcRun::run(RunInputs& in) {
    in.log.clear();
    std::vector<Chromatogram>& opened = in.assays.chromatograms();
    in.channels.fill(opened);

    // The run keeps the addresses of the assay list's own containers, not copies.
    openedChromatograms = &opened;
    openedMixtures = &in.assays.mixtures();
    // Logged after the log was cleared and before the channel check, so the mixture error appears
    // even when no channel is chosen.
    if (openedMixtures->size() > 1)
        in.log.appendError(kDifferentMixtures);

    // Must come before collection, because the chromatogram lists are appended to rather than
    // rebuilt.
    reset();
    if (in.tables)
        in.tables->clearCalculationTables();

    const CalcContext context{in.settings, in.components, *openedMixtures, in.log, problems};
    if (!in.channels.chosen()) {
        // No detector types yet: nothing is collected or evaluated.
        in.log.appendError(kDetectorNotSetMessage);
    } else {
        // A chromatogram with several flags set goes into several lists. Set numbers start at 0,
        // so calibrations 0–2, analyses 0–1 and standard 0 are taken.
        for (const Chromatogram& c : opened) {
            if (c.isCalibration && c.calibrationNo < kCalibrationsUsed) {
                calibration.chromatograms.push_back(&c);
            }
            if (c.isAnalysis && c.analysisNo < kAnalysesCollected) {
                analysis.chromatograms.push_back(&c);
            }
            if (c.isStandard && c.standardNo < kStandardsCollected) {
                stdSample.chromatograms.push_back(&c);
            }
        }
        checkCounts(*this, in.log);

        // The analysis and the standard sample need the calibration coefficients.
        if (!calibration.chromatograms.empty()) {
            evaluateCalibration(calibration, context);
            if (in.tables)
                in.tables->fillCalibration(*this);
            if (!analysis.chromatograms.empty()) {
                // The physico-chemical parameters are computed only when the analysis evaluation
                // succeeds; the analysis tables are filled either way.
                if (evaluateAnalysis(analysis, calibration, context)) {
                    computePhysChem(physChem, analysis, in.settings, in.components,
                                    {in.constants2016, &problems});
                }
                if (in.tables)
                    in.tables->fillAnalysis(*this);
            }
            if (!stdSample.chromatograms.empty()) {
                evaluateStdSample(stdSample, calibration, context);
                if (in.tables)
                    in.tables->fillStdSample(*this);
            }
        }
    }
    // Problems gathered during evaluation reach the log only here, after every step's own
    // messages.
    problems.report(in.log);
    // Derived after evaluation from the collected counts; every evaluation has already run
    // whatever the outcome turns out to be.
    outcome = outcomeOf(*this, in.channels.chosen());
}

}  // namespace vetra
