// Building the component composition of the analyses (GOST R 57975.1-2017 section 13): one entry
// per marked component with its concentration per analysis (peak area times the mean calibration
// coefficient, mol %), the methane entry taken by difference, the additional components typed in
// by the operator, the order of the composition and the markers that delimit the fractions.
#include "vetra/calc/analysis.h"
#include "vetra/calc/channel_assignment.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/component_names.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/fractions.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/peak_slots.h"
#include "vetra/calc/problem_list.h"
#include "vetra/calc/signal_integral.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace {

// Clause 13.10: at least two analyses.
constexpr int32_t kRequiredAnalyses = 2;
// The sort key puts hydrocarbons after the other components, by carbon number (table order within
// one carbon number).
constexpr int64_t kCarbonWeight = 1000;
// Only components with fewer carbon atoms can mark methane and the end of the individual part.
constexpr int32_t kMarkerCarbonBelow = 7;

constexpr const char* kNoComponentsDbText =
    "База данных компонентов отсутствует или повреждена, расчеты нельзя считать корректными!";

std::string tooFewAnalysesText(std::size_t opened) {
    return std::string("Результаты анализа нельзя считать приемлемыми так как кол-во градуировок") +
           "\r\n\tменьше чем требуется по ГОСТ Р 57975.1—2017 (п. 13.10)." +
           "\r\n\t\tТребуется анализов: " + std::to_string(kRequiredAnalyses) +
           "\r\n\t\tОткрыто анализов: " + std::to_string(opened);
}

std::string noFractionMarkersText() {
    return std::string("Не обнаружены компоненты: н-Пентан и Циклопентан.") +
           " Без данных компонентов нельзя разметить фракции - корректный расчет не возможен.";
}

bool anyDetectorNotSet(const AnalysisResult& result) {
    for (const Chromatogram* chromatogram : result.chromatograms) {
        if (chromatogram == nullptr)
            continue;
        for (const Peak& peak : chromatogram->peaks) {
            if (peak.detector == Detector::NotSet)
                return true;
        }
    }
    return false;
}

// The mean coefficient of the first calibrated entry of exactly this name.
double calibrationCoefficient(const CalibrationResult& calibration, const std::string& name) {
    for (const CalComponent& c : calibration.components) {
        if (c.name == name && c.avK > 0)
            return c.avK;
    }
    return kAbsentDouble;
}

void fillSlot(CompositionEntry& entry, std::size_t a, const Chromatogram& chromatogram,
              const Peak& peak) {
    AnalysisSlot& slot = entry.slots[a];
    slot.chromatogram = &chromatogram;
    slot.peak = &peak;
    slot.area = peak.area;
    slot.start = peak.front;
    slot.end = peak.back;
    slot.conc = entry.K > 0 ? entry.K * peak.area : kAbsentDouble;  // mol %
}

// Add peak: one marked peak of analysis set a.
void addPeak(AnalysisResult& result, const CalibrationResult& calibration, const Peak& peak,
             const Chromatogram& chromatogram, std::size_t a, const CalcContext& context) {
    Composition& composition = result.compComposition;
    const std::size_t n = result.chromatograms.size();

    if (CompositionEntry* entry = findByName(composition.entries, peak.name)) {
        // Additional components and methane by difference take no peaks.
        if (entry->isFixed)
            return;
        // Marked twice: the detector that suits the concentration this peak gives wins.
        const std::optional<double> estimate =
            entry->K > 0 ? std::optional<double>(entry->K * peak.area) : std::nullopt;  // mol %
        addPeakToEntry(*entry, a, peak, estimate, ProblemCode::MarkedTwiceInAnalysis,
                       context.problems, [&] { fillSlot(*entry, a, chromatogram, peak); });
        return;
    }

    CompositionEntry entry;
    entry.name = peak.name;
    entry.slots.resize(n);
    entry.K = calibrationCoefficient(calibration, peak.name);
    if (!(entry.K > 0))
        context.problems.add(ProblemCode::NotCalibrated, entry.name);
    entry.component = context.components.findByPeakName(peak.name);
    if (entry.component == nullptr)
        context.problems.add(ProblemCode::UnknownInAnalysis, entry.name);
    fillSlot(entry, a, chromatogram, peak);
    composition.entries.push_back(std::move(entry));
}

int64_t sortKey(const CompositionEntry& entry) {
    if (entry.component == nullptr)
        return std::numeric_limits<int32_t>::min();
    if (entry.component->carbon > 0)
        return entry.component->id + kCarbonWeight * entry.component->carbon;
    return entry.component->id;
}

// Sets methaneIndex and lastIndividual of the component composition.
void findMarkers(Composition& composition) {
    for (std::size_t i = 0; i < composition.entries.size(); ++i) {
        const ComponentRecord* record = composition.entries[i].component;
        if (record == nullptr || record->carbon >= kMarkerCarbonBelow)
            continue;
        const auto index = static_cast<int32_t>(i);
        const CompositionMark mark = compositionMark(*record);
        if (mark == CompositionMark::Methane) {
            composition.methaneIndex = index;
        } else if (mark == CompositionMark::Cyclopentane) {
            composition.lastIndividual = index == 0 ? 0 : index - 1;
            break;
        } else if (mark == CompositionMark::NormalPentane) {
            composition.lastIndividual = index;
        }
    }
}

