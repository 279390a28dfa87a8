// Temperature fractions: the FID signal of each analysis cut into windows by boiling temperature.
// The normal alkanes of the calibration gas give the scale between retention time and boiling
// temperature (°C) and the calibration coefficient along it. The first fraction runs from the end
// of the last individual component (normal pentane) to 45 °C, the next ones in steps of 15 and then
// 10 °C (or the operator's step), the last one to the boiling temperature of the heaviest alkane
// and the end of its peak.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/fractions.h"
#include "vetra/calc/signal_integral.h"
#include "vetra/platform/numbers.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace {

// Fraction marking of GOST R 57975.1-2017, °C: the first fraction ends at 45, the next step is 15,
// the following ones 10.
constexpr double kFirstFractionEndT = 45;
constexpr double kStepAfterFirstT = 15;
constexpr double kStandardStepT = 10;
// A step given by the operator that is not above 0 counts as this, °C.
constexpr double kDefaultGivenStepT = 10;

// The "С" after the degree sign is Cyrillic (U+0421), the "C" of "C5" Latin, as the reports show.
constexpr const char* kFirstFractionName = "Фр. C5 - 45°С";
constexpr const char* kNamePrefix = "Фр. ";
constexpr const char* kNameBetween = " - ";
constexpr const char* kNameSuffix = " °С";
constexpr int kNameDecimals = 1;

// The heaviest alkane of any calibration gas boils below 600 °C, a few hundred fractions even at
// a 1 °C step. A boiling temperature that would need more than this many fractions is damaged
// data; it gets no fractions rather than exhausting the memory.
constexpr double kMaxFractions = 10000;

bool usable(double value) {
    return !isAbsent(value) && std::isfinite(value);
}

enum class ScaleValue { Time, BoilingT, Coefficient };

double valueOf(const CalComponent* alkane, ScaleValue which) {
    if (alkane == nullptr)
        return kAbsentDouble;
    switch (which) {
        case ScaleValue::Time:
            return alkane->avTime;
        case ScaleValue::BoilingT:
            return alkane->component == nullptr ? kAbsentDouble : alkane->component->boilingT;
        case ScaleValue::Coefficient:
            return alkane->avK;
    }
    return kAbsentDouble;
}

// Linear interpolation of `to` over `from` between the two neighbouring alkanes that bracket x,
// found by bisection. Absent outside the first and last alkane, with fewer than two alkanes (no
// pair to interpolate between), and when a value the interpolation needs is missing.
double convert(const std::vector<const CalComponent*>& scale, ScaleValue from, ScaleValue to,
               double x) {
    if (scale.size() < 2 || !usable(x))
        return kAbsentDouble;
    std::size_t lo = 0;
    std::size_t hi = scale.size() - 1;
    const double lowest = valueOf(scale[lo], from);
    const double highest = valueOf(scale[hi], from);
    if (!usable(lowest) || !usable(highest) || x < lowest || x > highest)
        return kAbsentDouble;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (valueOf(scale[mid], from) <= x)
            lo = mid;
        else
            hi = mid;
    }
    const double xa = valueOf(scale[lo], from);
    const double xb = valueOf(scale[hi], from);
    const double ya = valueOf(scale[lo], to);
    const double yb = valueOf(scale[hi], to);
    // A scale out of order here does not bracket x; nothing is extrapolated.
    if (!usable(xa) || !usable(xb) || !usable(ya) || !usable(yb) || !(xa <= x && x <= xb))
        return kAbsentDouble;
    if (xb == xa)
        return ya;
    const double y = ya + (x - xa) * (yb - ya) / (xb - xa);
    return std::isfinite(y) ? y : kAbsentDouble;
}

// A stored marking outside the list is read as the GOST marking, the default.
bool givenStep(const CalcSettings& settings) {
    return settings.markUpStepsFractionTypes == FractionMarking::GivenStep;
}

// °C. With the GOST marking 15 right after 45, 10 otherwise.
double stepT(const CalcSettings& settings, double tStart) {
    if (givenStep(settings))
        return givenFractionStepC(settings);
    return tStart == kFirstFractionEndT ? kStepAfterFirstT : kStandardStepT;
}

bool tooManyFractions(const CalcSettings& settings, double tMax) {
    const double smallestStep = givenStep(settings) ? stepT(settings, 0) : kStandardStepT;
    return (tMax - kFirstFractionEndT) / smallestStep > kMaxFractions;
}

std::string fractionName(double tStart, double tEnd) {
    return kNamePrefix + number::formatFixed(tStart, kNameDecimals, '.') + kNameBetween +
           number::formatFixed(tEnd, kNameDecimals, '.') + kNameSuffix;
}

