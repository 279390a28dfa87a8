// Physico-chemical parameters of a calculation run: the inputs of every analysis prepared from the
// selected composition and the components table, one Dcch21Lib record per analysis, and with two
// or more analyses the mean, the range, the uncertainty U and the permissible range R of every
// parameter.
// The run (run/calc_run.h) keeps the result; this step reads the analysis results of calc/.
#pragma once

#include <cstdint>
#include <vector>

#include "vetra/physchem/dcch21lib.h"

namespace vetra {

struct AnalysisResult;
struct CalcSettings;
struct Composition;
class ComponentsDb;
class ProblemList;

namespace iso6976_2016 {
class ComponentTable;
}

// What the 2021 edition of GOST 31369 (settings.gostEdition) reads beside the components table: the
// ISO 6976:2016 constants, looked up by the name of each component record (none: every component
// lacks them), and the run's problem list, where a component without constants is registered as a
// component missing from the components table is ("Отсутствует в списке компонентов программы.",
// under the analysis). Such a component then counts as one without a record. The 2008 edition
// reads neither.
struct Gost2021Constants {
    const iso6976_2016::ComponentTable* table = nullptr;
    ProblemList* problems = nullptr;
};

struct PhysChemResult {
    std::vector<PhysChemParam> perAnalysis;  // one record per analysis, in analysis order
    PhysChemParam mean;   // slot-wise mean over the analyses; 0 where there is no value
    PhysChemParam range;  // slot-wise largest minus smallest; absent where there is no value
    PhysChemParam R;      // permissible range: a parameter is acceptable when range <= R
    PhysChemParam U;      // uncertainty, in the unit of the slot

    // Emptied at the start of every run: no records, the four summaries all zero.
    void clear() {
        perAnalysis.clear();
        mean = {};
        range = {};
        R = {};
        U = {};
    }
};

// The reference temperatures of the calculation (GOST 31369-2008, clause 4), °C: combustion t_c
// by indexCombustT (0, 15, 20, 25 °C) and metering t_m by indexMeasurT (0, 15, 20 °C). An index
// outside its list gives 25 °C or 20 °C, which is what computePhysChem writes back.
struct ReferenceTemperaturesC {
    double combustion = 25;
    double metering = 20;
};
ReferenceTemperaturesC chosenReferenceTemperatures(const CalcSettings& settings);

// The composition calcConsist chooses: 0 the component composition, 1 the Cn+ groups, 2 the
// temperature fractions; nullptr for any other stored value (no parameters for this run).
const Composition* selectedComposition(const AnalysisResult& analysis,
                                       const CalcSettings& settings);

// The whole step for one run, on a result cleared by the run:
//  1. reference temperatures; an out-of-range index is written back into `settings` (combustion 3,
//     i.e. 25 °C; metering 2, i.e. 20 °C);
//  2. compressibility factor of air from the last "Воздух" record (1.0 without one);
//  3. calcConsist outside 0-2: nothing more (`result` stays as it is);
//  4-5. per-component inputs and one record per analysis (`perAnalysis` resized to `analyses`),
//     kcal slots 22-29 included;
//  6-9. with two or more analyses: mean and range, U, R.
// An analysis in which a component that counts (positive mean concentration, a component record)
// has no concentration, or whose inputs hold the absent marker, gets a record that is absent in
// every slot, so it can never give a mean or range. The calculation raises no messages.
//
// In the 2021 edition the records come from the ISO 6976:2016 constants, gas constant, molar mass
// and compression factor of air (vetra/physchem/iso6976_2016.h) at the same reference
// temperatures; U and R keep their formulas and read the same constants.
void computePhysChem(PhysChemResult& result, const Composition& composition, int32_t analyses,
                     CalcSettings& settings, const ComponentsDb& components,
                     const Gost2021Constants& gost2021 = {});

// The same for the composition selectedComposition() chooses, with one analysis per chromatogram
// of `analysis`. With calcConsist outside 0-2 only the reference temperatures are checked.
void computePhysChem(PhysChemResult& result, const AnalysisResult& analysis, CalcSettings& settings,
                     const ComponentsDb& components, const Gost2021Constants& gost2021 = {});

// The steps after the per-analysis records; computePhysChem runs them in this order with two or
// more analyses. U and R read `mean`; in the 2021 edition they read the component constants of
// `gost2021` (none: the constants of every component are unknown).

// Step 7: for every slot, mean = sum / N and range = largest - smallest when no record holds the
// absent marker there and the smallest value is positive; otherwise mean 0 and range absent.
void computeMeanAndRange(PhysChemResult& result);

// Step 8: U of every slot but 0 from the mean concentrations and their uncertainties.
void computeUncertainty(PhysChemResult& result, const Composition& composition,
                        CalcSettings& settings, const ComponentsDb& components,
                        const iso6976_2016::ComponentTable* gost2021 = nullptr);

// Step 9: R of every slot but 0 from the uncertainties of the measured components.
void computePermissibleRange(PhysChemResult& result, const Composition& composition,
                             CalcSettings& settings, const ComponentsDb& components,
                             const iso6976_2016::ComponentTable* gost2021 = nullptr);

}  // namespace vetra
