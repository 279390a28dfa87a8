// Normalisation of one analysis (GOST R 57975.1-2017 clause 15.4): the measured concentrations are
// scaled so that they add up to T = 100 - the additional components (mol %), but only when their
// unnormalised sum S lies strictly between T - 5 and T + 5.
#include "vetra/calc/normalisation.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/result_format.h"

namespace vetra {
namespace {

constexpr double kWholeComposition = 100;  // mol %
// Clause 15.4: the admissible deviation of the sum from its target, mol %, bounds excluded.
constexpr double kSumTolerance = 5;

struct SumCheck {
    double sum = 0;  // S, mol %
    bool passed = false;
};

// Normalises analysis j of the composition on the target; an analysis that fails keeps absent
// normalised concentrations.
SumCheck normaliseAnalysis(Composition& composition, std::size_t j, double target) {
    SumCheck check;
    for (const CompositionEntry& entry : composition.entries) {
        if (j < entry.slots.size() && entry.slots[j].conc > 0)
            check.sum += entry.slots[j].conc;
    }
    check.passed = target - kSumTolerance < check.sum && check.sum < target + kSumTolerance;
    for (CompositionEntry& entry : composition.entries) {
        if (j >= entry.slots.size())
            continue;
        AnalysisSlot& slot = entry.slots[j];
        // A positive concentration makes S positive, so the division is safe.
        slot.normC = check.passed && slot.conc > 0 ? slot.conc / check.sum * target : kAbsentDouble;
    }
    return check;
}

std::string sumCheckErrorText(std::size_t j, double sum, double target, int32_t decimals) {
    return "Анализ-" + std::to_string(j + 1) + ".\r\n\t" +
           "Сумма ненормализованных концентраций не соответствует условиям ГОСТ Р 57975.1-2017 "
           "пункта 15.4." +
           "\r\n\t - Сумма ненормализованных молярных долей компонентов: " +
           plainNumber(sum, decimals) +
           "\r\n\t - Номатив: " + plainNumber(target - kSumTolerance, decimals) + " < X < " +
           plainNumber(target + kSumTolerance, decimals) +
           "\r\n\tРезультат расчета нельзя считать приемлемым.";
}

}  // namespace

void normaliseComponents(AnalysisResult& result, const CalcContext& context) {
    if (context.settings.calcMethodCH4 != MethaneMethod::ByAnalysis)
        return;
    const double target = kWholeComposition - result.addConcSum;
    for (std::size_t j = 0; j < result.chromatograms.size(); ++j) {
        const SumCheck check = normaliseAnalysis(result.compComposition, j, target);
        if (!check.passed)
            context.log.appendError(
                sumCheckErrorText(j, check.sum, target, context.settings.qtyNumAfterDot));
    }
}

void normaliseQuietly(Composition& composition, double addConcSum) {
    std::size_t analyses = 0;
    for (const CompositionEntry& entry : composition.entries)
        analyses = std::max(analyses, entry.slots.size());
    const double target = kWholeComposition - addConcSum;
    for (std::size_t j = 0; j < analyses; ++j)
        normaliseAnalysis(composition, j, target);
}

}  // namespace vetra
