// Calibration by GOST R 57975.1-2017 clause 12.3: the coefficient of a component is its certified
// concentration (mol %) divided by its peak area, averaged over the three calibration runs; the
// relative range of the three must stay within 0.75 of the relative table-3 uncertainty at the
// certified concentration (clause 12.3.12).
#include "vetra/calc/calibration.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "vetra/calc/calc_settings.h"
#include "vetra/calc/component_names.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/peak_slots.h"
#include "vetra/calc/problem_list.h"
#include "vetra/calc/uncertainty.h"
#include "vetra/platform/text.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

// Clause 12.3.7: the calibration gas is run three times.
constexpr int32_t kRequiredCalibrations = 3;
// Clause 12.3.12: the admissible relative range is 0.75 of the relative expanded uncertainty.
constexpr double kLimitShare = 0.75;

std::string tooFewCalibrationsText(std::size_t opened) {
    return std::string(
               "Результаты градуировки нельзя считать приемлемыми так как кол-во "
               "градуировок") +
           "\r\n\tменьше чем требуется по ГОСТ Р 57975.1—2017 (п. 12.3.7)." +
           "\r\n\t\tТребуется градуировок: " + std::to_string(kRequiredCalibrations) +
           "\r\n\t\tОткрыто градуировок: " + std::to_string(opened);
}

void takePeak(CalComponent& entry, std::size_t s, const Chromatogram& chromatogram,
              const Peak& peak) {
    entry.slots[s].chromatogram = &chromatogram;
    entry.slots[s].peak = &peak;
}

// Add peak: one marked peak of calibration set s.
void addPeak(CalibrationResult& result, const Peak& peak, const Chromatogram& chromatogram,
             std::size_t s, const CalcContext& context) {
    // Methane by difference gets no calibration coefficient.
    if (context.settings.calcMethodCH4 == MethaneMethod::ByDifference &&
        isMethanePeakName(peak.name))
        return;

    if (CalComponent* entry = findByName(result.components, peak.name)) {
        if (entry->slots.size() < s + 1)
            entry->slots.resize(s + 1);
        // Marked twice: the detector that suits the certified concentration wins.
        const std::optional<double> certified =
            entry->mixtureEntry != nullptr
                ? std::optional<double>(entry->mixtureEntry->concentration)
                : std::nullopt;
        addPeakToEntry(*entry, s, peak, certified, ProblemCode::MarkedTwiceInCalibration,
                       context.problems, [&] { takePeak(*entry, s, chromatogram, peak); });
        return;
    }

    CalComponent entry;
    entry.name = peak.name;
    // The cylinder entry: the last match over all opened mixtures, letter case ignored.
    for (std::size_t m = 0; m < context.mixtures.size(); ++m) {
        const Mixture& mixture = context.mixtures[m];
        entry.mixture = &mixture;
        for (const MixtureComponent& certified : mixture.components) {
            if (text::equalsNoCase(certified.name, peak.name))
                entry.mixtureEntry = &certified;
        }
    }
    entry.component = context.components.findByPeakName(peak.name);
    if (entry.component == nullptr)
        context.problems.add(ProblemCode::UnknownInCalibration, entry.name);
    entry.slots.resize(std::max(result.chromatograms.size(), s + 1));
    takePeak(entry, s, chromatogram, peak);
    result.components.push_back(std::move(entry));
}

// Coefficients, their mean and range, and the admissible range of clause 12.3.12.
void statistics(CalComponent& entry, const CalcContext& context) {
    if (entry.mixtureEntry == nullptr)
        return;
    const double xc = entry.mixtureEntry->concentration;  // mol %

    double sumK = 0;
    double sumTime = 0;
    double sumEnd = 0;
    double minK = 0;
    double maxK = 0;
    bool any = false;
    for (CalSlot& slot : entry.slots) {
        // A peak without a positive area gives no coefficient: it counts as missing, so no
        // infinite or negative K reaches the mean.
        if (slot.peak == nullptr || !(slot.peak->area > 0)) {
            context.problems.add(ProblemCode::MissingInSomeCalibrations, entry.name);
            continue;
        }
        slot.K = xc / slot.peak->area;
        sumK += slot.K;
        sumTime += slot.peak->time;
        sumEnd += slot.peak->back;
        minK = any ? std::min(minK, slot.K) : slot.K;
        maxK = any ? std::max(maxK, slot.K) : slot.K;
        any = true;
    }

    if (sumK > 0) {
        // Empty slots count in n: a missing calibration lowers the mean.
        const double n = static_cast<double>(entry.slots.size());
        entry.avK = sumK / n;
        entry.avTime = sumTime / n;
        entry.avEnd = sumEnd / n;
        entry.range = maxK - minK;
        entry.R = entry.range / entry.avK * 100;
    }

    if (entry.component == nullptr) {
        context.problems.add(ProblemCode::NotInTable3, entry.name);
        return;
    }
    const double u = expandedUncertainty(xc, *entry.component, context.settings.calcMethodCH4);
    if (u > 0) {
        entry.LimR = u / xc * 100 * kLimitShare;
        if (entry.R > entry.LimR)
            context.problems.add(ProblemCode::RangeAboveLimit, entry.name);
    } else if (u == kUncertaintyNotPositive) {
        context.problems.add(ProblemCode::BadCylinderConcentration, entry.name);
    } else if (u == kUncertaintyOutOfRange) {
        context.problems.add(ProblemCode::CylinderOutsideTable3, entry.name);
    } else if (u == kUncertaintyNoRow || u == kUncertaintyMethaneByDifference) {
        context.problems.add(ProblemCode::NotInTable3, entry.name);
    }
}

bool isNormalAlkaneC5Plus(const CalComponent& entry) {
    return entry.component != nullptr && entry.component->carbon > 4 &&
           entry.mixtureEntry != nullptr && isNormalAlkaneCylinderName(entry.mixtureEntry->name);
}

// The retention time that orders the alkane scale: the peak of set 0, or the mean retention time
// when set 0 has no peak of this alkane.
double scaleTime(const CalComponent& entry) {
    if (!entry.slots.empty() && entry.slots[0].peak != nullptr)
        return entry.slots[0].peak->time;
    return entry.avTime;
}

}  // namespace

void CalibrationResult::clear() {
    chromatograms.clear();
    nAlkanes.clear();
    components.clear();
}

void evaluateCalibration(CalibrationResult& result, const CalcContext& context) {
    if (result.chromatograms.size() < static_cast<std::size_t>(kRequiredCalibrations))
        context.log.appendError(tooFewCalibrationsText(result.chromatograms.size()));

    for (const Chromatogram* chromatogram : result.chromatograms) {
        if (chromatogram == nullptr)
            continue;
        for (const Peak& peak : chromatogram->peaks) {
            // The run reports channels without a detector type; here the evaluation just ends.
            if (peak.detector == Detector::NotSet)
                return;
            // Only calibrations carry a set number; anything else has no slot to go to.
            if (chromatogram->calibrationNo < 0)
                continue;
            addPeak(result, peak, *chromatogram,
                    static_cast<std::size_t>(chromatogram->calibrationNo), context);
        }
    }

    // nAlkanes points into components, which no longer grows from here on.
    for (CalComponent& entry : result.components) {
        statistics(entry, context);
        if (isNormalAlkaneC5Plus(entry))
            result.nAlkanes.push_back(&entry);
    }
    std::stable_sort(
        result.nAlkanes.begin(), result.nAlkanes.end(),
        [](const CalComponent* a, const CalComponent* b) { return scaleTime(*a) < scaleTime(*b); });
}

}  // namespace vetra
