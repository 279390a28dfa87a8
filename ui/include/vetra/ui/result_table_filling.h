// Puts the results of a calculation run into the calculation tables: calibration, the three
// compositions of the analysis, the physico-chemical parameters and the standard sample. Every
// operation empties its table first and numbers its rows from 1; values are texts in the cell
// formats of the tables (fixed with qtyNumAfterDot decimals, or rounded by the result rule).
#pragma once

#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/std_sample.h"
#include "vetra/physchem/phys_chem.h"

namespace vetra {

class CDlgOutTable;

// Rows of every calibrated component, with a separator row before each change of channel; the
// mean, range, limit and mark only with two calibrations or more.
void fillCalibration(CDlgOutTable& table, const CalibrationResult& calibration,
                     const CalcSettings& settings);
// Rows of one composition of the analysis (the component composition, the Cn+ groups or the
// temperature fractions); the summary columns only with two analyses or more.
void fillAnalysis(CDlgOutTable& table, const AnalysisResult& analysis,
                  const Composition& composition, const CalcSettings& settings);
// The sixteen parameters for the kind of gas of the settings; retitles column 1.
void fillPhysChem(CDlgOutTable& table, const PhysChemResult& physChem,
                  const CalcSettings& settings);
// Rows of every standard-sample component; the summary columns whatever the number of runs.
void fillStdSample(CDlgOutTable& table, const StdSampleResult& stdSample,
                   const CalcSettings& settings);

}  // namespace vetra
