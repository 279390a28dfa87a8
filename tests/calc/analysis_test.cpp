// The component composition of the analyses: entries from the marked peaks, methane by difference,
// the additional components, the detector choice, the order, the fraction markers and the errors of
// the evaluation; the finished values of the worked figures.
#include "vetra/calc/analysis.h"
#include "problem_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "component_record.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/problem_list.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

using testing::componentRecord;

using testing::Codes;
using Names = std::vector<std::string>;

// Absolute tolerance for computed concentrations, differences and uncertainties. Checks of values
// that are only copied or summed from typed-in figures use the tighter 1e-15 instead.
constexpr double kTol = 1e-9;

// Expected log error whenever neither marker component ends up in the composition. The tests
// compare the whole text, so any change to the wording in the evaluation has to be repeated here.
const char* const kMarkersMissingText =
    "Не обнаружены компоненты: н-Пентан и Циклопентан. Без данных компонентов нельзя разметить "
    "фракции - корректный расчет не возможен.";
// Expected when any marked peak has Detector::NotSet. DetectorNotSetEndsTheEvaluation shows that
// this error leaves the composition and the problem list empty.
const char* const kDetectorNotSetText =
    "Не задан тип детектора каналов в настройках расчета. Корректный расчет невозможен.";
// Logged when the components table has no records. ComponentsTableMissingWithMethaneByDifference
// expects it before the marker error.
const char* const kNoComponentsDbText =
    "База данных компонентов отсутствует или повреждена, расчеты нельзя считать корректными!";

// Builds one marked peak from a name, area, detector and channel. front and back are the same for
// every peak, so peaks differ only in the arguments given.
Peak peak(const std::string& name, double area, Detector detector = Detector::Tcd,
          int32_t channel = 0) {
    Peak p;
    p.name = name;
    p.area = area;
    p.front = 1.0;
    p.back = 1.5;
    p.channel = channel;
    p.detector = detector;
    return p;
}

// Holds what the evaluation reads: settings, components table, calibration and analyses. Tests
// fill these, then call evaluate() or build(). Tests that loop over cases call reset() and also
// clear calibration.components, because reset() leaves the calibration in place.
class AnalysisFixture : public ::testing::Test {
protected:
    // Record positions matter: records()[2] is methane and records()[8] is normal pentane, and
    // later tests edit them by index. Going by CompositionOrder and the key noted in
    // MethaneIndexOfCopiesStaysWithinThem, the third value acts as a carbon number (-1 for
    // non-hydrocarbons). The sort key is carbon number * 1000 + id, e.g. normal pentane 5 * 1000 +
    // 9 = 5009. The last value is the table-1 upper bound (40 mol % for nitrogen).
    AnalysisFixture() {
        auto& r = db.records();
        r.push_back(componentRecord(1, "Азот", -1, 28.0135, 0.005, 40.0));
        r.push_back(componentRecord(2, "Диоксид углерода", -1, 44.010, 0.005, 15.0));
        r.push_back(componentRecord(3, "Метан", 1, 16.043, 5.0, 99.7));
        r.push_back(componentRecord(4, "Этан", 2, 30.070, 0.1, 30.0));
        r.push_back(componentRecord(5, "Пропан", 3, 44.097, 0.1, 30.0));
        r.push_back(componentRecord(6, "и-Бутан", 4, 58.123, 0.01, 10.0));
        r.push_back(componentRecord(7, "н-Бутан", 4, 58.123, 0.01, 10.0));
        r.push_back(componentRecord(8, "и-Пентан", 5, 72.150, 0.001, 5.0));
        r.push_back(componentRecord(9, "н-Пентан", 5, 72.150, 0.001, 5.0));
        r.push_back(componentRecord(10, "Циклопентан", 5, 70.134, 0.001, 0.1));
        r.push_back(componentRecord(11, "н-Гексан", 6, 86.177, 0.001, 1.0));
        r.push_back(componentRecord(20, "Гелий", -1, 4.0026, 0.001, 1.0));
        // Methane by difference is the default here. Tests that need methane measured from its
        // peak switch to ByAnalysis themselves.
        settings.calcMethodCH4 = MethaneMethod::ByDifference;
    }

    // The default avK of 0.001 turns an area of 3000 into 3.0 mol %. Passing kAbsentDouble leaves
    // the component without a usable coefficient.
    void calibrate(const std::string& name, double avK = 0.001) {
        CalComponent& c = calibration.components.emplace_back();
        c.name = name;
        c.avK = avK;
    }

