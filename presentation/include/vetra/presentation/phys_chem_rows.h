// The sixteen physico-chemical parameters as the result panel and the report present them: fixed
// names and order, the key and unit other programs read them by, the slot shown for the real and
// for the ideal gas, which rows show the range, R and U, and which show the acceptance mark.
#pragma once

#include <array>

#include "vetra/calc/calc_settings.h"
#include "vetra/physchem/dcch21lib.h"

namespace vetra::presentation {

struct PhysChemRow {
    const char* name;  // fixed text, UTF-8
    // ASCII identifier, stable across versions: the data JSON keys the parameter by it, so it is
    // never renamed and never reused for another parameter.
    const char* key;
    const char* unit;         // ASCII; "1" for a dimensionless parameter
    int slotReal;             // slot shown with calcKindGas 0
    int slotIdeal;            // slot shown with any other calcKindGas
    bool presentsStats;       // range, R and U are shown beside the mean
    bool presentsAcceptance;  // the acceptance mark is shown
};

inline constexpr int kPhysChemRowCount = 16;

// Rows 1 to 16, in presentation order (index 0 is row 1).
inline constexpr std::array<PhysChemRow, kPhysChemRowCount> kPhysChemRows{{
    {"Высшая молярная теплота сгорания, кДж/моль", "superiorCalorificValueMolar", "kJ/mol",
     PhysChemParam::kHsMolReal, PhysChemParam::kHsMolIdeal, true, true},
    {"Низшая молярная теплота сгорания, кДж/моль", "inferiorCalorificValueMolar", "kJ/mol",
     PhysChemParam::kHiMolReal, PhysChemParam::kHiMolIdeal, true, true},
    {"Высшая массовая теплота сгорания, МДж/кг", "superiorCalorificValueMass", "MJ/kg",
     PhysChemParam::kHsMassReal, PhysChemParam::kHsMassIdeal, true, true},
    {"Низшая массовая теплота сгорания, МДж/кг", "inferiorCalorificValueMass", "MJ/kg",
     PhysChemParam::kHiMassReal, PhysChemParam::kHiMassIdeal, true, true},
    {"Высшая объёмная теплота сгорания, МДж/м3", "superiorCalorificValueVolumetric", "MJ/m3",
     PhysChemParam::kHsVolReal, PhysChemParam::kHsVolIdeal, true, true},
    {"Низшая объёмная теплота сгорания, МДж/м3", "inferiorCalorificValueVolumetric", "MJ/m3",
     PhysChemParam::kHiVolReal, PhysChemParam::kHiVolIdeal, true, true},
    {"Высшая объёмная теплота сгорания, ккал/м3", "superiorCalorificValueVolumetricKcal", "kcal/m3",
     PhysChemParam::kHsVolKcalReal, PhysChemParam::kHsVolKcalIdeal, true, true},
    {"Низшая объёмная теплота сгорания, ккал/м3", "inferiorCalorificValueVolumetricKcal", "kcal/m3",
     PhysChemParam::kHiVolKcalReal, PhysChemParam::kHiVolKcalIdeal, true, true},
    {"Число Воббе высшее, МДж/м3", "superiorWobbeIndex", "MJ/m3", PhysChemParam::kWsReal,
     PhysChemParam::kWsIdeal, true, true},
    {"Число Воббе низшее, МДж/м3", "inferiorWobbeIndex", "MJ/m3", PhysChemParam::kWiReal,
     PhysChemParam::kWiIdeal, true, true},
    {"Число Воббе высшее, ккал/м3", "superiorWobbeIndexKcal", "kcal/m3", PhysChemParam::kWsKcalReal,
     PhysChemParam::kWsKcalIdeal, true, true},
    {"Число Воббе низшее, ккал/м3", "inferiorWobbeIndexKcal", "kcal/m3", PhysChemParam::kWiKcalReal,
     PhysChemParam::kWiKcalIdeal, true, true},
    // In the two density pairs the ideal-gas slot comes first.
    {"Плотность, кг/м3", "density", "kg/m3", PhysChemParam::kRhoReal, PhysChemParam::kRhoIdeal,
     true, true},
    {"Относительная плотность", "relativeDensity", "1", PhysChemParam::kDReal,
     PhysChemParam::kDIdeal, true, true},
    {"Средняя молярная масса, кг/кмоль", "molarMass", "kg/kmol", PhysChemParam::kM,
     PhysChemParam::kM, true, false},
    {"Коэффициент сжимаемости", "compressibilityFactor", "1", PhysChemParam::kZ, PhysChemParam::kZ,
     false, false},
}};

// The slot row 1-16 shows for the kind of gas; -1 for a row outside 1-16. GasKind::Real selects
// the real-gas member, any other stored value the ideal-gas member.
int slotFor(int row, GasKind kind);

// "Да" when range and R are both positive and range <= R, "Нет" when both are positive and
// range > R, "---" otherwise (also when either is absent).
const char* acceptanceMark(double range, double R);

// A mean is shown only when it is positive; otherwise the cell shows no value.
bool hasValue(double mean);

}  // namespace vetra::presentation