// The FID chromatogram of each analysis: that of the first entry of the component composition
// whose slot holds a chromatogram and a peak on the FID. The channel is that of the FID peak found
// for the last analysis that has one; it serves every analysis.
struct FidSignals {
    std::vector<const Chromatogram*> byAnalysis;
    int32_t channel = -1;
};

FidSignals findFidSignals(const Composition& composition, std::size_t n) {
    FidSignals fid;
    fid.byAnalysis.assign(n, nullptr);
    for (std::size_t j = 0; j < n; ++j) {
        for (const CompositionEntry& entry : composition.entries) {
            if (j >= entry.slots.size())
                continue;
            const AnalysisSlot& slot = entry.slots[j];
            if (slot.chromatogram != nullptr && slot.peak != nullptr &&
                slot.peak->detector == Detector::Fid) {
                fid.byAnalysis[j] = slot.chromatogram;
                fid.channel = slot.peak->channel;
                break;
            }
        }
    }
    return fid;
}

// mol % = coefficient × signal area.
double concentration(double k, double area) {
    if (!usable(k) || isAbsent(area))
        return kAbsentDouble;
    const double conc = k * area;
    return std::isfinite(conc) ? conc : kAbsentDouble;
}

}  // namespace

double givenFractionStepC(const CalcSettings& settings) {
    return settings.markUpStep > 0 ? static_cast<double>(settings.markUpStep) : kDefaultGivenStepT;
}

void buildTemperatureFractions(AnalysisResult& result, const CalibrationResult& calibration,
                               const CalcSettings& settings, SignalIntegrals& integrals) {
    Composition& fractions = result.tempComposition;
    const std::size_t n = result.chromatograms.size();
    // Without analyses there is no signal to cut and no slot to name a fraction in.
    if (fractions.entries.empty() || n == 0)
        return;
    const std::vector<const CalComponent*>& scale = calibration.nAlkanes;
    if (scale.empty() || scale.back() == nullptr)
        return;
    const CalComponent& heaviest = *scale.back();
    const double tMax = valueOf(&heaviest, ScaleValue::BoilingT);  // °C
    if (!usable(tMax) || tooManyFractions(settings, tMax))
        return;

    const FidSignals fid = findFidSignals(result.compComposition, n);

    double tEnd = kAbsentDouble;                        // °C
    double tStart = kAbsentDouble;                      // °C
    double te = kAbsentDouble;                          // end time of the current fraction
    std::vector<double> windowStart(n, kAbsentDouble);  // per analysis
    bool last = false;
    bool firstPass = true;
    while (firstPass || tMax > tEnd) {
        firstPass = false;
        CompositionEntry fraction;
        fraction.isGroup = true;
        fraction.slots.resize(n);

        const double step = stepT(settings, tStart);
        if (tEnd < kFirstFractionEndT) {
            tEnd = kFirstFractionEndT;
            fraction.name = kFirstFractionName;
        } else {
            tEnd = tEnd + step;
        }

        te = kAbsentDouble;
        // Until the first fraction joins, the last entry is the last individual component; the
        // first windows start at its end in each analysis.
        const CompositionEntry* individual =
            fractions.entries.back().isGroup ? nullptr : &fractions.entries.back();
        // The median time of the last analysis that has one sets the coefficient.
        double medianTime = kAbsentDouble;
        for (std::size_t j = 0; j < n; ++j) {
            if (individual != nullptr) {
                windowStart[j] =
                    j < individual->slots.size() ? individual->slots[j].end : kAbsentDouble;
                tStart = convert(scale, ScaleValue::Time, ScaleValue::BoilingT, windowStart[j]);
            }
            if (tEnd > tMax) {
                tEnd = tMax;
                last = true;
            }
            if (isAbsent(te))
                te = convert(scale, ScaleValue::BoilingT, ScaleValue::Time, tEnd);
            if (fraction.name.empty())
                fraction.name = fractionName(tStart, tEnd);
            if (last)
                te = heaviest.avEnd;

            AnalysisSlot& slot = fraction.slots[j];
            slot.chromatogram = fid.byAnalysis[j];
            slot.peak = nullptr;
            slot.start = windowStart[j];
            slot.end = te;
            if (slot.chromatogram != nullptr) {
                const FractionArea measured =
                    integrals.fractionIntegral(*slot.chromatogram, fid.channel, slot.start, te);
                slot.area = measured.area;
                if (!isAbsent(measured.median))
                    medianTime = measured.median;
            }
        }
        tStart = tEnd;
        std::fill(windowStart.begin(), windowStart.end(), te);

        fraction.K = last ? heaviest.avK
                          : convert(scale, ScaleValue::Time, ScaleValue::Coefficient, medianTime);
        for (AnalysisSlot& slot : fraction.slots)
            slot.conc = concentration(fraction.K, slot.area);
        fraction.component = heaviest.component;
        fractions.entries.push_back(std::move(fraction));
    }
}

}  // namespace vetra
