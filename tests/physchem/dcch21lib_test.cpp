// The GOST 31369 arithmetic of one composition: compressibility by summation factors, molar mass,
// relative density, density, calorific values, Wobbe indices, the kcal conversion, the mean and
// range helper and the molar density of the ideal gas.
#include "vetra/physchem/dcch21lib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using P = PhysChemParam;

constexpr double kRel = 1e-12;  // relative tolerance: the same IEEE operations, other order only
constexpr double kKcal = 238.84589662749596;

void expectNear(double expected, double actual, const char* what) {
    EXPECT_NEAR(expected, actual, std::abs(expected) * kRel + 1e-15) << what;
}

struct Gas {
    std::vector<double> x, sqrtB, M, Hs, Hi;
    double zAir;
    double tMeter;
};

P compute(Gas g) {
    P out{};
    Dcch21Lib lib;
    lib.Calc31369(static_cast<int>(g.x.size()), g.x.data(), g.sqrtB.data(), g.M.data(), g.Hs.data(),
                  g.Hi.data(), g.zAir, g.tMeter, out);
    return out;
}

// Methane 0.90, ethane 0.06, nitrogen 0.04 at t_m = 20 °C, t_c = 25 °C, zAir = 0.99963.
// Properties: sqrt(b) 0.0436 / 0.0894 / 0.0164; M 16.043 / 30.070 / 28.0135 kg/kmol;
// Hs 891.56 / 1562.14 / 0 and Hi 802.69 / 1428.84 / 0 kJ/mol.
const Gas kMethaneEthaneNitrogen{{0.90, 0.06, 0.04},
                                 {0.0436, 0.0894, 0.0164},
                                 {16.043, 30.070, 28.0135},
                                 {891.56, 1562.14, 0},
                                 {802.69, 1428.84, 0},
                                 0.99963,
                                 20};

struct SlotCase {
    int slot;
    double expected;
    const char* note;
};

// Hand calculation, checked independently with python3 (plain float arithmetic of the formulas):
//   k   = 101.325 / (293.15 x 8.31451) = 0.041570960010311304 kmol/m3
//   S   = 0.9 x 0.0436 + 0.06 x 0.0894 + 0.04 x 0.0164 = 0.04526;  Z = 1 - S^2 = 0.9979515324
//   M   = 0.9 x 16.043 + 0.06 x 30.070 + 0.04 x 28.0135 = 17.36344
//   d   = 17.36344 / 28.9626 = 0.5995124747;  d_real = d x 0.99963 / Z = 0.6005208025
//   rho = k x M = 0.7218148699;  rho_real = rho / Z = 0.7232965194
//   Hs  = 0.9 x 891.56 + 0.06 x 1562.14 = 896.1324;  Hs / M = 51.6103030275
//   Hs_v = k x Hs = 37.2530841643;  / Z = 37.3295525433
//   Ws  = 37.2530841643 / sqrt(0.5995124747) = 48.1130757778;  real 37.32955 / sqrt(0.60052) =
//         48.1713431786
//   Hi  = 0.9 x 802.69 + 0.06 x 1428.84 = 808.1514;  Hi / M = 46.5432771386
//   Hi_v = 33.5956295317, real 33.6645903543;  Wi = 43.3894026688, real 43.4419494593
const SlotCase kHandCase[] = {
    {P::kZ, 0.9979515324, "1 - S^2"},
    {P::kM, 17.363439999999997, "sum x M"},
    {P::kDIdeal, 0.5995124747087622, "M / 28.9626"},
    {P::kDReal, 0.6005208025001676, "d x zAir / Z"},
    {P::kRhoIdeal, 0.7218148698814396, "k M"},
    {P::kRhoReal, 0.7232965193665548, "k M / Z"},
    {P::kHsMolReal, 896.1324, "sum x Hs"},
    {P::kHsMolIdeal, 896.1324, "sum x Hs"},
    {P::kHsMassReal, 51.61030302751068, "Hs / M"},
    {P::kHsMassIdeal, 51.61030302751068, "Hs / M"},
    {P::kHsVolReal, 37.329552543251644, "k Hs / Z"},
    {P::kHsVolIdeal, 37.253084164344294, "k Hs"},
    {P::kWsReal, 48.17134317858269, "Hs_v,real / sqrt(d_real)"},
    {P::kWsIdeal, 48.11307577781808, "Hs_v / sqrt(d)"},
    {P::kHiMolReal, 808.1514000000001, "sum x Hi"},
    {P::kHiMolIdeal, 808.1514000000001, "sum x Hi"},
    {P::kHiMassReal, 46.54327713863153, "Hi / M"},
    {P::kHiMassIdeal, 46.54327713863153, "Hi / M"},
    {P::kHiVolReal, 33.664590354285124, "k Hi / Z"},
    {P::kHiVolIdeal, 33.5956295316771, "k Hi"},
    {P::kWiReal, 43.4419494593121, "Hi_v,real / sqrt(d_real)"},
    {P::kWiIdeal, 43.38940266879065, "Hi_v / sqrt(d)"},
};

