// Expanded uncertainty by table 3 of GOST R 57975.1-2017.
#include "vetra/calc/uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vetra {
namespace {

// Builds a record with a name and carbon number only, the two fields these cases vary. The carbon
// number decides the row before the name is looked at.
ComponentRecord component(const char* name, int32_t carbon) {
    ComponentRecord r;
    r.name = name;
    r.carbon = carbon;
    return r;
}

// These shared records are defined before kExamples and kBounds in this file, so they are
// initialized before the tables that refer to them.
const ComponentRecord kMethane = component("Метан", 1);
const ComponentRecord kPropane = component("Пропан", 3);
const ComponentRecord kNormalPentane = component("н-Пентан", 5);
const ComponentRecord kCyclopentane = component("Циклопентан", 5);
const ComponentRecord kHexane = component("н-Гексан", 6);
// Carbon -1 marks a non-hydrocarbon, whose row is then chosen by its exact name.
const ComponentRecord kNitrogen = component("Азот", -1);
const ComponentRecord kCarbonDioxide = component("Диоксид углерода", -1);
const ComponentRecord kOxygen = component("Кислород", -1);
const ComponentRecord kHelium = component("Гелий", -1);
const ComponentRecord kHydrogen = component("Водород", -1);
const ComponentRecord kHydrogenSulphide = component("Сероводород", -1);
const ComponentRecord kMethanol = component("Метанол", -1);
const ComponentRecord kArgon = component("Аргон", -1);

constexpr MethaneMethod kAnalysis = MethaneMethod::ByAnalysis;
constexpr MethaneMethod kDifference = MethaneMethod::ByDifference;
// Expected values are hand figures from the row formulas; this tolerance is far below any gap
// between neighbouring formulas.
constexpr double kTolerance = 1e-12;

// One example: a record, a concentration and a methane method go in; the expected U or negative
// code comes out; source names the formula or rule applied.
struct UncertaintyCase {
    const char* what;
    // Refers either to the constants above or to a record built in the table's initializer.
    const ComponentRecord& record;
    double x;  // mol %
    MethaneMethod method;
    double expected;  // mol %, or a negative code
    const char* source;
};

// Traced examples: propane 0.039 x 2.0 + 0.06 = 0.138; methane 0.006 x 60 + 0.9 = 1.26.
// Cyclopentane takes the heavy row, 0.14 x 0.5 + 0.006 = 0.076, while n-pentane takes the light
// row, 0.094 x 0.5 + 0.0056 = 0.0526. Zero, negative or NaN x gives the not-positive code even for
// argon, so x is checked before the row lookup.
const UncertaintyCase kExamples[] = {
    {"propane 2.0", kPropane, 2.0, kAnalysis, 0.138, "0.039 x 2.0 + 0.06, light row (1; 10]"},
    {"helium 0.02", kHelium, 0.02, kAnalysis, 0.0034, "0.14 x 0.02 + 0.0006"},
    {"hydrogen 0.02", kHydrogen, 0.02, kAnalysis, 0.0034, "hydrogen shares the helium row"},
    {"methane 60 by analysis", kMethane, 60, kAnalysis, 1.26, "0.006 x 60 + 0.9"},
    {"methane 60 by difference", kMethane, 60, kDifference, kUncertaintyMethaneByDifference,
     "above 50 mol % methane by difference has no uncertainty"},
    {"methane 30 by difference", kMethane, 30, kDifference, 0.88,
     "0.016 x 30 + 0.4: up to 50 mol % the method does not matter"},
    {"methane 4", kMethane, 4, kAnalysis, kUncertaintyOutOfRange, "the methane row starts at 5"},
    {"nitrogen 45", kNitrogen, 45, kAnalysis, kUncertaintyOutOfRange, "the row ends at 40"},
    {"carbon dioxide 0.05", kCarbonDioxide, 0.05, kAnalysis, 0.0103, "0.194 x 0.05 + 0.0006"},
    {"oxygen 0.05", kOxygen, 0.05, kAnalysis, 0.0103, "oxygen shares the nitrogen row"},
    {"argon", kArgon, 1.0, kAnalysis, kUncertaintyNoRow, "argon has no row in table 3"},
    {"propane 0", kPropane, 0, kAnalysis, kUncertaintyNotPositive, "x not above 0"},
    {"methane 0", kMethane, 0, kAnalysis, kUncertaintyNotPositive, "x not above 0"},
    {"argon 0", kArgon, 0, kAnalysis, kUncertaintyNotPositive, "x is checked before the row"},
    {"propane -1", kPropane, -1, kAnalysis, kUncertaintyNotPositive, "x not above 0"},
    {"propane NaN", kPropane, std::numeric_limits<double>::quiet_NaN(), kAnalysis,
     kUncertaintyNotPositive, "a missing concentration is not above 0"},
    {"cyclopentane 0.5", kCyclopentane, 0.5, kAnalysis, 0.076,
     "0.14 x 0.5 + 0.006: cyclopentane takes the heavy row"},
    {"n-pentane 0.5", kNormalPentane, 0.5, kAnalysis, 0.0526,
     "0.094 x 0.5 + 0.0056: the other pentanes take the light row"},
    {"cyclopentane in lower case 0.5", component("циклопентан", 5), 0.5, kAnalysis, 0.0526,
     "names are compared exactly: not the cyclopentane of the heavy row"},
    {"nitrogen in lower case", component("азот", -1), 1.0, kAnalysis, kUncertaintyNoRow,
     "names are compared exactly"},
    {"nitrogen name on a C2 formula", component("Азот", 2), 2.0, kAnalysis, 0.138,
     "the carbon number decides before the name: light row, 0.039 x 2.0 + 0.06"},
    {"undecane 0.5", component("н-Ундекан", 11), 0.5, kAnalysis, 0.076,
     "carbon above 5: heavy row, 0.14 x 0.5 + 0.006"},
};

TEST(UncertaintyTable3, Examples) {
    for (const UncertaintyCase& c : kExamples) {
        const double u = expandedUncertainty(c.x, c.record, c.method);
        // The failure message carries both the case and the formula or rule it follows.
        EXPECT_NEAR(u, c.expected, kTolerance) << c.what << " (" << c.source << ")";
    }
}

// Every bound of every row, on the bound itself and one double below and above it: a bound in
// square brackets belongs to its interval, one in parentheses to the neighbour (or to no
// interval at the ends of a row). Neighbouring formulas nearly agree at their common bound; the
// tolerance is far below their difference where they differ.
struct BoundCase {
    const char* row;
    const ComponentRecord& record;
    MethaneMethod method;
    // The bound as written in the row; it is tested on itself and on its two neighbouring doubles.
    double bound;
    double below;  // U just below the bound
    double at;     // U at the bound
    double above;  // U just above the bound
    const char* source;
};

// Short name for the out-of-range code, keeping the bound table readable.
constexpr double kOut = kUncertaintyOutOfRange;

const BoundCase kBounds[] = {
    {"heavy", kHexane, kAnalysis, 0.001, kOut, 0.0004, 0.0004, "[0.001: 0.34x + 0.00006"},
    {"heavy", kHexane, kAnalysis, 0.005, 0.00176, 0.00176, 0.00175, "0.005] then 0.15x + 0.001"},
    {"heavy", kHexane, kAnalysis, 0.01, 0.0025, 0.0025, 0.00254, "0.01] then 0.194x + 0.0006"},
    {"heavy", kHexane, kAnalysis, 0.1, 0.02, 0.02, 0.02, "0.1] then 0.14x + 0.006"},
    {"heavy", kHexane, kAnalysis, 1.0, 0.146, 0.146, 0.15, "1] then 0.05x + 0.1"},
    {"heavy", kHexane, kAnalysis, 2.0, 0.2, 0.2, kOut, "2]: end of the row"},
    {"heavy", kCyclopentane, kAnalysis, 2.0, 0.2, 0.2, kOut, "cyclopentane: heavy row"},

    {"light", kPropane, kAnalysis, 0.001, kOut, 0.00035, 0.00035, "[0.001: 0.29x + 0.00006"},
    {"light", kPropane, kAnalysis, 0.005, 0.00151, 0.00151, 0.0015, "0.005] then 0.1x + 0.001"},
    {"light", kPropane, kAnalysis, 0.01, 0.002, 0.002, 0.002, "0.01] then 0.14x + 0.0006"},
    {"light", kPropane, kAnalysis, 0.1, 0.0146, 0.0146, 0.015, "0.1] then 0.094x + 0.0056"},
    {"light", kPropane, kAnalysis, 1.0, 0.0996, 0.0996, 0.099, "1] then 0.039x + 0.06"},
    {"light", kPropane, kAnalysis, 10.0, 0.45, 0.45, 0.45, "10] then 0.027x + 0.18"},
    {"light", kPropane, kAnalysis, 20.0, 0.72, 0.72, 0.72, "20] then 0.016x + 0.4"},
    {"light", kPropane, kAnalysis, 30.0, 0.88, 0.88, kOut, "30]: end of the row"},
    {"light", kNormalPentane, kAnalysis, 30.0, 0.88, 0.88, kOut, "n-pentane: light row"},

    {"methane", kMethane, kAnalysis, 5.0, kOut, 0.255, 0.255, "[5: 0.039x + 0.06"},
    {"methane", kMethane, kAnalysis, 10.0, 0.45, 0.45, 0.45, "10] then 0.027x + 0.18"},
    {"methane", kMethane, kAnalysis, 20.0, 0.72, 0.72, 0.72, "20] then 0.016x + 0.4"},
    {"methane", kMethane, kAnalysis, 50.0, 1.2, 1.2, 1.2, "50] then 0.006x + 0.9"},
    {"methane", kMethane, kAnalysis, 99.7, 1.4982, 1.4982, kOut, "99.7]: end of the row"},
    {"methane by difference", kMethane, kDifference, 50.0, 1.2, 1.2,
     kUncertaintyMethaneByDifference, "50] belongs to (20; 50]; above it by difference: -4"},
    {"methane by difference", kMethane, kDifference, 99.7, kUncertaintyMethaneByDifference,
     kUncertaintyMethaneByDifference, kOut, "above 99.7 no interval at all: -3"},

    {"nitrogen", kNitrogen, kAnalysis, 0.005, kOut, kOut, 0.00175, "(0.005: 0.15x + 0.001"},
    {"nitrogen", kNitrogen, kAnalysis, 0.01, 0.0025, 0.0025, 0.00254, "0.01] then 0.194x + 0.0006"},
    {"nitrogen", kNitrogen, kAnalysis, 0.1, 0.02, 0.02, 0.0197, "0.1] then 0.117x + 0.008"},
    {"nitrogen", kNitrogen, kAnalysis, 1.0, 0.125, 0.125, 0.127, "1] then 0.047x + 0.08"},
    {"nitrogen", kNitrogen, kAnalysis, 10.0, 0.55, 0.55, 0.55, "10] then 0.035x + 0.2"},
    {"nitrogen", kNitrogen, kAnalysis, 20.0, 0.9, 0.9, 0.9, "20] then 0.005x + 0.8"},
    {"nitrogen", kNitrogen, kAnalysis, 40.0, 1.0, 1.0, kOut, "40]: end of the row"},

    {"helium", kHelium, kAnalysis, 0.001, kOut, kOut, 0.00035, "(0.001: 0.29x + 0.00006"},
    {"helium", kHelium, kAnalysis, 0.005, 0.00151, 0.00151, 0.0015, "0.005] then 0.1x + 0.001"},
    {"helium", kHelium, kAnalysis, 0.01, 0.002, 0.002, 0.002, "0.01] then 0.14x + 0.0006"},
    {"helium", kHelium, kAnalysis, 0.1, 0.0146, 0.0146, 0.015, "0.1] then 0.094x + 0.0056"},
    {"helium", kHelium, kAnalysis, 1.0, 0.0996, 0.0996, kOut, "1]: end of the row"},

    {"hydrogen sulphide", kHydrogenSulphide, kAnalysis, 0.1, kOut, kOut, 0.02,
     "(0.1: 0.14x + 0.006"},
    {"hydrogen sulphide", kHydrogenSulphide, kAnalysis, 1.0, 0.146, 0.146, 0.15,
     "1] then 0.05x + 0.1"},
    {"hydrogen sulphide", kHydrogenSulphide, kAnalysis, 10.0, 0.6, 0.6, kOut,
     "10]: end of the row"},

    {"methanol", kMethanol, kAnalysis, 0.002, kOut, kOut, 0.00074, "(0.002: 0.34x + 0.00006"},
    {"methanol", kMethanol, kAnalysis, 0.005, 0.00176, 0.00176, 0.00175,
     "0.005] then 0.15x + 0.001"},
    {"methanol", kMethanol, kAnalysis, 0.01, 0.0025, 0.0025, 0.00254, "0.01] then 0.194x + 0.0006"},
    {"methanol", kMethanol, kAnalysis, 0.1, 0.02, 0.02, kOut, "0.1]: end of the row"},
};

TEST(UncertaintyTable3, EveryBoundOnBothSides) {
    for (const BoundCase& c : kBounds) {
        // nextafter towards 0 and towards 200 gives the adjacent doubles. 200 is above every bound
        // in the table, whose highest is 99.7, so "above" always moves up.
        const double below = std::nextafter(c.bound, 0.0);
        const double above = std::nextafter(c.bound, 200.0);
        // Label for failure messages. std::to_string prints six decimals, while the source string
        // keeps the exact bracket notation of the bound.
        const std::string row =
            std::string(c.row) + " at " + std::to_string(c.bound) + " (" + c.source + ")";
        // One ulp from the bound moves a formula's value far less than the tolerance, so below and
        // on a closed bound share one figure.
        EXPECT_NEAR(expandedUncertainty(below, c.record, c.method), c.below, kTolerance)
            << row << ", just below";
        EXPECT_NEAR(expandedUncertainty(c.bound, c.record, c.method), c.at, kTolerance)
            << row << ", on the bound";
        EXPECT_NEAR(expandedUncertainty(above, c.record, c.method), c.above, kTolerance)
            << row << ", just above";
    }
}

}  // namespace
}  // namespace vetra
