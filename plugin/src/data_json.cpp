// The calculation data document: the outcome of the run, the settings in force, the message log,
// the chromatograms the run took and the result sections (data_json_results.cpp).
#include "vetra/plugin/data_json.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "data_json_values.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/fractions.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/problem_list.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/platform/time_format.h"
#include "vetra/presentation/run_results.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"

namespace vetra::plugin {
namespace {

using data::Json;

const char* outcomeKey(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Calculated:
            return "calculated";
        case RunOutcome::NoDetectorTypes:
            return "noDetectorTypes";
        case RunOutcome::NoCalibrations:
            return "noCalibrations";
        case RunOutcome::TooFewCalibrations:
            return "tooFewCalibrations";
        case RunOutcome::DifferentMixtures:
            return "differentMixtures";
        case RunOutcome::TooFewAnalyses:
            return "tooFewAnalyses";
    }
    return "unknown";
}

// The exit status `veltan calc` gives for the outcome: 0 when the run calculated, else 3 to 7 in
// the order of the outcomes, so that a reader of the document alone knows what the caller saw.
int exitCodeOf(RunOutcome outcome) {
    const auto value = static_cast<int>(outcome);
    return value == 0 ? 0 : 2 + value;
}

Json status(const CalcRun& run) {
    return {{"outcome", outcomeKey(run.outcome)}, {"exitCode", exitCodeOf(run.outcome)}};
}

// Stored values outside their lists keep the meaning the calculation gives them: any gas kind but
// the real gas is the ideal gas, any marking but the given step the GOST marking, any rounding but
// that of clause 15.8 the given decimals. A composition choice outside the list computes no
// parameters, and a methane method outside the list has no single meaning (steps test for one
// value or the other), so both are null.
Json settingsOf(const CalcSettings& s) {
    const ReferenceTemperaturesC t = chosenReferenceTemperatures(s);
    Json composition = nullptr;
    switch (s.calcConsist) {
        case Consist::Components:
            composition = "components";
            break;
        case Consist::CnGroups:
            composition = "cnGroups";
            break;
        case Consist::TempFractions:
            composition = "temperatureFractions";
            break;
    }
    Json methane = nullptr;
    switch (s.calcMethodCH4) {
        case MethaneMethod::ByAnalysis:
            methane = "byAnalysis";
            break;
        case MethaneMethod::ByDifference:
            methane = "byDifference";
            break;
    }
    const bool givenStep = s.markUpStepsFractionTypes == FractionMarking::GivenStep;
    Json additional = Json::array();
    for (const AdditionalComponent& a : s.addComps) {
        additional.push_back({{"name", a.name},
                              {"molPercent", data::number(a.conc)},
                              {"uncertaintyMolPercent", data::number(a.U)}});
    }
    return {
        {"chromatographNumber", s.numDevice},
        {"decimals", s.qtyNumAfterDot},
        {"resultRounding",
         s.roundResMethod == RoundMethod::Clause158 ? "clause15.8" : "givenDecimals"},
        {"resultDecimals", s.qtyNumAfterDotRes},
        {"methaneMethod", std::move(methane)},
        {"fractionMarking", givenStep ? "givenStep" : "standard"},
        {"fractionStepC", givenStep ? Json(givenFractionStepC(s)) : Json(nullptr)},
        {"physChemComposition", std::move(composition)},
        {"gasKind", s.calcKindGas == GasKind::Real ? "real" : "ideal"},
        {"combustionTemperatureC", t.combustion},
        {"meteringTemperatureC", t.metering},
        {"gostEdition", followsGost2021(s) ? 2021 : 2008},
        {"additionalComponents", std::move(additional)},
    };
}

// The problems found with a component, in the order they were found.
Json problemsOf(const ProblemList& problems, const std::string& component) {
    Json out = Json::array();
    const auto& entries = problems.entries();
    const auto entry =
        std::find_if(entries.begin(), entries.end(),
                     [&](const ComponentProblems& e) { return e.name == component; });
    if (entry == entries.end())
        return out;
    for (const ProblemCode code : entry->problems) {
        if (*problemKey(code) != '\0')
            out.push_back(problemKey(code));
    }
    return out;
}

// Every entry in the order the log panel numbers them (errors, warnings, information), whatever
// the panel's check boxes hide.
Json logOf(const MessageLog& log, const ProblemList& problems) {
    Json out = Json::array();
    const auto add = [&](const char* kind, const std::string& text, const std::string& component) {
        out.push_back(
            {{"kind", kind},
             {"component", component.empty() ? Json(nullptr) : Json(component)},
             {"problems", component.empty() ? Json::array() : problemsOf(problems, component)},
             {"text", text}});
    };
    for (std::size_t i = 0; i < log.errors().size(); ++i) {
        add("error", log.errors()[i],
            i < log.errorComponents().size() ? log.errorComponents()[i] : std::string());
    }
    for (const std::string& text : log.warnings())
        add("warning", text, {});
    for (const std::string& text : log.information())
        add("information", text, {});
    return out;
}

Json chromatogramList(const std::vector<const Chromatogram*>& list) {
    Json out = Json::array();
    for (const Chromatogram* c : list) {
        if (c == nullptr) {
            out.push_back({{"assayId", nullptr}, {"sample", nullptr}, {"acquired", nullptr}});
            continue;
        }
        out.push_back({{"assayId", c->id},
                       {"sample", c->sample},
                       {"acquired", timefmt::formatUtcIso(c->date)}});
    }
    return out;
}

Json chromatograms(const CalcRun& run) {
    namespace p = presentation;
    return {{"calibration", chromatogramList(p::calibrationChromatograms(run))},
            {"analysis", chromatogramList(p::analysisChromatograms(run))},
            {"standardSample", chromatogramList(p::standardChromatograms(run))}};
}

}  // namespace

std::string calculationDataJson(const CalcRun& run, const CalcSettings& settings,
                                const MessageLog& log) {
    Json out = {
        {"schemaVersion", kDataSchemaVersion},
        {"status", status(run)},
        {"settings", settingsOf(settings)},
        {"log", logOf(log, run.problems)},
        {"chromatograms", chromatograms(run)},
        {"calibration", data::calibration(run)},
        {"components", data::components(run)},
        {"cnGroups", data::cnGroups(run)},
        {"temperatureFractions", data::temperatureFractions(run)},
        {"physChem", data::physChem(run, settings)},
        {"standardSample", data::standardSample(run)},
    };
    // Texts from the database or the components table that are not valid UTF-8 have their bad
    // bytes replaced rather than failing the whole document.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace vetra::plugin
