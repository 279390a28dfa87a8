// Pieces shared by the preparation and the statistics of the physico-chemical step: the reference
// temperatures, the air record, the molar density of the ideal gas and the kcal companions.
#pragma once

#include <array>
#include <cstdint>

#include "vetra/physchem/dcch21lib.h"

namespace vetra {

struct CalcSettings;
struct ComponentRecord;
class ComponentsDb;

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
