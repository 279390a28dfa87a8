// Normalisation of the measured concentrations per analysis with the sum check of clause 15.4:
// the unnormalised sum S must lie strictly within 5 mol % of T = 100 - additional components.
#pragma once

#include "vetra/calc/calc_context.h"

namespace vetra {

struct AnalysisResult;
struct Composition;

// Fills normC of the component composition's slots (methane by analysis only); an analysis that
// fails the check keeps absent normC and appends the error to the log.
void normaliseComponents(AnalysisResult& result, const CalcContext& context);

// The same rule for another composition (Cn+ groups, temperature fractions): analyses outside the
// interval keep absent normC, and nothing is logged.
void normaliseQuietly(Composition& composition, double addConcSum);

}  // namespace vetra
