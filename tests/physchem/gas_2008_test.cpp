// The 2008 edition for a composition given by names: the same record the plug-in's run writes for
// one analysis of that composition, at every pair of reference temperatures; and the constants a
// table may lack.
#include "vetra/physchem/gas_2008.h"

#include <gtest/gtest.h>

#include <string>

#include "gas_fixture.h"

namespace vetra::testing {
namespace {

using P = PhysChemParam;

// A component of the test gas, given by its table name and mol %. The four shares sum to 100, and
// calculate receives each one as percent / 100.
struct Share {
    const char* name;
    double percent;  // mol %
};
const Share kGas[] = {{"Метан", 90.5}, {"Этан", 5.25}, {"Пропан", 2.0}, {"Азот", 2.25}};

// Adds the five records in a fixed order: records()[1] is air, [2] methane, [3] ethane and [4]
// propane. These are the indices kLacks spoils.
GasRun table() {
    GasRun run;
    for (const RecordData* d : {&kNitrogen, &kAir, &kMethane, &kEthane, &kPropane})
        run.add(*d);
    return run;
}

// Each member of the named result against the slot of the run's record it stands for.
struct SlotCase {
    const char* member;
    // Reads one member of the named result. Both real and ideal M are compared with the single kM
    // slot.
    double (*named)(const iso6976_2016::GasProperties&);
    int slot;
};

const SlotCase kSlots[] = {
    {"real Z", [](const iso6976_2016::GasProperties& g) { return g.real.Z; }, P::kZ},
    {"M", [](const iso6976_2016::GasProperties& g) { return g.real.M; }, P::kM},
    {"ideal M", [](const iso6976_2016::GasProperties& g) { return g.ideal.M; }, P::kM},
    {"real d", [](const iso6976_2016::GasProperties& g) { return g.real.d; }, P::kDReal},
    {"ideal d", [](const iso6976_2016::GasProperties& g) { return g.ideal.d; }, P::kDIdeal},
    {"real rho", [](const iso6976_2016::GasProperties& g) { return g.real.rho; }, P::kRhoReal},
    {"ideal rho", [](const iso6976_2016::GasProperties& g) { return g.ideal.rho; }, P::kRhoIdeal},
    {"real Hs molar", [](const iso6976_2016::GasProperties& g) { return g.real.HsMolar; },
     P::kHsMolReal},
    {"ideal Hi molar", [](const iso6976_2016::GasProperties& g) { return g.ideal.HiMolar; },
     P::kHiMolIdeal},
    {"real Hs mass", [](const iso6976_2016::GasProperties& g) { return g.real.HsMass; },
     P::kHsMassReal},
    {"ideal Hi mass", [](const iso6976_2016::GasProperties& g) { return g.ideal.HiMass; },
     P::kHiMassIdeal},
    {"real Hs vol", [](const iso6976_2016::GasProperties& g) { return g.real.HsVol; },
     P::kHsVolReal},
    {"ideal Hs vol", [](const iso6976_2016::GasProperties& g) { return g.ideal.HsVol; },
     P::kHsVolIdeal},
    {"real Hi vol", [](const iso6976_2016::GasProperties& g) { return g.real.HiVol; },
     P::kHiVolReal},
    {"ideal Hi vol", [](const iso6976_2016::GasProperties& g) { return g.ideal.HiVol; },
     P::kHiVolIdeal},
    {"real Hs kcal", [](const iso6976_2016::GasProperties& g) { return g.real.HsVolKcal; },
     P::kHsVolKcalReal},
    {"ideal Hi kcal", [](const iso6976_2016::GasProperties& g) { return g.ideal.HiVolKcal; },
     P::kHiVolKcalIdeal},
    {"real Ws", [](const iso6976_2016::GasProperties& g) { return g.real.Ws; }, P::kWsReal},
    {"ideal Ws", [](const iso6976_2016::GasProperties& g) { return g.ideal.Ws; }, P::kWsIdeal},
    {"real Wi", [](const iso6976_2016::GasProperties& g) { return g.real.Wi; }, P::kWiReal},
    {"ideal Wi", [](const iso6976_2016::GasProperties& g) { return g.ideal.Wi; }, P::kWiIdeal},
};

// For each combustion and metering index pair, builds a fresh table and runs the plug-in's
// computation on one analysis. It then checks calculate, given the same indices, against that
// record with exact equality.
TEST(Gas2008, SameRecordAsTheRunForOneAnalysisAtEveryTemperaturePair) {
    for (std::size_t t1 = 0; t1 < gas2008::kCombustionTemperatures.size(); ++t1) {
        for (std::size_t t2 = 0; t2 < gas2008::kMeteringTemperatures.size(); ++t2) {
            GasRun run = table();
            run.settings.indexCombustT = static_cast<int32_t>(t1);
            run.settings.indexMeasurT = static_cast<int32_t>(t2);
            gas2008::Composition named;
            for (const Share& s : kGas) {
                const ComponentRecord* r = gas2008::findComponent(run.db, s.name);
                ASSERT_NE(r, nullptr) << s.name;
                named.emplace_back(r, s.percent / 100);
                // One analysis whose conc and normC both equal the share, so the record holds the
                // same composition whichever of the two the methane method reads.
                run.composition.entries.push_back(
                    measured(r, s.percent, 0.1, {s.percent}, {s.percent}));
            }
            run.compute(1);
            ASSERT_EQ(run.result.perAnalysis.size(), 1u);
            const PhysChemParam& record = run.result.perAnalysis[0];

            std::string error;
            // Takes t1 and t2 directly, the same indices the run reads from its settings.
            const auto g = gas2008::calculate(run.db, named, t1, t2, &error);
            ASSERT_TRUE(g) << error;
            // The ideal result must carry Z exactly 1. The record's kZ slot is compared with real
            // Z only.
            EXPECT_EQ(g->ideal.Z, 1.0);
            for (const SlotCase& c : kSlots) {
                EXPECT_EQ(c.named(*g), record[c.slot])
                    << c.member << " at " << gas2008::kCombustionTemperatures[t1] << " °C / "
                    << gas2008::kMeteringTemperatures[t2] << " °C";
            }
        }
    }
}

TEST(Gas2008, NamesAreFoundWithoutRegardToLetterCase) {
    const GasRun run = table();
    // A differently cased name finds the same record. "Метанол" starts with "Метан" but finds
    // nothing, so the lookup matches whole names.
    EXPECT_EQ(gas2008::findComponent(run.db, "мЕТАН"), run.record("Метан"));
    EXPECT_EQ(gas2008::findComponent(run.db, "Метанол"), nullptr);
}

// A table whose record lacks a constant, or whose air record lacks Z, gives no values.
struct LackCase {
    const char* what;
    void (*spoil)(GasRun&);
    const char* named;  // the record the reason names
};

// Each case spoils one value of a fresh table by index, with kAbsentDouble marking the constant as
// missing. The error must name the record that lacks it.
const LackCase kLacks[] = {
    {"molar mass", [](GasRun& r) { r.db.records()[2].molarMass = kAbsentDouble; }, "Метан"},
    {"summation factor at 20 °C", [](GasRun& r) { r.db.records()[3].sqrtB[2] = kAbsentDouble; },
     "Этан"},
    {"Hi at 25 °C", [](GasRun& r) { r.db.records()[4].HiMolar[0] = kAbsentDouble; }, "Пропан"},
    {"Z of air at 20 °C", [](GasRun& r) { r.db.records()[1].Z[2] = kAbsentDouble; }, "Воздух"},
};

TEST(Gas2008, ARecordLackingAConstantGivesNoValues) {
    for (const LackCase& c : kLacks) {
        GasRun run = table();
        c.spoil(run);
        gas2008::Composition named;
        for (const Share& s : kGas)
            named.emplace_back(gas2008::findComponent(run.db, s.name), s.percent / 100);
        std::string error;
        // Indices 3 and 2 are GasRun's defaults, 25 °C and 20 °C. So the spoiled columns sqrtB[2]
        // (20 °C), HiMolar[0] (25 °C) and air's Z[2] (20 °C) are the ones read.
        EXPECT_FALSE(gas2008::calculate(run.db, named, 3, 2, &error)) << c.what;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace vetra::testing