    // Each call adds one analysis. analysisNo counts from 0 in call order and ids start at 101.
    // The deque keeps earlier chromatograms in place when new ones are added, so pointers to them
    // and their peaks stay valid.
    void analysis(std::vector<Peak> peaks) {
        Chromatogram& c = chromatograms.emplace_back();
        c.id = 100 + static_cast<int32_t>(chromatograms.size());
        c.isAnalysis = true;
        c.analysisNo = static_cast<int32_t>(chromatograms.size()) - 1;
        c.peaks = std::move(peaks);
    }

    // Built anew on each call, from references to the fixture's members, so edits to settings or
    // db before evaluate() are seen.
    CalcContext context() { return {settings, db, mixtures, log, problems}; }

    // Appends every chromatogram again on each call. Calling evaluate() or build() twice without
    // reset() would therefore feed each analysis in twice.
    void collect() {
        for (const Chromatogram& c : chromatograms)
            result.chromatograms.push_back(&c);
    }

    void evaluate() {
        collect();
        evaluateAnalysis(result, calibration, context());
    }

    // Runs only the composition step and returns its success flag. Tests use it where only the
    // order and the fraction markers are checked.
    bool build() {
        collect();
        return buildComponentComposition(result, calibration, context());
    }

    // Clears the result, analyses, problems and log. Settings, the components table and the
    // calibration stay as they are.
    void reset() {
        result.clear();
        chromatograms.clear();
        problems.clear();
        log.clear();
    }

    // Returns the first entry whose name matches exactly, or nullptr. The comparison is
    // case-sensitive, so an entry named from a lower-case peak must be looked up in lower case.
    static const CompositionEntry* find(const Composition& c, const std::string& name) {
        for (const CompositionEntry& e : c.entries) {
            if (e.name == name)
                return &e;
        }
        return nullptr;
    }

    static Names names(const Composition& c) {
        Names out;
        for (const CompositionEntry& e : c.entries)
            out.push_back(e.name);
        return out;
    }

    // Codes the evaluation recorded against this entry name, via the shared test helper.
    Codes problemsOf(const std::string& name) const { return testing::problemsOf(problems, name); }

    CalcSettings settings;
    ComponentsDb db;
    MixtureList mixtures;
    MessageLog log;
    ProblemList problems;
    CalibrationResult calibration;
    std::deque<Chromatogram> chromatograms;  // stable addresses for the peak references
    AnalysisResult result;
};

// Worked figures: ethane in two analyses, methane by difference (K = 0.001 per area unit).
TEST_F(AnalysisFixture, EthaneDiscrepancyAgainstTable3) {
    // Per case: K 0.001 turns areas 3000 and 3100 into 3.00 and 3.10. That gives a mean of 3.05, a
    // difference of 0.10 and U = 0.11895 + 0.06 = 0.17895. The difference stays within U, so there
    // is no problem. In the second case, 3.00 and 3.40 give a mean of 3.20 and U = 0.1248 + 0.06 =
    // 0.1848, which the difference of 0.40 exceeds.
    const struct {
        const char* name;
        double area0, area1;
        double avC, diff, U;
        Codes expected;
    } cases[] = {
        // U = 0.039 * 3.05 + 0.06
        {"3.00 and 3.10 mol %", 3000, 3100, 3.05, 0.10, 0.17895, {}},
        // U = 0.039 * 3.20 + 0.06; 0.40 > 0.1848 (clause 13.11)
        {"3.00 and 3.40 mol %",
         3000,
         3400,
         3.20,
         0.40,
         0.1848,
         {ProblemCode::DiscrepancyAboveNorm}},
    };
    // Each case starts from an empty calibration; otherwise a second "Этан" entry would accumulate
    // on every pass.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        reset();
        calibration.components.clear();
        calibrate("Этан");
        analysis({peak("Этан", row.area0)});
        analysis({peak("Этан", row.area1)});
        evaluate();

        const Composition& comp = result.compComposition;
        // Methane appears although no methane peak was marked: by difference it is added and sorts
        // before ethane (key 1003 against 2004).
        ASSERT_EQ(names(comp), (Names{"Метан", "Этан"}));
        const CompositionEntry& ethane = comp.entries[1];
        EXPECT_NEAR(ethane.K, 0.001, 1e-15);
        EXPECT_NEAR(ethane.avC, row.avC, kTol);
        EXPECT_NEAR(ethane.diff, row.diff, kTol);
        EXPECT_NEAR(ethane.U, row.U, kTol);
        EXPECT_EQ(problemsOf("Этан"), row.expected);

        const CompositionEntry& methane = comp.entries[0];
        EXPECT_TRUE(methane.isFixed);
        EXPECT_TRUE(methane.isDifference);
        EXPECT_EQ(comp.methaneIndex, 0);
        // For the first case: 100 - 3.05 = 96.95.
        EXPECT_NEAR(methane.avC, 100 - row.avC, kTol);
        EXPECT_NEAR(methane.U, row.U, kTol);  // root of the one squared table-3 value
        EXPECT_TRUE(isAbsent(methane.diff));
        EXPECT_EQ(problemsOf("Метан"), Codes{});

        // Mass composition, hand calculation: w = avC * M, massC = w / sum(w) * 100.
        const double wMethane = (100 - row.avC) * 16.043;
        const double wEthane = row.avC * 30.070;
        const double massEthane = wEthane / (wMethane + wEthane) * 100;
        EXPECT_NEAR(ethane.massC, massEthane, kTol);
        // The mass uncertainty keeps the relative uncertainty of the molar value: U / avC scaled
        // onto massC.
        EXPECT_NEAR(ethane.massU, row.U / row.avC * massEthane, kTol);
        EXPECT_NEAR(methane.massC, 100 - massEthane, kTol);

        // No normal pentane, no cyclopentane.
        EXPECT_EQ(log.errors(), std::vector<std::string>{kMarkersMissingText});
    }
}

