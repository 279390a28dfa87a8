// Finishing a composition: means, discrepancy, table-3 uncertainty, methane by difference, mass
// composition and the checks of clause 13.11 and table 1, on compositions built by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "component_record.h"
#include "problem_codes.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/problem_list.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

using testing::componentRecord;

using testing::Codes;

constexpr double kTol = 1e-9;
constexpr double kNone = kAbsentDouble;

class AnalysisFinish : public ::testing::Test {
protected:
    AnalysisFinish() {
        auto& r = db.records();
        // Molar masses in g/mol, table-1 ranges in mol %.
        r.push_back(componentRecord(1, "Азот", -1, 28.0135, 0.005, 40.0));
        r.push_back(
            componentRecord(2, "Аргон", -1, 39.948, kNone, kNone));  // no table-1, no table-3 row
        r.push_back(componentRecord(3, "Метан", 1, 16.043, 5.0, 99.7));
        r.push_back(componentRecord(4, "Этан", 2, 30.070, 0.1, 30.0));
        r.push_back(componentRecord(9, "н-Пентан", 5, 72.150, 0.001, 5.0));
        r.push_back(componentRecord(11, "н-Гексан", 6, 86.177, 0.001, 1.0));
        r.push_back(componentRecord(30, "Без массы", -1, kNone, kNone, kNone));
        settings.calcMethodCH4 = MethaneMethod::ByDifference;
    }

    const ComponentRecord* rec(const std::string& name) const {
        for (const ComponentRecord& r : db.records()) {
            if (r.name == name)
                return &r;
        }
        return nullptr;
    }

    // A measured entry with one concentration per analysis (mol %; kNone: no value).
    CompositionEntry measured(const std::string& name, std::vector<double> concs,
                              bool isGroup = false) const {
        CompositionEntry e;
        e.name = name;
        e.component = rec(name);
        e.K = 1;
        e.isGroup = isGroup;
        for (const double c : concs) {
            AnalysisSlot& slot = e.slots.emplace_back();
            slot.area = c;
            slot.conc = c;
        }
        return e;
    }

    void finish(Composition& composition, bool isComponentComposition = false) {
        const CalcContext context{settings, db, mixtures, log, problems};
        finishComposition(composition, result, context, isComponentComposition);
    }

    Codes problemsOf(const std::string& name) const { return testing::problemsOf(problems, name); }

    CalcSettings settings;
    ComponentsDb db;
    MixtureList mixtures;
    MessageLog log;
    ProblemList problems;
    AnalysisResult result;
};

