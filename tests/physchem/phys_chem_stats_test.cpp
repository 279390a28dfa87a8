// Mean and range over the analyses, the uncertainty U and the permissible range R of the
// physico-chemical parameters, with the references they need and what happens without them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gas_fixture.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/platform/absent.h"

namespace vetra {
namespace {

using P = PhysChemParam;
using testing::byAnalysisGas;
using testing::byDifferenceGas;
using testing::GasRun;

constexpr double kRel = 1e-12;

void expectNear(double expected, double actual, const std::string& what) {
    EXPECT_NEAR(expected, actual, std::abs(expected) * kRel + 1e-15) << what;
}

struct SlotValue {
    int slot;
    double expected;
};

// ---------------------------------------------------------------------------------------------
// Mean and range.

struct MeanRangeCase {
    const char* name;
    std::vector<double> values;  // one per analysis, in one slot
    double mean;
    double range;  // kAbsentDouble: no value
};

const MeanRangeCase kMeanRangeCases[] = {
    {"two analyses", {17.0, 17.5}, 17.25, 0.5},
    {"three analyses: the mean divides by 3, the range spans all", {1.0, 2.0, 4.0}, 7.0 / 3, 3.0},
    {"equal values: range 0", {2.5, 2.5}, 2.5, 0},
    {"0 in one analysis (a Wobbe index): no value", {49.7, 0, 49.6}, 0, kAbsentDouble},
    {"negative in one analysis: no value", {1.0, -1.0}, 0, kAbsentDouble},
    {"absent in one analysis: no value", {17.0, kAbsentDouble, 17.2}, 0, kAbsentDouble},
    {"absent in every analysis", {kAbsentDouble, kAbsentDouble}, 0, kAbsentDouble},
};

TEST(PhysChemMeanRange, SlotWiseMeanAndRange) {
    for (const MeanRangeCase& c : kMeanRangeCases) {
        for (const int slot : {int(P::kZ), int(P::kWsReal), int(P::kWiKcalIdeal)}) {
            PhysChemResult result;
            result.mean[slot] = 9;  // a stale mean never survives
            for (const double v : c.values) {
                P record{};
                record[slot] = v;
                result.perAnalysis.push_back(record);
            }
            computeMeanAndRange(result);
            EXPECT_DOUBLE_EQ(c.mean, result.mean[slot]) << c.name << ", slot " << slot;
            if (isAbsent(c.range)) {
                EXPECT_TRUE(isAbsent(result.range[slot])) << c.name << ", slot " << slot;
            } else {
                EXPECT_DOUBLE_EQ(c.range, result.range[slot]) << c.name << ", slot " << slot;
            }
        }
    }
}

// A Wobbe index of 0 in one analysis: no mean, no range, and so no acceptance mark, while the
// other slots keep their values.
TEST(PhysChemMeanRange, ZeroSlotShowsNoValueAndNoMark) {
    PhysChemResult result;
    P a{};
    P b{};
    a[P::kM] = 17.3;
    b[P::kM] = 17.4;
    a[P::kWsReal] = 49.7;
    b[P::kWsReal] = 0;
    result.perAnalysis = {a, b};
    computeMeanAndRange(result);
    EXPECT_DOUBLE_EQ(17.35, result.mean[P::kM]);
    EXPECT_NEAR(0.1, result.range[P::kM], 1e-12);
    // A mean of 0 is what the tables show as no value; without a range there is no mark.
    EXPECT_EQ(0, result.mean[P::kWsReal]);
    EXPECT_TRUE(isAbsent(result.range[P::kWsReal]));
}

// ---------------------------------------------------------------------------------------------
// U and R of the two gases of gas_fixture.h, every slot 1-29, checked independently with python3
// (plain float arithmetic of the formulas). k(20 °C) = 0.041570960010311304 kmol/m3; calorific
// values at 25 °C; relative uncertainty of the calorific values 0.1 % methane and ethane, 0.2 %
// propane, 0.3 % nitrogen (whose values are 0).
//
// Methane by analysis: means M = 17.3509405, Hs = 923.90225, Hi = 833.4885125, d = 0.5990809009,
// d_real = 0.6001521339. x = mean / 100, w = U / 100 (0.0017635, 0.014514, 0.00236475,
// 0.00119475); the calorific reference is the mean gas.
//   A_s = ((0 - 923.90225) 0.0017635)^2 + ((891.56 - 923.90225) 0.014514)^2
//       + ((1562.14 - 923.90225) 0.00236475)^2 + ((2221.10 - 923.90225) 0.00119475)^2
//       = 7.554842503
//   B_s = (0.919 x 891.56 x 0.001)^2 + (0.04525 x 1562.14 x 0.001)^2
//       + (0.01525 x 2221.10 x 0.002)^2 = 0.680909818
//   U7 = sqrt(8.235752321) = 2.869800049;  U9 = U7 / 17.3509405;  U11 = k U7
//   A_i = 6.431847039, B_i = 0.552224542, U15 = 2.642739408
//   U1 = sqrt(((28.0135 - 16.043) 0.0017635)^2 + ((30.070 - 16.043) 0.00236475)^2
//        + ((44.097 - 16.043) 0.00119475)^2) = sqrt(0.002669327034) = 0.05166553042
//   U3 = U1 / 28.9626;  U5 = k U1
//   U12 = mean Ws_real x sqrt((U11 / mean Hs_v,real)^2 + (0.5 U3 / d_real)^2)
//   U13 = mean Ws x sqrt((U11 / mean Hs_v)^2 + (0.5 U3 / d)^2);  U20, U21 likewise with U19
//   U22-29 = 238.84589662749596 x U10, 11, 18, 19, 12, 13, 20, 21
// R, reference the carbon-1 record (methane), all four entries measured:
//   S_M = 0.002669327034 (the methane term is 0), S_s = 7.509866803, S_i = 6.393422369
//   R1 = 0.05166553042, R7 = 2.740413619, R15 = 2.528521775, R9 = R7 / 17.3509405, ...
const SlotValue kUByAnalysis[] = {
    {P::kM, 0.051665530421544995},
    {P::kDIdeal, 0.0017838705924725334},
    {P::kDReal, 0.0017838705924725334},
    {P::kRhoIdeal, 0.002147785699065569},
    {P::kRhoReal, 0.002147785699065569},
    {P::kHsMolReal, 2.869800048902352},
    {P::kHsMolIdeal, 2.869800048902352},
    {P::kHsMassReal, 0.16539737709908878},
    {P::kHsMassIdeal, 0.16539737709908878},
    {P::kHsVolReal, 0.1193003430705091},
    {P::kHsVolIdeal, 0.1193003430705091},
    {P::kWsReal, 0.17078454773784976},
    {P::kWsIdeal, 0.17092535053431787},
    {P::kHiMolReal, 2.642739408449378},
    {P::kHiMolIdeal, 2.642739408449378},
    {P::kHiMassReal, 0.1523110178638085},
    {P::kHiMassIdeal, 0.1523110178638085},
    {P::kHiVolReal, 0.10986121426632285},
    {P::kHiVolIdeal, 0.10986121426632285},
    {P::kWiReal, 0.15667863206375235},
    {P::kWiIdeal, 0.15680816321570795},
    {P::kHsVolKcalReal, 28.49439740864362},
    {P::kHsVolKcalIdeal, 28.49439740864362},
    {P::kHiVolKcalReal, 26.239900226025334},
    {P::kHiVolKcalIdeal, 26.239900226025334},
    {P::kWsKcalReal, 40.79118843456811},
    {P::kWsKcalIdeal, 40.8248186047382},
    {P::kWiKcalReal, 37.42204835763647},
    {P::kWiKcalIdeal, 37.4529863417665},
};
const SlotValue kRByAnalysis[] = {
    {P::kM, 0.051665530421544995},
    {P::kDIdeal, 0.0017838705924725334},
    {P::kDReal, 0.0017838705924725334},
    {P::kRhoIdeal, 0.002147785699065569},
    {P::kRhoReal, 0.002147785699065569},
    {P::kHsMolReal, 2.7404136190293094},
    {P::kHsMolIdeal, 2.7404136190293094},
    {P::kHsMassReal, 0.15794035020921832},
    {P::kHsMassIdeal, 0.15794035020921832},
    {P::kHsVolReal, 0.1139216249683799},
    {P::kHsVolIdeal, 0.1139216249683799},
    {P::kWsReal, 0.1645514055135279},
    {P::kWsIdeal, 0.1646861901590635},
    {P::kHiMolReal, 2.5285217754263267},
    {P::kHiMolIdeal, 2.5285217754263267},
    {P::kHiMassReal, 0.1457282258230513},
    {P::kHiMassIdeal, 0.1457282258230513},
    {P::kHiVolReal, 0.10511307761144917},
    {P::kHiVolIdeal, 0.10511307761144917},
    {P::kWiReal, 0.15115360322860177},
    {P::kWiIdeal, 0.15127781351171596},
    {P::kHsVolKcalReal, 27.20971266083403},
    {P::kHsVolKcalIdeal, 27.20971266083403},
    {P::kHiVolKcalReal, 25.105827269382146},
    {P::kHiVolKcalIdeal, 25.105827269382146},
    {P::kWsKcalReal, 39.302427991193255},
    {P::kWsKcalIdeal, 39.33462075070782},
    {P::kWiKcalReal, 36.102417891612156},
    {P::kWiKcalIdeal, 36.13208500805292},
};

// Methane by difference: helium 0.02 (added, w 0.000034), nitrogen, methane 91.88 by difference
// (w 0.003182687917), ethane, propane; means M = 17.34853242, Hs = 923.723938.
// U: the calorific reference is the methane record (891.56 / 802.69 kJ/mol at 25 °C):
//   A_s = ((0 - 891.56) 0.0017635)^2 + ((1562.14 - 891.56) 0.00236475)^2
//       + ((2221.10 - 891.56) 0.00119475)^2 + helium ((0 - 891.56) 0.000034)^2 = 7.510785684
//   B_s = (0.9188 x 891.56 x 0.001)^2 + (0.04525 x 1562.14 x 0.001)^2
//       + (0.01525 x 2221.10 x 0.002)^2 = 0.680617652;  U7 = 2.862062776
//   U1 takes helium too: S = 0.002669327034 + ((4.0026 - 16.043) 0.000034)^2 = 0.00266949462
// R leaves out helium (added) and methane (by difference): S_M = 0.002669327034 as above.
const SlotValue kUByDifference[] = {
    {P::kM, 0.05166715223896096},
    {P::kDIdeal, 0.0017839265894277782},
    {P::kDReal, 0.0017839265894277782},
    {P::kRhoIdeal, 0.0021478531195725124},
    {P::kRhoReal, 0.0021478531195725124},
    {P::kHsMolReal, 2.8620627763138993},
    {P::kHsMolIdeal, 2.8620627763138993},
    {P::kHsMassReal, 0.16497434520826745},
    {P::kHsMassIdeal, 0.16497434520826745},
    {P::kHsVolReal, 0.11897869722114565},
    {P::kHsVolIdeal, 0.11897869722114565},
    {P::kWsReal, 0.1704214366170867},
    {P::kWsIdeal, 0.1705618207493892},
    {P::kHiMolReal, 2.6355559017551125},
    {P::kHiMolIdeal, 2.6355559017551125},
    {P::kHiMassReal, 0.15191808955071906},
    {P::kHiMassIdeal, 0.15191808955071906},
    {P::kHiVolReal, 0.10956258899680173},
    {P::kHiVolIdeal, 0.10956258899680173},
    {P::kWiReal, 0.1563400995926375},
    {P::kWiIdeal, 0.15646924224971032},
    {P::kHsVolKcalReal, 28.417573617355895},
    {P::kHsVolKcalIdeal, 28.417573617355895},
    {P::kHiVolKcalReal, 26.16857480577093},
    {P::kHiVolKcalIdeal, 26.16857480577093},
    {P::kWsKcalReal, 40.70446083335404},
    {P::kWsKcalIdeal, 40.73799100730611},
    {P::kWiKcalReal, 37.34119126603552},
    {P::kWiKcalIdeal, 37.372036459756934},
};
const SlotValue kRByDifference[] = {
    {P::kM, 0.051665530421544995},
    {P::kDIdeal, 0.0017838705924725334},
    {P::kDReal, 0.0017838705924725334},
    {P::kRhoIdeal, 0.002147785699065569},
    {P::kRhoReal, 0.002147785699065569},
    {P::kHsMolReal, 2.7404136190293094},
    {P::kHsMolIdeal, 2.7404136190293094},
    {P::kHsMassReal, 0.157962273273909},
    {P::kHsMassIdeal, 0.157962273273909},
    {P::kHsVolReal, 0.1139216249683799},
    {P::kHsVolIdeal, 0.1139216249683799},
    {P::kWsReal, 0.16456110220175466},
    {P::kWsIdeal, 0.16469583033198582},
    {P::kHiMolReal, 2.5285217754263267},
    {P::kHiMolIdeal, 2.5285217754263267},
    {P::kHiMassReal, 0.14574845377187975},
    {P::kHiMassIdeal, 0.14574845377187975},
    {P::kHiVolReal, 0.10511307761144917},
    {P::kHiVolIdeal, 0.10511307761144917},
    {P::kWiReal, 0.1511625792801383},
    {P::kWiIdeal, 0.15128673769588957},
    {P::kHsVolKcalReal, 27.20971266083403},
    {P::kHsVolKcalIdeal, 27.20971266083403},
    {P::kHiVolKcalReal, 25.105827269382146},
    {P::kHiVolKcalIdeal, 25.105827269382146},
    {P::kWsKcalReal, 39.30474400538709},
    {P::kWsKcalIdeal, 39.3369232664531},
    {P::kWiKcalReal, 36.10456178468957},
    {P::kWiKcalIdeal, 36.134216512823535},
};

double valueOf(const SlotValue* table, std::size_t size, int slot) {
    for (std::size_t i = 0; i < size; ++i) {
        if (table[i].slot == slot)
            return table[i].expected;
    }
    return kAbsentDouble;
}

template <std::size_t N>
void expectTable(const SlotValue (&table)[N], const P& actual, const std::string& what) {
    for (const SlotValue& v : table)
        expectNear(v.expected, actual[v.slot], what + ", slot " + std::to_string(v.slot));
}

TEST(PhysChemUncertainty, MethaneByAnalysisMatchesHandCalculation) {
    auto run = byAnalysisGas();
    run->compute();
    expectTable(kUByAnalysis, run->result.U, "U");
    EXPECT_EQ(0, run->result.U[P::kZ]);  // not computed
}

TEST(PhysChemUncertainty, MethaneByDifferenceUsesTheMethaneRecord) {
    auto run = byDifferenceGas();
    run->compute();
    expectTable(kUByDifference, run->result.U, "U");
    EXPECT_EQ(0, run->result.U[P::kZ]);
}

// The methane reference is read at the combustion temperature: at 0 °C (column 3 of the table,
// methane 889.06 / 802.90 kJ/mol, ethane 1563.98, propane 2223.95) python3 gives
//   A_s = 7.549938636, B_s = 0.676883245, U7 = 2.868243693, U15 = 2.636972400.
TEST(PhysChemUncertainty, MethaneReferenceAtTheCombustionTemperature) {
    auto run = byDifferenceGas();
    run->settings.indexCombustT = 0;
    run->compute();
    expectNear(2.8682436927503114, run->result.U[P::kHsMolIdeal], "U7");
    expectNear(2.636972399867994, run->result.U[P::kHiMolIdeal], "U15");
}

// Only components unknown to the table: every record has M = 0 and Hs = 0, so no mean but Z's
// has a value.
// U7 and U15 have no reference (the mean gas), U1-U5 none either (no methane entry); R has its
// carbon-1 reference but no measured entry, so its sums are 0; the Wobbe values follow their guard.
TEST(PhysChemUncertainty, UnknownComponentsOnly) {
    auto run = byAnalysisGas();
    for (CompositionEntry& e : run->composition.entries)
        e.component = nullptr;
    run->composition.methaneIndex = kAbsentInt;
    run->compute();
    const PhysChemResult& r = run->result;
    EXPECT_EQ(1.0, r.mean[P::kZ]);  // no summation factors: Z = 1 in both analyses
    for (int s = P::kM; s < P::kSlotCount; ++s) {
        EXPECT_EQ(0, r.mean[s]) << "mean slot " << s;
        EXPECT_TRUE(isAbsent(r.range[s])) << "range slot " << s;
    }
    for (const int s : {P::kM, P::kDReal, P::kRhoIdeal, P::kHsMolIdeal, P::kHsMassReal,
                        P::kHsVolIdeal, P::kHiMolReal, P::kHiVolReal, P::kHsVolKcalReal})
        EXPECT_TRUE(isAbsent(r.U[s])) << "U slot " << s;
    for (const int s : {P::kWsReal, P::kWiIdeal, P::kWsKcalReal, P::kWiKcalIdeal})
        EXPECT_EQ(0, r.U[s]) << "U slot " << s;
    for (int s = 1; s < P::kSlotCount; ++s)
        EXPECT_EQ(0, r.R[s]) << "R slot " << s;
}

// An air record whose Z is 0 gives zAir = 0: every real relative density is 0, so the mean real
// relative density has no value and the Wobbe U and R are 0 by their guard, even though the
// ideal relative density is positive.
TEST(PhysChemUncertainty, WobbeNeedsAPositiveMeanRealRelativeDensity) {
    auto run = byAnalysisGas();
    run->db.records()[1].Z[2] = 0;  // air at 20 °C
    run->compute();
    ASSERT_GT(run->result.mean[P::kDIdeal], 0);
    ASSERT_EQ(0, run->result.mean[P::kDReal]);
    for (const int s : {P::kWsReal, P::kWsIdeal, P::kWiReal, P::kWiIdeal, P::kWsKcalReal,
                        P::kWsKcalIdeal, P::kWiKcalReal, P::kWiKcalIdeal}) {
        EXPECT_EQ(0, run->result.U[s]) << "U slot " << s;
        EXPECT_EQ(0, run->result.R[s]) << "R slot " << s;
    }
}

TEST(PhysChemPermissibleRange, MethaneByAnalysisMatchesHandCalculation) {
    auto run = byAnalysisGas();
    run->compute();
    expectTable(kRByAnalysis, run->result.R, "R");
    EXPECT_EQ(0, run->result.R[P::kZ]);
}

TEST(PhysChemPermissibleRange, AddedAndDifferenceEntriesAreLeftOut) {
    auto run = byDifferenceGas();
    run->compute();
    expectTable(kRByDifference, run->result.R, "R");
    // Helium is in U1 but not in R1.
    EXPECT_GT(run->result.U[P::kM], run->result.R[P::kM]);
}

// One ethane entry (w = 0.236475 / 100) against the methane record: the flags decide whether it
// counts. R1 = (30.070 - 16.043) w = 0.03317034825; R7 = (1562.14 - 891.56) w = 1.585754055.
struct FlagCase {
    bool isFixed;
    bool isDifference;
    double r1;
    double r7;
};

const FlagCase kFlagCases[] = {
    {false, false, 0.03317034825, 1.5857540550000004},
    {true, false, 0, 0},
    {false, true, 0, 0},
    {true, true, 0, 0},
};

TEST(PhysChemPermissibleRange, FixedAndDifferenceFlagsExcludeAnEntry) {
    for (const FlagCase& c : kFlagCases) {
        auto run = byAnalysisGas();
        CompositionEntry ethane = run->composition.entries[2];
        ethane.isFixed = c.isFixed;
        ethane.isDifference = c.isDifference;
        run->composition.entries = {ethane};
        run->composition.methaneIndex = kAbsentInt;
        run->compute();
        const std::string what = std::string("fixed ") + (c.isFixed ? "1" : "0") + ", difference " +
                                 (c.isDifference ? "1" : "0");
        expectNear(c.r1, run->result.R[P::kM], what + ": R1");
        expectNear(c.r7, run->result.R[P::kHsMolIdeal], what + ": R7");
        // Without a spread of the molar mass the mass values get none (R1 > 0 guard).
        if (c.r1 == 0) {
            EXPECT_EQ(0, run->result.R[P::kHsMassIdeal]) << what;
        }
    }
}

// The reference of R is the last carbon-1 record: a second one with M 17.0 appended to the table
// gives R1 = (30.070 - 17.0) x 0.00236475 = 0.0309072825 for ethane alone.
TEST(PhysChemPermissibleRange, LastCarbonOneRecordIsTheReference) {
    testing::RecordData second = testing::kMethane;
    second.id = 9;
    second.name = "Метан (эталон)";
    second.molarMass = 17.0;
    auto run = byAnalysisGas(/*withAir=*/true, {second});
    CompositionEntry ethane = run->composition.entries[2];
    run->composition.entries = {ethane};
    run->composition.methaneIndex = kAbsentInt;
    run->compute();
    expectNear(0.0309072825, run->result.R[P::kM], "R1");
}

// R1 = 0 (the only measured entry has the reference's molar mass) while R7 > 0: the mass values
// follow the R1 > 0 guard and are 0, not R7 / mean M.
TEST(PhysChemPermissibleRange, MassValuesNeedASpreadOfMolarMass) {
    testing::RecordData heavyEthane = testing::kEthane;
    heavyEthane.name = "Этан (М как у метана)";
    heavyEthane.molarMass = testing::kMethane.molarMass;
    auto run = byAnalysisGas(/*withAir=*/true, {heavyEthane});
    CompositionEntry ethane = run->composition.entries[2];
    ethane.component = run->record(heavyEthane.name);
    run->composition.entries = {ethane};
    run->composition.methaneIndex = kAbsentInt;
    run->compute();
    EXPECT_EQ(0, run->result.R[P::kM]);
    expectNear(1.5857540550000004, run->result.R[P::kHsMolIdeal], "R7");
    for (const int s : {P::kHsMassReal, P::kHsMassIdeal, P::kHiMassReal, P::kHiMassIdeal})
        EXPECT_EQ(0, run->result.R[s]) << "slot " << s;
}

// Nitrogen at a concentration outside its table-3 row keeps the code -3 as its U (w = -0.03).
// The molar-mass sums of U and R take only a positive w, so nitrogen drops out of them; the
// calorific sum A of U tests the concentration only, so the code enters it squared, as the
// formula is written (python3 check):
//   A_s = ((0 - 923.90225) (-0.03))^2 + 7.554842503 - ((0 - 923.90225) 0.0017635)^2 = 773.1360495
//   U7 = sqrt(773.1360495 + 0.680909818) = 27.81756566
//   U1 = R1 = sqrt(((30.070 - 16.043) 0.00236475)^2 + ((44.097 - 16.043) 0.00119475)^2)
//      = 0.04715608036
TEST(PhysChemUncertainty, NegativeCodeOfTableThreeCountsOnlyWhereNotTested) {
    auto run = byAnalysisGas();
    run->composition.entries[0].U = -3;
    run->compute();
    expectNear(0.04715608036461524, run->result.U[P::kM], "U1");
    expectNear(0.04715608036461524, run->result.R[P::kM], "R1");
    expectNear(27.817565661973834, run->result.U[P::kHsMolIdeal], "U7");
    expectNear(25.100923935727202, run->result.U[P::kHiMolIdeal], "U15");
    expectNear(2.244514700315726, run->result.R[P::kHsMolIdeal], "R7");
}

// Relative uncertainty of the calorific values by name (any letter case) and carbon number: one
// component at 100 mol % with U 0 and Hs = 1000 kJ/mol gives U7 = 1000 x share / 100.
struct ShareCase {
    const char* name;
    int32_t carbon;
    double u7;
};

const ShareCase kShareCases[] = {
    {"Метан", 1, 1.0},  {"мЕТАН", 1, 1.0},   {"Этан", 2, 1.0},
    {"Этан", 3, 3.0},   {"Пропан", 3, 2.0},  {"ПРОПАН", 3, 2.0},
    {"Пропан", 2, 3.0}, {"н-Бутан", 4, 3.0}, {"Азот", -1, 3.0},
};

TEST(PhysChemUncertainty, CalorificShareByNameAndCarbon) {
    for (const ShareCase& c : kShareCases) {
        testing::RecordData d{0,
                              c.name,
                              c.carbon,
                              20.0,
                              {1, 1, 1},
                              {0, 0, 0},
                              {1000, 1000, 1000, 1000},
                              {900, 900, 900, 900}};
        auto run = std::make_unique<GasRun>();
        run->add(testing::kAir);
        run->add(d);
        run->composition.entries.push_back(
            testing::measured(run->record(c.name), 100, 0, {100, 100}, {100, 100}));
        run->settings.calcMethodCH4 = MethaneMethod::ByAnalysis;
        run->compute();
        expectNear(c.u7, run->result.U[P::kHsMolIdeal],
                   std::string(c.name) + " carbon " + std::to_string(c.carbon));
    }
}

// ---------------------------------------------------------------------------------------------
// Missing references: every value built on one is absent, every other value is as computed.

struct MissingCase {
    const char* name;
    std::function<std::unique_ptr<GasRun>()> build;
    const SlotValue* u;
    std::size_t uSize;
    const SlotValue* r;
    std::size_t rSize;
    std::vector<int> absentU;
    std::vector<int> absentR;
};

const std::vector<int> kAll = [] {
    std::vector<int> all;
    for (int s = 1; s < P::kSlotCount; ++s)
        all.push_back(s);
    return all;
}();

// Slots built on the molar mass of air: the relative densities, and through U3/R3 the Wobbe
// indices (the mean real relative density is positive here) with their kcal companions.
const std::vector<int> kNeedAir = {P::kDIdeal,     P::kDReal,      P::kWsReal,     P::kWsIdeal,
                                   P::kWiReal,     P::kWiIdeal,    P::kWsKcalReal, P::kWsKcalIdeal,
                                   P::kWiKcalReal, P::kWiKcalIdeal};
// Slots built on the molar mass of the methane entry: U1-U5, then the Wobbe indices.
const std::vector<int> kNeedMethaneMass = {
    P::kM,           P::kDIdeal,     P::kDReal,      P::kRhoIdeal, P::kRhoReal,
    P::kWsReal,      P::kWsIdeal,    P::kWiReal,     P::kWiIdeal,  P::kWsKcalReal,
    P::kWsKcalIdeal, P::kWiKcalReal, P::kWiKcalIdeal};

const MissingCase kMissingCases[] = {
    {"no Воздух record", [] { return byAnalysisGas(/*withAir=*/false); }, kUByAnalysis,
     std::size(kUByAnalysis), kRByAnalysis, std::size(kRByAnalysis), kNeedAir, kNeedAir},
    {"no methane entry (methane by analysis)",
     [] {
         auto run = byAnalysisGas();
         run->composition.methaneIndex = kAbsentInt;
         return run;
     },
     kUByAnalysis,
     std::size(kUByAnalysis),
     kRByAnalysis,
     std::size(kRByAnalysis),
     kNeedMethaneMass,
     {}},
    {"methane index outside the composition",
     [] {
         auto run = byAnalysisGas();
         run->composition.methaneIndex = 4;
         return run;
     },
     kUByAnalysis,
     std::size(kUByAnalysis),
     kRByAnalysis,
     std::size(kRByAnalysis),
     kNeedMethaneMass,
     {}},
    {"methane entry without a record (methane by difference)",
     [] {
         auto run = byDifferenceGas();
         run->composition.entries[2].component = nullptr;
         return run;
     },
     // The methane entry then adds nothing to the records, so the means and R move; only U is
     // checked.
     kUByDifference,
     std::size(kUByDifference),
     nullptr,
     0,
     kAll,
     {}},
    {"no carbon-1 record",
     [] {
         auto run = byAnalysisGas();
         run->db.records()[2].carbon = -1;  // methane, still "Метан" for the 0.1 % share
         return run;
     },
     kUByAnalysis,
     std::size(kUByAnalysis),
     kRByAnalysis,
     std::size(kRByAnalysis),
     {},
     kAll},
    {"molar mass of air absent in its record",
     [] {
         auto run = byAnalysisGas();
         run->db.records()[1].molarMass = kAbsentDouble;
         return run;
     },
     kUByAnalysis, std::size(kUByAnalysis), kRByAnalysis, std::size(kRByAnalysis), kNeedAir,
     kNeedAir},
};

bool contains(const std::vector<int>& slots, int slot) {
    for (const int s : slots) {
        if (s == slot)
            return true;
    }
    return false;
}

void expectMissing(const P& actual, const SlotValue* table, std::size_t size,
                   const std::vector<int>& absent, const std::string& what) {
    for (int s = 1; s < P::kSlotCount; ++s) {
        const std::string where = what + ", slot " + std::to_string(s);
        if (contains(absent, s)) {
            EXPECT_TRUE(isAbsent(actual[s])) << where << " = " << actual[s];
        } else {
            expectNear(valueOf(table, size, s), actual[s], where);
        }
    }
}

TEST(PhysChemReferences, MissingReferenceLeavesItsValuesAbsent) {
    for (const MissingCase& c : kMissingCases) {
        auto run = c.build();
        run->compute();
        expectMissing(run->result.U, c.u, c.uSize, c.absentU, std::string(c.name) + ": U");
        if (c.r != nullptr)
            expectMissing(run->result.R, c.r, c.rSize, c.absentR, std::string(c.name) + ": R");
    }
}

// ---------------------------------------------------------------------------------------------
// An analysis without a meaningful record: no mean, no range; U and R keep what does not depend
// on a mean, what divides by a mean without value is absent, and the Wobbe values follow their
// guard (mean real relative density not positive: 0). Nothing is infinite or NaN.

enum class Expect { Value, Absent, Zero };

struct AfterAbsentCase {
    int slot;
    Expect u;
    Expect r;
};

const AfterAbsentCase kAfterAbsent[] = {
    {P::kM, Expect::Value, Expect::Value},
    {P::kDIdeal, Expect::Value, Expect::Value},
    {P::kRhoReal, Expect::Value, Expect::Value},
    // U: the calorific reference is the mean gas, which has no value; R: the carbon-1 record.
    {P::kHsMolIdeal, Expect::Absent, Expect::Value},
    {P::kHiMolReal, Expect::Absent, Expect::Value},
    // Divided by the mean molar mass, which has no value.
    {P::kHsMassIdeal, Expect::Absent, Expect::Absent},
    {P::kHiMassReal, Expect::Absent, Expect::Absent},
    {P::kHsVolReal, Expect::Absent, Expect::Value},
    {P::kHiVolIdeal, Expect::Absent, Expect::Value},
    {P::kHsVolKcalIdeal, Expect::Absent, Expect::Value},
    {P::kWsReal, Expect::Zero, Expect::Zero},
    {P::kWiIdeal, Expect::Zero, Expect::Zero},
    {P::kWsKcalReal, Expect::Zero, Expect::Zero},
};

void expectKind(Expect kind, double expected, double actual, const std::string& what) {
    switch (kind) {
        case Expect::Value:
            expectNear(expected, actual, what);
            break;
        case Expect::Absent:
            EXPECT_TRUE(isAbsent(actual)) << what << " = " << actual;
            break;
        case Expect::Zero:
            EXPECT_EQ(0, actual) << what;
            break;
    }
}

TEST(PhysChemAbsent, AbsentAnalysisNeverMakesAWrongNumber) {
    auto run = byAnalysisGas();
    run->composition.entries[2].slots[1].normC = kAbsentDouble;  // ethane, analysis 1
    run->compute();
    const PhysChemResult& r = run->result;
    for (int s = 0; s < P::kSlotCount; ++s) {
        EXPECT_EQ(0, r.mean[s]) << "mean slot " << s;
        EXPECT_TRUE(isAbsent(r.range[s])) << "range slot " << s;
        EXPECT_TRUE(std::isfinite(r.U[s])) << "U slot " << s;
        EXPECT_TRUE(std::isfinite(r.R[s])) << "R slot " << s;
    }
    for (const AfterAbsentCase& c : kAfterAbsent) {
        const std::string slot = "slot " + std::to_string(c.slot);
        expectKind(c.u, valueOf(kUByAnalysis, std::size(kUByAnalysis), c.slot), r.U[c.slot],
                   "U " + slot);
        expectKind(c.r, valueOf(kRByAnalysis, std::size(kRByAnalysis), c.slot), r.R[c.slot],
                   "R " + slot);
    }
}

// The U and R steps apply the temperature rule again on their own.
TEST(PhysChemUncertainty, StepsCorrectTheTemperatureIndexesToo) {
    auto run = byAnalysisGas();
    run->compute();
    run->settings.indexCombustT = 11;
    run->settings.indexMeasurT = 4;
    computeUncertainty(run->result, run->composition, run->settings, run->db);
    EXPECT_EQ(3, run->settings.indexCombustT);
    EXPECT_EQ(2, run->settings.indexMeasurT);
    expectTable(kUByAnalysis, run->result.U, "U at 25 °C / 20 °C");
    run->settings.indexCombustT = -4;
    run->settings.indexMeasurT = 3;
    computePermissibleRange(run->result, run->composition, run->settings, run->db);
    EXPECT_EQ(3, run->settings.indexCombustT);
    EXPECT_EQ(2, run->settings.indexMeasurT);
    expectTable(kRByAnalysis, run->result.R, "R at 25 °C / 20 °C");
}

}  // namespace
}  // namespace vetra
