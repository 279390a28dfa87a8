// The component constants, the molar density of the ideal gas and the molar mass of air of the
// edition of GOST 31369 a run follows.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "phys_chem_common.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/physchem/iso6976_2016.h"
#include "vetra/platform/absent.h"

namespace vetra::physchem {
namespace {

// The column of a temperature in a list of the 2016 tables; the GOST temperatures are all there.
template <std::size_t N>
std::size_t columnOf(const std::array<double, N>& temperatures, double celsius) {
    const auto at = std::find(temperatures.begin(), temperatures.end(), celsius);
    return at == temperatures.end() ? 0 : static_cast<std::size_t>(at - temperatures.begin());
}

}  // namespace

EditionConstants::EditionConstants(const CalcSettings& settings, const ReferenceTemperatures& t,
                                   const ComponentsDb& components,
                                   const iso6976_2016::ComponentTable* table2016)
    : gost2021_(followsGost2021(settings)), t_(t), table2016_(table2016) {
    namespace iso = iso6976_2016;
    if (!gost2021_) {
        k_ = physchem::idealMolarDensity(t.meteringC);
        const ComponentRecord* air = airRecord(components);
        airM_ = air != nullptr && !isAbsent(air->molarMass)
                    ? air->molarMass
                    : std::numeric_limits<double>::quiet_NaN();
        return;
    }
    t1_ = columnOf(iso::kCombustionTemperatures, t.combustionC);
    t2_ = columnOf(iso::kMeteringTemperatures, t.meteringC);
    // p / (R T): Pa / (J/(mol K) x K) = mol/m3, so / 1000 for kmol/m3.
    k_ = iso::kReferencePressure / (iso::kGasConstant * iso::kMeteringKelvin[t2_]) / 1000;
    airM_ = iso::kAirMolarMass;
}

const iso6976_2016::Component* EditionConstants::component2016(
    const ComponentRecord& record) const {
    if (!gost2021_ || table2016_ == nullptr)
        return nullptr;
    return table2016_->find(record.name);
}

std::optional<ComponentConstants> EditionConstants::of(const ComponentRecord& record) const {
    if (!gost2021_) {
        return ComponentConstants{record.molarMass, record.HsMolar[t_.combustionColumn],
                                  record.HiMolar[t_.combustionColumn]};
    }
    const iso6976_2016::Component* c = component2016(record);
    if (c == nullptr)
        return std::nullopt;
    const double hs = c->superior[t1_];
    // The 2016 rule: less the enthalpy of vaporisation of the n_H / 2 moles of water formed.
    const double hi = hs - c->hydrogen / 2.0 * iso6976_2016::kWaterVaporisation[t1_];
    return ComponentConstants{c->molarMass, hs, hi};
}

}  // namespace vetra::physchem
