// Fixed texts the result tables and the report data show besides the values.
#pragma once

#include "vetra/calc/calc_settings.h"

namespace vetra::presentation {

// The separator row of the calibration table between two channels: 34 hyphens in the name column.
inline constexpr const char* kChannelSeparator = "----------------------------------";

// "Реальный газ" for GasKind::Real, "Идеальный газ" for any other stored kind: the physico-chemical
// parameters are those of the ideal gas unless the real gas is chosen.
const char* gasKindText(GasKind kind);

}  // namespace vetra::presentation