TEST_F(AnalysisFinish, ChecksOfClause1311AndTable1) {
    const struct {
        const char* name;
        const char* component;
        bool isGroup;
        std::vector<double> concs;
        Codes expected;
    } cases[] = {
        // U(30) = 0.016 * 30 + 0.4 = 0.88 > 0.5; 30 is the table-1 upper bound, inside
        {"ethane at the upper bound 30.0", "Этан", false, {29.75, 30.25}, {}},
        // U(30.5) = -3: past the last interval of table 3; 30.5 > 30
        {"ethane at 30.5",
         "Этан",
         false,
         {30.25, 30.75},
         {ProblemCode::DiscrepancyAboveNorm, ProblemCode::OutsideTable1}},
        // U(0.1) = 0.14 * 0.1 + 0.0006 = 0.0146 > 0.01; 0.1 is the lower bound, inside
        {"ethane at the lower bound 0.1", "Этан", false, {0.095, 0.105}, {}},
        // U = 0.5 * 0.06 = 0.03 > 0.02 below the range; 0.06 < 0.1
        {"ethane at 0.06", "Этан", false, {0.05, 0.07}, {ProblemCode::OutsideTable1}},
        // U(2.0) = 0.05 * 2.0 + 0.1 = 0.2 > 0.1; 2.0 > 1.0 counts only for a fraction
        {"hexane 2.0 as a single component", "н-Гексан", false, {1.95, 2.05}, {}},
        {"hexane 2.0 as a group", "н-Гексан", true, {1.95, 2.05}, {ProblemCode::OutsideTable1}},
        // carbon 5 is checked as a single component: 5.5 > 5.0; U(5.5) = 0.2745 > 0.2
        {"normal pentane 5.5", "н-Пентан", false, {5.4, 5.6}, {ProblemCode::OutsideTable1}},
        // U(1.0) = -2 (no row), and an absent upper bound is always passed
        {"argon without table rows",
         "Аргон",
         false,
         {0.95, 1.05},
         {ProblemCode::DiscrepancyAboveNorm, ProblemCode::OutsideTable1}},
        {"equal analyses: no discrepancy, no checks", "Азот", false, {45, 45}, {}},
        {"one analysis without a value",
         "Азот",
         false,
         {45, kNone},
         {ProblemCode::MissingInSomeAnalyses}},
        {"unknown component: no checks", "Неизвестный", false, {1, 3}, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        Composition composition;
        composition.entries.push_back(measured(row.component, row.concs, row.isGroup));
        finish(composition);
        EXPECT_EQ(problemsOf(row.component), row.expected);
    }
}

// U = table 3 at avC from the lower table-1 bound up, half the concentration below it.
TEST_F(AnalysisFinish, UncertaintyOfTheMean) {
    const struct {
        const char* name;
        const char* component;
        double conc;
        double U;
    } cases[] = {
        {"ethane 0.06 below 0.1: 0.5 * 0.06", "Этан", 0.06, 0.03},
        {"ethane at the bound 0.1: 0.14 * 0.1 + 0.0006", "Этан", 0.1, 0.0146},
        {"ethane 3.05: 0.039 * 3.05 + 0.06", "Этан", 3.05, 0.17895},
        {"nitrogen 45: code -3 kept", "Азот", 45, -3},
        {"argon 1.0: no table-1 bound, code -2 kept", "Аргон", 1.0, -2},
        {"unknown component", "Неизвестный", 1.0, kNone},
        {"no value", "Этан", kNone, kNone},
        {"zero", "Этан", 0.0, kNone},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Composition composition;
        composition.entries.push_back(measured(row.component, {row.conc}));
        finish(composition);
        const double U = composition.entries[0].U;
        if (isAbsent(row.U))
            EXPECT_TRUE(isAbsent(U)) << U;
        else
            EXPECT_NEAR(U, row.U, 1e-12);
    }
}

// The uncertainty sum of the measured entries takes the table-3 value even where the stored U is
// half the concentration.
TEST_F(AnalysisFinish, MeasuredSumsUseTheTableValue) {
    Composition composition;
    composition.entries.push_back(measured("Этан", {0.05, 0.07}));
    composition.entries.push_back(measured("Азот", {44, 46}));  // U = -3: not summed
    finish(composition);
    EXPECT_NEAR(composition.entries[0].U, 0.03, 1e-12);
    EXPECT_NEAR(composition.measuredSum, 45.06, kTol);
    const double u = 0.14 * 0.06 + 0.0006;  // table 3 at 0.06
    EXPECT_NEAR(composition.measuredU2Sum, u * u, 1e-15);
}

TEST_F(AnalysisFinish, MethaneByDifference) {
    const struct {
        const char* name;
        std::vector<double> ethane;  // empty: no measured entry
        double fixedConc, fixedU;
        double avC, U;
    } cases[] = {
        {"nothing measured, nothing fixed: no value", {}, kNone, kNone, kNone, kNone},
        {"only a fixed component", {}, 2.0, 0.1, 98.0, 0.1},
        // U(3.05) = 0.17895
        {"ethane and a fixed component",
         {3.0, 3.1},
         2.0,
         0.1,
         94.95,
         std::sqrt(0.17895 * 0.17895 + 0.01)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Composition composition;
        CompositionEntry& fixed = composition.entries.emplace_back();
        fixed.name = "Азот";
        fixed.component = rec("Азот");
        fixed.isFixed = true;
        fixed.avC = row.fixedConc;
        fixed.U = row.fixedU;
        CompositionEntry& methane = composition.entries.emplace_back();
        methane.name = "Метан";
        methane.component = rec("Метан");
        methane.isFixed = true;
        methane.isDifference = true;
        methane.slots.resize(2);
        composition.methaneIndex = 1;
        if (!row.ethane.empty())
            composition.entries.push_back(measured("Этан", row.ethane));
        finish(composition);
        const CompositionEntry& m = composition.entries[1];
        if (isAbsent(row.avC))
            EXPECT_TRUE(isAbsent(m.avC));
        else
            EXPECT_NEAR(m.avC, row.avC, kTol);
        if (isAbsent(row.U))
            EXPECT_TRUE(isAbsent(m.U));
        else
            EXPECT_NEAR(m.U, row.U, kTol);
        EXPECT_TRUE(problems.entries().empty());
    }
}

// With methane by analysis the entry at methaneIndex is measured; nothing is computed for it.
TEST_F(AnalysisFinish, MeasuredMethaneIsNotReplaced) {
    Composition composition;
    composition.entries.push_back(measured("Метан", {90, 90}));
    composition.entries.push_back(measured("Этан", {3, 3}));
    composition.methaneIndex = 0;
    finish(composition);
    EXPECT_NEAR(composition.entries[0].avC, 90, kTol);  // methane by difference setting, conc means
}

// Mass concentrations: w = avC * M over the entries with a record and a positive mean; a record
// without a molar mass takes no part.
TEST_F(AnalysisFinish, MassComposition) {
    Composition composition;
    composition.entries.push_back(measured("Метан", {90, 90}));
    composition.entries.push_back(measured("Этан", {8, 8}));
    composition.entries.push_back(measured("Без массы", {2, 2}));
    composition.entries.push_back(measured("Неизвестный", {1, 1}));
    finish(composition);
    const double w1 = 90 * 16.043;  // 1443.87
    const double w2 = 8 * 30.070;   // 240.56
    EXPECT_NEAR(composition.entries[0].massC, w1 / (w1 + w2) * 100, kTol);
    EXPECT_NEAR(composition.entries[1].massC, w2 / (w1 + w2) * 100, kTol);
    // U(8) = 0.039 * 8 + 0.06 = 0.372; massU = U / avC * massC
    EXPECT_NEAR(composition.entries[1].massU, 0.372 / 8 * w2 / (w1 + w2) * 100, kTol);
    EXPECT_TRUE(isAbsent(composition.entries[2].massC));
    EXPECT_TRUE(isAbsent(composition.entries[2].massU));
    EXPECT_TRUE(isAbsent(composition.entries[3].massC));
}

// Methane by analysis: the fraction compositions are normalised on their own sums, quietly; the
// component composition reports its failed check once.
TEST_F(AnalysisFinish, FractionCompositionsNormaliseOnTheirOwnSums) {
    settings.calcMethodCH4 = MethaneMethod::ByAnalysis;
    Chromatogram a0, a1;
    result.chromatograms = {&a0, &a1};
    Composition& comp = result.compComposition;
    comp.entries.push_back(measured("Метан", {90, 90}));
    comp.entries.push_back(measured("Этан", {5, 5}));
    comp.entries.push_back(measured("н-Пентан", {2, 2}));
    comp.entries.push_back(measured("н-Гексан", {1.5, 1.5}));  // S = 98.5
    result.cnComposition.entries.assign(comp.entries.begin(), comp.entries.begin() + 3);
    result.cnComposition.entries.push_back(measured("н-Гексан", {1.6, 1.6}, true));  // S = 98.6
    result.tempComposition.entries.assign(comp.entries.begin(), comp.entries.begin() + 3);
    result.tempComposition.entries.push_back(measured("н-Гексан", {10, 10}, true));  // S = 107

    finish(comp, true);
    finish(result.cnComposition);
    finish(result.tempComposition);

    EXPECT_NEAR(comp.entries[0].avC, 90 / 98.5 * 100, kTol);
    EXPECT_NEAR(result.cnComposition.entries[0].avC, 90 / 98.6 * 100, kTol);
    EXPECT_NEAR(result.cnComposition.entries[3].slots[1].normC, 1.6 / 98.6 * 100, kTol);
    // 107 is not below 105: the temperature composition has no normalised values.
    for (const CompositionEntry& e : result.tempComposition.entries) {
        EXPECT_TRUE(isAbsent(e.slots[0].normC)) << e.name;
        EXPECT_TRUE(isAbsent(e.avC)) << e.name;
    }
    EXPECT_EQ(problemsOf("Метан"), Codes{ProblemCode::MissingInSomeAnalyses});
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AnalysisFinish, ComponentCompositionByDifferenceIsNotNormalised) {
    Chromatogram a0, a1;
    result.chromatograms = {&a0, &a1};
    result.compComposition.entries.push_back(measured("Этан", {3.0, 3.1}));
    finish(result.compComposition, true);
    EXPECT_TRUE(isAbsent(result.compComposition.entries[0].slots[0].normC));
    EXPECT_NEAR(result.compComposition.entries[0].avC, 3.05, kTol);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace vetra
