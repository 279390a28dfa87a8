// Standard sample check. A standard sample of certified composition is analysed like a sample; its
// peaks times the mean calibration coefficients give molar concentrations (mol %), averaged over
// the standard-sample chromatograms and compared with the certified concentration of the
// calibration gas. The difference is acceptable when it does not exceed the expanded uncertainty of
// table 3 of GOST R 57975.1-2017 at the average concentration.
#include "vetra/calc/std_sample.h"
#include "vetra/calc/channel_assignment.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "vetra/calc/calc_context.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/peak_slots.h"
#include "vetra/calc/problem_list.h"
#include "vetra/calc/result_format.h"
#include "vetra/calc/uncertainty.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

// Overflow or a NaN from outside input must not reach a result: such a value stays absent.
double finiteOrAbsent(double value) {
    return std::isfinite(value) ? value : kAbsentDouble;
}

// The slot content for one peak; without a positive coefficient there is no concentration.
void fillSlot(StdSampleSlot& slot, const StdSampleComponent& entry,
              const Chromatogram& chromatogram, const Peak& peak) {
    slot.chromatogram = &chromatogram;
    slot.peak = &peak;
    slot.conc = entry.K > 0 ? finiteOrAbsent(entry.K * peak.area) : kAbsentDouble;
}

// A new entry for the first peak of a name: coefficient and cylinder entry from the calibration,
// record from the components table.
StdSampleComponent newEntry(const Peak& peak, std::size_t slotCount,
                            const CalibrationResult& calibration, const CalcContext& context) {
    StdSampleComponent entry;
    entry.name = peak.name;
    entry.slots.resize(slotCount);

    const CalComponent* calibrated = nullptr;
    for (const CalComponent& c : calibration.components) {
        if (c.name == peak.name && c.avK > 0 && std::isfinite(c.avK)) {
            calibrated = &c;
            break;
        }
    }
    if (calibrated != nullptr) {
        entry.K = calibrated->avK;
        entry.mixtureEntry = calibrated->mixtureEntry;
        if (entry.mixtureEntry != nullptr)
            entry.passC = finiteOrAbsent(entry.mixtureEntry->concentration);
    } else {
        context.problems.add(ProblemCode::StandardNotCalibrated, entry.name);
    }

    // Peak name alone: the component's own name in the table is not consulted here.
    entry.component = context.components.findByPeakNameOnly(peak.name);
    if (entry.component == nullptr)
        context.problems.add(ProblemCode::StandardUnknown, entry.name);
    return entry;
}

// Step 1 for one peak of the chromatogram in slot p.
void addPeak(StdSampleResult& result, const Peak& peak, const Chromatogram& chromatogram,
             std::size_t p, const CalibrationResult& calibration, const CalcContext& context) {
    if (StdSampleComponent* entry = findByName(result.components, peak.name)) {
        // Marked twice: only a hydrocarbon the calibration knows through the cylinder switches to
        // the detector that suits its certified concentration.
        const std::optional<double> certified =
            entry->mixtureEntry != nullptr ? std::optional<double>(entry->passC) : std::nullopt;
        addPeakToEntry(*entry, p, peak, certified, ProblemCode::StandardMarkedTwice,
                       context.problems,
                       [&] { fillSlot(entry->slots[p], *entry, chromatogram, peak); });
        return;
    }

    StdSampleComponent entry = newEntry(peak, result.chromatograms.size(), calibration, context);
    fillSlot(entry.slots[p], entry, chromatogram, peak);  // the channel stays -1
    result.components.push_back(std::move(entry));
}

// Step 2: the mean of the concentrations that are 0 or more (the absent marker is negative, so an
// empty slot or one without a coefficient does not count).
void average(StdSampleComponent& entry, const CalcContext& context) {
    double sum = 0;
    std::size_t count = 0;
    for (const StdSampleSlot& slot : entry.slots) {
        if (slot.conc >= 0) {
            sum += slot.conc;
            ++count;
        }
    }
    if (sum > 0)
        entry.avC = finiteOrAbsent(sum / static_cast<double>(count));
    if (count != entry.slots.size())
        context.problems.add(ProblemCode::StandardMissingInSome, entry.name);
}

// Step 3: the difference from the certified concentration and the uncertainty it is judged by. U
// keeps the negative codes of the uncertainty function; they give no acceptance mark.
void check(StdSampleComponent& entry, const CalcContext& context) {
    if (!(entry.avC > 0))
        return;
    if (entry.passC > 0)
        entry.diff = finiteOrAbsent(std::fabs(entry.avC - entry.passC));
    if (entry.component != nullptr)
        entry.U = finiteOrAbsent(
            expandedUncertainty(entry.avC, *entry.component, context.settings.calcMethodCH4));
}

}  // namespace

void StdSampleResult::clear() {
    chromatograms.clear();
    components.clear();
}

void evaluateStdSample(StdSampleResult& result, const CalibrationResult& calibration,
                       const CalcContext& context) {
    // Nothing of an earlier run survives, even when the caller forgot to empty the list.
    result.components.clear();

    for (std::size_t p = 0; p < result.chromatograms.size(); ++p) {
        const Chromatogram* chromatogram = result.chromatograms[p];
        if (chromatogram == nullptr)
            continue;
        for (const Peak& peak : chromatogram->peaks) {
            // Without a detector type the concentrations cannot be trusted: the check stops and
            // leaves every average and difference absent.
            if (peak.detector == Detector::NotSet) {
                context.log.appendError(kDetectorNotSetMessage);
                return;
            }
            addPeak(result, peak, *chromatogram, p, calibration, context);
        }
    }

    for (StdSampleComponent& entry : result.components) {
        average(entry, context);
    }
    for (StdSampleComponent& entry : result.components) {
        check(entry, context);
    }
}

const char* stdSampleAcceptance(const StdSampleComponent& component) {
    return withinLimitMark(component.diff, component.U);
}

}  // namespace vetra
