// Calibration and analysis on the demo runs, read from a host database and chromatogram files as
// the chromatogram list reads them, with the default components table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo_data.h"
#include "temp_folder.h"
#include "veltan/host_database.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_context.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/problem_list.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/mixture.h"
#include "vetra/sqlite/database.h"

namespace vetra {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CalculationPipeline : public ::testing::Test {
protected:
    void SetUp() override {
        const demo::DemoFiles files = demo::writeDemo(folder.path());
        {
            DataBase::Connection connection(files.database.string());
            for (int64_t id : veltan::visibleAssayIds(files.database.string())) {
                list.addAssay(connection, static_cast<int32_t>(id));
            }
        }
        list.sort();
        // The channel table of the settings: the TCD on channel 1, the FID on channel 2.
        for (Chromatogram& c : list.chromatograms()) {
            for (Peak& p : c.peaks)
                p.detector = p.channel == 0 ? Detector::Tcd : Detector::Fid;
        }
        components.readBytes(readAll(VETRA_DATA_DIR "/CompsTable.csv"));
        ASSERT_TRUE(components.rejected().empty());
    }

    void run() {
        CalcContext context{settings, components, mixtures, log, problems};
        for (const Chromatogram& c : list.chromatograms()) {
            if (c.isCalibration && c.calibrationNo < 3)
                calibration.chromatograms.push_back(&c);
            if (c.isAnalysis && c.analysisNo < 2)
                analysis.chromatograms.push_back(&c);
        }
        evaluateCalibration(calibration, context);
        ASSERT_TRUE(evaluateAnalysis(analysis, calibration, context));
        problems.report(log);
    }

    // The demo is a clean lab day: every fraction lies within the table-1 range of the heaviest
    // alkane (C9: 0.001 to 0.05 mol %), which every fraction takes.
    void expectNoProblems() const {
        EXPECT_TRUE(problems.entries().empty()) << log.render();
        EXPECT_TRUE(log.errors().empty()) << log.render();
        EXPECT_TRUE(log.warnings().empty()) << log.render();
    }

    // The individual components of a fraction composition, name for name.
    static std::vector<std::string> individualPart(const Composition& composition) {
        std::vector<std::string> names;
        for (const CompositionEntry& e : composition.entries) {
            if (!e.isGroup)
                names.push_back(e.name);
        }
        return names;
    }

    static double sumOfMeans(const Composition& composition) {
        double sum = 0;
        for (const CompositionEntry& e : composition.entries) {
            if (e.avC > 0)
                sum += e.avC;
        }
        return sum;
    }
    static const CompositionEntry* find(const Composition& composition, const std::string& name,
                                        bool group) {
        for (const CompositionEntry& e : composition.entries) {
            if (e.name == name && e.isGroup == group)
                return &e;
        }
        return nullptr;
    }

