// Expanded uncertainty of a molar concentration (table 3 of the composition standard): a linear
// function of the concentration, piecewise over intervals, one row per group of components.
#pragma once

#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"

namespace vetra {

// Negative results are codes, not uncertainties.
inline constexpr double kUncertaintyNotPositive = -1;  // x not above 0
inline constexpr double kUncertaintyNoRow = -2;        // the record has no row in table 3
inline constexpr double kUncertaintyOutOfRange = -3;   // x outside every interval of the row
inline constexpr double kUncertaintyMethaneByDifference = -4;  // methane above 50 mol %

// U(x, record) in mol %, or one of the codes above.
double expandedUncertainty(double x, const ComponentRecord& record, MethaneMethod method);

}  // namespace vetra
