// Analysis composition: peak areas times the mean calibration coefficients give the molar
// composition per analysis; then means, discrepancies, table-3 uncertainties, mass composition and
// the checks of clause 13.11 and table 1. Methane is measured or taken as 100 minus the rest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vetra/calc/calc_context.h"
#include "vetra/platform/absent.h"

namespace vetra {

struct Chromatogram;
struct Peak;
struct ComponentRecord;
struct CalibrationResult;

struct AnalysisSlot {
    const Chromatogram* chromatogram = nullptr;
    const Peak* peak = nullptr;
    double area = kAbsentDouble;   // peak area, or signal integral of a group or fraction
    double start = kAbsentDouble;  // peak / window start time
    double end = kAbsentDouble;    // peak / window end time
    double conc = kAbsentDouble;   // mol %
    double normC = kAbsentDouble;  // normalised, mol %
};

struct CompositionEntry {
    std::string name;
    const ComponentRecord* component = nullptr;
    double K = kAbsentDouble;
    double avC = kAbsentDouble;    // mean molar concentration, mol %
    double diff = kAbsentDouble;   // largest - smallest concentration, mol %
    double U = kAbsentDouble;      // absolute expanded uncertainty of avC, mol %
    double massC = kAbsentDouble;  // mass %
    double massU = kAbsentDouble;
    bool isGroup = false;       // a Cn+ group or a temperature fraction
    bool isFixed = false;       // additional component or methane by difference
    bool isDifference = false;  // methane by difference
    int32_t channel = -1;
    std::vector<AnalysisSlot> slots;  // by analysis set number
};

struct Composition {
    std::vector<CompositionEntry> entries;
    int32_t methaneIndex = kAbsentInt;
    int32_t lastIndividual = kAbsentInt;
    double fixedConcSum = 0;
    double fixedU2Sum = 0;
    double measuredSum = 0;
    double measuredU2Sum = 0;

    void clear();
};

struct AnalysisResult {
    std::vector<const Chromatogram*> chromatograms;  // collection order; N = their count
    Composition compComposition;
    Composition cnComposition;
    Composition tempComposition;
    double addConcSum = 0;
    double addU2Sum = 0;

    void clear();
};

// Evaluates the analyses of `result.chromatograms` (which the run has set): builds the component
// composition, the Cn+ groups and the temperature fractions, then finishes the three compositions.
// False when the evaluation ended early (a peak without detector type); otherwise the run goes on
// to the physico-chemical parameters of the chosen composition.
bool evaluateAnalysis(AnalysisResult& result, const CalibrationResult& calibration,
                      const CalcContext& context);

// The building steps alone: the error on too few analyses, the detector check (false: a peak has
// no detector type, the evaluation ends), the entries of methane by difference, the additional
// components and the peaks, their order, and the markers that delimit the fractions.
bool buildComponentComposition(AnalysisResult& result, const CalibrationResult& calibration,
                               const CalcContext& context);

// Finishing steps, also used for the Cn+ and temperature compositions.
void finishComposition(Composition& composition, AnalysisResult& result, const CalcContext& context,
                       bool isComponentComposition);

}  // namespace vetra
