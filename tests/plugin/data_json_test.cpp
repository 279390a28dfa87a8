// The calculation data built from results made in code: each rule that turns a result of a run
// into a value of the document, also on the cases the demo data never reaches (every outcome,
// values that are no numbers, uncertainty codes, stored settings outside their lists).
#include "vetra/plugin/data_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cal_component.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/uncertainty.h"
#include "vetra/platform/absent.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"

namespace vetra::testing {
namespace {

using nlohmann::json;
using P = PhysChemParam;

// Non-finite inputs used to check that the document writes them as JSON null.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Serialises through calculationDataJson and parses the text back, so tests compare json values.
// Settings and log default to empty.
json dataOf(const CalcRun& run, const CalcSettings& settings = {}, const MessageLog& log = {}) {
    return json::parse(plugin::calculationDataJson(run, settings, log));
}

// A run that took `calibrations` calibrations and `analyses` analyses (chromatograms without
// peaks: the sections read only how many there are).
struct RunOf {
    // chromatograms is sized before any pointer is taken, and the pointers stay valid only while
    // the vector is not resized. The first `calibrations` entries go to the calibration list and
    // the rest to the analysis list, e.g. RunOf(3, 2) puts indices 0–2 in calibration and 3–4 in
    // analysis.
    RunOf(std::size_t calibrations, std::size_t analyses) : chromatograms(calibrations + analyses) {
        for (std::size_t i = 0; i < chromatograms.size(); ++i) {
            Chromatogram* c = &chromatograms[i];
            (i < calibrations ? run.calibration.chromatograms : run.analysis.chromatograms)
                .push_back(c);
        }
    }
    std::vector<Chromatogram> chromatograms;
    CalcRun run;
};

// Makes one AnalysisSlot per concentration, so the entry's slot count decides how many
// per-analysis values exist.
CompositionEntry entry(const char* name, std::vector<double> conc, double avC, double diff,
                       double U) {
    CompositionEntry e;
    e.name = name;
    for (double c : conc) {
        AnalysisSlot s;
        s.conc = c;
        e.slots.push_back(s);
    }
    e.avC = avC;
    e.diff = diff;
    e.U = U;
    return e;
}

TEST(CalculationData, EachOutcomeHasItsKeyAndTheExitStatusOfVeltanCalc) {
    const struct {
        RunOutcome outcome;
        const char* key;
        int exitCode;
    } cases[] = {
        {RunOutcome::Calculated, "calculated", 0},
        {RunOutcome::NoDetectorTypes, "noDetectorTypes", 3},
        {RunOutcome::NoCalibrations, "noCalibrations", 4},
        {RunOutcome::TooFewCalibrations, "tooFewCalibrations", 5},
        {RunOutcome::DifferentMixtures, "differentMixtures", 6},
        {RunOutcome::TooFewAnalyses, "tooFewAnalyses", 7},
    };
    // Each case starts from a default CalcRun with only the outcome set, so the status depends on
    // nothing else.
    for (const auto& c : cases) {
        CalcRun run;
        run.outcome = c.outcome;
        const json data = dataOf(run);
        // The status is compared as a whole object, so it must hold exactly these two keys.
        EXPECT_EQ(data["status"], (json{{"outcome", c.key}, {"exitCode", c.exitCode}})) << c.key;
    }
}

TEST(CalculationData, ValuesThatAreNoNumbersAreNull) {
    RunOf r(3, 0);
    // kAbsentDouble and NaN coefficients and an infinite mean must all become null. Channel -1 and
    // a null component become null channel and componentId.
    CalComponent first = calComponent("Азот", -1, {kAbsentDouble, kNaN, 0.0024}, kInf, 0.5, 6.0);
    first.component = nullptr;
    // Found in two calibrations only: no slot for the third.
    CalComponent second = calComponent("Метан", 0, {0.0028, -kInf}, 0.0028, 7.0, 1.3);
    // Three calibrations but only two coefficients for the second component: its array is padded
    // with null to length 3, and -infinity is null as well.
    r.run.calibration.components = {first, second};

    const json calibration = dataOf(r.run)["calibration"];
    ASSERT_EQ(calibration.size(), 2u);
    EXPECT_EQ(calibration[0]["coefficients"], (json{nullptr, nullptr, 0.0024}));
    EXPECT_TRUE(calibration[0]["meanCoefficient"].is_null());
    EXPECT_EQ(calibration[0]["relativeRangePercent"], 0.5);
    // 0.5 against 6.0 is within the limit; for the second component, 7.0 against 1.3 is not.
    EXPECT_EQ(calibration[0]["withinLimit"], true);
    EXPECT_TRUE(calibration[0]["channel"].is_null());
    EXPECT_TRUE(calibration[0]["componentId"].is_null());
    EXPECT_EQ(calibration[1]["coefficients"], (json{0.0028, nullptr, nullptr}));
    // Channel index 0 is written as 1, so the document counts channels from one.
    EXPECT_EQ(calibration[1]["channel"], 1);
    EXPECT_EQ(calibration[1]["withinLimit"], false);
}

// Clauses 12.3 and 13.10: with one calibration or analysis the table leaves the summary blank.
TEST(CalculationData, SummariesNeedTwoRunsOfTheirKind) {
    const struct {
        std::size_t runs;
        bool summary;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runs);
        // The same count of calibrations and analyses, but only one coefficient and one
        // concentration. With 3 runs the arrays still have 3 elements, the missing ones null.
        RunOf r(c.runs, c.runs);
        r.run.calibration.components = {calComponent("Этан", 0, {0.0019}, 0.0019, 0.6, 3.4)};
        r.run.analysis.compComposition.entries = {entry("Этан", {9.7}, 9.9, 0.04, 0.4)};
        const json data = dataOf(r.run);
        const json& cal = data["calibration"][0];
        const json& comp = data["components"][0];
        EXPECT_EQ(cal["coefficients"].size(), c.runs);
        EXPECT_EQ(comp["molPercent"].size(), c.runs);
        // Every summary field is null when there is one run of its kind and present from two runs
        // on.
        for (const json* value : {&cal["meanCoefficient"], &cal["relativeRangePercent"],
                                  &cal["admissibleRelativeRangePercent"], &cal["withinLimit"],
                                  &comp["meanMolPercent"], &comp["discrepancyMolPercent"],
                                  &comp["uncertaintyMolPercent"], &comp["withinUncertainty"]})
            EXPECT_EQ(value->is_null(), !c.summary) << *value;
    }
}

// A negative result of the table-3 function is a code: no uncertainty, nothing to judge by it.
TEST(CalculationData, AnUncertaintyCodeIsNoUncertainty) {
    // Helium carries the no-row code and the standard sample the out-of-range code; both must give
    // null uncertainty and null judgement.
    RunOf r(3, 2);
    r.run.analysis.compComposition.entries = {
        entry("Гелий", {0.05, 0.05}, 0.05, 0.001, kUncertaintyNoRow),
        entry("Метан", {73.1, 73.2}, 74.7, 0.1, 1.3)};
    StdSampleComponent s;
    s.name = "Гелий";
    s.avC = 0.05;
    s.passC = 0.05;
    s.diff = 0.0;
    s.U = kUncertaintyOutOfRange;
    r.run.stdSample.components = {s};

    const json data = dataOf(r.run);
    EXPECT_TRUE(data["components"][0]["uncertaintyMolPercent"].is_null());
    EXPECT_TRUE(data["components"][0]["withinUncertainty"].is_null());
    // Methane has a real uncertainty: difference 0.1 against 1.3 is within it.
    EXPECT_EQ(data["components"][1]["uncertaintyMolPercent"], 1.3);
    EXPECT_EQ(data["components"][1]["withinUncertainty"], true);
    EXPECT_TRUE(data["standardSample"][0]["uncertaintyMolPercent"].is_null());
    EXPECT_TRUE(data["standardSample"][0]["withinUncertainty"].is_null());
    // The standard sample's difference is still reported when its uncertainty is only a code.
    EXPECT_EQ(data["standardSample"][0]["differenceMolPercent"], 0.0);
}

TEST(CalculationData, EntriesSayWhatTheyAre) {
    ComponentRecord hexane;
    hexane.id = 12;
    const struct {
        bool isGroup, isFixed, isDifference;
        const char* kind;
        json componentId;
    } cases[] = {
        {false, false, false, "measured", 12},
        {false, true, false, "additional", 12},
        {false, true, true, "methaneByDifference", 12},
        // A group is computed with the record of its alkane, but no component stands for it.
        {true, false, false, "group", nullptr},
    };
    // The kind comes from the flags: fixed alone gives "additional", fixed and difference give
    // "methaneByDifference". A group gets a null componentId even though a component record is
    // attached.
    for (const auto& c : cases) {
        RunOf r(3, 2);
        CompositionEntry e = entry("н-Гексан", {0.39, 0.39}, 0.4, 0.002, 0.06);
        e.component = &hexane;
        e.isGroup = c.isGroup;
        e.isFixed = c.isFixed;
        e.isDifference = c.isDifference;
        r.run.analysis.cnComposition.entries = {e};
        // The entry goes into cnComposition, so it is read back from the "cnGroups" section.
        const json got = dataOf(r.run)["cnGroups"][0];
        EXPECT_EQ(got["kind"], c.kind);
        EXPECT_EQ(got["componentId"], c.componentId) << c.kind;
    }
}

TEST(CalculationData, SettingsKeepTheMeaningTheCalculationGivesThem) {
    const struct {
        const char* name;
        void (*change)(CalcSettings&);
        const char* key;
        json expected;
    } cases[] = {
        {"real gas", [](CalcSettings& s) { s.calcKindGas = GasKind::Real; }, "gasKind", "real"},
        {"ideal gas", [](CalcSettings& s) { s.calcKindGas = GasKind::Ideal; }, "gasKind", "ideal"},
        {"any other kind is the ideal gas",
         [](CalcSettings& s) { s.calcKindGas = static_cast<GasKind>(5); }, "gasKind", "ideal"},
        {"Cn+ groups", [](CalcSettings& s) { s.calcConsist = Consist::CnGroups; },
         "physChemComposition", "cnGroups"},
        {"temperature fractions", [](CalcSettings& s) { s.calcConsist = Consist::TempFractions; },
         "physChemComposition", "temperatureFractions"},
        {"no composition", [](CalcSettings& s) { s.calcConsist = static_cast<Consist>(9); },
         "physChemComposition", nullptr},
        {"methane by difference",
         [](CalcSettings& s) { s.calcMethodCH4 = MethaneMethod::ByDifference; }, "methaneMethod",
         "byDifference"},
        {"methane method outside the list",
         [](CalcSettings& s) { s.calcMethodCH4 = static_cast<MethaneMethod>(4); }, "methaneMethod",
         nullptr},
        {"GOST marking has no step", [](CalcSettings& s) { s.markUpStep = 15; }, "fractionStepC",
         nullptr},
        {"given step",
         [](CalcSettings& s) {
             // The step is written only with GivenStep marking: the default marking with step 15
             // gives null, and GivenStep with step 0 gives 10.
             s.markUpStepsFractionTypes = FractionMarking::GivenStep;
             s.markUpStep = 15;
         },
         "fractionStepC", 15.0},
        {"given step 0 is 10",
         [](CalcSettings& s) { s.markUpStepsFractionTypes = FractionMarking::GivenStep; },
         "fractionStepC", 10.0},
        {"marking outside the list is the GOST marking",
         [](CalcSettings& s) { s.markUpStepsFractionTypes = static_cast<FractionMarking>(3); },
         "fractionMarking", "standard"},
        {"given decimals", [](CalcSettings& s) { s.roundResMethod = RoundMethod::GivenDecimals; },
         "resultRounding", "givenDecimals"},
        {"rounding outside the list is by given decimals",
         [](CalcSettings& s) { s.roundResMethod = static_cast<RoundMethod>(7); }, "resultRounding",
         "givenDecimals"},
        {"combustion at 15 °C", [](CalcSettings& s) { s.indexCombustT = 1; },
         "combustionTemperatureC", 15.0},
        {"combustion index outside the list: 25 °C", [](CalcSettings& s) { s.indexCombustT = 9; },
         "combustionTemperatureC", 25.0},
        {"metering at 0 °C", [](CalcSettings& s) { s.indexMeasurT = 0; }, "meteringTemperatureC",
         0.0},
        {"metering index outside the list: 20 °C", [](CalcSettings& s) { s.indexMeasurT = -2; },
         "meteringTemperatureC", 20.0},
        {"chromatograph number", [](CalcSettings& s) { s.numDevice = "17-Б"; },
         "chromatographNumber", "17-Б"},
        {"decimals", [](CalcSettings& s) { s.qtyNumAfterDot = 5; }, "decimals", 5},
    };
    for (const auto& c : cases) {
        CalcSettings settings;
        c.change(settings);
        EXPECT_EQ(dataOf(CalcRun{}, settings)["settings"][c.key], c.expected) << c.name;
    }
}

TEST(CalculationData, AdditionalComponentsAsTypedIn) {
    CalcSettings settings;
    // addComponent returns a reference to the component it added, so the assignments below change
    // the stored entry.
    AdditionalComponent& helium = settings.addComponent();
    helium.name = "Гелий";
    helium.conc = 0.05;
    helium.U = 0.01;
    EXPECT_EQ(dataOf(CalcRun{}, settings)["settings"]["additionalComponents"],
              (json{{{"name", "Гелий"}, {"molPercent", 0.05}, {"uncertaintyMolPercent", 0.01}}}));
}

// Errors, warnings, information as the panel numbers them; a hidden kind is still in the data.
TEST(CalculationData, LogEntriesWithTheirComponentsAndProblems) {
    CalcRun run;
    // Two problems of one component are merged into a single log entry that lists both codes.
    run.problems.add(ProblemCode::NotCalibrated, "Этан");
    run.problems.add(ProblemCode::OutsideTable1, "Этан");
    MessageLog log;
    log.appendInformation("Сведения.");
    log.appendWarning("Открыто 4 анализа.");
    log.appendError("Ошибка всего расчёта.");
    // Errors come first, then warnings, then information, whatever order they were appended in. So
    // the whole-run error is entry 0, the component error entry 1, and the information appended
    // first is last.
    run.problems.report(log);
    // Hiding errors in the panel must not drop them from the data, which still has all four
    // entries.
    log.showErrors = false;

    const json entries = dataOf(run, {}, log)["log"];
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (json{{"kind", "error"},
                                {"component", nullptr},
                                {"problems", json::array()},
                                {"text", "Ошибка всего расчёта."}}));
    EXPECT_EQ(entries[1]["kind"], "error");
    EXPECT_EQ(entries[1]["component"], "Этан");
    EXPECT_EQ(entries[1]["problems"], (json{"notCalibrated", "outsideTable1"}));
    // The entry's text is the one report() wrote as the second error.
    EXPECT_EQ(entries[1]["text"], log.errors()[1]);
    EXPECT_EQ(entries[2]["kind"], "warning");
    EXPECT_EQ(entries[3]["kind"], "information");
    EXPECT_EQ(entries[3]["text"], "Сведения.");
}

