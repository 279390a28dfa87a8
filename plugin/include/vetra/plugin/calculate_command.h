// "vetra/Calculate": the plug-in's batch calculation, served on the host's command bus so that
// every front end (the command line, scripts, tests) runs the calculation of the shipped library.
#pragma once

#include <cstdint>

namespace vetra::plugin {

inline constexpr const char* kCalculateCommand = "vetra/Calculate";

// wparam: a CalculationRequest. Returns 0 when the run was made, else a CalculationRefusal.
int32_t onCalculate(uintptr_t request, intptr_t);

}  // namespace vetra::plugin