// Worked figure: an additional component "Гелий", 0.02 mol % with U 0.001, methane by difference.
TEST_F(AnalysisFixture, AdditionalComponentSortsFirstAndEntersMethane) {
    // Helium is typed in as 0.02 mol % with U 0.001, so its value never comes from a peak.
    settings.addComponent() = {0, "Гелий", 0.02, 0.001};
    calibrate("Этан");
    // A peak with the additional component's name is not measured: the entry takes no peaks.
    analysis({peak("Гелий", 50), peak("Этан", 3000)});
    analysis({peak("Гелий", 60), peak("Этан", 3100)});
    evaluate();

    const Composition& comp = result.compComposition;
    ASSERT_EQ(names(comp), (Names{"Гелий", "Метан", "Этан"}));
    EXPECT_EQ(comp.methaneIndex, 1);
    EXPECT_NEAR(result.addConcSum, 0.02, 1e-15);
    EXPECT_NEAR(result.addU2Sum, 0.001 * 0.001, 1e-15);
    EXPECT_NEAR(comp.fixedConcSum, 0.02, 1e-15);
    EXPECT_NEAR(comp.fixedU2Sum, 0.001 * 0.001, 1e-15);  // the typed-in U, before it is replaced

    const CompositionEntry& helium = comp.entries[0];
    EXPECT_TRUE(helium.isFixed);
    EXPECT_FALSE(helium.isDifference);
    EXPECT_EQ(helium.slots.size(), 2u);
    EXPECT_EQ(helium.slots[0].peak, nullptr);
    EXPECT_NEAR(helium.avC, 0.02, 1e-15);
    EXPECT_NEAR(helium.U, 0.0034, 1e-12);  // U(0.02) = 0.14 * 0.02 + 0.0006

    const CompositionEntry& methane = comp.entries[1];
    // Methane takes what ethane's mean and the typed helium leave: 100 - 3.05 - 0.02 = 96.93.
    EXPECT_NEAR(methane.avC, 100 - 3.05 - 0.02, kTol);
    // Ethane's table U and helium's typed U (not its replaced 0.0034) are added in quadrature.
    EXPECT_NEAR(methane.U, std::sqrt(0.17895 * 0.17895 + 0.001 * 0.001), kTol);
    EXPECT_TRUE(problems.entries().empty());
}

TEST_F(AnalysisFixture, AdditionalComponentVariants) {
    settings.addComponent() = {0, "гелий", 0.01, 0.002};   // found without regard to case
    settings.addComponent() = {0, "Неон-Х", 0.03, 0.004};  // not in the table
    settings.addComponent() = {0, "Диоксид углерода", 0, 0.001};
    settings.addComponent() = {0, "Азот", -1, 0.5};  // negative: not taken
    calibrate("Этан");
    analysis({peak("Этан", 3000)});
    analysis({peak("Этан", 3000)});
    evaluate();

    const Composition& comp = result.compComposition;
    // Order: the entry without a record first, then carbon dioxide (id 2) and helium (id 20), then
    // methane and ethane. Nitrogen is missing because its negative value was not taken.
    ASSERT_EQ(names(comp), (Names{"Неон-Х", "Диоксид углерода", "гелий", "Метан", "Этан"}));
    // 0.01 + 0.03 + 0 = 0.04, yet all three typed uncertainties enter addU2Sum.
    EXPECT_NEAR(result.addConcSum, 0.04, 1e-15);
    EXPECT_NEAR(result.addU2Sum, 0.002 * 0.002 + 0.004 * 0.004 + 0.001 * 0.001, 1e-15);

    const CompositionEntry* helium = find(comp, "гелий");
    ASSERT_NE(helium, nullptr);
    ASSERT_NE(helium->component, nullptr);
    EXPECT_EQ(helium->component->name, "Гелий");
    EXPECT_EQ(problemsOf("Неон-Х"), Codes{ProblemCode::UnknownInAnalysis});
    EXPECT_TRUE(isAbsent(find(comp, "Неон-Х")->U));  // no record, no table-3 value

    // 0 mol % is taken but adds nothing to the sums, and has no uncertainty.
    const CompositionEntry* co2 = find(comp, "Диоксид углерода");
    ASSERT_NE(co2, nullptr);
    EXPECT_EQ(co2->avC, 0);
    EXPECT_TRUE(isAbsent(co2->U));
    EXPECT_NEAR(comp.fixedConcSum, 0.04, 1e-15);
    EXPECT_NEAR(comp.fixedU2Sum, 0.002 * 0.002 + 0.004 * 0.004 + 0.001 * 0.001, 1e-15);
    // Methane by difference: 100 - 3.0 (ethane at area 3000) - 0.04 = 96.96.
    EXPECT_NEAR(find(comp, "Метан")->avC, 100 - 3.0 - 0.04, kTol);
}