TEST(CalculationData, ParametersOfTheChosenKindOfGasOnceAnAnalysisWasEvaluated) {
    // Without analyses, or without calibrations, the physChem section is null.
    EXPECT_TRUE(dataOf(RunOf(3, 0).run)["physChem"].is_null());
    EXPECT_TRUE(dataOf(RunOf(0, 2).run)["physChem"].is_null());

    RunOf r(3, 2);
    PhysChemResult& p = r.run.physChem;
    p.mean[P::kRhoReal] = 0.951;
    p.mean[P::kRhoIdeal] = 0.947;
    p.range[P::kRhoReal] = 0.001;
    p.R[P::kRhoReal] = 0.007;
    p.U[P::kRhoReal] = 0.0069;
    p.range[P::kRhoIdeal] = 0.009;
    p.R[P::kRhoIdeal] = 0.007;
    p.mean[P::kZ] = 0.996;
    p.mean[P::kM] = 22.79;  // no acceptance mark for the molar mass
    p.range[P::kM] = 0.01;
    p.R[P::kM] = 0.16;

    CalcSettings real;
    const json byReal = dataOf(r.run, real)["physChem"];
    // The chosen gas kind picks one set of 16 parameters.
    ASSERT_EQ(byReal.size(), 16u);
    // Real gas: range 0.001 against limit 0.007 is within the limit, and the real-gas uncertainty
    // is reported.
    EXPECT_EQ(byReal["density"], (json{{"unit", "kg/m3"},
                                       {"value", 0.951},
                                       {"range", 0.001},
                                       {"repeatabilityLimit", 0.007},
                                       {"uncertainty", 0.0069},
                                       {"withinLimit", true}}));
    // The compressibility factor has only a mean set; every other field stays null.
    EXPECT_EQ(byReal["compressibilityFactor"], (json{{"unit", "1"},
                                                     {"value", 0.996},
                                                     {"range", nullptr},
                                                     {"repeatabilityLimit", nullptr},
                                                     {"uncertainty", nullptr},
                                                     {"withinLimit", nullptr}}));
    // Range and limit are set for the molar mass, yet withinLimit stays null, since no acceptance
    // mark applies to it.
    EXPECT_TRUE(byReal["molarMass"]["withinLimit"].is_null());
    EXPECT_EQ(byReal["molarMass"]["range"], 0.01);
    // A mean that is not positive is no value.
    EXPECT_TRUE(byReal["superiorWobbeIndex"]["value"].is_null());

    CalcSettings ideal;
    ideal.calcKindGas = GasKind::Ideal;
    const json byIdeal = dataOf(r.run, ideal)["physChem"];
    EXPECT_EQ(byIdeal["density"]["value"], 0.947);
    // Ideal gas takes the ideal mean, and range 0.009 against limit 0.007 is outside the limit.
    EXPECT_EQ(byIdeal["density"]["withinLimit"], false);
}

