// The calculation run: which chromatograms it collects and what it says about their numbers.
#include "vetra/run/calc_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "vetra/calc/calc_settings.h"
#include "vetra/calc/channel_assignment.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/sources/assay_list.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

// Each text is matched as a substring of the logged errors by contains, so a logged message may
// carry more around it.
const char* kFewerCalibrations = "Открыто градуировок меньше чем требуется";
const char* kFewerAnalyses = "Открыто анализов меньше чем требуется";
const char* kDetectorNotSetText = "Не задан тип детектора каналов в настройках расчета.";
const char* kTwoMixtures = "Открыты хроматограммы с разными градуировочными смесями.";
const char* kCalibrationTooFew = "Результаты градуировки нельзя считать приемлемыми";

struct Opened {
    int calibrations = 0;  // set numbers 0, 1, ...
    int analyses = 0;
    int standards = 0;
    bool chooseChannel = true;
    int mixtures = 1;
};

class CalcRunTest : public ::testing::Test {
protected:
    // open adds o.mixtures mixtures with ids from 1, each holding one component, then the
    // chromatograms in the order calibrations, analyses, standards. Each chromatogram has a single
    // peak named like that component, with area 1000 and time 3.
    void open(const Opened& o) {
        for (int m = 0; m < o.mixtures; ++m) {
            Mixture mixture;
            mixture.id = m + 1;
            mixture.name = "Смесь " + std::to_string(m + 1);
            mixture.components.push_back({"", "Пропан", 2.0, 0.02});
            mixtures.add(mixture);
        }
        auto add = [&](bool cal, bool an, bool std, int no) {
            Chromatogram c;
            // The id is the list size plus one, so after a clear the ids run 1, 2, 3 and so on
            // across all kinds.
            c.id = static_cast<int32_t>(list.chromatograms().size() + 1);
            c.isCalibration = cal;
            c.isAnalysis = an;
            c.isStandard = std;
            // Only the number of the chromatogram's own kind is set; the other stays -1, and
            // standards get -1 for both.
            c.calibrationNo = cal ? no : -1;
            c.analysisNo = an ? no : -1;
            Peak p;
            p.name = "Пропан";
            p.area = 1000;
            p.time = 3;
            p.back = 3.2;
            c.peaks.push_back(p);
            list.chromatograms().push_back(c);
        };
        for (int i = 0; i < o.calibrations; ++i)
            add(true, false, false, i);
        for (int i = 0; i < o.analyses; ++i)
            add(false, true, false, i);
        for (int i = 0; i < o.standards; ++i)
            add(false, false, true, -1);
        // The channels are filled only after every chromatogram is in the list. at(0) throws
        // std::out_of_range if fill found no channel, so chooseChannel needs at least one
        // chromatogram.
        channels.fill(list.chromatograms());
        if (o.chooseChannel) {
            channels.setChosen(true);
            channels.assign(list.chromatograms(), channels.channels().at(0).channel, Detector::Fid);
        }
    }
    void run() {
        RunInputs in{settings, components, list, channels, log, nullptr};
        calcRun.run(in);
    }
    static bool contains(const std::vector<std::string>& texts, const char* part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }

    // mixtures must stay declared before list, which binds to it: members are built in declaration
    // order.
    MixtureList mixtures;
    AssayList list{mixtures};
    ChannelAssignment channels;
    CalcSettings settings;
    ComponentsDb components;
    MessageLog log;
    CalcRun calcRun;
};

TEST_F(CalcRunTest, CountMessages) {
    struct Case {
        const char* name;
        Opened opened;
        std::size_t calibrations, analyses, standards;
        std::vector<const char*> errors;  // must be among the errors
        std::vector<const char*> absent;  // must not
    } cases[] = {
        {"three calibrations, two analyses",
         {3, 2, 0},
         3,
         2,
         0,
         {},
         {kFewerCalibrations, kFewerAnalyses}},
        {"fourth calibration is not collected", {4, 2, 0}, 3, 2, 0, {}, {kFewerCalibrations}},
        {"one calibration",
         {1, 2, 0},
         1,
         2,
         0,
         {kFewerCalibrations, kCalibrationTooFew},
         {kFewerAnalyses}},
        {"only analyses", {0, 2, 0}, 0, 2, 0, {kFewerCalibrations}, {kCalibrationTooFew}},
        {"one analysis", {3, 1, 1}, 3, 1, 1, {kFewerAnalyses}, {kFewerCalibrations}},
        {"two mixtures", {3, 2, 0, true, 2}, 3, 2, 0, {kTwoMixtures}, {}},
        {"no channel chosen",
         {3, 2, 1, false},
         0,
         0,
         0,
         {kDetectorNotSetText},
         {kFewerCalibrations, kFewerAnalyses}},
    };
    // The fixture is reused for every case. The mixtures, the list and the channels are cleared
    // before each open so that nothing carries over from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mixtures.clear();
        list.chromatograms().clear();
        channels.clear();
        open(c.opened);
        run();
        // Collection is capped: the case with four calibrations opened still collects 3, and no
        // channel chosen collects nothing of any kind.
        EXPECT_EQ(calcRun.calibration.chromatograms.size(), c.calibrations);
        EXPECT_EQ(calcRun.analysis.chromatograms.size(), c.analyses);
        EXPECT_EQ(calcRun.stdSample.chromatograms.size(), c.standards);
        for (const char* e : c.errors)
            EXPECT_TRUE(contains(log.errors(), e)) << e;
        for (const char* e : c.absent)
            EXPECT_FALSE(contains(log.errors(), e)) << e;
        // No case, whatever its errors, may produce a warning.
        EXPECT_TRUE(log.warnings().empty());
    }
}

// With two analyses and a standard but no calibration, the run evaluates nothing and lists no
// problem for any component.
TEST_F(CalcRunTest, WithoutCalibrationNothingIsEvaluatedAndNoComponentIsBlamed) {
    open({0, 2, 1});
    run();
    EXPECT_TRUE(calcRun.analysis.compComposition.entries.empty());
    EXPECT_TRUE(calcRun.stdSample.components.empty());
    EXPECT_TRUE(calcRun.problems.entries().empty());
}

TEST_F(CalcRunTest, ANewRunReplacesTheResultsOfTheLast) {
    open({3, 2, 1});
    run();
    ASSERT_EQ(calcRun.calibration.components.size(), 1u);
    ASSERT_FALSE(calcRun.analysis.compComposition.entries.empty());
    // open adds the calibrations first, so these three entries are exactly the calibrations. The
    // second run must then clear the calibration, analysis and standard results, not keep the
    // first run's values.
    list.chromatograms().erase(list.chromatograms().begin(), list.chromatograms().begin() + 3);
    run();
    EXPECT_TRUE(calcRun.calibration.components.empty());
    EXPECT_TRUE(calcRun.analysis.compComposition.entries.empty());
    EXPECT_TRUE(calcRun.stdSample.components.empty());
}

}  // namespace
}  // namespace vetra
