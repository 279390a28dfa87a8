// The clause 15.4 sum check and normalisation: T = 100 - additional components, accepted only when
// T - 5 < S < T + 5, then every positive concentration is scaled by T / S.
#include "vetra/calc/normalisation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/problem_list.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

constexpr double kNone = kAbsentDouble;

// Entries with one concentration each (mol %), for analysis 0 (and analysis 1 when given).
Composition composition(const std::vector<double>& analysis0,
                        const std::vector<double>& analysis1 = {}) {
    Composition c;
    for (std::size_t i = 0; i < analysis0.size(); ++i) {
        CompositionEntry& e = c.entries.emplace_back();
        e.name = "К" + std::to_string(i + 1);
        e.slots.resize(analysis1.empty() ? 1 : 2);
        e.slots[0].conc = analysis0[i];
        if (!analysis1.empty())
            e.slots[1].conc = analysis1[i];
    }
    return c;
}

class NormalisationFixture : public ::testing::Test {
protected:
    void normalise() {
        result.chromatograms.clear();
        for (const Chromatogram& c : analyses) {
            if (result.chromatograms.size() < result.compComposition.entries[0].slots.size())
                result.chromatograms.push_back(&c);
        }
        const CalcContext context{settings, db, mixtures, log, problems};
        normaliseComponents(result, context);
    }

    CalcSettings settings;  // methane by analysis, 3 decimals
    ComponentsDb db;
    MixtureList mixtures;
    MessageLog log;
    ProblemList problems;
    Chromatogram analyses[2];
    AnalysisResult result;
};

struct SumCase {
    const char* name;
    double addConcSum;  // mol %
    std::vector<double> concs;
    bool passes;
    double sum;  // S, hand sum of the positive concentrations
};

const SumCase kSumCases[] = {
    {"S 97.3, T 100: scaled by 100 / 97.3", 0, {90, 5, 2.3}, true, 97.3},
    {"zero, negative and absent values take no part", 0, {90, 0, 5, -1, kNone, 2.3}, true, 97.3},
    {"S 95.0 is the excluded lower bound", 0, {90, 5}, false, 95.0},
    {"S 95.001 lies inside", 0, {90, 5.001}, true, 95.001},
    {"S 105.0 is the excluded upper bound", 0, {100, 5}, false, 105.0},
    {"S 104.999 lies inside", 0, {100, 4.999}, true, 104.999},
    {"additional 2 mol %, S 93.0 is the excluded lower bound", 2, {90, 3}, false, 93.0},
    {"additional 2 mol %, S 93.001 lies inside", 2, {90, 3.001}, true, 93.001},
    {"additional 2 mol %, S 97.3 lies inside", 2, {90, 5, 2.3}, true, 97.3},
};

TEST_F(NormalisationFixture, SumCheckAndScaling) {
    for (const SumCase& row : kSumCases) {
        SCOPED_TRACE(row.name);
        log.clear();
        result.compComposition = composition(row.concs);
        result.addConcSum = row.addConcSum;
        normalise();
        const double target = 100 - row.addConcSum;
        for (const CompositionEntry& e : result.compComposition.entries) {
            const AnalysisSlot& slot = e.slots[0];
            if (row.passes && slot.conc > 0)
                EXPECT_NEAR(slot.normC, slot.conc * target / row.sum, 1e-9) << e.name;
            else
                EXPECT_TRUE(isAbsent(slot.normC)) << e.name;
        }
        EXPECT_EQ(log.errors().size(), row.passes ? 0u : 1u);
    }
}

TEST_F(NormalisationFixture, FailedCheckErrorText) {
    result.compComposition = composition({90, 3});
    result.addConcSum = 2;
    normalise();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "Анализ-1.\r\n\t"
              "Сумма ненормализованных концентраций не соответствует условиям ГОСТ Р 57975.1-2017 "
              "пункта 15.4."
              "\r\n\t - Сумма ненормализованных молярных долей компонентов: 93.000"
              "\r\n\t - Номатив: 93.000 < X < 103.000"
              "\r\n\tРезультат расчета нельзя считать приемлемым.");
}

// A stored number of decimals below 0 formats as printf does without a precision: six.
TEST_F(NormalisationFixture, NegativeDecimalsInTheErrorTextGiveSix) {
    settings.qtyNumAfterDot = -1;
    result.compComposition = composition({90, 3});
    result.addConcSum = 2;
    normalise();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("компонентов: 93.000000\r\n\t - Номатив: 93.000000 < X < "
                                   "103.000000\r\n"),
              std::string::npos)
        << log.errors()[0];
}

// Each analysis on its own: the first passes, the second (S = 86.04) is reported with its number
// and the chosen number of decimals.
TEST_F(NormalisationFixture, EachAnalysisIsCheckedOnItsOwn) {
    settings.qtyNumAfterDot = 1;
    result.compComposition = composition({90, 8}, {80, 6.04});
    normalise();
    const CompositionEntry& first = result.compComposition.entries[0];
    EXPECT_NEAR(first.slots[0].normC, 90 * 100 / 98.0, 1e-9);
    EXPECT_TRUE(isAbsent(first.slots[1].normC));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "Анализ-2.\r\n\t"
              "Сумма ненормализованных концентраций не соответствует условиям ГОСТ Р 57975.1-2017 "
              "пункта 15.4."
              "\r\n\t - Сумма ненормализованных молярных долей компонентов: 86.0"
              "\r\n\t - Номатив: 95.0 < X < 105.0"
              "\r\n\tРезультат расчета нельзя считать приемлемым.");
}

TEST_F(NormalisationFixture, NothingWithMethaneByDifference) {
    settings.calcMethodCH4 = MethaneMethod::ByDifference;
    result.compComposition = composition({50, 3});  // far outside, but not checked
    normalise();
    EXPECT_TRUE(isAbsent(result.compComposition.entries[0].slots[0].normC));
    EXPECT_TRUE(log.errors().empty());
}

// The fraction compositions use the same rule without writing to the log.
TEST(NormalisationQuietly, SameRuleNoMessage) {
    for (const SumCase& row : kSumCases) {
        SCOPED_TRACE(row.name);
        Composition c = composition(row.concs, row.concs);
        normaliseQuietly(c, row.addConcSum);
        const double target = 100 - row.addConcSum;
        for (const CompositionEntry& e : c.entries) {
            for (const AnalysisSlot& slot : e.slots) {
                if (row.passes && slot.conc > 0)
                    EXPECT_NEAR(slot.normC, slot.conc * target / row.sum, 1e-9) << e.name;
                else
                    EXPECT_TRUE(isAbsent(slot.normC)) << e.name;
            }
        }
    }
}

// Entries of one composition may have different slot counts (a group with no data in the second
// analysis has none there); each analysis sums what it has.
TEST(NormalisationQuietly, AnalysesWithoutSlotsInSomeEntries) {
    Composition c = composition({90, 5}, {85, 8});
    CompositionEntry& group = c.entries.emplace_back();
    group.slots.resize(1);
    group.slots[0].conc = 3;  // analysis 0: S = 98; analysis 1: S = 93 fails
    normaliseQuietly(c, 0);
    EXPECT_NEAR(c.entries[2].slots[0].normC, 3 * 100 / 98.0, 1e-9);
    EXPECT_NEAR(c.entries[0].slots[0].normC, 90 * 100 / 98.0, 1e-9);
    EXPECT_TRUE(isAbsent(c.entries[0].slots[1].normC));
}

}  // namespace
}  // namespace vetra
