// Preparation of the physico-chemical step: reference temperatures and their write-back, the air
// record, molar fractions from the right concentrations, one record per analysis with its kcal
// slots, analyses without a meaningful record, and the choice of the composition.
#include "vetra/physchem/phys_chem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gas_fixture.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/platform/absent.h"

namespace vetra {
namespace {

using P = PhysChemParam;
using testing::byAnalysisGas;
using testing::byDifferenceGas;
using testing::GasRun;

constexpr double kRel = 1e-12;
constexpr double kKcal = 238.84589662749596;

void expectNear(double expected, double actual, const std::string& what) {
    EXPECT_NEAR(expected, actual, std::abs(expected) * kRel + 1e-15) << what;
}

void expectAllAbsent(const P& record, const std::string& what) {
    for (int s = 0; s < P::kSlotCount; ++s)
        EXPECT_TRUE(isAbsent(record[s])) << what << ", slot " << s << " = " << record[s];
}

void expectAllZero(const P& record, const std::string& what) {
    for (int s = 0; s < P::kSlotCount; ++s)
        EXPECT_EQ(0, record[s]) << what << ", slot " << s;
}

void expectSameRecord(const P& expected, const P& actual, const std::string& what) {
    for (int s = 0; s < P::kSlotCount; ++s)
        EXPECT_EQ(expected[s], actual[s]) << what << ", slot " << s;
}

struct SlotValue {
    int slot;
    double expected;
};

// Analysis 0 of the methane-by-analysis gas (normalised concentrations 2.00 / 92.00 / 4.50 /
// 1.50 mol %), 20 °C metering, 25 °C combustion, zAir 0.99963; python3 check of the formulas:
//   S = 0.02 x 0.0164 + 0.92 x 0.0436 + 0.045 x 0.0894 + 0.015 x 0.1288 = 0.046425,
//   Z = 1 - S^2 = 0.997847503975
//   M = 0.02 x 28.0135 + 0.92 x 16.043 + 0.045 x 30.070 + 0.015 x 44.097 = 17.334435
//   Hs = 0.92 x 891.56 + 0.045 x 1562.14 + 0.015 x 2221.10 = 923.848
//   Hi = 0.92 x 802.69 + 0.045 x 1428.84 + 0.015 x 2043.37 = 833.42315
const SlotValue kAnalysis0[] = {
    {P::kZ, 0.997847503975},
    {P::kM, 17.334435},
    {P::kDIdeal, 0.5985110107517971},
    {P::kDReal, 0.5995801555793725},
    {P::kRhoReal, 0.722163558375143},
    {P::kHsMolIdeal, 923.848},
    {P::kHsMassIdeal, 53.29553573566142},
    {P::kHsVolReal, 38.48809373237484},
    {P::kWsReal, 49.705308807994705},
    {P::kHiMolIdeal, 833.42315},
    {P::kHiVolIdeal, 34.64620044031768},
    {P::kWiIdeal, 44.78365560796405},
    {P::kHsVolKcalReal, 9192.723256992176},
    {P::kWsKcalIdeal, 11856.9309066783},
    {P::kWiKcalReal, 10709.904482618182},
};

TEST(PhysChemRecords, MethaneByAnalysisReadsNormalisedConcentrations) {
    auto run = byAnalysisGas();
    run->compute();
    ASSERT_EQ(2u, run->result.perAnalysis.size());
    for (const SlotValue& v : kAnalysis0)
        expectNear(v.expected, run->result.perAnalysis[0][v.slot],
                   "slot " + std::to_string(v.slot));
    // Analysis 1: M = 0.021 x 28.0135 + 0.918 x 16.043 + 0.0455 x 30.070 + 0.0155 x 44.097.
    expectNear(17.367445999999997, run->result.perAnalysis[1][P::kM], "M of analysis 1");
}

TEST(PhysChemRecords, KcalSlotsFollowTheirMegajouleSlots) {
    auto run = byAnalysisGas();
    run->compute();
    const int pairs[][2] = {{22, 10}, {23, 11}, {24, 18}, {25, 19},
                            {26, 12}, {27, 13}, {28, 20}, {29, 21}};
    for (const P& record : run->result.perAnalysis) {
        for (const auto& pair : pairs)
            EXPECT_EQ(record[pair[1]] * kKcal, record[pair[0]]) << "slot " << pair[0];
    }
}

// Methane by difference: the measured concentrations, and the fixed entries (helium 0.02, methane
// 91.88) at their mean in every analysis. Analysis 0 (python3 check):
//   M = 0.0002 x 4.0026 + 0.02 x 28.0135 + 0.9188 x 16.043 + 0.045 x 30.070 + 0.015 x 44.097
//     = 17.31598392
//   Hs = 0.9188 x 891.56 + 0.045 x 1562.14 + 0.015 x 2221.10 = 922.778128
TEST(PhysChemRecords, MethaneByDifferenceReadsMeasuredAndFixedConcentrations) {
    auto run = byDifferenceGas();
    run->compute();
    ASSERT_EQ(2u, run->result.perAnalysis.size());
    expectNear(17.31598392, run->result.perAnalysis[0][P::kM], "M");
    expectNear(922.778128, run->result.perAnalysis[0][P::kHsMolIdeal], "Hs");
    expectNear(924.669748, run->result.perAnalysis[1][P::kHsMolIdeal], "Hs of analysis 1");
}

// Pure methane (fraction 1) shows the columns read: Hs at t_c; Z = 1 - sqrt(b)^2 at t_m;
// rho = k(t_m) x 16.043; d_real = 16.043 / 28.9626 x zAir(t_m) / Z.
struct CombustionCase {
    int32_t stored;
    double hs;  // kJ/mol
    int32_t afterRun;
    double celsius;  // t_c
    const char* note;
};

const CombustionCase kCombustionCases[] = {
    {0, 889.06, 0, 0, "0 °C"},
    {1, 890.63, 1, 15, "15 °C"},
    {2, 891.09, 2, 20, "20 °C"},
    {3, 891.56, 3, 25, "25 °C"},
    {7, 891.56, 3, 25, "out of range: 25 °C, written back as 3"},
    {-1, 891.56, 3, 25, "negative: 25 °C, written back as 3"},
};

struct MeteringCase {
    int32_t stored;
    double z;
    double rho;    // kg/m3
    double dReal;  // with the air record's Z at the same temperature
    int32_t afterRun;
    double celsius;  // t_m
    const char* note;
};

// 0 °C: Z = 1 - 0.0490^2 = 0.997599, rho = 0.04461477915805513 x 16.043
// 15 °C: Z = 1 - 0.0447^2 = 0.99800191, rho = 0.04229230236690182 x 16.043
// 20 °C: Z = 1 - 0.0436^2 = 0.99809904, rho = 0.041570960010311304 x 16.043
const MeteringCase kMeteringCases[] = {
    {0, 0.997599, 0.7157549020326784, 0.5549268297473977, 0, 0, "0 °C"},
    {1, 0.99800191, 0.6784954068722059, 0.5547971516848599, 1, 15, "15 °C"},
    {2, 0.99809904, 0.6669229114454243, 0.5547709104171151, 2, 20, "20 °C"},
    {9, 0.99809904, 0.6669229114454243, 0.5547709104171151, 2, 20,
     "out of range: 20 °C, back as 2"},
    {-5, 0.99809904, 0.6669229114454243, 0.5547709104171151, 2, 20, "negative: 20 °C, back as 2"},
};

std::unique_ptr<GasRun> pureMethane() {
    auto run = std::make_unique<GasRun>();
    run->add(testing::kAir);
    run->add(testing::kMethane);
    run->composition.entries.push_back(
        testing::measured(run->record("Метан"), 100, 1.5, {100, 100}, {100, 100}));
    run->composition.methaneIndex = 0;
    return run;
}

TEST(PhysChemTemperatures, CombustionIndexChoosesTheCalorificColumn) {
    for (const CombustionCase& c : kCombustionCases) {
        auto run = pureMethane();
        run->settings.indexCombustT = c.stored;
        run->compute();
        EXPECT_DOUBLE_EQ(c.hs, run->result.perAnalysis[0][P::kHsMolIdeal]) << c.note;
        EXPECT_EQ(c.afterRun, run->settings.indexCombustT) << c.note;
    }
}

TEST(PhysChemTemperatures, MeteringIndexChoosesFactorsAndDensity) {
    for (const MeteringCase& c : kMeteringCases) {
        auto run = pureMethane();
        run->settings.indexMeasurT = c.stored;
        run->compute();
        const P& record = run->result.perAnalysis[0];
        expectNear(c.z, record[P::kZ], std::string(c.note) + ": Z");
        expectNear(c.rho, record[P::kRhoIdeal], std::string(c.note) + ": rho");
        expectNear(c.dReal, record[P::kDReal], std::string(c.note) + ": d_real");
        EXPECT_EQ(c.afterRun, run->settings.indexMeasurT) << c.note;
    }
}

// The temperatures read off the settings before a run are those the run calculates at, and stay
// the same once it has written a corrected index back.
TEST(PhysChemTemperatures, ChosenTemperaturesAreThoseTheRunUses) {
    for (const CombustionCase& c : kCombustionCases) {
        auto run = pureMethane();
        run->settings.indexCombustT = c.stored;
        EXPECT_EQ(c.celsius, chosenReferenceTemperatures(run->settings).combustion) << c.note;
        run->compute();
        EXPECT_EQ(c.celsius, chosenReferenceTemperatures(run->settings).combustion) << c.note;
    }
    for (const MeteringCase& c : kMeteringCases) {
        auto run = pureMethane();
        run->settings.indexMeasurT = c.stored;
        EXPECT_EQ(c.celsius, chosenReferenceTemperatures(run->settings).metering) << c.note;
        run->compute();
        EXPECT_EQ(c.celsius, chosenReferenceTemperatures(run->settings).metering) << c.note;
    }
}

// Without "Воздух" zAir is 1.0: d_real = 0.5985110107517971 x 1.0 / 0.997847503975.
TEST(PhysChemAir, WithoutAirRecordZAirIsOne) {
    auto run = byAnalysisGas(/*withAir=*/false);
    run->compute();
    expectNear(0.5998020823498419, run->result.perAnalysis[0][P::kDReal], "d_real");
}

// The last record named "Воздух" in any letter case wins: here Z(20 °C) = 0.5, so
// d_real = 0.5985110107517971 x 0.5 / 0.997847503975.
TEST(PhysChemAir, LastAirRecordWinsWhateverTheCase) {
    testing::RecordData second = testing::kAir;
    second.id = 9;
    second.name = "ВОЗДУХ";
    second.Z = {0.9, 0.7, 0.5};
    auto run = byAnalysisGas(/*withAir=*/true, {second});
    run->compute();
    expectNear(0.5985110107517971 * 0.5 / 0.997847503975, run->result.perAnalysis[0][P::kDReal],
               "d_real");
}

// An analysis in which a counting component (positive mean, a component record) has no
// concentration gets a record absent in every slot; the other analysis is computed as usual.
TEST(PhysChemAbsent, MissingNormalisedConcentrationMakesTheAnalysisAbsent) {
    auto run = byAnalysisGas();
    run->composition.entries[2].slots[1].normC = kAbsentDouble;  // ethane, analysis 1
    run->compute();
    ASSERT_EQ(2u, run->result.perAnalysis.size());
    expectAllAbsent(run->result.perAnalysis[1], "analysis 1");
    for (const SlotValue& v : kAnalysis0)
        expectNear(v.expected, run->result.perAnalysis[0][v.slot],
                   "slot " + std::to_string(v.slot));
}

// A component whose properties would keep the sums finite with the marker as its fraction
// (molar mass 0.5, no summation factor, no calorific value): the analysis is still absent, so the
// marker never turns into a finite but wrong number.
TEST(PhysChemAbsent, MissingConcentrationIsCaughtEvenWhenTheSumsStayFinite) {
    const testing::RecordData light{8,         "Лёгкий",  -1,           0.5,
                                    {1, 1, 1}, {0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    auto run = byAnalysisGas(/*withAir=*/true, {light});
    run->composition.entries.push_back(testing::measured(
        run->record("Лёгкий"), 0.1, 0.01, {0.1, kAbsentDouble}, {0.1, kAbsentDouble}));
    run->compute();
    expectAllAbsent(run->result.perAnalysis[1], "analysis 1");
    EXPECT_FALSE(isAbsent(run->result.perAnalysis[0][P::kM]));
}

// A missing slot (fewer slots than analyses) is a missing concentration too.
TEST(PhysChemAbsent, MissingSlotMakesTheAnalysisAbsent) {
    auto run = byAnalysisGas();
    run->composition.entries[3].slots.resize(1);  // propane has no analysis 1
    run->compute();
    expectAllAbsent(run->result.perAnalysis[1], "analysis 1");
    EXPECT_FALSE(isAbsent(run->result.perAnalysis[0][P::kM]));
}

// Entries that add nothing to any sum leave the records exactly as without them: one without a
// component record (even with a missing concentration), one with a mean that is not positive.
struct NeutralEntryCase {
    const char* name;
    std::function<CompositionEntry(const GasRun&)> entry;
};

const NeutralEntryCase kNeutralEntries[] = {
    {"no component record, concentration missing in analysis 1",
     [](const GasRun&) {
         return testing::measured(nullptr, 0.5, 0.1, {0.5, kAbsentDouble}, {0.5, kAbsentDouble});
     }},
    {"record but mean 0",
     [](const GasRun& r) {
         return testing::measured(r.record("Этан"), 0, 0.1, {0, 0}, {0, 0});
     }},
    {"record but mean absent",
     [](const GasRun& r) {
         return testing::measured(r.record("Этан"), kAbsentDouble, kAbsentDouble,
                                  {kAbsentDouble, kAbsentDouble}, {kAbsentDouble, kAbsentDouble});
     }},
};

TEST(PhysChemRecords, EntriesThatCountNothingChangeNothing) {
    auto base = byAnalysisGas();
    base->compute();
    for (const NeutralEntryCase& c : kNeutralEntries) {
        auto run = byAnalysisGas();
        run->composition.entries.push_back(c.entry(*run));
        run->compute();
        for (std::size_t j = 0; j < 2; ++j)
            expectSameRecord(base->result.perAnalysis[j], run->result.perAnalysis[j],
                             std::string(c.name) + ", analysis " + std::to_string(j));
    }
}

// Inputs with the absent marker, or a table that makes Z exactly 0, give no meaningful record:
// every analysis is absent, never infinite.
struct MeaninglessCase {
    const char* name;
    std::function<void(GasRun&)> spoil;
};

const MeaninglessCase kMeaninglessCases[] = {
    {"summation factor of ethane absent",
     [](GasRun& r) { r.db.records()[3].sqrtB[2] = kAbsentDouble; }},
    {"molar mass of propane absent",
     [](GasRun& r) { r.db.records()[4].molarMass = kAbsentDouble; }},
    {"Hi of methane at 25 °C absent",
     [](GasRun& r) { r.db.records()[2].HiMolar[0] = kAbsentDouble; }},
    {"Z of air at 20 °C absent", [](GasRun& r) { r.db.records()[1].Z[2] = kAbsentDouble; }},
    {"summation factors that make Z exactly 0",
     [](GasRun& r) {
         // 0.02 x 0 + 0.92 x s + 0.045 x 0 + 0.015 x 0 = 1 for s = 1 / 0.92 is not exact in
         // binary; a single entry at fraction 1 with sqrt(b) = 1 is.
         r.composition.entries.resize(2);
         r.composition.entries.erase(r.composition.entries.begin());
         r.composition.entries[0].slots[0].normC = 100;
         r.composition.entries[0].slots[1].normC = 100;
         r.composition.entries[0].avC = 100;
         r.db.records()[2].sqrtB[2] = 1.0;
     }},
};

TEST(PhysChemAbsent, InputsWithoutMeaningGiveAbsentRecords) {
    for (const MeaninglessCase& c : kMeaninglessCases) {
        auto run = byAnalysisGas();
        c.spoil(*run);
        run->compute();
        ASSERT_EQ(2u, run->result.perAnalysis.size()) << c.name;
        expectAllAbsent(run->result.perAnalysis[0], c.name);
        expectAllAbsent(run->result.perAnalysis[1], c.name);
    }
}

TEST(PhysChemRun, OtherCompositionChoiceLeavesTheResultCleared) {
    for (const int32_t consist : {3, -1, 100}) {
        auto run = byAnalysisGas();
        run->settings.calcConsist = static_cast<Consist>(consist);
        run->result.clear();
        run->compute();
        EXPECT_TRUE(run->result.perAnalysis.empty()) << consist;
        expectAllZero(run->result.mean, "mean");
        expectAllZero(run->result.range, "range");
        expectAllZero(run->result.R, "R");
        expectAllZero(run->result.U, "U");

        AnalysisResult analysis;
        analysis.compComposition = run->composition;
        analysis.chromatograms.assign(2, nullptr);
        computePhysChem(run->result, analysis, run->settings, run->db);
        EXPECT_TRUE(run->result.perAnalysis.empty()) << consist;
        expectAllZero(run->result.mean, "mean");
    }
}

TEST(PhysChemRun, OneAnalysisFillsItsRecordOnly) {
    auto run = byAnalysisGas();
    run->compute(1);
    ASSERT_EQ(1u, run->result.perAnalysis.size());
    expectNear(17.334435, run->result.perAnalysis[0][P::kM], "M");
    expectAllZero(run->result.mean, "mean");
    expectAllZero(run->result.range, "range");
    expectAllZero(run->result.R, "R");
    expectAllZero(run->result.U, "U");
}

TEST(PhysChemRun, NoAnalysesGiveNoRecords) {
    auto run = byAnalysisGas();
    run->compute(0);
    EXPECT_TRUE(run->result.perAnalysis.empty());
    expectAllZero(run->result.mean, "mean");
}

TEST(PhysChemRun, RecordsOfAnEarlierRunAreReplaced) {
    auto run = byAnalysisGas();
    P stale{};
    for (double& v : stale.slots)
        v = 5;
    run->result.perAnalysis.assign(4, stale);
    run->compute();
    ASSERT_EQ(2u, run->result.perAnalysis.size());
    for (const SlotValue& v : kAnalysis0)
        expectNear(v.expected, run->result.perAnalysis[0][v.slot],
                   "slot " + std::to_string(v.slot));
}

TEST(PhysChemResult, ClearEmptiesRecordsAndZeroesSummaries) {
    auto run = byAnalysisGas();
    run->compute();
    run->result.clear();
    EXPECT_TRUE(run->result.perAnalysis.empty());
    expectAllZero(run->result.mean, "mean");
    expectAllZero(run->result.range, "range");
    expectAllZero(run->result.R, "R");
    expectAllZero(run->result.U, "U");
}

struct SelectionCase {
    int32_t consist;
    const Composition* (*expected)(const AnalysisResult&);
    const char* note;
};

const SelectionCase kSelectionCases[] = {
    {0, [](const AnalysisResult& a) { return &a.compComposition; }, "component composition"},
    {1, [](const AnalysisResult& a) { return &a.cnComposition; }, "Cn+ groups"},
    {2, [](const AnalysisResult& a) { return &a.tempComposition; }, "temperature fractions"},
    {3, [](const AnalysisResult&) -> const Composition* { return nullptr; }, "outside the list"},
    {-1, [](const AnalysisResult&) -> const Composition* { return nullptr; }, "negative"},
};

TEST(PhysChemRun, SelectedCompositionFollowsCalcConsist) {
    AnalysisResult analysis;
    CalcSettings settings;
    for (const SelectionCase& c : kSelectionCases) {
        settings.calcConsist = static_cast<Consist>(c.consist);
        EXPECT_EQ(c.expected(analysis), selectedComposition(analysis, settings)) << c.note;
    }
}

// The run-level entry takes the composition calcConsist chooses and one analysis per chromatogram.
TEST(PhysChemRun, AnalysisResultEntryUsesTheChosenComposition) {
    auto run = byAnalysisGas();
    AnalysisResult analysis;
    analysis.cnComposition = run->composition;  // the component composition stays empty
    analysis.chromatograms.assign(2, nullptr);
    run->settings.calcConsist = Consist::CnGroups;
    computePhysChem(run->result, analysis, run->settings, run->db);
    ASSERT_EQ(2u, run->result.perAnalysis.size());
    expectNear(17.334435, run->result.perAnalysis[0][P::kM], "M");
    expectNear(17.3509405, run->result.mean[P::kM], "mean M");
}

}  // namespace
}  // namespace vetra