TEST(Calc31369, MethaneEthaneNitrogenMatchesHandCalculation) {
    const P out = compute(kMethaneEthaneNitrogen);
    for (const SlotCase& c : kHandCase)
        expectNear(c.expected, out[c.slot], c.note);
}

TEST(Calc31369, LeavesKcalSlotsAndInputsAlone) {
    P out{};
    for (int s = P::kHsVolKcalReal; s < P::kSlotCount; ++s)
        out[s] = 7.0 + s;
    Gas g = kMethaneEthaneNitrogen;
    Dcch21Lib lib;
    lib.Calc31369(3, g.x.data(), g.sqrtB.data(), g.M.data(), g.Hs.data(), g.Hi.data(), g.zAir,
                  g.tMeter, out);
    for (int s = P::kHsVolKcalReal; s < P::kSlotCount; ++s)
        EXPECT_EQ(7.0 + s, out[s]) << "slot " << s;
    EXPECT_EQ(kMethaneEthaneNitrogen.x, g.x);
    EXPECT_EQ(kMethaneEthaneNitrogen.Hs, g.Hs);
}

// Summation factors all 0: Z = 1 exactly, so the real relative density is the ideal one times zAir
// and every real volumetric value equals the ideal one. Fractions sum to 1.
struct IdealCase {
    const char* name;
    Gas gas;
};

const IdealCase kIdealCases[] = {
    {"methane and ethane, zAir 0.99963, 15 °C",
     {{0.5, 0.5}, {0, 0}, {16.043, 30.070}, {891.56, 1562.14}, {802.69, 1428.84}, 0.99963, 15}},
    {"pure methane, zAir 1.0, 0 °C", {{1.0}, {0}, {16.043}, {889.06}, {802.90}, 1.0, 0}},
    {"three components, zAir 0.99941, 20 °C",
     {{0.7, 0.2, 0.1},
      {0, 0, 0},
      {16.043, 30.070, 44.097},
      {891.56, 1562.14, 2221.10},
      {802.69, 1428.84, 2043.37},
      0.99941,
      20}},
};

TEST(Calc31369, ZeroSummationFactorsGiveIdealBehaviour) {
    for (const IdealCase& c : kIdealCases) {
        SCOPED_TRACE(c.name);
        const P out = compute(c.gas);
        EXPECT_EQ(1.0, out[P::kZ]);
        EXPECT_DOUBLE_EQ(out[P::kDIdeal] * c.gas.zAir, out[P::kDReal]);
        EXPECT_EQ(out[P::kRhoIdeal], out[P::kRhoReal]);
        EXPECT_EQ(out[P::kHsVolIdeal], out[P::kHsVolReal]);
        EXPECT_EQ(out[P::kHiVolIdeal], out[P::kHiVolReal]);
        // Wobbe differs only through zAir in the relative density.
        EXPECT_DOUBLE_EQ(out[P::kWsIdeal] / std::sqrt(c.gas.zAir), out[P::kWsReal]);
        EXPECT_DOUBLE_EQ(out[P::kWiIdeal] / std::sqrt(c.gas.zAir), out[P::kWiReal]);
    }
}

// Methane and ethane 0.5 each, no summation factors, 15 °C, zAir 0.99963 (python3 check):
// M = 23.0565, d = 0.7960783908, d_real = 0.7957838417, k = 0.04229230236690182,
// Hs = 1226.85, Hs_v = 51.8863111588, Ws = 58.1533687750, Ws_real = 58.1641301346.
TEST(Calc31369, ZeroSummationFactorsHandValues) {
    const P out = compute(kIdealCases[0].gas);
    expectNear(23.0565, out[P::kM], "M");
    expectNear(0.7957838417476333, out[P::kDReal], "d_real");
    expectNear(51.88631115883349, out[P::kHsVolReal], "Hs_v");
    expectNear(58.15336877499018, out[P::kWsIdeal], "Ws");
    expectNear(58.164130134582926, out[P::kWsReal], "Ws_real");
}

// M = 0 (nothing with a molar mass): the mass values and, through d = 0, the Wobbe indices are 0;
// the molar and volumetric values stay as summed.
struct NoMassCase {
    const char* name;
    Gas gas;
    double hsMolar;  // expected slot 7
};

const NoMassCase kNoMassCases[] = {
    {"no components", {{}, {}, {}, {}, {}, 0.99963, 20}, 0},
    {"fraction without molar mass",
     {{0.9}, {0.0436}, {0}, {891.56}, {802.69}, 0.99963, 20},
     0.9 * 891.56},
    {"zero fraction", {{0}, {0.0436}, {16.043}, {891.56}, {802.69}, 0.99963, 20}, 0},
};