// A component marked twice in one analysis (TCD on channel 0, FID on channel 1, both analyses
// alike): the detector that suits the estimate X = K * area of the second peak wins.
TEST_F(AnalysisFixture, MarkedTwiceTakesTheDetectorThatSuitsTheConcentration) {
    struct Mark {
        Detector detector;
        double area;
        int32_t channel;
    };
    // Rule as traced through the rows: X = K * area of the second peak. If X is above 1 the TCD
    // peak is kept, otherwise the FID peak. For example, 0.5 * 2 = 1.0 selects FID and 0.5 * 2.002
    // = 1.001 selects TCD; the second peak's detector does not matter. Nitrogen (not a
    // hydrocarbon) and an uncalibrated component keep the first peak. Every row records
    // MarkedTwiceInAnalysis.
    const struct {
        const char* name;
        const char* peakName;
        double K;  // absent: not calibrated
        Mark first, second;
        double expectedArea;
        int32_t expectedChannel;
        Codes expected;
    } cases[] = {
        {"about 0.5 mol %, TCD then FID: FID",
         "Пропан",
         0.001,
         {Detector::Tcd, 500, 0},
         {Detector::Fid, 510, 1},
         510,
         1,
         {ProblemCode::MarkedTwiceInAnalysis}},
        {"about 0.5 mol %, FID then TCD: FID kept",
         "Пропан",
         0.001,
         {Detector::Fid, 510, 1},
         {Detector::Tcd, 500, 0},
         510,
         1,
         {ProblemCode::MarkedTwiceInAnalysis}},
        {"about 2 mol %: TCD kept",
         "Пропан",
         0.001,
         {Detector::Tcd, 2000, 0},
         {Detector::Fid, 2050, 1},
         2000,
         0,
         {ProblemCode::MarkedTwiceInAnalysis}},
        {"X exactly 1.0 is not above 1: FID",
         "Пропан",
         0.5,
         {Detector::Tcd, 3, 0},
         {Detector::Fid, 2, 1},
         2,
         1,
         {ProblemCode::MarkedTwiceInAnalysis}},
        {"X 1.001 is above 1: TCD kept",
         "Пропан",
         0.5,
         {Detector::Tcd, 3, 0},
         {Detector::Fid, 2.002, 1},
         3,
         0,
         {ProblemCode::MarkedTwiceInAnalysis}},
        {"not a hydrocarbon: first kept",
         "Азот",
         0.001,
         {Detector::Tcd, 500, 0},
         {Detector::Fid, 510, 1},
         500,
         0,
         {ProblemCode::MarkedTwiceInAnalysis}},
        {"not calibrated: first kept",
         "Пропан",
         kAbsentDouble,
         {Detector::Tcd, 500, 0},
         {Detector::Fid, 510, 1},
         500,
         0,
         {ProblemCode::NotCalibrated, ProblemCode::MarkedTwiceInAnalysis,
          ProblemCode::MissingInSomeAnalyses}},
    };
    // Both analyses get the same pair of peaks, so every slot of the entry should point at the
    // chosen peak.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        reset();
        calibration.components.clear();
        calibrate(row.peakName, row.K);
        for (int a = 0; a < 2; ++a)
            analysis(
                {peak(row.peakName, row.first.area, row.first.detector, row.first.channel),
                 peak(row.peakName, row.second.area, row.second.detector, row.second.channel)});
        evaluate();
        const CompositionEntry* entry = find(result.compComposition, row.peakName);
        ASSERT_NE(entry, nullptr);
        // The slot's copied area and the area of the peak it points at must both be the chosen
        // one. This shows that the pointer, not just the number, was switched.
        for (const AnalysisSlot& slot : entry->slots) {
            ASSERT_NE(slot.peak, nullptr);
            EXPECT_EQ(slot.area, row.expectedArea);
            EXPECT_EQ(slot.peak->area, row.expectedArea);
            if (row.K > 0)
                EXPECT_NEAR(slot.conc, row.K * row.expectedArea, 1e-12);
            else
                EXPECT_TRUE(isAbsent(slot.conc));
        }
        EXPECT_EQ(entry->channel, row.expectedChannel);
        EXPECT_EQ(problemsOf(row.peakName), row.expected);
    }
}