// The fraction compositions start with copies of the individual components (slots included).
void copyIndividualPart(const Composition& from, Composition& to) {
    to.entries.assign(from.entries.begin(), from.entries.begin() + from.lastIndividual + 1);
    to.lastIndividual = from.lastIndividual;
    // Only an index that lies within the copied part can point at methane there.
    if (!isAbsent(from.methaneIndex) && from.methaneIndex <= from.lastIndividual)
        to.methaneIndex = from.methaneIndex;
}

}  // namespace

void Composition::clear() {
    entries.clear();
    methaneIndex = kAbsentInt;
    lastIndividual = kAbsentInt;
    fixedConcSum = 0;
    fixedU2Sum = 0;
    measuredSum = 0;
    measuredU2Sum = 0;
}

void AnalysisResult::clear() {
    chromatograms.clear();
    compComposition.clear();
    cnComposition.clear();
    tempComposition.clear();
    addConcSum = 0;
    addU2Sum = 0;
}

bool buildComponentComposition(AnalysisResult& result, const CalibrationResult& calibration,
                               const CalcContext& context) {
    const std::size_t n = result.chromatograms.size();
    if (n < static_cast<std::size_t>(kRequiredAnalyses))
        context.log.appendError(tooFewAnalysesText(n));

    if (anyDetectorNotSet(result)) {
        context.log.appendError(kDetectorNotSetMessage);
        return false;
    }

    Composition& composition = result.compComposition;
    composition.clear();
    result.cnComposition.clear();
    result.tempComposition.clear();

    // Methane by difference: a fixed entry that takes no peaks; its value comes when finishing.
    if (context.settings.calcMethodCH4 == MethaneMethod::ByDifference) {
        if (const ComponentRecord* methane = findMethaneRecord(context.components)) {
            CompositionEntry& entry = composition.entries.emplace_back();
            entry.name = methane->peakName;
            entry.component = methane;
            entry.isFixed = true;
            entry.isDifference = true;
            entry.slots.resize(n);
        } else {
            context.log.appendError(kNoComponentsDbText);
        }
    }

    // Components the chromatograph does not measure, with the operator's concentration and U.
    result.addConcSum = 0;
    result.addU2Sum = 0;
    for (const AdditionalComponent& additional : context.settings.addComps) {
        if (!(additional.conc >= 0))
            continue;
        CompositionEntry& entry = composition.entries.emplace_back();
        entry.name = additional.name;
        entry.component = context.components.findByPeakNameOnly(additional.name);
        if (entry.component == nullptr)
            context.problems.add(ProblemCode::UnknownInAnalysis, entry.name);
        entry.avC = additional.conc;
        entry.U = additional.U;
        entry.isFixed = true;
        entry.slots.resize(n);
        result.addConcSum += additional.conc;
        result.addU2Sum += additional.U * additional.U;
    }

    for (const Chromatogram* chromatogram : result.chromatograms) {
        // An analysis's slot is its set number; one outside the run's analyses has no slot.
        if (chromatogram == nullptr || chromatogram->analysisNo < 0 ||
            static_cast<std::size_t>(chromatogram->analysisNo) >= n)
            continue;
        for (const Peak& peak : chromatogram->peaks)
            addPeak(result, calibration, peak, *chromatogram,
                    static_cast<std::size_t>(chromatogram->analysisNo), context);
    }

    // Entries with equal keys keep the order in which they were made.
    std::stable_sort(composition.entries.begin(), composition.entries.end(),
                     [](const CompositionEntry& a, const CompositionEntry& b) {
                         return sortKey(a) < sortKey(b);
                     });

    findMarkers(composition);
    if (isAbsent(composition.lastIndividual)) {
        context.log.appendError(noFractionMarkersText());
    } else {
        copyIndividualPart(composition, result.cnComposition);
        copyIndividualPart(composition, result.tempComposition);
    }
    return true;
}

bool evaluateAnalysis(AnalysisResult& result, const CalibrationResult& calibration,
                      const CalcContext& context) {
    if (!buildComponentComposition(result, calibration, context))
        return false;

    // Cn+ groups, then temperature fractions: they append their entries to cnComposition and
    // tempComposition (only when those were filled above). The running sums of the signals are
    // built once for both.
    SignalIntegrals integrals;
    buildCnGroups(result, integrals);
    buildTemperatureFractions(result, calibration, context.settings, integrals);

    finishComposition(result.compComposition, result, context, true);
    finishComposition(result.cnComposition, result, context, false);
    finishComposition(result.tempComposition, result, context, false);

    // The physico-chemical parameters of the composition chosen by calcConsist follow (the run
    // calls them when this returns true).
    return true;
}

}  // namespace vetra
