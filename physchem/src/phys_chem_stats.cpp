// Mean, range, uncertainty U and permissible range R of the physico-chemical parameters over the
// analyses of a run.
//
// U and R combine the uncertainties of the mean concentrations with the spread of the component
// properties around a reference component. A reference that is missing (no "Воздух" record for
// the molar mass of air, no carbon-1 record for R, no methane entry for U, a mean used as a
// reference that has no value) leaves every value built on it absent: no default stands in for it.
// Inside these steps such a value is NaN, so that it spreads through every formula that uses it;
// when stored, every value that is not a finite number (also a quotient by a mean without value,
// which is 0) becomes the absent marker.
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "phys_chem_common.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/component_names.h"
#include "vetra/calc/components_db.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/text.h"

namespace vetra {
namespace {

using P = PhysChemParam;
using physchem::kKcalCompanions;
using physchem::ReferenceTemperatures;

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// Relative uncertainty of the component calorific values, per cent.
constexpr double kMethaneEthaneShare = 0.1;  // "Метан", "Этан" with carbon below 3
constexpr double kPropaneShare = 0.2;        // "Пропан" with carbon 3
constexpr double kOtherShare = 0.3;          // every other component
constexpr int32_t kPropaneCarbon = 3;

double squared(double v) {
    return v * v;
}

// A value read from a record or a reference: the absent marker becomes unknown.
double known(double value) {
    return isAbsent(value) ? kUnknown : value;
}

// A mean used as a reference: one without value (not positive) is unknown.
double knownMean(double mean) {
    return mean > 0 ? mean : kUnknown;
}

double stored(double value) {
    return std::isfinite(value) ? value : kAbsentDouble;
}

double calorificShare(const ComponentRecord& record) {
    if (record.carbon < kPropaneCarbon &&
        (text::equalsNoCase(record.name, kMethaneName) || text::equalsNoCase(record.name, "Этан")))
        return kMethaneEthaneShare;
    if (record.carbon == kPropaneCarbon && text::equalsNoCase(record.name, "Пропан"))
        return kPropaneShare;
    return kOtherShare;
}

// The methane entry of the composition, when it has a component record.
const ComponentRecord* methaneRecord(const Composition& composition) {
    const int32_t index = composition.methaneIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= composition.entries.size())
        return nullptr;
    return composition.entries[index].component;
}

// The reference of R: the last record with carbon number 1.
const ComponentRecord* carbonOneRecord(const ComponentsDb& components) {
    const ComponentRecord* reference = nullptr;
    for (const ComponentRecord& record : components.records()) {
        if (record.carbon == 1)
            reference = &record;
    }
    return reference;
}

// A constant of a reference record: unknown without the record or its constants.
double referenceValue(const physchem::EditionConstants& edition, const ComponentRecord* record,
                      double physchem::ComponentConstants::*member) {
    if (record == nullptr)
        return kUnknown;
    const std::optional<physchem::ComponentConstants> c = edition.of(*record);
    return c ? known((*c).*member) : kUnknown;
}

// Steps 8.8 and 9.7: Wobbe indices from the volumetric value and the relative density. Needs a
// positive mean real relative density, otherwise the four are 0. `d` is the value for slots 2
// and 3, `hs` and `hi` the values for the volumetric slots.
void wobbe(P& out, const P& mean, double d, double hs, double hi) {
    if (!(mean[P::kDReal] > 0)) {
        out[P::kWsReal] = 0;
        out[P::kWsIdeal] = 0;
        out[P::kWiReal] = 0;
        out[P::kWiIdeal] = 0;
        return;
    }
    const double e = squared(0.5 * d / mean[P::kDReal]);
    const double f = squared(0.5 * d / mean[P::kDIdeal]);
    out[P::kWsReal] = mean[P::kWsReal] * std::sqrt(squared(hs / mean[P::kHsVolReal]) + e);
    out[P::kWsIdeal] = mean[P::kWsIdeal] * std::sqrt(squared(hs / mean[P::kHsVolIdeal]) + f);
    out[P::kWiReal] = mean[P::kWiReal] * std::sqrt(squared(hi / mean[P::kHiVolReal]) + e);
    out[P::kWiIdeal] = mean[P::kWiIdeal] * std::sqrt(squared(hi / mean[P::kHiVolIdeal]) + f);
}

// Slots 22-29 from the volumetric slots, then slots 1-29 stored; slot 0 is not computed.
void store(P& target, P& work) {
    for (const physchem::KcalCompanion& c : kKcalCompanions)
        work[c.kcalSlot] = gost31369::kKcalPerMJ * work[c.mjSlot];
    for (int s = P::kM; s < P::kSlotCount; ++s)
        target[s] = stored(work[s]);
}

}  // namespace