// Worked figure: nitrogen at 44 and 46 mol % is past its table-3 row (U = -3, stored) and above
// its table-1 bound of 40 mol %.
TEST_F(AnalysisFixture, NitrogenOutsideBothTables) {
    // K 0.001 gives 44 and 46 mol %, a mean of 45 and a difference of 2.
    calibrate("Азот");
    analysis({peak("Азот", 44000)});
    analysis({peak("Азот", 46000)});
    evaluate();
    const CompositionEntry* nitrogen = find(result.compComposition, "Азот");
    ASSERT_NE(nitrogen, nullptr);
    EXPECT_NEAR(nitrogen->avC, 45, kTol);
    EXPECT_NEAR(nitrogen->diff, 2, kTol);
    EXPECT_EQ(nitrogen->U, -3);
    // The stored -3 is carried into the mass uncertainty unchanged, so massU is negative too.
    EXPECT_NEAR(nitrogen->massU, -3 / nitrogen->avC * nitrogen->massC, kTol);
    EXPECT_EQ(problemsOf("Азот"),
              (Codes{ProblemCode::DiscrepancyAboveNorm, ProblemCode::OutsideTable1}));

    // Methane is what nitrogen leaves; without a positive U there is nothing to take the root of.
    const CompositionEntry* methane = find(result.compComposition, "Метан");
    ASSERT_NE(methane, nullptr);
    // 100 - 45 = 55, while the finite massC shows the mass composition is still computed.
    EXPECT_NEAR(methane->avC, 55, kTol);
    EXPECT_TRUE(isAbsent(methane->U));
    EXPECT_TRUE(isAbsent(methane->massU));
    EXPECT_TRUE(std::isfinite(methane->massC));
}

TEST_F(AnalysisFixture, FractionMarkers) {
    const struct {
        const char* name;
        Names peaks;  // in peak-table order
        Names expectedOrder;
        int32_t methaneIndex;
        int32_t lastIndividual;
    } cases[] = {
        {"normal pentane ends the individual part",
         {"н-Гексан", "н-Пентан", "Этан", "Метан"},
         {"Метан", "Этан", "н-Пентан", "н-Гексан"},
         0,
         2},
        {"cyclopentane: the entry before it",
         {"Метан", "н-Пентан", "Циклопентан", "н-Гексан"},
         {"Метан", "н-Пентан", "Циклопентан", "н-Гексан"},
         0,
         1},
        {"cyclopentane first: 0",
         {"Циклопентан", "н-Гексан"},
         {"Циклопентан", "н-Гексан"},
         kAbsentInt,
         0},
        {"isopentane is no marker",
         {"Метан", "и-Пентан", "н-Гексан"},
         {"Метан", "и-Пентан", "н-Гексан"},
         0,
         kAbsentInt},
    };
    // Methane is measured here, so no methane entry is added by difference. methaneIndex is absent
    // in the rows without a methane peak.
    settings.calcMethodCH4 = MethaneMethod::ByAnalysis;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        reset();
        calibration.components.clear();
        std::vector<Peak> peaks;
        for (const std::string& name : row.peaks) {
            calibrate(name);
            peaks.push_back(peak(name, 1000));
        }
        analysis(peaks);
        analysis(peaks);
        ASSERT_TRUE(build());
        const Composition& comp = result.compComposition;
        EXPECT_EQ(names(comp), row.expectedOrder);
        EXPECT_EQ(comp.methaneIndex, row.methaneIndex);
        // Worked from the rows: normal pentane at sorted position 2 ends the individual part.
        // Cyclopentane at position 2 moves the end to 1. Cyclopentane at position 0 still gives 0,
        // and isopentane alone leaves it absent.
        EXPECT_EQ(comp.lastIndividual, row.lastIndividual);
        // Without a marker the marker error is logged and both fraction compositions stay empty
        // with absent indexes.
        if (isAbsent(row.lastIndividual)) {
            EXPECT_EQ(log.errors(), std::vector<std::string>{kMarkersMissingText});
            EXPECT_TRUE(result.cnComposition.entries.empty());
            EXPECT_TRUE(result.tempComposition.entries.empty());
            EXPECT_TRUE(isAbsent(result.cnComposition.methaneIndex));
            EXPECT_TRUE(isAbsent(result.tempComposition.lastIndividual));
            continue;
        }
        EXPECT_TRUE(log.errors().empty());
        // The individual part is the first lastIndividual + 1 entries of the sorted composition.
        const Names individual(row.expectedOrder.begin(),
                               row.expectedOrder.begin() + row.lastIndividual + 1);
        for (const Composition* fraction : {&result.cnComposition, &result.tempComposition}) {
            EXPECT_EQ(names(*fraction), individual);
            EXPECT_EQ(fraction->lastIndividual, row.lastIndividual);
            EXPECT_EQ(fraction->methaneIndex, row.methaneIndex);
            // The fraction compositions are copies that keep the slots. They point at the same
            // peaks and carry the same concentrations as the full composition.
            ASSERT_EQ(fraction->entries[0].slots.size(), 2u);  // copies with their slots
            EXPECT_EQ(fraction->entries[0].slots[1].peak, comp.entries[0].slots[1].peak);
            EXPECT_EQ(fraction->entries[0].slots[1].conc, comp.entries[0].slots[1].conc);
        }
    }
}

