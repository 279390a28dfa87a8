// The physico-chemical step of a run in the 2021 edition of GOST 31369: the ISO 6976:2016
// constants of the shipped table looked up by the names of the shipped components table, the
// worked example 1 of ISO 6976:2016 Annex D (data/iso6976-2016/worked_examples.md) to every printed
// digit, and what happens to a component the 2016 table lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gas_fixture.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/problem_list.h"
#include "vetra/physchem/iso6976_2016.h"

namespace vetra::testing {
namespace {

using P = PhysChemParam;
namespace fs = std::filesystem;

std::string printed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

const ComponentsDb& shippedComponents() {
    static const ComponentsDb db = [] {
        std::ifstream in(fs::path(VETRA_DATA_DIR) / "CompsTable.csv", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ComponentsDb read;
        read.readBytes(bytes.str());
        return read;
    }();
    return db;
}

const iso6976_2016::ComponentTable& shipped2016() {
    static const iso6976_2016::ComponentTable table = [] {
        std::string error;
        auto read = iso6976_2016::ComponentTable::read(
            fs::path(VETRA_DATA_DIR) / "iso6976-2016" / "components-2016.csv", &error);
        if (!read)
            throw std::runtime_error(error);
        return *read;
    }();
    return table;
}

struct Fraction {
    const char* name;  // as the components table names it
    double molPercent;
};

// Annex D, example 1 (D.2), in mol %.
const std::vector<Fraction> kExampleOne = {{"Метан", 93.3212},
                                           {"Этан", 2.5656},
                                           {"Пропан", 1.5368},
                                           {"Азот", 1.0350},
                                           {"Диоксид углерода", 1.5414}};

// Two analyses that both found this gas, methane by analysis (the normalised concentrations).
Composition twoAnalysesOf(const std::vector<Fraction>& gas) {
    Composition composition;
    for (const Fraction& f : gas) {
        const ComponentRecord* record = shippedComponents().findByPeakName(f.name);
        if (record == nullptr)
            throw std::runtime_error(std::string("no component ") + f.name);
        composition.entries.push_back(measured(record, f.molPercent, 0.01,
                                               {f.molPercent, f.molPercent},
                                               {f.molPercent, f.molPercent}));
    }
    composition.methaneIndex = 0;
    return composition;
}

CalcSettings at15And15(GostEdition edition) {
    CalcSettings settings;
    settings.gostEdition = edition;
    settings.indexCombustT = 1;  // 15 °C
    settings.indexMeasurT = 1;   // 15 °C
    return settings;
}

TEST(Gost2021Edition, AnnexDExampleOneThroughTheRunsStep) {
    const Composition composition = twoAnalysesOf(kExampleOne);
    CalcSettings settings = at15And15(GostEdition::Gost2021);
    PhysChemResult result;
    ProblemList problems;
    computePhysChem(result, composition, 2, settings, shippedComponents(),
                    {&shipped2016(), &problems});
    EXPECT_TRUE(problems.entries().empty());

    const struct Case {
        const char* clause;
        int slot;
        int decimals;
        const char* value;
    } cases[] = {
        {"D.2.3 M", P::kM, 6, "17.388430"},
        {"D.2.4 Z", P::kZ, 8, "0.99776224"},
        {"D.2.5 Hc,g", P::kHsMolReal, 6, "906.179959"},
        {"D.2.7 Hm,g", P::kHsMassReal, 6, "52.113961"},
        {"D.2.9 Hv,g", P::kHsVolReal, 6, "38.410611"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printed(result.perAnalysis[0][c.slot], c.decimals), c.value) << c.clause;
        EXPECT_EQ(printed(result.mean[c.slot], c.decimals), c.value) << c.clause << " (mean)";
    }
    // The kcal companions follow the MJ values as in the 2008 edition.
    EXPECT_DOUBLE_EQ(result.mean[P::kHsVolKcalReal],
                     result.mean[P::kHsVolReal] * gost31369::kKcalPerMJ);
    // Identical analyses: no range; U and R have values.
    EXPECT_EQ(result.range[P::kM], 0);
    EXPECT_GT(result.U[P::kHsMolReal], 0);
    EXPECT_GT(result.R[P::kHsMolReal], 0);
}

// The same gas in the 2008 edition reads the components table: other constants, other values, and
// the 2016 table is not looked at.
TEST(Gost2021Edition, The2008EditionOfTheSameGasReadsTheComponentsTable) {
    const Composition composition = twoAnalysesOf(kExampleOne);
    CalcSettings settings2008 = at15And15(GostEdition::Gost2008);
    CalcSettings settings2021 = at15And15(GostEdition::Gost2021);
    PhysChemResult by2008;
    PhysChemResult by2021;
    ProblemList problems;
    computePhysChem(by2008, composition, 2, settings2008, shippedComponents(),
                    {nullptr, &problems});
    computePhysChem(by2021, composition, 2, settings2021, shippedComponents(),
                    {&shipped2016(), &problems});
    EXPECT_TRUE(problems.entries().empty());
    EXPECT_NE(by2008.mean[P::kHsMolReal], by2021.mean[P::kHsMolReal]);
    // ISO 6976:1995 methane at 15 °C, 891.56 kJ/mol, against 891.51 in 2016: the 2008 result is
    // the sum over the components table's own values.
    double hs = 0;
    for (const CompositionEntry& e : composition.entries)
        hs += e.avC / 100 * e.component->HsMolar[2];  // column 2: 15 °C
    EXPECT_DOUBLE_EQ(by2008.mean[P::kHsMolReal], hs);
}

// A component the 2016 table lacks is registered under the analysis as a component missing from
// the components table is, and counts as one without a record; without the table at all, every
// component is missing and no parameter has a value.
TEST(Gost2021Edition, AComponentWithoutConstantsIsReportedAndLeftOut) {
    std::vector<Fraction> withAir = kExampleOne;
    withAir[0].molPercent -= 0.5;
    withAir.push_back({"Воздух", 0.5});  // in the components table, not in ISO 6976:2016
    const Composition composition = twoAnalysesOf(withAir);
    CalcSettings settings = at15And15(GostEdition::Gost2021);

    PhysChemResult result;
    ProblemList problems;
    computePhysChem(result, composition, 2, settings, shippedComponents(),
                    {&shipped2016(), &problems});
    ASSERT_EQ(problems.entries().size(), 1u);
    EXPECT_EQ(problems.entries()[0].name, "Воздух");
    MessageLog log;
    problems.report(log);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "Воздух  (анализ):\r\n\t\t- Отсутствует в списке компонентов программы.");

    // The same as the gas without the air entry.
    std::vector<Fraction> withoutAir(withAir.begin(), withAir.end() - 1);
    const Composition rest = twoAnalysesOf(withoutAir);
    PhysChemResult expected;
    ProblemList none;
    computePhysChem(expected, rest, 2, settings, shippedComponents(), {&shipped2016(), &none});
    for (int s = 0; s < P::kSlotCount; ++s)
        EXPECT_DOUBLE_EQ(result.perAnalysis[0][s], expected.perAnalysis[0][s]) << "slot " << s;

    PhysChemResult withoutTable;
    ProblemList all;
    computePhysChem(withoutTable, composition, 2, settings, shippedComponents(), {nullptr, &all});
    EXPECT_EQ(all.entries().size(), withAir.size());
    for (int s = 0; s < P::kSlotCount; ++s) {
        EXPECT_TRUE(isAbsent(withoutTable.perAnalysis[0][s])) << "slot " << s;
        EXPECT_EQ(withoutTable.mean[s], 0) << "slot " << s;
    }
}

}  // namespace
}  // namespace vetra::testing
