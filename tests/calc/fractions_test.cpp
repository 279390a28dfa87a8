// Cn+ groups and temperature fractions built from small analyses made in code: FID and TCD peaks,
// constant detector signals (so a window's area shows its length) and a scale of normal alkanes.
#include "vetra/calc/fractions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/signal_integral.h"
#include "vetra/platform/absent.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace {

constexpr int32_t kTcdChannel = 0;
constexpr int32_t kFidChannel = 1;
// Every signal: samples every 0.5 from 0, 200 of them (the last at 99.5).
constexpr double kSignalStart = 0;
constexpr double kSignalStep = 0.5;
constexpr std::size_t kSamples = 200;

// With a constant signal c and both bounds on samples, the integral is (e - s) x c: n = i_e - i_s
// - 1 samples plus two halves, times dt.
Peak fidPeak(const char* name, double back) {
    Peak p;
    p.name = name;
    p.channel = kFidChannel;
    p.area = 1;
    p.front = back - 1;
    p.back = back;
    p.detector = Detector::Fid;
    return p;
}

Peak tcdPeak(const char* name, double back) {
    Peak p = fidPeak(name, back);
    p.channel = kTcdChannel;
    p.detector = Detector::Tcd;
    return p;
}

// Analyses, components and calibration of one calculation run, with stable addresses.
struct CalcRun {
    std::deque<ComponentRecord> records;
    std::deque<Chromatogram> analyses;
    std::deque<CalComponent> alkanes;
    AnalysisResult result;
    CalibrationResult calibration;
    CalcSettings settings;
    SignalIntegrals integrals;

    ComponentRecord* record(const std::string& name) {
        for (ComponentRecord& r : records) {
            if (r.name == name)
                return &r;
        }
        ComponentRecord& r = records.emplace_back();
        r.id = static_cast<int32_t>(records.size());
        r.name = name;
        r.peakName = name;
        return &r;
    }

    // An analysis with a constant signal on each channel.
    Chromatogram& addAnalysis(std::vector<Peak> peaks, std::vector<double> levels) {
        Chromatogram& c = analyses.emplace_back();
        c.isAnalysis = true;
        c.analysisNo = static_cast<int32_t>(analyses.size()) - 1;
        c.peaks = std::move(peaks);
        for (double level : levels)
            c.signals.emplace_back(kSamples, level);
        c.signalStart = kSignalStart;
        c.signalStep = kSignalStep;
        result.chromatograms.push_back(&c);
        return c;
    }

    // The component composition: one entry per name, in this order, with the analyses' peaks of
    // that name; the fraction compositions start with copies up to the last individual component.
    void compose(const std::vector<std::string>& names, std::size_t lastIndividual, double k) {
        const std::size_t n = analyses.size();
        for (const std::string& name : names) {
            CompositionEntry& entry = result.compComposition.entries.emplace_back();
            entry.name = name;
            entry.component = record(name);
            entry.K = k;
            entry.slots.resize(n);
            for (std::size_t j = 0; j < n; ++j) {
                for (const Peak& peak : analyses[j].peaks) {
                    if (peak.name != name)
                        continue;
                    AnalysisSlot& slot = entry.slots[j];
                    slot.chromatogram = &analyses[j];
                    slot.peak = &peak;
                    slot.area = peak.area;
                    slot.start = peak.front;
                    slot.end = peak.back;
                    slot.conc = k * peak.area;
                    entry.channel = peak.channel;
                }
            }
        }
        Composition& components = result.compComposition;
        components.lastIndividual = static_cast<int32_t>(lastIndividual);
        for (Composition* fractions : {&result.cnComposition, &result.tempComposition}) {
            fractions->entries.assign(
                components.entries.begin(),
                components.entries.begin() + static_cast<std::ptrdiff_t>(lastIndividual) + 1);
            fractions->lastIndividual = components.lastIndividual;
        }
    }

    struct Alkane {
        const char* name;
        double boilingT;  // °C
        double avTime;
        double avEnd;
        double avK;
    };

    void scale(const std::vector<Alkane>& list) {
        for (const Alkane& a : list) {
            ComponentRecord* r = record(a.name);
            r->boilingT = a.boilingT;
            CalComponent& c = alkanes.emplace_back();
            c.name = a.name;
            c.component = r;
            c.avTime = a.avTime;
            c.avEnd = a.avEnd;
            c.avK = a.avK;
            calibration.nAlkanes.push_back(&c);
        }
    }

    const CompositionEntry* find(const Composition& composition, const std::string& name) const {
        for (const CompositionEntry& e : composition.entries) {
            if (e.name == name)
                return &e;
        }
        return nullptr;
    }