// The markers compare the record's own name exactly.
TEST_F(AnalysisFixture, MarkerNamesAreCaseSensitive) {
    // Only the record names change case. The peaks still match their records case-insensitively,
    // but the marker and methane checks compare names exactly and find nothing.
    db.records()[8].name = "Н-Пентан";
    db.records()[2].name = "метан";
    calibrate("н-Пентан");
    analysis({peak("н-Пентан", 100)});
    analysis({peak("н-Пентан", 100)});
    evaluate();
    EXPECT_TRUE(isAbsent(result.compComposition.lastIndividual));
    // The methane entry made by difference is there, but it is not marked as methane.
    ASSERT_FALSE(result.compComposition.entries.empty());
    EXPECT_TRUE(result.compComposition.entries[0].isDifference);
    EXPECT_TRUE(isAbsent(result.compComposition.methaneIndex));
    // The entry made by difference gets no value once methane is not recognised by name.
    EXPECT_TRUE(isAbsent(result.compComposition.entries[0].avC));
}

// Methane sorted after the last individual component is not pointed at in the copies.
TEST_F(AnalysisFixture, MethaneIndexOfCopiesStaysWithinThem) {
    db.records()[2].id = 9000;  // key 10000, after normal pentane (5009)
    calibrate("н-Пентан");
    analysis({peak("н-Пентан", 100)});
    analysis({peak("н-Пентан", 100)});
    evaluate();
    const Composition& comp = result.compComposition;
    ASSERT_EQ(names(comp), (Names{"н-Пентан", "Метан"}));
    EXPECT_EQ(comp.methaneIndex, 1);
    EXPECT_EQ(comp.lastIndividual, 0);
    EXPECT_EQ(names(result.cnComposition), Names{"н-Пентан"});
    EXPECT_TRUE(isAbsent(result.cnComposition.methaneIndex));
    EXPECT_TRUE(isAbsent(result.tempComposition.methaneIndex));
    // Normal pentane at area 100 with K 0.001 is 0.1 mol %, leaving 99.9 for methane.
    EXPECT_NEAR(comp.entries[1].avC, 100 - 0.1, kTol);
}

// A single ethane peak with methane by difference: the full composition has methane at index 0,
// but without markers the fraction copies stay empty and their measured sum is 0.
TEST_F(AnalysisFixture, NoFractionMarkersLeavesFractionCompositionsEmpty) {
    calibrate("Этан");
    analysis({peak("Этан", 3000)});
    analysis({peak("Этан", 3100)});
    evaluate();
    EXPECT_EQ(log.errors(), std::vector<std::string>{kMarkersMissingText});
    EXPECT_EQ(result.compComposition.methaneIndex, 0);
    EXPECT_TRUE(result.cnComposition.entries.empty());
    EXPECT_TRUE(result.tempComposition.entries.empty());
    EXPECT_TRUE(isAbsent(result.cnComposition.methaneIndex));
    EXPECT_TRUE(isAbsent(result.tempComposition.methaneIndex));
    EXPECT_EQ(result.cnComposition.measuredSum, 0);
}

