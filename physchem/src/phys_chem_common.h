// Pieces shared by the preparation and the statistics of the physico-chemical step: the reference
// temperatures, the air record, the molar density of the ideal gas and the kcal companions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "vetra/physchem/dcch21lib.h"

namespace vetra {

struct CalcSettings;
struct ComponentRecord;
class ComponentsDb;

namespace iso6976_2016 {
struct Component;
class ComponentTable;
}  // namespace iso6976_2016

namespace physchem {

struct ReferenceTemperatures {
    double combustionC = 25;       // t_c, °C
    double meteringC = 20;         // t_m, °C
    int32_t combustionColumn = 0;  // column of HsMolar / HiMolar (25, 20, 15, 0 °C)
    int32_t meteringColumn = 2;    // column of Z / sqrtB (0, 15, 20 °C)
};

// indexCombustT 0-3 gives 0, 15, 20, 25 °C and indexMeasurT 0-2 gives 0, 15, 20 °C. Any other
// stored index is replaced in the settings by 3 (25 °C) or 2 (20 °C), so applying it again gives
// the same result.
ReferenceTemperatures referenceTemperatures(CalcSettings& settings);

// The last record named "Воздух" (any letter case), or nullptr.
const ComponentRecord* airRecord(const ComponentsDb& components);

// 101.325 / ((t + 273.15) x 8.31451), kmol/m3: the k of every volumetric value, computed by the
// library's own GetConstPRT so that U and R scale exactly like the records.
double idealMolarDensity(double meteringC);

// The constants of one component at the reference temperatures of the run.
struct ComponentConstants {
    double molarMass = 0;  // kg/kmol
    double hs = 0;         // superior molar calorific value at t_c, kJ/mol
    double hi = 0;         // inferior molar calorific value at t_c, kJ/mol
};

// Where the constants of the run's edition come from. The 2008 edition reads the components table
// (the air record for air); the 2021 edition reads the ISO 6976:2016 table by the record's name,
// with its own gas constant and air.
class EditionConstants {
public:
    EditionConstants(const CalcSettings& settings, const ReferenceTemperatures& t,
                     const ComponentsDb& components, const iso6976_2016::ComponentTable* table2016);

    bool gost2021() const { return gost2021_; }
    // The 2016 constants of a record; nullptr in the 2008 edition or when the table lacks it.
    const iso6976_2016::Component* component2016(const ComponentRecord& record) const;
    // The constants of a record; none when the 2021 table lacks it. In the 2008 edition the
    // record's own values, absent markers included.
    std::optional<ComponentConstants> of(const ComponentRecord& record) const;
    // p / (R T) at t_m, kmol/m3: the k of every volumetric value.
    double idealMolarDensity() const { return k_; }
    // Molar mass of air, kg/kmol; NaN when the 2008 edition has no usable air record.
    double airMolarMass() const { return airM_; }
    // Indexes of t_c and t_m in the ISO 6976:2016 columns.
    std::size_t combustion2016() const { return t1_; }
    std::size_t metering2016() const { return t2_; }

private:
    bool gost2021_ = false;
    ReferenceTemperatures t_;
    const iso6976_2016::ComponentTable* table2016_ = nullptr;
    double k_ = 0;
    double airM_ = 0;
    std::size_t t1_ = 0;
    std::size_t t2_ = 0;
};

// kcal slot <- MJ slot, in the order the records, U and R are written.
struct KcalCompanion {
    int kcalSlot;
    int mjSlot;
};
inline constexpr std::array<KcalCompanion, 8> kKcalCompanions{{
    {PhysChemParam::kHsVolKcalReal, PhysChemParam::kHsVolReal},
    {PhysChemParam::kHsVolKcalIdeal, PhysChemParam::kHsVolIdeal},
    {PhysChemParam::kHiVolKcalReal, PhysChemParam::kHiVolReal},
    {PhysChemParam::kHiVolKcalIdeal, PhysChemParam::kHiVolIdeal},
    {PhysChemParam::kWsKcalReal, PhysChemParam::kWsReal},
    {PhysChemParam::kWsKcalIdeal, PhysChemParam::kWsIdeal},
    {PhysChemParam::kWiKcalReal, PhysChemParam::kWiReal},
    {PhysChemParam::kWiKcalIdeal, PhysChemParam::kWiIdeal},
}};

}  // namespace physchem
}  // namespace vetra
