// The component-fraction compositions of GOST R 57975.1-2017: the individual components up to
// normal pentane, then the heavier part lumped into Cn+ groups (one per normal alkane above
// pentane) or into boiling-temperature fractions. Both are measured by integrating the FID signal
// of each analysis over a time window, so unidentified peaks count too.
#pragma once

namespace vetra {

struct AnalysisResult;
struct CalibrationResult;
struct CalcSettings;
class SignalIntegrals;

// Appends the Cn+ groups to result.cnComposition: a group per normal alkane marked on the FID,
// holding the signal from the end of the previous group (at first the last individual component)
// to the end of its alkane's peak, named after that alkane. Does nothing while cnComposition is
// empty (the component composition found no last individual component).
void buildCnGroups(AnalysisResult& result, SignalIntegrals& integrals);

// Appends the temperature fractions to result.tempComposition: "Фр. C5 - 45°С", then steps of
// 15 and 10 °C (or the operator's step) up to the boiling temperature of the heaviest normal
// alkane of the calibration gas, on the retention-time scale of calibration.nAlkanes. Does nothing
// while tempComposition is empty, and adds no fraction without an alkane with a boiling
// temperature.
// The step of the operator's fraction marking (FractionMarking::GivenStep), °C: markUpStep, or 10
// when that is not above 0.
double givenFractionStepC(const CalcSettings& settings);

void buildTemperatureFractions(AnalysisResult& result, const CalibrationResult& calibration,
                               const CalcSettings& settings, SignalIntegrals& integrals);

}  // namespace vetra