// One analysis where two are required: the error names both counts, and the evaluation still
// computes the composition. The mean is the single value 3000 * 0.001 and no difference exists.
TEST_F(AnalysisFixture, TooFewAnalysesIsReportedAndTheRestComputed) {
    calibrate("Этан");
    calibrate("н-Пентан");
    analysis({peak("Этан", 3000), peak("н-Пентан", 100)});
    evaluate();
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{
                  "Результаты анализа нельзя считать приемлемыми так как кол-во градуировок"
                  "\r\n\tменьше чем требуется по ГОСТ Р 57975.1\u20142017 (п. 13.10)."
                  "\r\n\t\tТребуется анализов: 2"
                  "\r\n\t\tОткрыто анализов: 1"});
    const CompositionEntry* ethane = find(result.compComposition, "Этан");
    ASSERT_NE(ethane, nullptr);
    ASSERT_EQ(ethane->slots.size(), 1u);
    EXPECT_NEAR(ethane->avC, 3.0, kTol);
    EXPECT_TRUE(isAbsent(ethane->diff));
}

TEST_F(AnalysisFixture, DetectorNotSetEndsTheEvaluation) {
    const struct {
        const char* name;
        int analyses;
        std::vector<std::string> expected;
    } cases[] = {
        {"two analyses", 2, {kDetectorNotSetText}},
        {"one analysis: both errors in order",
         1,
         {"Результаты анализа нельзя считать приемлемыми так как кол-во градуировок"
          "\r\n\tменьше чем требуется по ГОСТ Р 57975.1\u20142017 (п. 13.10)."
          "\r\n\t\tТребуется анализов: 2"
          "\r\n\t\tОткрыто анализов: 1",
          kDetectorNotSetText}},
    };
    // Calibrated once outside the loop, since reset() keeps the calibration.
    calibrate("Этан");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        reset();
        for (int a = 0; a < row.analyses; ++a)
            analysis({peak("Этан", 3000), peak("Пропан", 100, Detector::NotSet, 1)});
        evaluate();
        EXPECT_EQ(log.errors(), row.expected);
        EXPECT_TRUE(result.compComposition.entries.empty());
        EXPECT_TRUE(problems.entries().empty());
    }
}

// With an empty table methane cannot be added by difference, so ethane is the only entry. Ethane
// has no record, which means no table U and an UnknownInAnalysis code.
TEST_F(AnalysisFixture, ComponentsTableMissingWithMethaneByDifference) {
    db.records().clear();
    calibrate("Этан");
    analysis({peak("Этан", 3000)});
    analysis({peak("Этан", 3100)});
    evaluate();
    EXPECT_EQ(log.errors(), (std::vector<std::string>{kNoComponentsDbText, kMarkersMissingText}));
    ASSERT_EQ(names(result.compComposition), Names{"Этан"});
    EXPECT_FALSE(result.compComposition.entries[0].isDifference);
    EXPECT_TRUE(isAbsent(result.compComposition.methaneIndex));
    EXPECT_NEAR(result.compComposition.entries[0].avC, 3.05, kTol);
    EXPECT_TRUE(isAbsent(result.compComposition.entries[0].U));
    EXPECT_EQ(problemsOf("Этан"), Codes{ProblemCode::UnknownInAnalysis});
}

// Entries without a record first (in the order made), then the other components by table id, then
// hydrocarbons by carbon number and id.
TEST_F(AnalysisFixture, CompositionOrder) {
    // Expected order: entries without a record come first in the order made (the typed "Неон-Х",
    // then the unknown peak). The other records follow by id: nitrogen 1, carbon dioxide 2, helium
    // 20. Hydrocarbons come last by key, with methane by difference ending up at index 5.
    settings.addComponent() = {0, "Неон-Х", 0.01, 0.001};
    settings.addComponent() = {0, "Гелий", 0.02, 0.001};
    for (const char* name : {"н-Гексан", "Пропан", "Этан", "Диоксид углерода", "Азот"})
        calibrate(name);
    const std::vector<Peak> peaks = {peak("н-Гексан", 100),         peak("Пропан", 100),
                                     peak("Неизвестный", 100),      peak("Этан", 100),
                                     peak("Диоксид углерода", 100), peak("Азот", 100)};
    analysis(peaks);
    analysis(peaks);
    ASSERT_TRUE(build());
    EXPECT_EQ(names(result.compComposition),
              (Names{"Неон-Х", "Неизвестный", "Азот", "Диоксид углерода", "Гелий", "Метан", "Этан",
                     "Пропан", "н-Гексан"}));
    EXPECT_EQ(result.compComposition.methaneIndex, 5);
    EXPECT_EQ(problemsOf("Неизвестный"),
              (Codes{ProblemCode::NotCalibrated, ProblemCode::UnknownInAnalysis}));
}

