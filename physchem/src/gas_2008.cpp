/*
 * Computes GOST 31369-2008 properties of one composition from named component records instead of a
 * full analysis run. calculate turns the two temperature indices into a settings object and reads
 * air's Z and each component's constants from the matching table columns. It rejects any absent or
 * non-finite value, then passes parallel arrays to Dcch21Lib::Calc31369. basis splits the
 * resulting record into the real and the ideal members of GasProperties.
 */
#include "vetra/physchem/gas_2008.h"

#include <cmath>

#include "phys_chem_common.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/physchem/dcch21lib.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/text.h"

namespace vetra::gas2008 {
namespace {

using P = PhysChemParam;

// One basis of the record: the real-gas or the ideal-gas member of each pair.
struct Members {
    int d, rho, hsMol, hiMol, hsMass, hiMass, hsVol, hiVol, ws, wi;
};
// Aggregate initialisation follows the field order of Members, so each list must name its slots as
// d, rho, hsMol, hiMol and so on; a swapped entry would copy the wrong parameter without any
// error.
constexpr Members kReal{P::kDReal,      P::kRhoReal,   P::kHsMolReal, P::kHiMolReal, P::kHsMassReal,
                        P::kHiMassReal, P::kHsVolReal, P::kHiVolReal, P::kWsReal,    P::kWiReal};
constexpr Members kIdeal{P::kDIdeal,      P::kRhoIdeal,    P::kHsMolIdeal, P::kHiMolIdeal,
                         P::kHsMassIdeal, P::kHiMassIdeal, P::kHsVolIdeal, P::kHiVolIdeal,
                         P::kWsIdeal,     P::kWiIdeal};

// z is passed separately because the record holds only the real-gas Z; the ideal basis is given
// 1.0.
iso6976_2016::Properties basis(const PhysChemParam& r, const Members& m, double z) {
    iso6976_2016::Properties p;
    p.Z = z;
    p.M = r[P::kM];
    p.d = r[m.d];
    p.rho = r[m.rho];
    p.HsMolar = r[m.hsMol];
    p.HiMolar = r[m.hiMol];
    p.HsMass = r[m.hsMass];
    p.HiMass = r[m.hiMass];
    p.HsVol = r[m.hsVol];
    p.HiVol = r[m.hiVol];
    // The kcal companions as the plug-in writes them after each call.
    p.HsVolKcal = r[m.hsVol] * gost31369::kKcalPerMJ;
    p.HiVolKcal = r[m.hiVol] * gost31369::kKcalPerMJ;
    p.Ws = r[m.ws];
    p.Wi = r[m.wi];
    return p;
}

// True for the absent marker and for NaN or infinity, so such a constant stops the calculation
// before it can spread through the sums.
bool unusable(double value) {
    return isAbsent(value) || !std::isfinite(value);
}

}  // namespace

const ComponentRecord* findComponent(const ComponentsDb& table, std::string_view name) {
    for (const ComponentRecord& r : table.records()) {
        if (text::equalsNoCase(r.name, name))
            return &r;
    }
    return nullptr;
}

std::optional<iso6976_2016::GasProperties> calculate(const ComponentsDb& table,
                                                     const Composition& composition, std::size_t t1,
                                                     std::size_t t2, std::string* error) {
    // Yields std::nullopt_t, which converts to the empty result; with a null error pointer, that
    // empty result is the only report of the failure.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Out-of-range indices are refused here rather than mapped to a default temperature.
    if (t1 >= kCombustionTemperatures.size() || t2 >= kMeteringTemperatures.size())
        return fail("no such reference temperature");

    // The columns the plug-in's run reads for these settings.
    CalcSettings settings;
    settings.indexCombustT = static_cast<int32_t>(t1);
    settings.indexMeasurT = static_cast<int32_t>(t2);
    const physchem::ReferenceTemperatures t = physchem::referenceTemperatures(settings);

    // Without an air record, zAir stays 1.0, so the real relative density becomes dIdeal / Z.
    double zAir = 1.0;
    if (const ComponentRecord* air = physchem::airRecord(table)) {
        zAir = air->Z[t.meteringColumn];
        if (unusable(zAir))
            return fail("the record \"" + air->name + "\" has no Z at " +
                        std::to_string(static_cast<int>(t.meteringC)) + " °C");
    }

    // An empty composition passes every check, and Calc31369 then gives Z 1 and zero in every
    // other slot.
    const std::size_t n = composition.size();
    std::vector<double> x(n), sqrtB(n), M(n), Hs(n), Hi(n);
    for (std::size_t i = 0; i < n; ++i) {
        const ComponentRecord& r = *composition[i].first;
        x[i] = composition[i].second;
        M[i] = r.molarMass;
        sqrtB[i] = r.sqrtB[t.meteringColumn];
        Hs[i] = r.HsMolar[t.combustionColumn];
        Hi[i] = r.HiMolar[t.combustionColumn];
        if (unusable(M[i]) || unusable(sqrtB[i]) || unusable(Hs[i]) || unusable(Hi[i]))
            return fail("the record \"" + r.name +
                        "\" lacks the molar mass, the summation factor or a calorific value "
                        "at these temperatures");
    }

    PhysChemParam record;
    Dcch21Lib lib;
    lib.Calc31369(static_cast<int>(n), x.data(), sqrtB.data(), M.data(), Hs.data(), Hi.data(), zAir,
                  t.meteringC, record);
    // The real basis takes Z from slot 0; both bases share M, since Calc31369 writes a single
    // molar mass.
    return iso6976_2016::GasProperties{basis(record, kReal, record[P::kZ]),
                                       basis(record, kIdeal, 1.0)};
}

}  // namespace vetra::gas2008