void computeMeanAndRange(PhysChemResult& result) {
    const std::size_t n = result.perAnalysis.size();
    for (int s = 0; s < P::kSlotCount; ++s) {
        double sum = 0;
        double largest = kAbsentDouble;
        double smallest = std::numeric_limits<double>::max();
        for (const P& record : result.perAnalysis) {
            const double value = record[s];
            sum += value;
            if (value > largest)
                largest = value;
            if (value < smallest)
                smallest = value;
        }
        // An absent record is the smallest everywhere, so it leaves every slot without a value.
        if (!isAbsent(largest) && smallest > 0) {
            result.mean[s] = sum / static_cast<double>(n);
            result.range[s] = largest - smallest;
        } else {
            result.mean[s] = 0;
            result.range[s] = kAbsentDouble;
        }
    }
}

void computeUncertainty(PhysChemResult& result, const Composition& composition,
                        CalcSettings& settings, const ComponentsDb& components,
                        const iso6976_2016::ComponentTable* gost2021) {
    using C = physchem::ComponentConstants;
    const ReferenceTemperatures t = physchem::referenceTemperatures(settings);
    const physchem::EditionConstants edition(settings, t, components, gost2021);
    const double k = edition.idealMolarDensity();
    const double airM = edition.airMolarMass();
    const P& mean = result.mean;
    const ComponentRecord* methane = methaneRecord(composition);

    // 8.2: the calorific reference is methane with methane by difference, else the mean gas.
    double refHs = kUnknown;
    double refHi = kUnknown;
    if (settings.calcMethodCH4 == MethaneMethod::ByAnalysis) {
        refHs = knownMean(mean[P::kHsMolIdeal]);
        refHi = knownMean(mean[P::kHiMolIdeal]);
    } else {
        refHs = referenceValue(edition, methane, &C::hs);
        refHi = referenceValue(edition, methane, &C::hi);
    }
    // 8.6: the molar-mass reference is always the methane entry.
    const double refM = referenceValue(edition, methane, &C::molarMass);

    // 8.3: A from the concentration uncertainties, B from the calorific-value uncertainties.
    // x and w are fractions; U of the concentration is used as stored (also a negative code of
    // table 3), because only its square enters.
    double aS = std::isnan(refHs) ? kUnknown : 0;
    double aI = std::isnan(refHi) ? kUnknown : 0;
    double bS = 0;
    double bI = 0;
    double sM = std::isnan(refM) ? kUnknown : 0;
    for (const CompositionEntry& entry : composition.entries) {
        if (entry.component == nullptr)
            continue;
        const ComponentRecord& record = *entry.component;
        // An entry without constants counts as one without a record.
        const std::optional<C> constants = edition.of(record);
        if (!constants)
            continue;
        const double w = entry.U / 100;
        if (entry.avC > 0) {
            const double x = entry.avC / 100;
            const double hs = constants->hs;
            const double hi = constants->hi;
            const double share = calorificShare(record);  // per cent
            const double uHs = hs * share / 100;
            const double uHi = hi * share / 100;
            aS += squared((hs - refHs) * w);
            bS += squared(x * uHs);
            aI += squared((hi - refHi) * w);
            bI += squared(x * uHi);
        }
        // 8.6: every entry with a positive uncertainty, whatever its concentration.
        if (w > 0)
            sM += squared((constants->molarMass - refM) * w);
    }

    P u{};
    u[P::kHsMolIdeal] = std::sqrt(aS + bS);
    u[P::kHsMolReal] = u[P::kHsMolIdeal];
    u[P::kHiMolIdeal] = std::sqrt(aI + bI);
    u[P::kHiMolReal] = u[P::kHiMolIdeal];

    // 8.4 and 8.5.
    u[P::kHsMassIdeal] = u[P::kHsMolIdeal] / mean[P::kM];
    u[P::kHsMassReal] = u[P::kHsMassIdeal];
    u[P::kHiMassIdeal] = u[P::kHiMolIdeal] / mean[P::kM];
    u[P::kHiMassReal] = u[P::kHiMassIdeal];
    u[P::kHsVolIdeal] = k * u[P::kHsMolIdeal];
    u[P::kHsVolReal] = u[P::kHsVolIdeal];
    u[P::kHiVolIdeal] = k * u[P::kHiMolIdeal];
    u[P::kHiVolReal] = u[P::kHiVolIdeal];

    // 8.6 and 8.7.
    u[P::kM] = std::sqrt(sM);
    u[P::kDIdeal] = u[P::kM] / airM;
    u[P::kDReal] = u[P::kDIdeal];
    u[P::kRhoIdeal] = k * u[P::kM];
    u[P::kRhoReal] = u[P::kRhoIdeal];

    // 8.8 and 8.9.
    wobbe(u, mean, u[P::kDReal], u[P::kHsVolIdeal], u[P::kHiVolIdeal]);
    store(result.U, u);
}