    std::vector<std::string> names(const Composition& composition) const {
        std::vector<std::string> out;
        for (const CompositionEntry& e : composition.entries)
            out.push_back(e.name);
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// Cn+ groups

constexpr double kGroupK = 0.004;  // mol % per area unit

// Two analyses with the normal alkanes up to octane on the FID (constant 2.0 and 3.0) and methane
// on the TCD (constant 7.0). Peak ends: butane 6, pentane 10, 2-methylpentane 12.5, hexane 15,
// heptane 20, octane 25.
std::vector<Peak> cnPeaks() {
    return {tcdPeak("Метан", 2),     fidPeak("н-Бутан", 6),
            fidPeak("н-Пентан", 10), fidPeak("2-Метилпентан", 12.5),
            fidPeak("н-Гексан", 15), fidPeak("н-Гептан", 20),
            fidPeak("н-Октан", 25)};
}

const std::vector<std::string> kCnNames = {"Метан",    "н-Бутан",  "н-Пентан", "2-Метилпентан",
                                           "н-Гексан", "н-Гептан", "н-Октан"};
constexpr std::size_t kPentaneIndex = 2;

struct GroupExpectation {
    const char* name;
    double start[2];
    double end[2];
    double area[2];  // (end - start) x signal level of the analysis
};

void expectGroups(const CalcRun& run, const std::vector<GroupExpectation>& groups) {
    const Composition& cn = run.result.cnComposition;
    ASSERT_EQ(cn.entries.size(), kPentaneIndex + 1 + groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const GroupExpectation& want = groups[g];
        const CompositionEntry& entry = cn.entries[kPentaneIndex + 1 + g];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(entry.name, want.name);
        EXPECT_TRUE(entry.isGroup);
        EXPECT_FALSE(entry.isFixed);
        EXPECT_EQ(entry.component, run.find(run.result.compComposition, want.name)->component);
        EXPECT_EQ(entry.K, kGroupK);
        ASSERT_EQ(entry.slots.size(), 2u);
        for (std::size_t j = 0; j < 2; ++j) {
            SCOPED_TRACE(::testing::Message() << "analysis " << j);
            const AnalysisSlot& slot = entry.slots[j];
            EXPECT_EQ(slot.peak, nullptr);
            if (isAbsent(want.area[j])) {
                EXPECT_TRUE(isAbsent(slot.area));
                EXPECT_TRUE(isAbsent(slot.conc));
                EXPECT_EQ(slot.start, want.start[j]);
                EXPECT_EQ(slot.end, want.end[j]);
                continue;
            }
            EXPECT_EQ(slot.start, want.start[j]);
            EXPECT_EQ(slot.end, want.end[j]);
            EXPECT_DOUBLE_EQ(slot.area, want.area[j]);
            EXPECT_DOUBLE_EQ(slot.conc, kGroupK * want.area[j]);
        }
    }
}

TEST(CnGroups, EachNormalAlkaneClosesAGroupFromThePreviousEnd) {
    CalcRun run;
    run.addAnalysis(cnPeaks(), {7.0, 2.0});
    run.addAnalysis(cnPeaks(), {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    buildCnGroups(run.result, run.integrals);
    // Butane and pentane end before or at the end of pentane; 2-methylpentane is no normal alkane.
    expectGroups(run, {{"н-Гексан", {10, 10}, {15, 15}, {10, 15}},
                       {"н-Гептан", {15, 15}, {20, 20}, {10, 15}},
                       {"н-Октан", {20, 20}, {25, 25}, {10, 15}}});
}

TEST(CnGroups, PeakOnTheTcdContributesNothing) {
    // Heptane marked on the TCD in both analyses forms no group; octane then closes the group
    // that starts at the end of hexane.
    CalcRun run;
    std::vector<Peak> peaks = cnPeaks();
    peaks[5] = tcdPeak("н-Гептан", 20);
    run.addAnalysis(peaks, {7.0, 2.0});
    run.addAnalysis(peaks, {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    buildCnGroups(run.result, run.integrals);
    expectGroups(run, {{"н-Гексан", {10, 10}, {15, 15}, {10, 15}},
                       {"н-Октан", {15, 15}, {25, 25}, {20, 30}}});
}

TEST(CnGroups, GroupWithoutSlotInAnAnalysisHandsNoEndOn) {
    // Heptane on the TCD in analysis 0 only: the heptane group has no slot there, and a group has
    // no peak to take a missing end from, so octane gets nothing in analysis 0.
    CalcRun run;
    std::vector<Peak> peaks = cnPeaks();
    peaks[5] = tcdPeak("н-Гептан", 20);
    run.addAnalysis(peaks, {7.0, 2.0});
    run.addAnalysis(cnPeaks(), {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    buildCnGroups(run.result, run.integrals);
    expectGroups(run, {{"н-Гексан", {10, 10}, {15, 15}, {10, 15}},
                       {"н-Гептан", {kAbsentDouble, 15}, {kAbsentDouble, 20}, {kAbsentDouble, 15}},
                       {"н-Октан", {kAbsentDouble, 20}, {kAbsentDouble, 25}, {kAbsentDouble, 15}}});
}

TEST(CnGroups, AnAnalysisWithoutPentaneGetsNoGroupSlots) {
    // Pentane has no peak in analysis 1: hexane contributes nothing there, and the hexane group,
    // which has no peak, cannot hand an end on to heptane in that analysis either.
    CalcRun run;
    run.addAnalysis(cnPeaks(), {7.0, 2.0});
    std::vector<Peak> peaks = cnPeaks();
    peaks.erase(peaks.begin() + 2);
    run.addAnalysis(peaks, {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    buildCnGroups(run.result, run.integrals);
    expectGroups(run, {{"н-Гексан", {10, kAbsentDouble}, {15, kAbsentDouble}, {10, kAbsentDouble}},
                       {"н-Гептан", {15, kAbsentDouble}, {20, kAbsentDouble}, {10, kAbsentDouble}},
                       {"н-Октан", {20, kAbsentDouble}, {25, kAbsentDouble}, {10, kAbsentDouble}}});
}

TEST(CnGroups, MissingEndOfTheLastIndividualComesFromItsPeak) {
    CalcRun run;
    run.addAnalysis(cnPeaks(), {7.0, 2.0});
    run.addAnalysis(cnPeaks(), {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    run.result.cnComposition.entries[kPentaneIndex].slots[1].end = kAbsentDouble;
    buildCnGroups(run.result, run.integrals);
    EXPECT_EQ(run.result.cnComposition.entries[kPentaneIndex].slots[1].end, 10);
    expectGroups(run, {{"н-Гексан", {10, 10}, {15, 15}, {10, 15}},
                       {"н-Гептан", {15, 15}, {20, 20}, {10, 15}},
                       {"н-Октан", {20, 20}, {25, 25}, {10, 15}}});
}

TEST(CnGroups, AnEndEqualToThePreviousEndIsNotLater) {
    CalcRun run;
    std::vector<Peak> peaks = cnPeaks();
    peaks[4].back = 10;  // hexane ends exactly where pentane ends
    run.addAnalysis(peaks, {7.0, 2.0});
    run.addAnalysis(peaks, {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    buildCnGroups(run.result, run.integrals);
    expectGroups(run, {{"н-Гептан", {10, 10}, {20, 20}, {20, 30}},
                       {"н-Октан", {20, 20}, {25, 25}, {10, 15}}});
}

TEST(CnGroups, CoefficientNotAbove0LeavesNoConcentration) {
    for (const double k : {0.0, -0.5, kAbsentDouble}) {
        SCOPED_TRACE(::testing::Message() << "K " << k);
        CalcRun run;
        run.addAnalysis(cnPeaks(), {7.0, 2.0});
        run.addAnalysis(cnPeaks(), {7.0, 3.0});
        run.compose(kCnNames, kPentaneIndex, k);
        buildCnGroups(run.result, run.integrals);
        const CompositionEntry* hexane = run.find(run.result.cnComposition, "н-Гексан");
        ASSERT_NE(hexane, nullptr);
        EXPECT_EQ(hexane->K, k);
        EXPECT_DOUBLE_EQ(hexane->slots[0].area, 10);
        EXPECT_TRUE(isAbsent(hexane->slots[0].conc));
    }
}

TEST(CnGroups, WindowBeyondTheSignalHasNoArea) {
    CalcRun run;
    std::vector<Peak> peaks = cnPeaks();
    peaks[6].back = 120;  // octane ends after the last sample (99.5)
    run.addAnalysis(peaks, {7.0, 2.0});
    run.addAnalysis(cnPeaks(), {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    buildCnGroups(run.result, run.integrals);
    expectGroups(run, {{"н-Гексан", {10, 10}, {15, 15}, {10, 15}},
                       {"н-Гептан", {15, 15}, {20, 20}, {10, 15}},
                       {"н-Октан", {20, 20}, {120, 25}, {kAbsentDouble, 15}}});
}

TEST(CnGroups, FixedAndUnknownEntriesAreSkipped) {
    CalcRun run;
    run.addAnalysis(cnPeaks(), {7.0, 2.0});
    run.addAnalysis(cnPeaks(), {7.0, 3.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    std::vector<CompositionEntry>& entries = run.result.compComposition.entries;
    entries[4].isFixed = true;       // hexane as if typed in by the operator
    entries[5].component = nullptr;  // heptane without a database record
    buildCnGroups(run.result, run.integrals);
    expectGroups(run, {{"н-Октан", {10, 10}, {25, 25}, {30, 45}}});
}

TEST(CnGroups, NothingWithoutTheIndividualPart) {
    CalcRun run;
    run.addAnalysis(cnPeaks(), {7.0, 2.0});
    run.compose(kCnNames, kPentaneIndex, kGroupK);
    run.result.cnComposition.entries.clear();
    buildCnGroups(run.result, run.integrals);
    EXPECT_TRUE(run.result.cnComposition.entries.empty());
}

// ---------------------------------------------------------------------------------------------
// Temperature fractions

// Boiling temperatures of the normal alkanes, °C, as in data/CompsTable.csv (ISO 6976:1995).
const std::vector<CalcRun::Alkane> kRealScale = {
    {"н-Пентан", 36.06, 10, 10.5, 0.010}, {"н-Гексан", 68.72, 20, 20.5, 0.011},
    {"н-Гептан", 98.38, 30, 30.5, 0.012}, {"н-Октан", 125.62, 40, 40.5, 0.013},
    {"н-Нонан", 150.8, 50, 50.5, 0.014},  {"н-Декан", 174.1, 60, 60.6, 0.015}};

const std::vector<std::string> kTempNames = {"Метан", "н-Бутан", "н-Пентан"};

std::vector<Peak> tempPeaks(double pentaneEnd) {
    return {tcdPeak("Метан", 2), fidPeak("н-Бутан", 6), fidPeak("н-Пентан", pentaneEnd)};
}

void runFractions(CalcRun& run) {
    buildTemperatureFractions(run.result, run.calibration, run.settings, run.integrals);
}

std::vector<std::string> fractionNames(const CalcRun& run) {
    std::vector<std::string> all = run.names(run.result.tempComposition);
    return {all.begin() + static_cast<std::ptrdiff_t>(kPentaneIndex) + 1, all.end()};
}

struct MarkingCase {
    const char* name;
    FractionMarking marking;
    int32_t step;  // markUpStep, °C
    std::vector<std::string> names;
    const char* source;
};

const MarkingCase kMarkingCases[] = {
    {"GOST marking up to 174.1",
     FractionMarking::Standard,
     0,
     {"Фр. C5 - 45°С", "Фр. 45.0 - 60.0 °С", "Фр. 60.0 - 70.0 °С", "Фр. 70.0 - 80.0 °С",
      "Фр. 80.0 - 90.0 °С", "Фр. 90.0 - 100.0 °С", "Фр. 100.0 - 110.0 °С", "Фр. 110.0 - 120.0 °С",
      "Фр. 120.0 - 130.0 °С", "Фр. 130.0 - 140.0 °С", "Фр. 140.0 - 150.0 °С",
      "Фр. 150.0 - 160.0 °С", "Фр. 160.0 - 170.0 °С", "Фр. 170.0 - 174.1 °С"},
     "edge case: heaviest alkane boiling at 174.1"},
    {"given step 20",
     FractionMarking::GivenStep,
     20,
     {"Фр. C5 - 45°С", "Фр. 45.0 - 65.0 °С", "Фр. 65.0 - 85.0 °С", "Фр. 85.0 - 105.0 °С",
      "Фр. 105.0 - 125.0 °С", "Фр. 125.0 - 145.0 °С", "Фр. 145.0 - 165.0 °С",
      "Фр. 165.0 - 174.1 °С"},
     "edge case: given step 20"},
    {"given step 0 counts as 10",
     FractionMarking::GivenStep,
     0,
     {"Фр. C5 - 45°С", "Фр. 45.0 - 55.0 °С", "Фр. 55.0 - 65.0 °С", "Фр. 65.0 - 75.0 °С",
      "Фр. 75.0 - 85.0 °С", "Фр. 85.0 - 95.0 °С", "Фр. 95.0 - 105.0 °С", "Фр. 105.0 - 115.0 °С",
      "Фр. 115.0 - 125.0 °С", "Фр. 125.0 - 135.0 °С", "Фр. 135.0 - 145.0 °С",
      "Фр. 145.0 - 155.0 °С", "Фр. 155.0 - 165.0 °С", "Фр. 165.0 - 174.1 °С"},
     "edge case: given step 0 or negative is 10"},
    {"negative given step counts as 10",
     FractionMarking::GivenStep,
     -5,
     {"Фр. C5 - 45°С", "Фр. 45.0 - 55.0 °С", "Фр. 55.0 - 65.0 °С", "Фр. 65.0 - 75.0 °С",
      "Фр. 75.0 - 85.0 °С", "Фр. 85.0 - 95.0 °С", "Фр. 95.0 - 105.0 °С", "Фр. 105.0 - 115.0 °С",
      "Фр. 115.0 - 125.0 °С", "Фр. 125.0 - 135.0 °С", "Фр. 135.0 - 145.0 °С",
      "Фр. 145.0 - 155.0 °С", "Фр. 155.0 - 165.0 °С", "Фр. 165.0 - 174.1 °С"},
     "edge case: given step 0 or negative is 10"},
    {"the GOST marking ignores a given step",
     FractionMarking::Standard,
     20,
     {"Фр. C5 - 45°С", "Фр. 45.0 - 60.0 °С", "Фр. 60.0 - 70.0 °С", "Фр. 70.0 - 80.0 °С",
      "Фр. 80.0 - 90.0 °С", "Фр. 90.0 - 100.0 °С", "Фр. 100.0 - 110.0 °С", "Фр. 110.0 - 120.0 °С",
      "Фр. 120.0 - 130.0 °С", "Фр. 130.0 - 140.0 °С", "Фр. 140.0 - 150.0 °С",
      "Фр. 150.0 - 160.0 °С", "Фр. 160.0 - 170.0 °С", "Фр. 170.0 - 174.1 °С"},
     "step rule: 15 after 45, else 10, with marking 0"},
    {"a stored marking outside the list is the GOST marking",
     static_cast<FractionMarking>(7),
     20,
     {"Фр. C5 - 45°С", "Фр. 45.0 - 60.0 °С", "Фр. 60.0 - 70.0 °С", "Фр. 70.0 - 80.0 °С",
      "Фр. 80.0 - 90.0 °С", "Фр. 90.0 - 100.0 °С", "Фр. 100.0 - 110.0 °С", "Фр. 110.0 - 120.0 °С",
      "Фр. 120.0 - 130.0 °С", "Фр. 130.0 - 140.0 °С", "Фр. 140.0 - 150.0 °С",
      "Фр. 150.0 - 160.0 °С", "Фр. 160.0 - 170.0 °С", "Фр. 170.0 - 174.1 °С"},
     "chosen: the default marking"},
};

TEST(TemperatureFractions, NamesByMarking) {
    for (const MarkingCase& row : kMarkingCases) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(row.source);
        CalcRun run;
        run.addAnalysis(tempPeaks(10.5), {7.0, 2.0});
        run.compose(kTempNames, kPentaneIndex, kGroupK);
        run.scale(kRealScale);
        run.settings.markUpStepsFractionTypes = row.marking;
        run.settings.markUpStep = row.step;
        runFractions(run);
        EXPECT_EQ(fractionNames(run), row.names);
    }
}

TEST(TemperatureFractions, GivenStepIsTheStoredOneAboveZeroElse10) {
    const struct {
        int32_t stored;  // markUpStep
        double step;     // °C
    } cases[] = {{20, 20}, {1, 1}, {0, 10}, {-5, 10}};
    for (const auto& c : cases) {
        CalcSettings settings;
        settings.markUpStep = c.stored;
        EXPECT_EQ(givenFractionStepC(settings), c.step) << c.stored;
    }
}

TEST(TemperatureFractions, FirstNameHasTheCyrillicEsAfterTheDegreeSign) {
    CalcRun run;
    run.addAnalysis(tempPeaks(10.5), {7.0, 2.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale(kRealScale);
    runFractions(run);
    ASSERT_GT(run.result.tempComposition.entries.size(), kPentaneIndex + 2);
    // "Фр. C5 - 45°С": Latin C in "C5", then U+00B0 and U+0421 (Cyrillic capital Es) in UTF-8.
    EXPECT_EQ(run.result.tempComposition.entries[kPentaneIndex + 1].name,
              "\xD0\xA4\xD1\x80. C5 - 45\xC2\xB0\xD0\xA1");
    EXPECT_EQ(run.result.tempComposition.entries[kPentaneIndex + 2].name,
              "\xD0\xA4\xD1\x80. 45.0 - 60.0 \xC2\xB0\xD0\xA1");
}

TEST(TemperatureFractions, LastFractionEndsAtTheEndOfTheHeaviestAlkane) {
    CalcRun run;
    run.addAnalysis(tempPeaks(10.5), {7.0, 2.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale(kRealScale);
    runFractions(run);
    const std::vector<CompositionEntry>& entries = run.result.tempComposition.entries;
    ASSERT_EQ(entries.size(), kPentaneIndex + 1 + 14);
    const CompositionEntry& last = entries.back();
    EXPECT_EQ(last.name, "Фр. 170.0 - 174.1 °С");
    EXPECT_EQ(last.slots[0].end, 60.6);  // avEnd of decane
    EXPECT_EQ(last.K, 0.015);            // avK of decane
    // Every fraction: a group of the heaviest alkane's record, windows joined end to start, the
    // first one from the end of pentane.
    double previousEnd = 10.5;
    for (std::size_t i = kPentaneIndex + 1; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_TRUE(entries[i].isGroup);
        EXPECT_EQ(entries[i].component, run.record("н-Декан"));
        ASSERT_EQ(entries[i].slots.size(), 1u);
        EXPECT_EQ(entries[i].slots[0].chromatogram, &run.analyses[0]);
        EXPECT_EQ(entries[i].slots[0].peak, nullptr);
        EXPECT_EQ(entries[i].slots[0].start, previousEnd);
        EXPECT_GT(entries[i].slots[0].area, 0);
        previousEnd = entries[i].slots[0].end;
    }
    // 60 °C lies between hexane (68.72 °C at 20) and pentane (36.06 °C at 10).
    EXPECT_DOUBLE_EQ(entries[kPentaneIndex + 2].slots[0].end,
                     10 + (60 - 36.06) * (20 - 10) / (68.72 - 36.06));
}

TEST(TemperatureFractions, HeaviestAlkanePentaneGivesOneFraction) {
    CalcRun run;
    run.addAnalysis(tempPeaks(10.4), {7.0, 2.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale({kRealScale[0]});
    runFractions(run);
    ASSERT_EQ(fractionNames(run), std::vector<std::string>{"Фр. C5 - 45°С"});
    const CompositionEntry& only = run.result.tempComposition.entries.back();
    EXPECT_EQ(only.slots[0].start, 10.4);  // end of the pentane peak in the analysis
    EXPECT_EQ(only.slots[0].end, 10.5);    // avEnd of pentane
    EXPECT_EQ(only.K, 0.010);
    // A window of fewer than two sampling intervals has area 0.
    EXPECT_EQ(only.slots[0].area, 0);
    EXPECT_EQ(only.slots[0].conc, 0);
}

// A scale on which boiling temperature is linear in time between the alkanes, so every boundary
// before the last falls on a sample: t = 10 + (T - 30) / 2 up to 70 °C, then 30 + (T - 70) / 2.
const std::vector<CalcRun::Alkane> kLinearScale = {{"н-Пентан", 30, 10, 11, 0.010},
                                                   {"н-Гексан", 50, 20, 21, 0.012},
                                                   {"н-Гептан", 70, 30, 31, 0.014},
                                                   {"н-Октан", 88, 39, 40, 0.016}};

struct WindowExpectation {
    const char* name;
    double start[2];
    double end;
    double area[2];  // (end - start) x level: 2.0 in analysis 0, 3.0 in analysis 1
    double K;
    const char* source;
};

TEST(TemperatureFractions, WindowsAreasAndCoefficients) {
    CalcRun run;
    run.addAnalysis(tempPeaks(12), {7.0, 2.0});
    run.addAnalysis(tempPeaks(13), {7.0, 3.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale(kLinearScale);
    runFractions(run);
    // A constant signal has its median in the middle of a window with an even count of steps and
    // half a step later with an odd count (the tie goes to the later time). K interpolates avK over
    // avTime at the median of the last analysis.
    const WindowExpectation want[] = {
        {"Фр. C5 - 45°С",
         {12, 13},
         17.5,
         {11, 13.5},
         0.010 + (15.5 - 10) / 10 * 0.002,
         "45 °C at 17.5; analysis 1: 9 steps from 13, median 15.5"},
        {"Фр. 45.0 - 60.0 °С",
         {17.5, 17.5},
         25,
         {15, 22.5},
         0.012 + (21.5 - 20) / 10 * 0.002,
         "60 °C at 25; 15 steps, median 21.5"},
        {"Фр. 60.0 - 70.0 °С",
         {25, 25},
         30,
         {10, 15},
         0.012 + (27.5 - 20) / 10 * 0.002,
         "70 °C at 30; 10 steps, median 27.5"},
        {"Фр. 70.0 - 80.0 °С",
         {30, 30},
         35,
         {10, 15},
         0.014 + (32.5 - 30) / 9 * 0.002,
         "80 °C at 35; 10 steps, median 32.5"},
        {"Фр. 80.0 - 88.0 °С",
         {35, 35},
         40,
         {10, 15},
         0.016,
         "last: ends at avEnd 40 of octane, K its avK"},
    };
    const std::vector<CompositionEntry>& entries = run.result.tempComposition.entries;
    ASSERT_EQ(entries.size(), kPentaneIndex + 1 + std::size(want));
    for (std::size_t f = 0; f < std::size(want); ++f) {
        const WindowExpectation& w = want[f];
        const CompositionEntry& entry = entries[kPentaneIndex + 1 + f];
        SCOPED_TRACE(w.name);
        SCOPED_TRACE(w.source);
        EXPECT_EQ(entry.name, w.name);
        EXPECT_DOUBLE_EQ(entry.K, w.K);
        for (std::size_t j = 0; j < 2; ++j) {
            SCOPED_TRACE(::testing::Message() << "analysis " << j);
            EXPECT_EQ(entry.slots[j].chromatogram, &run.analyses[j]);
            EXPECT_DOUBLE_EQ(entry.slots[j].start, w.start[j]);
            EXPECT_DOUBLE_EQ(entry.slots[j].end, w.end);
            EXPECT_DOUBLE_EQ(entry.slots[j].area, w.area[j]);
            EXPECT_DOUBLE_EQ(entry.slots[j].conc, w.K * w.area[j]);
        }
    }
}

TEST(TemperatureFractions, BoilingEndEqualToTheHeaviestIsNotTheLast) {
    // Tmax 45: the first fraction ends at the time of 45 °C (17.5), not at the end of the peak,
    // and its coefficient comes from the median (window 12 .. 17.5, 11 steps: 15).
    CalcRun run;
    run.addAnalysis(tempPeaks(12), {7.0, 2.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale({{"н-Пентан", 30, 10, 11, 0.010}, {"н-Гексан", 45, 17.5, 18.5, 0.013}});
    runFractions(run);
    ASSERT_EQ(fractionNames(run), std::vector<std::string>{"Фр. C5 - 45°С"});
    const CompositionEntry& only = run.result.tempComposition.entries.back();
    EXPECT_DOUBLE_EQ(only.slots[0].end, 17.5);
    EXPECT_DOUBLE_EQ(only.slots[0].area, 11);
    EXPECT_DOUBLE_EQ(only.K, 0.010 + (15 - 10) / 7.5 * 0.003);
}

TEST(TemperatureFractions, AnAnalysisWithoutFidPeakGetsNoAreas) {
    CalcRun run;
    run.addAnalysis(tempPeaks(12), {7.0, 2.0});
    run.addAnalysis({tcdPeak("Метан", 2), tcdPeak("н-Пентан", 13)}, {7.0, 3.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale(kLinearScale);
    runFractions(run);
    const std::vector<CompositionEntry>& entries = run.result.tempComposition.entries;
    ASSERT_EQ(entries.size(), kPentaneIndex + 1 + 5);
    for (std::size_t i = kPentaneIndex + 1; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_GT(entries[i].slots[0].area, 0);
        EXPECT_GT(entries[i].slots[0].conc, 0);
        EXPECT_EQ(entries[i].slots[1].chromatogram, nullptr);
        EXPECT_TRUE(isAbsent(entries[i].slots[1].area));
        EXPECT_TRUE(isAbsent(entries[i].slots[1].conc));
    }
    // With no median in analysis 1, the coefficient comes from analysis 0 (12 .. 17.5: 15).
    EXPECT_DOUBLE_EQ(entries[kPentaneIndex + 1].K, 0.010 + (15 - 10) / 10.0 * 0.002);
}

TEST(TemperatureFractions, NoFidPeakAnywhereGivesNoAreas) {
    CalcRun run;
    run.addAnalysis({tcdPeak("Метан", 2), tcdPeak("н-Пентан", 12)}, {7.0, 2.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale(kLinearScale);
    runFractions(run);
    const std::vector<CompositionEntry>& entries = run.result.tempComposition.entries;
    ASSERT_EQ(entries.size(), kPentaneIndex + 1 + 5);
    for (std::size_t i = kPentaneIndex + 1; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_TRUE(isAbsent(entries[i].slots[0].area));
        EXPECT_TRUE(isAbsent(entries[i].slots[0].conc));
    }
}

TEST(TemperatureFractions, FidChannelFoundLastServesEveryAnalysis) {
    // Analysis 0 marks its FID peaks on channel 1, analysis 1 on channel 2; channel 2 (level 5.0)
    // is used for both.
    CalcRun run;
    run.addAnalysis(tempPeaks(12), {7.0, 2.0, 5.0});
    std::vector<Peak> peaks = tempPeaks(12);
    for (Peak& p : peaks) {
        if (p.detector == Detector::Fid)
            p.channel = 2;
    }
    run.addAnalysis(peaks, {7.0, 2.0, 5.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale(kLinearScale);
    runFractions(run);
    const CompositionEntry& first = run.result.tempComposition.entries[kPentaneIndex + 1];
    EXPECT_DOUBLE_EQ(first.slots[0].area, 5.5 * 5.0);
    EXPECT_DOUBLE_EQ(first.slots[1].area, 5.5 * 5.0);
}

TEST(TemperatureFractions, SingleAlkaneScaleGivesNoAreas) {
    // Hexane alone: no pair to interpolate between, so every boundary that needs a conversion is
    // absent, and so is every window that has such a boundary.
    CalcRun run;
    run.addAnalysis(tempPeaks(12), {7.0, 2.0});
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale({kRealScale[1]});
    runFractions(run);
    EXPECT_EQ(fractionNames(run), (std::vector<std::string>{"Фр. C5 - 45°С", "Фр. 45.0 - 60.0 °С",
                                                            "Фр. 60.0 - 68.7 °С"}));
    const std::vector<CompositionEntry>& entries = run.result.tempComposition.entries;
    for (std::size_t i = kPentaneIndex + 1; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_TRUE(isAbsent(entries[i].slots[0].area));
        EXPECT_TRUE(isAbsent(entries[i].slots[0].conc));
    }
    EXPECT_TRUE(isAbsent(entries[kPentaneIndex + 1].K));
    EXPECT_EQ(entries.back().slots[0].end, 20.5);  // avEnd of hexane needs no conversion
    EXPECT_EQ(entries.back().K, 0.011);
}

TEST(TemperatureFractions, WindowsBeyondTheSignalHaveNoArea) {
    CalcRun run;
    run.addAnalysis(tempPeaks(12), {7.0, 2.0});
    run.analyses[0].signals[kFidChannel].resize(57);  // last sample at 28
    run.compose(kTempNames, kPentaneIndex, kGroupK);
    run.scale(kLinearScale);
    runFractions(run);
    const std::vector<CompositionEntry>& entries = run.result.tempComposition.entries;
    ASSERT_EQ(entries.size(), kPentaneIndex + 1 + 5);
    EXPECT_DOUBLE_EQ(entries[kPentaneIndex + 1].slots[0].area, 11);
    EXPECT_DOUBLE_EQ(entries[kPentaneIndex + 2].slots[0].area, 15);
    for (std::size_t i = kPentaneIndex + 3; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_TRUE(isAbsent(entries[i].slots[0].area));
        EXPECT_TRUE(isAbsent(entries[i].slots[0].conc));
    }
}

TEST(TemperatureFractions, NothingWithoutIndividualPartAlkanesOrBoilingTemperature) {
    struct Case {
        const char* name;
        void (*spoil)(CalcRun&);
        std::size_t entries;  // tempComposition entries afterwards
    };
    const Case cases[] = {
        {"no individual part", [](CalcRun& r) { r.result.tempComposition.entries.clear(); }, 0},
        {"no alkanes", [](CalcRun& r) { r.calibration.nAlkanes.clear(); }, kPentaneIndex + 1},
        {"heaviest alkane without a record",
         [](CalcRun& r) { r.alkanes.back().component = nullptr; }, kPentaneIndex + 1},
        {"heaviest alkane without a boiling temperature",
         [](CalcRun& r) { r.record("н-Октан")->boilingT = kAbsentDouble; }, kPentaneIndex + 1},
        {"an absurd boiling temperature", [](CalcRun& r) { r.record("н-Октан")->boilingT = 1e12; },
         kPentaneIndex + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcRun run;
        run.addAnalysis(tempPeaks(12), {7.0, 2.0});
        run.compose(kTempNames, kPentaneIndex, kGroupK);
        run.scale(kLinearScale);
        c.spoil(run);
        runFractions(run);
        EXPECT_EQ(run.result.tempComposition.entries.size(), c.entries);
    }
}

}  // namespace
}  // namespace vetra
