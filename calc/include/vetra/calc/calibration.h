// Calibration: three runs of the calibration gas give a coefficient per component (certified
// concentration / peak area), their mean and relative range, and the admissible range derived from
// the table-3 uncertainty (clause 12.3.12). Also the normal alkanes from pentane up that the
// cylinder holds: the retention-time scale of the fractions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vetra/calc/calc_context.h"
#include "vetra/platform/absent.h"

namespace vetra {

struct Chromatogram;
struct Peak;
struct Mixture;
struct MixtureComponent;
struct ComponentRecord;

struct CalSlot {
    const Chromatogram* chromatogram = nullptr;
    const Peak* peak = nullptr;
    double K = kAbsentDouble;
};

struct CalComponent {
    std::string name;  // peak name as marked
    const Mixture* mixture = nullptr;  // the mixture the cylinder entry was searched in
    const MixtureComponent* mixtureEntry = nullptr;  // certified concentration Xc, mol %
    const ComponentRecord* component = nullptr;
    double avTime = kAbsentDouble;  // mean retention time
    double avEnd = kAbsentDouble;   // mean end time
    double avK = kAbsentDouble;     // mean coefficient
    double R = kAbsentDouble;       // relative range of the coefficients, %
    double range = kAbsentDouble;   // largest - smallest coefficient
    double LimR = kAbsentDouble;    // admissible relative range, %
    int32_t channel = -1;
    std::vector<CalSlot> slots;  // by calibration set number
};

struct CalibrationResult {
    std::vector<const Chromatogram*> chromatograms;  // in the order the run collected them
    std::vector<CalComponent> components;  // one per distinct peak name, first appearance order
    std::vector<const CalComponent*> nAlkanes;  // normal alkanes C5+, ascending retention time

    void clear();
};

// Fills components and nAlkanes from chromatograms (which the run has set).
void evaluateCalibration(CalibrationResult& result, const CalcContext& context);

}  // namespace vetra