void computePermissibleRange(PhysChemResult& result, const Composition& composition,
                             CalcSettings& settings, const ComponentsDb& components,
                             const iso6976_2016::ComponentTable* gost2021) {
    using C = physchem::ComponentConstants;
    const ReferenceTemperatures t = physchem::referenceTemperatures(settings);
    const physchem::EditionConstants edition(settings, t, components, gost2021);
    const double k = edition.idealMolarDensity();
    const double airM = edition.airMolarMass();
    const P& mean = result.mean;

    // 9.1.
    const ComponentRecord* reference = carbonOneRecord(components);
    const double refM = referenceValue(edition, reference, &C::molarMass);
    const double refHs = referenceValue(edition, reference, &C::hs);
    const double refHi = referenceValue(edition, reference, &C::hi);

    // 9.2: measured entries only; added components and methane by difference carry no
    // measurement spread.
    double sM = std::isnan(refM) ? kUnknown : 0;
    double sS = std::isnan(refHs) ? kUnknown : 0;
    double sI = std::isnan(refHi) ? kUnknown : 0;
    for (const CompositionEntry& entry : composition.entries) {
        if (entry.component == nullptr || entry.isDifference || entry.isFixed)
            continue;
        const double w = entry.U / 100;
        if (!(w > 0))
            continue;
        const std::optional<C> constants = edition.of(*entry.component);
        if (!constants)
            continue;
        sM += squared((constants->molarMass - refM) * w);
        sS += squared((constants->hs - refHs) * w);
        sI += squared((constants->hi - refHi) * w);
    }

    P r{};
    // 9.3 and 9.4.
    r[P::kM] = std::sqrt(sM);
    r[P::kHsMolReal] = std::sqrt(sS);
    r[P::kHsMolIdeal] = r[P::kHsMolReal];
    r[P::kHiMolReal] = std::sqrt(sI);
    r[P::kHiMolIdeal] = r[P::kHiMolReal];
    r[P::kDIdeal] = r[P::kM] / airM;
    r[P::kDReal] = r[P::kDIdeal];
    r[P::kRhoIdeal] = k * r[P::kM];
    r[P::kRhoReal] = r[P::kRhoIdeal];

    // 9.5: without a spread of the molar mass the mass values get none either; without the
    // reference there is no spread to test.
    if (std::isnan(r[P::kM])) {
        r[P::kHsMassReal] = r[P::kHsMassIdeal] = r[P::kHiMassReal] = r[P::kHiMassIdeal] = kUnknown;
    } else if (r[P::kM] > 0) {
        r[P::kHsMassIdeal] = r[P::kHsMolIdeal] / mean[P::kM];
        r[P::kHsMassReal] = r[P::kHsMassIdeal];
        r[P::kHiMassIdeal] = r[P::kHiMolIdeal] / mean[P::kM];
        r[P::kHiMassReal] = r[P::kHiMassIdeal];
    } else {
        r[P::kHsMassReal] = r[P::kHsMassIdeal] = r[P::kHiMassReal] = r[P::kHiMassIdeal] = 0;
    }

    // 9.6.
    r[P::kHsVolReal] = k * r[P::kHsMolIdeal];
    r[P::kHsVolIdeal] = r[P::kHsVolReal];
    r[P::kHiVolReal] = k * r[P::kHiMolIdeal];
    r[P::kHiVolIdeal] = r[P::kHiVolReal];

    // 9.7 and 9.8.
    wobbe(r, mean, r[P::kDReal], r[P::kHsVolReal], r[P::kHiVolReal]);
    store(result.R, r);
}

}  // namespace vetra