TEST(CalculationData, ChromatogramsByAssayWithTheirTimeInUtc) {
    RunOf r(1, 0);
    r.chromatograms[0].id = 4;
    r.chromatograms[0].sample = "Газ попутный, проба 1";
    // A Unix time in seconds, which must come out as UTC ISO-8601 text with a Z suffix.
    r.chromatograms[0].date = 1700000000;
    Chromatogram standard;
    standard.id = 6;
    standard.sample = "ГСО";
    // The standard sample's chromatogram is listed although it belongs to neither the calibration
    // nor the analysis.
    r.run.stdSample.chromatograms = {&standard};
    const json data = dataOf(r.run)["chromatograms"];
    EXPECT_EQ(data["calibration"], (json{{{"assayId", 4},
                                          {"sample", "Газ попутный, проба 1"},
                                          {"acquired", "2023-11-14T22:13:20Z"}}}));
    // RunOf(1, 0) has no analysis chromatograms, so that list is empty.
    EXPECT_TRUE(data["analysis"].empty());
    EXPECT_EQ(data["standardSample"][0]["assayId"], 6);
    // A chromatogram whose date is left at its default is written as the Unix epoch.
    EXPECT_EQ(data["standardSample"][0]["acquired"], "1970-01-01T00:00:00Z");
}

}  // namespace
}  // namespace vetra::testing
