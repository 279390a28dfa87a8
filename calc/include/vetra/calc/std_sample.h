// Standard sample check: the peaks of the standard-sample chromatograms are turned into molar
// concentrations with the mean coefficients of the current calibration, averaged per component and
// compared with the certified concentration of the calibration gas; the difference is accepted when
// it does not exceed the expanded uncertainty of table 3 (GOST R 57975.1-2017) at the average.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vetra/platform/absent.h"

namespace vetra {

struct Chromatogram;
struct Peak;
struct MixtureComponent;
struct ComponentRecord;
struct CalibrationResult;
struct CalcContext;

// What one standard-sample chromatogram gives for one component.
struct StdSampleSlot {
    const Chromatogram* chromatogram = nullptr;  // none while the slot is empty
    const Peak* peak = nullptr;                  // none while the slot is empty
    double conc = kAbsentDouble;                 // K x peak area, mol %
};

struct StdSampleComponent {
    std::string name;                                // as written on the peaks
    const ComponentRecord* component = nullptr;      // found by peak name in the components table
    const MixtureComponent* mixtureEntry = nullptr;  // the cylinder entry the calibration used
    double K = kAbsentDouble;      // mean calibration coefficient, mol % per area unit
    double passC = kAbsentDouble;  // certified concentration in the cylinder, mol %
    double avC = kAbsentDouble;    // average measured concentration, mol %
    double diff = kAbsentDouble;   // |avC - passC|, mol %
    double U = kAbsentDouble;      // expanded uncertainty at avC, mol %; negative: a code, no value
    int32_t channel = -1;  // channel of the peak last placed into an existing entry; -1 none
    std::vector<StdSampleSlot> slots;  // one per standard-sample chromatogram, by slot index
};

struct StdSampleResult {
    // The selected standard-sample chromatograms in selection order; the position is the slot
    // index.
    std::vector<const Chromatogram*> chromatograms;
    // One entry per distinct peak name (letter case counts), in order of first occurrence.
    std::vector<StdSampleComponent> components;

    void clear();
};

// Rebuilds `components` from the peaks of `chromatograms` (which the run has set) with the
// coefficients of `calibration`. Problems go to the problem list; a channel without a detector type
// ends the evaluation with one error in the message log and no averages.
void evaluateStdSample(StdSampleResult& result, const CalibrationResult& calibration,
                       const CalcContext& context);

// The acceptance mark of a component: "Да" when 0 <= diff <= U, "Нет" when diff > U >= 0, "---"
// when either has no value.
const char* stdSampleAcceptance(const StdSampleComponent& component);

}  // namespace vetra
