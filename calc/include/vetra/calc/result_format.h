// Result texts: a value rounded by its uncertainty (clause 15.8) or to the chosen number of
// decimals, and plain numbers; absent values are "---".
#pragma once

#include <cstdint>
#include <string>

#include "vetra/calc/calc_settings.h"

namespace vetra {

inline constexpr const char* kAbsentText = "---";

// The display form of result v with uncertainty u; `separator` is the decimal separator.
std::string roundedValue(double v, double u, const CalcSettings& settings, char separator = '.');
// The number of decimals roundedValue uses for uncertainty u, never below 0.
int32_t roundedDecimals(double u, const CalcSettings& settings);
// "%.*f" (a negative count gives 6 decimals, as printf), or "---" for the absent double.
std::string plainNumber(double v, int32_t decimals, char separator = '.');
// "%d", or "---" for the absent int.
std::string plainInteger(int32_t i);
// The acceptance mark of a value against its limit: "Да" when both are 0 or more and
// value <= limit, "Нет" when both are 0 or more and value > limit, "---" when either is missing
// (absent values and codes are negative).
const char* withinLimitMark(double value, double limit);

}  // namespace vetra
