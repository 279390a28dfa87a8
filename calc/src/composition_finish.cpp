// Finishing a composition (GOST R 57975.1-2017 section 13): the means over the analyses, the
// discrepancy between them, the table-3 expanded uncertainty, methane as 100 minus the rest, the
// mass composition and the checks of clause 13.11 and table 1.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/normalisation.h"
#include "vetra/calc/problem_list.h"
#include "vetra/calc/uncertainty.h"

namespace vetra {
namespace {

// The whole composition in mol %: methane by difference is what the rest leaves of it.
constexpr double kWholeComposition = 100;
// Below the lower bound of table 1 the uncertainty is taken as half the concentration.
constexpr double kBelowRangeShare = 0.5;
// Table 1 bounds of carbon numbers above this apply to the fractions only, not to the single
// heavy components.
constexpr int32_t kIndividualTable1CarbonMax = 5;

double uncertainty(double x, const ComponentRecord& record, const CalcSettings& settings) {
    return expandedUncertainty(x, record, settings.calcMethodCH4);
}

// Means, discrepancies and uncertainties of every entry; the four sums of the composition.
void statistics(Composition& composition, const CalcContext& context) {
    const bool byAnalysis = context.settings.calcMethodCH4 == MethaneMethod::ByAnalysis;
    composition.fixedConcSum = 0;
    composition.fixedU2Sum = 0;
    composition.measuredSum = 0;
    composition.measuredU2Sum = 0;

    for (CompositionEntry& entry : composition.entries) {
        if (entry.isFixed) {
            // The U the operator typed in for an additional component is summed here, before the
            // table-3 value replaces it below.
            if (entry.avC > 0)
                composition.fixedConcSum += entry.avC;
            if (entry.U > 0)
                composition.fixedU2Sum += entry.U * entry.U;
        } else {
            // A missing analysis holds the absent value, so it is the smallest and no
            // discrepancy is shown.
            double smallest = 0;
            double largest = 0;
            double sum = 0;
            std::size_t count = 0;
            for (std::size_t j = 0; j < entry.slots.size(); ++j) {
                const AnalysisSlot& slot = entry.slots[j];
                smallest = j == 0 ? slot.conc : std::min(smallest, slot.conc);
                largest = j == 0 ? slot.conc : std::max(largest, slot.conc);
                const double value = byAnalysis ? slot.normC : slot.conc;
                if (value > 0) {
                    sum += value;
                    ++count;
                }
            }
            if (count > 0) {
                entry.avC = sum / static_cast<double>(count);
                if (smallest > 0 && largest > 0 && smallest != largest)
                    entry.diff = largest - smallest;
                if (entry.avC > 0) {
                    composition.measuredSum += entry.avC;
                    if (entry.component != nullptr) {
                        const double u = uncertainty(entry.avC, *entry.component, context.settings);
                        if (u > 0)
                            composition.measuredU2Sum += u * u;
                    }
                }
            }
            if (count != entry.slots.size())
                context.problems.add(ProblemCode::MissingInSomeAnalyses, entry.name);
        }

        // A negative result of the table-3 function (a code) is kept as it is.
        if (entry.component == nullptr || !(entry.avC > 0))
            entry.U = kAbsentDouble;
        else if (entry.avC >= entry.component->rangeMin)
            entry.U = uncertainty(entry.avC, *entry.component, context.settings);
        else
            entry.U = kBelowRangeShare * entry.avC;
    }
}

void methaneByDifference(Composition& composition, const CalcContext& context) {
    if (context.settings.calcMethodCH4 != MethaneMethod::ByDifference ||
        isAbsent(composition.methaneIndex) || composition.methaneIndex < 0 ||
        static_cast<std::size_t>(composition.methaneIndex) >= composition.entries.size())
        return;
    CompositionEntry& methane = composition.entries[composition.methaneIndex];
    if (!methane.isDifference)
        return;
    const double a = composition.measuredSum + composition.fixedConcSum;
    const double b = composition.measuredU2Sum + composition.fixedU2Sum;
    if (a > 0)
        methane.avC = kWholeComposition - a;
    if (b > 0)
        methane.U = std::sqrt(b);
}

bool takesPartInMass(const CompositionEntry& entry) {
    // A record without a molar mass (absent) cannot weigh its share.
    return entry.component != nullptr && entry.avC > 0 && !isAbsent(entry.component->molarMass);
}

// Mass concentrations (mass %) from the molar ones and the molar masses (g/mol).
void massComposition(Composition& composition) {
    double total = 0;
    for (const CompositionEntry& entry : composition.entries) {
        if (takesPartInMass(entry))
            total += entry.avC * entry.component->molarMass;
    }
    if (!(total > 0))
        return;
    for (CompositionEntry& entry : composition.entries) {
        if (!takesPartInMass(entry))
            continue;
        entry.massC = entry.avC * entry.component->molarMass / total * 100;
        if (!isAbsent(entry.U))
            entry.massU = entry.U / entry.avC * entry.massC;
    }
}

// Clause 13.11 (discrepancy within U) and table 1 (admissible range).
void checks(const Composition& composition, const CalcContext& context) {
    for (const CompositionEntry& entry : composition.entries) {
        if (entry.component == nullptr || !(entry.diff > 0))
            continue;
        if (entry.diff > entry.U)
            context.problems.add(ProblemCode::DiscrepancyAboveNorm, entry.name);
        const bool table1Applies =
            entry.component->carbon <= kIndividualTable1CarbonMax || entry.isGroup;
        if (table1Applies &&
            (entry.avC < entry.component->rangeMin || entry.avC > entry.component->rangeMax))
            context.problems.add(ProblemCode::OutsideTable1, entry.name);
    }
}

}  // namespace

void finishComposition(Composition& composition, AnalysisResult& result, const CalcContext& context,
                       bool isComponentComposition) {
    if (context.settings.calcMethodCH4 == MethaneMethod::ByAnalysis) {
        // Clause 15.4. Only the component composition reports a failed sum check; the fraction
        // compositions are normalised on their own sums without repeating the error.
        if (isComponentComposition)
            normaliseComponents(result, context);
        else
            normaliseQuietly(composition, result.addConcSum);
    }
    statistics(composition, context);
    methaneByDifference(composition, context);
    massComposition(composition);
    checks(composition, context);
}

}  // namespace vetra
