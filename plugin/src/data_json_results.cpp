// The result sections of the calculation data. Each mirrors the result table of the window that
// shows the same results (presentation/): a value is null exactly where the table shows "---" or
// leaves the cell blank, e.g. the means while the run took fewer than two calibrations or
// analyses, and a value is there wherever the table shows one.
#include <cstddef>
#include <vector>

#include "data_json_values.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/result_format.h"
#include "vetra/calc/std_sample.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/presentation/phys_chem_rows.h"
#include "vetra/presentation/run_results.h"
#include "vetra/run/calc_run.h"

namespace vetra::plugin::data {
namespace {

namespace p = presentation;

// Means, ranges and discrepancies need two calibrations or two analyses (clauses 12.3 and 13.10).
constexpr std::size_t kSummaryRuns = 2;

Json componentId(const ComponentRecord* record) {
    return record == nullptr ? Json(nullptr) : Json(record->id);
}

// One value per chromatogram the run took, in the order it took them; null where the record has
// no slot for it.
template <class Slot, class Value>
Json perChromatogram(const std::vector<Slot>& slots, std::size_t chromatograms, Value value) {
    Json out = Json::array();
    for (std::size_t s = 0; s < chromatograms; ++s)
        out.push_back(s < slots.size() ? number(value(slots[s])) : Json(nullptr));
    return out;
}

Json orNull(bool shown, Json value) {
    return shown ? std::move(value) : Json(nullptr);
}

// What an entry of a composition is: measured, typed in by the operator, methane as 100 minus the
// rest, or a Cn+ group or temperature fraction (which no single component stands for).
const char* entryKind(const CompositionEntry& e) {
    if (e.isGroup)
        return "group";
    if (e.isDifference)
        return "methaneByDifference";
    if (e.isFixed)
        return "additional";
    return "measured";
}

Json composition(const CalcRun& run, const Composition AnalysisResult::*which) {
    const AnalysisResult& analysis = p::analysisOf(run);
    const std::size_t n = analysis.chromatograms.size();
    const bool summary = n >= kSummaryRuns;
    Json out = Json::array();
    for (const CompositionEntry& e : (analysis.*which).entries) {
        out.push_back({
            {"name", e.name},
            {"componentId", e.isGroup ? Json(nullptr) : componentId(e.component)},
            {"kind", entryKind(e)},
            {"channel", channel(e.channel)},
            // As measured in each analysis, mol %: the operator checks these against the
            // chromatograms; the mean is made of the normalised ones.
            {"molPercent",
             perChromatogram(e.slots, n, [](const AnalysisSlot& s) { return s.conc; })},
            {"meanMolPercent", orNull(summary, number(e.avC))},
            {"massPercent", orNull(summary, number(e.massC))},
            {"discrepancyMolPercent", orNull(summary, number(e.diff))},
            {"uncertaintyMolPercent", orNull(summary, uncertainty(e.U))},
            {"withinUncertainty", orNull(summary, acceptance(withinLimitMark(e.diff, e.U)))},
        });
    }
    return out;
}

}  // namespace

Json calibration(const CalcRun& run) {
    const CalibrationResult& result = p::calibrationOf(run);
    const bool summary = result.chromatograms.size() >= kSummaryRuns;
    Json out = Json::array();
    for (const CalComponent& c : result.components) {
        out.push_back({
            {"name", c.name},
            {"componentId", componentId(c.component)},
            {"channel", channel(c.channel)},
            // Certified concentration over peak area: mol % per unit of area.
            {"coefficients", perChromatogram(c.slots, result.chromatograms.size(),
                                             [](const CalSlot& s) { return s.K; })},
            {"meanCoefficient", orNull(summary, number(c.avK))},
            {"relativeRangePercent", orNull(summary, number(c.R))},
            {"admissibleRelativeRangePercent", orNull(summary, number(c.LimR))},
            {"withinLimit", orNull(summary, acceptance(withinLimitMark(c.R, c.LimR)))},
        });
    }
    return out;
}

Json components(const CalcRun& run) {
    return composition(run, &AnalysisResult::compComposition);
}

Json cnGroups(const CalcRun& run) {
    return composition(run, &AnalysisResult::cnComposition);
}

Json temperatureFractions(const CalcRun& run) {
    return composition(run, &AnalysisResult::tempComposition);
}

Json physChem(const CalcRun& run, const CalcSettings& settings) {
    // The run fills the parameters' table together with the compositions: when it had both a
    // calibration and an analysis to evaluate.
    if (p::calibrationChromatograms(run).empty() || p::analysisChromatograms(run).empty())
        return nullptr;
    const PhysChemResult& result = p::physChemOf(run);
    Json out = Json::object();
    for (int row = 1; row <= p::kPhysChemRowCount; ++row) {
        const p::PhysChemRow& r = p::kPhysChemRows[static_cast<std::size_t>(row - 1)];
        // The member of the pair the kind of gas selects, as the table shows it.
        const int slot = p::slotFor(row, settings.calcKindGas);
        const double mean = result.mean[slot];
        const double range = result.range[slot];
        const double R = result.R[slot];
        out[r.key] = {
            {"unit", r.unit},
            // A mean that is not positive is the calculation's "no value".
            {"value", p::hasValue(mean) ? number(mean) : Json(nullptr)},
            {"range", orNull(r.presentsStats, number(range))},
            {"repeatabilityLimit", orNull(r.presentsStats, number(R))},
            {"uncertainty", orNull(r.presentsStats, uncertainty(result.U[slot]))},
            {"withinLimit", orNull(r.presentsAcceptance, acceptance(p::acceptanceMark(range, R)))},
        };
    }
    return out;
}

Json standardSample(const CalcRun& run) {
    const StdSampleResult& result = p::stdSampleOf(run);
    Json out = Json::array();
    // A single standard-sample run is already a complete check: the summary is always there.
    for (const StdSampleComponent& s : result.components) {
        out.push_back({
            {"name", s.name},
            {"componentId", componentId(s.component)},
            {"channel", channel(s.channel)},
            {"molPercent", perChromatogram(s.slots, result.chromatograms.size(),
                                           [](const StdSampleSlot& slot) { return slot.conc; })},
            {"meanMolPercent", number(s.avC)},
            {"certifiedMolPercent", number(s.passC)},
            {"differenceMolPercent", number(s.diff)},
            {"uncertaintyMolPercent", uncertainty(s.U)},
            {"withinUncertainty", acceptance(stdSampleAcceptance(s))},
        });
    }
    return out;
}

}  // namespace vetra::plugin::data