TEST(Calc31369, MolarMassZeroGuards) {
    for (const NoMassCase& c : kNoMassCases) {
        SCOPED_TRACE(c.name);
        const P out = compute(c.gas);
        EXPECT_EQ(0, out[P::kM]);
        EXPECT_EQ(0, out[P::kDIdeal]);
        EXPECT_EQ(0, out[P::kDReal]);
        for (const int s : {P::kHsMassReal, P::kHsMassIdeal, P::kHiMassReal, P::kHiMassIdeal,
                            P::kWsReal, P::kWsIdeal, P::kWiReal, P::kWiIdeal})
            EXPECT_EQ(0, out[s]) << "slot " << s;
        EXPECT_DOUBLE_EQ(c.hsMolar, out[P::kHsMolIdeal]);
        for (int s = 0; s <= P::kWiIdeal; ++s)
            EXPECT_TRUE(std::isfinite(out[s])) << "slot " << s;
    }
}

// A negative relative density (a molar mass below 0 typed into a table) also gives Wobbe 0.
TEST(Calc31369, NegativeRelativeDensityGivesZeroWobbe) {
    const P out = compute({{1.0}, {0}, {-16.043}, {891.56}, {802.69}, 0.99963, 20});
    EXPECT_LT(out[P::kDIdeal], 0);
    EXPECT_EQ(0, out[P::kWsIdeal]);
    EXPECT_EQ(0, out[P::kWsReal]);
    EXPECT_EQ(0, out[P::kWiIdeal]);
    EXPECT_EQ(0, out[P::kWiReal]);
    EXPECT_EQ(0, out[P::kHsMassIdeal]);  // M < 0 is not above 0 either
}

class MolarDensityProbe : public Dcch21Lib {
public:
    using Dcch21Lib::GetConstPRT;
};

struct DensityCase {
    double t;
    double expected;  // 101.325 / ((t + 273.15) x 8.31451), kmol/m3, python3 check
};

const DensityCase kDensityCases[] = {
    {0, 0.04461477915805513},
    {15, 0.04229230236690182},
    {20, 0.041570960010311304},
    {25, 0.04087381159491115},
};

TEST(GetConstPRT, IdealGasMolarDensity) {
    MolarDensityProbe probe;
    for (const DensityCase& c : kDensityCases)
        EXPECT_NEAR(c.expected, probe.GetConstPRT(c.t), c.expected * kRel) << c.t << " °C";
}

struct AverageCase {
    const char* name;
    std::vector<double> values;
    double mean;
    double range;
};

const AverageCase kAverageCases[] = {
    {"empty list gives 0 and 0", {}, 0, 0},
    {"one value is the mean, range 0", {17.36}, 17.36, 0},
    {"three values", {3.0, 1.0, 2.0}, 2.0, 2.0},
    {"negative values: largest starts below every finite value", {-1.0, -3.0}, -2.0, 2.0},
    {"equal values", {0.5, 0.5, 0.5, 0.5}, 0.5, 0},
};

TEST(AverageDiff, MeanAndRange) {
    Dcch21Lib lib;
    for (const AverageCase& c : kAverageCases) {
        double mean = 99;
        double range = 99;
        std::vector<double> values = c.values;
        lib.AverageDiff(static_cast<int>(values.size()), values.data(), mean, range);
        EXPECT_EQ(values, c.values) << c.name;  // read, never written
        EXPECT_DOUBLE_EQ(c.mean, mean) << c.name;
        EXPECT_DOUBLE_EQ(c.range, range) << c.name;
    }
}

TEST(MdzhToKkal, ConvertsTheVolumetricSlotsOnly) {
    P param{};
    for (int s = 0; s < P::kSlotCount; ++s)
        param[s] = 1.0 + s;
    param[P::kHsVolReal] = 1.0;
    Dcch21Lib lib;
    lib.MdzhToKkal(param);

    EXPECT_EQ(kKcal, param[P::kHsVolReal]);
    for (const int s : {P::kHsVolIdeal, P::kWsReal, P::kWsIdeal, P::kHiVolReal, P::kHiVolIdeal,
                        P::kWiReal, P::kWiIdeal})
        EXPECT_EQ((1.0 + s) * kKcal, param[s]) << "slot " << s;
    for (const int s :
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 22, 23, 24, 25, 26, 27, 28, 29})
        EXPECT_EQ(1.0 + s, param[s]) << "slot " << s;
}

TEST(Dcch21Lib, CopiesAreInterchangeable) {
    Dcch21Lib a;
    Dcch21Lib b(a);
    Dcch21Lib c;
    Dcch21Lib& same = (c = b);
    EXPECT_EQ(&c, &same);
    // No state: every copy computes the same.
    P fromA{};
    P fromC{};
    Gas g = kMethaneEthaneNitrogen;
    a.Calc31369(3, g.x.data(), g.sqrtB.data(), g.M.data(), g.Hs.data(), g.Hi.data(), g.zAir,
                g.tMeter, fromA);
    c.Calc31369(3, g.x.data(), g.sqrtB.data(), g.M.data(), g.Hs.data(), g.Hi.data(), g.zAir,
                g.tMeter, fromC);
    for (int s = 0; s < P::kSlotCount; ++s)
        EXPECT_EQ(fromA[s], fromC[s]) << "slot " << s;
}

}  // namespace
