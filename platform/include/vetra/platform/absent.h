// Markers of values that could not be obtained. A number holding one of them is shown as "---".
#pragma once

#include <cstdint>
#include <limits>

namespace vetra {

// The most negative finite double, -1.7976931348623157e308.
inline constexpr double kAbsentDouble = std::numeric_limits<double>::lowest();
// An index or count that is not set.
inline constexpr int32_t kAbsentInt = std::numeric_limits<int32_t>::min();

constexpr bool isAbsent(double value) { return value == kAbsentDouble; }
constexpr bool isAbsent(int32_t value) { return value == kAbsentInt; }

}  // namespace vetra