// The coefficient comes from the calibration entry with exactly the peak's name and a positive
// mean; the table lookup ignores case.
TEST_F(AnalysisFixture, CoefficientNeedsExactNameAndPositiveMean) {
    // Ethane is calibrated under the capitalised name but marked in lower case, so the table finds
    // its record while the calibration does not. Propane is calibrated without a mean.
    calibrate("Этан");
    calibrate("Пропан", kAbsentDouble);
    analysis({peak("этан", 3000), peak("Пропан", 500), peak("н-Пентан", 100)});
    analysis({peak("этан", 3100), peak("Пропан", 500), peak("н-Пентан", 100)});
    evaluate();
    for (const char* name : {"этан", "Пропан"}) {
        SCOPED_TRACE(name);
        const CompositionEntry* entry = find(result.compComposition, name);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->component, nullptr);
        EXPECT_TRUE(isAbsent(entry->K));
        EXPECT_TRUE(isAbsent(entry->slots[0].conc));
        EXPECT_EQ(entry->slots[0].area, entry->slots[0].peak->area);
        EXPECT_TRUE(isAbsent(entry->avC));
        EXPECT_TRUE(isAbsent(entry->U));
        // Both uncalibrated entries also carry MissingInSomeAnalyses, although each is marked in
        // both analyses.
        EXPECT_EQ(problemsOf(name),
                  (Codes{ProblemCode::NotCalibrated, ProblemCode::MissingInSomeAnalyses}));
    }
    // Normal pentane is not calibrated either.
    EXPECT_EQ(problemsOf("н-Пентан"),
              (Codes{ProblemCode::NotCalibrated, ProblemCode::MissingInSomeAnalyses}));
}

// Propane is marked only in the first analysis. Its second slot has no peak, its mean is that one
// value (1000 * 0.001) and no difference is formed.
TEST_F(AnalysisFixture, ComponentMissingInOneAnalysis) {
    calibrate("Этан");
    calibrate("Пропан");
    analysis({peak("Этан", 3000), peak("Пропан", 1000)});
    analysis({peak("Этан", 3100)});
    evaluate();
    const CompositionEntry* propane = find(result.compComposition, "Пропан");
    ASSERT_NE(propane, nullptr);
    EXPECT_EQ(propane->slots[1].peak, nullptr);
    EXPECT_NEAR(propane->avC, 1.0, kTol);  // the mean of the analyses that have it
    EXPECT_TRUE(isAbsent(propane->diff));
    EXPECT_EQ(problemsOf("Пропан"), Codes{ProblemCode::MissingInSomeAnalyses});
    EXPECT_EQ(problemsOf("Этан"), Codes{});
}

// Methane by analysis: the means are taken from the normalised concentrations; the second
// analysis (S = 86) fails the clause 15.4 check and does not count.
TEST_F(AnalysisFixture, MethaneByAnalysisUsesNormalisedConcentrations) {
    // Per analysis, S is the sum of the unnormalised concentrations: 90 + 5 + 3 = 98 and 80 + 4 +
    // 2 = 86. Only the first analysis passes the check, so each mean is its normalised value, e.g.
    // methane 90 / 98 * 100 ≈ 91.84.
    settings.calcMethodCH4 = MethaneMethod::ByAnalysis;
    for (const char* name : {"Метан", "Этан", "н-Пентан"})
        calibrate(name);
    analysis({peak("Метан", 90000), peak("Этан", 5000), peak("н-Пентан", 3000)});  // S = 98
    analysis({peak("Метан", 80000), peak("Этан", 4000), peak("н-Пентан", 2000)});  // S = 86
    evaluate();

    const Composition& comp = result.compComposition;
    ASSERT_EQ(names(comp), (Names{"Метан", "Этан", "н-Пентан"}));
    EXPECT_FALSE(comp.entries[0].isDifference);
    EXPECT_EQ(comp.methaneIndex, 0);
    EXPECT_NEAR(comp.entries[0].slots[0].normC, 90 / 98.0 * 100, kTol);
    EXPECT_TRUE(isAbsent(comp.entries[0].slots[1].normC));
    EXPECT_NEAR(comp.entries[0].avC, 90 / 98.0 * 100, kTol);
    EXPECT_NEAR(comp.entries[1].avC, 5 / 98.0 * 100, kTol);
    // The difference still compares both analyses' raw methane values: 90 - 80 = 10.
    EXPECT_NEAR(comp.entries[0].diff, 10, kTol);  // from the unnormalised concentrations
    EXPECT_NEAR(comp.measuredSum, 100, kTol);
    for (const char* name : {"Метан", "Этан", "н-Пентан"}) {
        const Codes codes = problemsOf(name);
        EXPECT_NE(std::find(codes.begin(), codes.end(), ProblemCode::MissingInSomeAnalyses),
                  codes.end())
            << name;
    }
    ASSERT_EQ(log.errors().size(), 1u);  // once, although three compositions were finished
    // The single error is labelled with the rejected second analysis.
    EXPECT_TRUE(log.errors()[0].starts_with("Анализ-2.\r\n\t")) << log.errors()[0];
}

}  // namespace
}  // namespace vetra