    testing::TempFolder folder{"vetra-pipeline"};
    MixtureList mixtures;
    AssayList list{mixtures};
    ComponentsDb components;
    CalcSettings settings;
    MessageLog log;
    ProblemList problems;
    CalibrationResult calibration;
    AnalysisResult analysis;
};

TEST_F(CalculationPipeline, MethaneByAnalysisGivesACleanNormalisedComposition) {
    run();
    expectNoProblems();
    ASSERT_EQ(calibration.chromatograms.size(), 3u);
    ASSERT_EQ(analysis.chromatograms.size(), 2u);

    // Every certified component is calibrated, the normal alkanes C5+ form the scale.
    ASSERT_EQ(calibration.components.size(), 13u);
    for (const CalComponent& c : calibration.components) {
        EXPECT_GT(c.avK, 0) << c.name;
        EXPECT_LT(c.R, c.LimR) << c.name;
    }
    ASSERT_EQ(calibration.nAlkanes.size(), 5u);
    EXPECT_EQ(calibration.nAlkanes.front()->name, "н-Пентан");
    EXPECT_EQ(calibration.nAlkanes.back()->name, "н-Нонан");

    // Both analyses pass the sum check, so each normalised composition adds up to 100 mol %.
    EXPECT_NEAR(sumOfMeans(analysis.compComposition), 100.0, 1e-9);
    // The sample gas holds 5.91 mol % propane; the peaks the table does not name (0.09 mol %)
    // leave the component composition, which is normalised without them.
    const CompositionEntry* propane = find(analysis.compComposition, "Пропан", false);
    ASSERT_NE(propane, nullptr);
    EXPECT_NEAR(propane->avC, 5.91, 0.05);  // runs scatter by a few tenths of a per cent
    EXPECT_GT(propane->U, 0);
    EXPECT_GT(propane->massC, propane->avC);  // heavier than the mean molecule

    // Cn+ groups: individual components up to n-pentane, then one group per heavier alkane; the
    // signal between two alkane peak ends holds the later alkane and the unnamed peaks before it,
    // so a group holds more than its alkane alone.
    const Composition& cn = analysis.cnComposition;
    ASSERT_GE(cn.lastIndividual, 0);
    EXPECT_EQ(cn.entries[cn.lastIndividual].name, "н-Пентан");
    ASSERT_EQ(cn.entries.size(), static_cast<std::size_t>(cn.lastIndividual) + 1 + 4);
    for (const char* alkane : {"н-Гексан", "н-Гептан", "н-Октан", "н-Нонан"}) {
        const CompositionEntry* group = find(cn, alkane, true);
        const CompositionEntry* single = find(analysis.compComposition, alkane, false);
        ASSERT_NE(group, nullptr) << alkane;
        ASSERT_NE(single, nullptr) << alkane;
        EXPECT_GT(group->avC, single->avC) << alkane;
    }
    EXPECT_NEAR(sumOfMeans(cn), 100.0, 1e-9);

    // Temperature fractions from the end of n-pentane to the boiling point of n-nonane.
    const Composition& temp = analysis.tempComposition;
    const auto firstFraction = temp.entries.begin() + temp.lastIndividual + 1;
    ASSERT_NE(firstFraction, temp.entries.end());
    EXPECT_EQ(firstFraction->name, "Фр. C5 - 45°С");
    EXPECT_EQ(temp.entries.back().name, "Фр. 150.0 - 150.8 °С");
    for (auto f = firstFraction; f != temp.entries.end(); ++f) {
        EXPECT_TRUE(f->isGroup) << f->name;
        EXPECT_GT(f->avC, 0) << f->name;
    }
    EXPECT_NEAR(sumOfMeans(temp), 100.0, 1e-9);
}

// The individual part of the Cn+ groups and of the temperature fractions ends at normal pentane,
// so it must hold every component of the component composition up to C5 (isomers included, which
// the components table lists before their normal alkane) and in the same order.
TEST_F(CalculationPipeline, FractionCompositionsKeepEveryComponentUpToC5) {
    run();
    std::vector<std::string> upToC5;
    for (const CompositionEntry& e : analysis.compComposition.entries) {
        ASSERT_NE(e.component, nullptr) << e.name;
        if (e.component->carbon <= 5)
            upToC5.push_back(e.name);
    }
    const std::vector<std::string> expected = {"Азот",    "Диоксид углерода", "Метан",
                                               "Этан",    "Пропан",           "и-Бутан",
                                               "н-Бутан", "и-Пентан",         "н-Пентан"};
    EXPECT_EQ(upToC5, expected);
    EXPECT_EQ(individualPart(analysis.cnComposition), expected);
    EXPECT_EQ(individualPart(analysis.tempComposition), expected);
}

TEST_F(CalculationPipeline, MethaneByDifferenceIsHundredMinusTheRest) {
    settings.calcMethodCH4 = MethaneMethod::ByDifference;
    run();
    expectNoProblems();
    const Composition& comp = analysis.compComposition;
    ASSERT_GE(comp.methaneIndex, 0);
    const CompositionEntry& methane = comp.entries[comp.methaneIndex];
    EXPECT_TRUE(methane.isDifference);
    double others = 0;
    for (const CompositionEntry& e : comp.entries) {
        if (&e != &methane && e.avC > 0)
            others += e.avC;
    }
    EXPECT_NEAR(methane.avC, 100.0 - others, 1e-9);
    // Unnormalised: the named components besides methane (24.13 mol % of the sample gas) are
    // measured at the dose injected, 0.995 and 0.994 of the nominal one.
    EXPECT_NEAR(methane.avC, 100.0 - 24.126 * 0.9945, 0.05);
    EXPECT_GT(methane.U, 0);
}

}  // namespace
}  // namespace vetra
