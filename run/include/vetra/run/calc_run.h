// The calculation run: the one entry point of the whole calculation. It takes the opened
// chromatograms, sorts them into calibrations, analyses and standard samples, checks their numbers
// against GOST R 57975.1-2017, evaluates calibration, analysis (with the physico-chemical
// parameters) and standard sample, and reports through the message log. The results stay here
// until the next run.
#pragma once

#include <vector>

#include "vetra/calc/analysis.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/problem_list.h"
#include "vetra/calc/std_sample.h"
#include "vetra/physchem/phys_chem.h"

namespace vetra {

struct CalcSettings;
struct Chromatogram;
class AssayList;
class ChannelAssignment;
class ComponentsDb;
class MessageLog;
class MixtureList;
struct CalcRun;

// Where a run empties and fills the result tables; the table panels implement it. Without one the
// run only computes.
class ResultTables {
public:
    virtual ~ResultTables() = default;
    // The six calculation tables are emptied before anything is evaluated.
    virtual void clearCalculationTables() = 0;
    virtual void fillCalibration(const CalcRun& run) = 0;
    // The component composition, the Cn+ groups, the temperature fractions and the
    // physico-chemical parameters.
    virtual void fillAnalysis(const CalcRun& run) = 0;
    virtual void fillStdSample(const CalcRun& run) = 0;
};

// What a run reads and writes besides its own results.
struct RunInputs {
    CalcSettings& settings;  // the physico-chemical step corrects out-of-range temperature indexes
    const ComponentsDb& components;
    AssayList& assays;            // the opened chromatograms and their calibration mixtures
    ChannelAssignment& channels;  // fills itself with the opened channels; nothing runs unchosen
    MessageLog& log;
    ResultTables* tables = nullptr;
    // The ISO 6976:2016 constants the 2021 edition of GOST 31369 reads (none: no component has
    // them).
    const iso6976_2016::ComponentTable* constants2016 = nullptr;
};

// How a run ended: calculated as GOST R 57975.1 asks, or why not (the log says more). When
// several apply, the first listed here is given.
enum class RunOutcome : int32_t {
    Calculated = 0,
    NoDetectorTypes = 1,     // no channel chosen: nothing was evaluated
    NoCalibrations = 2,      // no calibration: nothing was evaluated
    TooFewCalibrations = 3,  // fewer than three calibrations (clause 12.3.7)
    DifferentMixtures = 4,   // chromatograms of different calibration mixtures
    TooFewAnalyses = 5,      // fewer than two analyses (clause 13.10)
};

struct CalcRun {
    RunOutcome outcome = RunOutcome::Calculated;
    CalibrationResult calibration;
    AnalysisResult analysis;
    PhysChemResult physChem;  // of the analysis composition chosen in the settings
    StdSampleResult stdSample;
    ProblemList problems;
    const std::vector<Chromatogram>* openedChromatograms = nullptr;
    const MixtureList* openedMixtures = nullptr;

    void run(RunInputs& in);
    // Empties every result (also what the chromatogram list's "remove all" asks for).
    void reset();
};

}  // namespace vetra
