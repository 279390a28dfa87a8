// Standard sample check: concentrations from the calibration coefficients, the detector chosen for
// a component marked twice, averages, the difference from the certified concentration, the
// uncertainty it is judged by and the acceptance mark.
#include "vetra/calc/std_sample.h"
#include "problem_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "vetra/calc/calc_context.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/calibration.h"
#include "vetra/calc/components_db.h"
#include "vetra/calc/message_log.h"
#include "vetra/calc/problem_list.h"
#include "vetra/calc/uncertainty.h"
#include "vetra/sources/chromatogram.h"
#include "vetra/sources/mixture.h"

namespace vetra {
namespace {

using testing::Codes;

constexpr double kTol = 1e-12;
constexpr const char* kNoDetectorText =
    "Не задан тип детектора каналов в настройках расчета. Корректный расчет невозможен.";

// Builds a components-table record. Carbon -1 marks a component that is not a hydrocarbon, as the
// nitrogen rows show; a positive carbon number lets a hydrocarbon take part in the detector
// choice.
ComponentRecord record(const std::string& name, const std::string& peakName, int32_t carbon) {
    ComponentRecord r;
    r.name = name;
    r.peakName = peakName;
    r.carbon = carbon;
    return r;
}

// Builds a peak. It defaults to TCD on channel 0, so tests that do not care about detectors need
// not name one.
Peak peak(const std::string& name, double area, Detector detector = Detector::Tcd,
          int32_t channel = 0) {
    Peak p;
    p.name = name;
    p.area = area;
    p.channel = channel;
    p.detector = detector;
    return p;
}

// One standard-sample check: the components table, the calibration (coefficients and cylinder
// entries) and the standard-sample chromatograms, all built in code.
class StdSampleCheck : public ::testing::Test {
protected:
    // The table holds nitrogen, methane, ethane and propane, each with its name equal to its peak
    // name. NameMatching replaces this list with one record per row.
    StdSampleCheck() {
        auto& records = db.records();
        records.push_back(record("Азот", "Азот", -1));
        records.push_back(record("Метан", "Метан", 1));
        records.push_back(record("Этан", "Этан", 2));
        records.push_back(record("Пропан", "Пропан", 3));
    }

    // A calibrated component: mean coefficient avK (mol % per area unit) and its cylinder entry
    // with the certified concentration (mol %).
    void calibrated(const std::string& name, double avK, double certified) {
        // The cylinder entry is created first so the calibration component can point at it. The
        // deque keeps that address valid as more entries are added.
        MixtureComponent& m = cylinder.emplace_back();
        m.name = name;
        m.concentration = certified;
        // Only name, mixtureEntry and avK are filled. The evaluation matches the name exactly and
        // takes the first entry of that name whose avK is positive.
        CalComponent& c = calibration.components.emplace_back();
        c.name = name;
        c.mixtureEntry = &m;
        c.avK = avK;
    }

    // The next standard-sample chromatogram with these peaks.
    void standard(std::vector<Peak> peaks) {
        Chromatogram& c = chromatograms.emplace_back();
        // The size is read after emplace_back, so the first chromatogram gets id 1 and the second
        // id 2.
        c.id = static_cast<int32_t>(chromatograms.size());
        c.isStandard = true;
        // The peaks are moved into the stored chromatogram, so &chromatograms[i].peaks[j] are the
        // same addresses the evaluation places into slots.
        c.peaks = std::move(peaks);
    }

    void evaluate() {
        // The pointer list is rebuilt from the deque on every call, so a row that clears and
        // refills chromatograms leaves no earlier pointers behind. The deque order is the slot
        // order.
        result.chromatograms.clear();
        for (const Chromatogram& c : chromatograms)
            result.chromatograms.push_back(&c);
        // The context bundles the fixture's settings, table, mixtures, log and problem list. The
        // evaluation writes into log and problems, and the tests read them afterwards.
        const CalcContext context{settings, db, mixtures, log, problems};
        evaluateStdSample(result, calibration, context);
    }

    // Linear search by exact name. It returns the first match or nullptr, so tests assert the
    // pointer before using it.
    const StdSampleComponent* find(const std::string& name) const {
        for (const StdSampleComponent& c : result.components) {
            if (c.name == name)
                return &c;
        }
        return nullptr;
    }

    // Returns the problem codes recorded under this name, which tests compare against a whole
    // expected list.
    Codes problemsOf(const std::string& name) const { return testing::problemsOf(problems, name); }

    CalcSettings settings;
    ComponentsDb db;
    MixtureList mixtures;
    MessageLog log;
    ProblemList problems;
    std::deque<MixtureComponent> cylinder;   // stable addresses for the calibration's references
    std::deque<Chromatogram> chromatograms;  // stable addresses for the slots' references
    // Cleared and refilled on every row of the table-driven tests, together with the cylinder and
    // the chromatograms.
    CalibrationResult calibration;
    // Holds the chromatogram pointers and one entry per distinct peak name, each with one slot per
    // chromatogram.
    StdSampleResult result;
};

// Hand calculation: propane K = 0.002, certified 2.0 mol %, areas 1000 and 1010 give 2.00 and
// 2.02 mol %; avC = 2.01, diff = 0.01, U = 0.039 x 2.01 + 0.06 = 0.13839 (table 3, light
// hydrocarbons above 1 mol %).
TEST_F(StdSampleCheck, PropaneWorkedFigure) {
    // K = 0.002 with a certified 2.0 mol %, so area 1000 reproduces the certified value exactly.
    calibrated("Пропан", 0.002, 2.0);
    standard({peak("Пропан", 1000, Detector::Tcd, 0)});
    // The peak is on channel 2 here, which the channel check at the end depends on.
    standard({peak("Пропан", 1010, Detector::Tcd, 2)});
    evaluate();

    // One name across both chromatograms gives a single entry with two slots, in selection order.
    ASSERT_EQ(result.components.size(), 1u);
    const StdSampleComponent& c = result.components[0];
    EXPECT_EQ(c.name, "Пропан");
    ASSERT_NE(c.component, nullptr);
    EXPECT_EQ(c.component->name, "Пропан");
    EXPECT_EQ(c.mixtureEntry, &cylinder[0]);
    EXPECT_NEAR(c.K, 0.002, kTol);
    EXPECT_NEAR(c.passC, 2.0, kTol);
    ASSERT_EQ(c.slots.size(), 2u);
    EXPECT_EQ(c.slots[0].chromatogram, &chromatograms[0]);
    EXPECT_EQ(c.slots[0].peak, &chromatograms[0].peaks[0]);
    EXPECT_NEAR(c.slots[0].conc, 2.0, kTol);
    EXPECT_EQ(c.slots[1].chromatogram, &chromatograms[1]);
    EXPECT_EQ(c.slots[1].peak, &chromatograms[1].peaks[0]);
    EXPECT_NEAR(c.slots[1].conc, 2.02, kTol);
    // (2.00 + 2.02) / 2 = 2.01, and diff = |2.01 - 2.0| = 0.01.
    EXPECT_NEAR(c.avC, 2.01, kTol);
    EXPECT_NEAR(c.diff, 0.01, kTol);
    EXPECT_NEAR(c.U, 0.13839, kTol);
    // 0.01 is not above 0.13839, so the component is accepted.
    EXPECT_STREQ(stdSampleAcceptance(c), "Да");
    // The first peak created the entry and left the channel at -1; the second peak filling its
    // slot set the channel to 2.
    EXPECT_EQ(c.channel, 2);  // the second peak filled an empty slot of an existing entry
    // Calibrated, known and present in both chromatograms, so no problem is recorded and no error
    // is logged.
    EXPECT_TRUE(problems.entries().empty());
    EXPECT_TRUE(log.errors().empty());
}

// A component marked on both detectors of one chromatogram. TCD peak: channel 0, area 1000; FID
// peak: channel 1, area 3000. Only a hydrocarbon with a cylinder entry switches to the detector
// of its certified concentration (TCD above 1 mol %, FID at 1 mol % and below); otherwise the first
// peak stays. Problem 16 in every case.
TEST_F(StdSampleCheck, ComponentMarkedOnBothDetectors) {
    // The FID area is three times the TCD area so the kept detector shows in the result: methane
    // at K = 0.09 gives 90 from TCD but 270 from FID.
    constexpr double kTcdArea = 1000;
    constexpr double kFidArea = 3000;
    const struct {
        const char* name;
        const char* peakName;
        double certified;  // mol %; 0: not in the calibration
        bool tcdFirst;
        Detector expectedDetector;
        // -1 means the first peak, which created the entry, was kept; otherwise this is the
        // channel of the peak that replaced it.
        int32_t expectedChannel;
        Codes expectedProblems;
    } cases[] = {
        {"methane 90 %, TCD first: TCD stays",
         "Метан",
         90,
         true,
         Detector::Tcd,
         -1,
         {ProblemCode::StandardMarkedTwice}},
        {"methane 90 %, FID first: TCD replaces it",
         "Метан",
         90,
         false,
         Detector::Tcd,
         0,
         {ProblemCode::StandardMarkedTwice}},
        {"ethane 0.5 %, TCD first: FID replaces it",
         "Этан",
         0.5,
         true,
         Detector::Fid,
         1,
         {ProblemCode::StandardMarkedTwice}},
        {"ethane 0.5 %, FID first: FID stays",
         "Этан",
         0.5,
         false,
         Detector::Fid,
         -1,
         {ProblemCode::StandardMarkedTwice}},
        {"propane exactly 1 %: FID",
         "Пропан",
         1.0,
         true,
         Detector::Fid,
         1,
         {ProblemCode::StandardMarkedTwice}},
        {"propane 1.001 %: TCD",
         "Пропан",
         1.001,
         false,
         Detector::Tcd,
         0,
         {ProblemCode::StandardMarkedTwice}},
        {"nitrogen 5 %, TCD first: not a hydrocarbon, first stays",
         "Азот",
         5,
         true,
         Detector::Tcd,
         -1,
         {ProblemCode::StandardMarkedTwice}},
        {"nitrogen 0.5 %, TCD first: not a hydrocarbon, first stays",
         "Азот",
         0.5,
         true,
         Detector::Tcd,
         -1,
         {ProblemCode::StandardMarkedTwice}},
        {"nitrogen 5 %, FID first: not a hydrocarbon, first stays",
         "Азот",
         5,
         false,
         Detector::Fid,
         -1,
         {ProblemCode::StandardMarkedTwice}},
        {"hexane 0.5 % unknown to the table: first stays",
         "н-Гексан",
         0.5,
         true,
         Detector::Tcd,
         -1,
         {ProblemCode::StandardUnknown, ProblemCode::StandardMarkedTwice}},
        {"ethane not calibrated: no cylinder entry, first stays",
         "Этан",
         0,
         true,
         Detector::Tcd,
         -1,
         {ProblemCode::StandardNotCalibrated, ProblemCode::StandardMarkedTwice,
          ProblemCode::StandardMissingInSome}},
    };
    // All shared fixture state is reset per row, and the deques are emptied before new entries, so
    // no pointer from an earlier row survives.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        log.clear();
        result.clear();
        calibration.clear();
        cylinder.clear();
        chromatograms.clear();
        const double K = row.certified / kTcdArea;  // so the TCD peak gives the certified value
        // A certified value of 0 keeps the component out of the calibration, so the K computed
        // above is never used for that row.
        if (row.certified > 0)
            calibrated(row.peakName, K, row.certified);
        const Peak tcd = peak(row.peakName, kTcdArea, Detector::Tcd, 0);
        const Peak fid = peak(row.peakName, kFidArea, Detector::Fid, 1);
        // The vector order decides which peak is met first and which one may replace it.
        standard(row.tcdFirst ? std::vector<Peak>{tcd, fid} : std::vector<Peak>{fid, tcd});
        evaluate();

        ASSERT_EQ(result.components.size(), 1u);
        const StdSampleComponent& c = result.components[0];
        // A component marked twice still has only one slot for its one chromatogram; the detector
        // choice decides which peak fills it.
        ASSERT_EQ(c.slots.size(), 1u);
        ASSERT_NE(c.slots[0].peak, nullptr);
        EXPECT_EQ(c.slots[0].peak->detector, row.expectedDetector);
        EXPECT_EQ(c.slots[0].chromatogram, &chromatograms[0]);
        EXPECT_EQ(c.channel, row.expectedChannel);
        if (row.certified > 0) {
            // Takes the area of whichever peak was kept. For example, ethane 0.5 mol % kept on FID
            // gives 0.0005 x 3000 = 1.5.
            const double area = c.slots[0].peak->detector == Detector::Tcd ? kTcdArea : kFidArea;
            EXPECT_NEAR(c.slots[0].conc, K * area, kTol);
            EXPECT_NEAR(c.avC, K * area, kTol);
        } else {
            // Without a coefficient, the slot holds no concentration whichever peak is kept.
            EXPECT_EQ(c.slots[0].conc, kAbsentDouble);
        }
        // The marked-twice code appears on every row; an unknown or uncalibrated name adds its own
        // codes alongside it.
        EXPECT_EQ(problemsOf(row.peakName), row.expectedProblems);
    }
}

// Two chromatograms, ethane only in the first: the average is that single concentration.
// K = 0.005, area 1000: 5.0 mol %.
TEST_F(StdSampleCheck, ComponentInOnlyOneOfTwoChromatograms) {
    // Methane is in both chromatograms, so only ethane is missing from one.
    calibrated("Метан", 0.09, 90);
    calibrated("Этан", 0.005, 5.0);
    standard({peak("Метан", 1000), peak("Этан", 1000)});
    standard({peak("Метан", 1000)});
    evaluate();

    const StdSampleComponent* ethane = find("Этан");
    ASSERT_NE(ethane, nullptr);
    ASSERT_EQ(ethane->slots.size(), 2u);
    EXPECT_NEAR(ethane->slots[0].conc, 5.0, kTol);
    // The empty slot carries neither a chromatogram nor a peak pointer.
    EXPECT_EQ(ethane->slots[1].chromatogram, nullptr);
    EXPECT_EQ(ethane->slots[1].peak, nullptr);
    EXPECT_EQ(ethane->slots[1].conc, kAbsentDouble);
    // The absent slot is left out of the average instead of being counted as 0: 5.0 / 1 = 5.0, and
    // the difference from the certified 5.0 is 0.
    EXPECT_NEAR(ethane->avC, 5.0, kTol);
    EXPECT_NEAR(ethane->diff, 0.0, kTol);
    // Being missing from one chromatogram is flagged even though an average could still be formed.
    EXPECT_EQ(problemsOf("Этан"), Codes{ProblemCode::StandardMissingInSome});
    EXPECT_EQ(problemsOf("Метан"), Codes{});
}

// Propane is in the components table but not in the calibration: no coefficient, so no
// concentration, no average, no mark. Its only slot holds no concentration, so it also counts as
// missing from the chromatogram.
TEST_F(StdSampleCheck, ComponentNotInCalibration) {
    calibrated("Метан", 0.09, 90);
    // Propane is in the components table but has no calibration entry.
    standard({peak("Метан", 1000), peak("Пропан", 1000)});
    evaluate();

    const StdSampleComponent* propane = find("Пропан");
    ASSERT_NE(propane, nullptr);
    EXPECT_EQ(propane->K, kAbsentDouble);
    EXPECT_EQ(propane->mixtureEntry, nullptr);
    EXPECT_EQ(propane->passC, kAbsentDouble);
    ASSERT_NE(propane->component, nullptr);
    ASSERT_EQ(propane->slots.size(), 1u);
    // The peak is placed in the slot even though no concentration can be computed from it.
    EXPECT_NE(propane->slots[0].peak, nullptr);
    EXPECT_EQ(propane->slots[0].conc, kAbsentDouble);
    EXPECT_EQ(propane->avC, kAbsentDouble);
    EXPECT_EQ(propane->diff, kAbsentDouble);
    EXPECT_EQ(propane->U, kAbsentDouble);
    // With no difference and no uncertainty, the mark is "---".
    EXPECT_STREQ(stdSampleAcceptance(*propane), "---");
    EXPECT_EQ(problemsOf("Пропан"),
              (Codes{ProblemCode::StandardNotCalibrated, ProblemCode::StandardMissingInSome}));
}

// A channel without a detector type anywhere in the selection: one error, nothing averaged.
TEST_F(StdSampleCheck, DetectorTypeNotSetStopsTheCheck) {
    const struct {
        const char* name;
        bool inFirstPeak;  // else the second chromatogram's first peak
        std::vector<std::string> expectedEntries;
    } cases[] = {
        {"first peak of the first chromatogram", true, {}},
        {"first peak of the second chromatogram", false, {"Метан", "Этан"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        log.clear();
        result.clear();
        calibration.clear();
        cylinder.clear();
        chromatograms.clear();
        calibrated("Метан", 0.09, 90);
        calibrated("Этан", 0.005, 5.0);
        calibrated("Пропан", 0.002, 2.0);
        // In the first case the stop comes before any entry exists. In the second, the first
        // chromatogram's methane and ethane entries are already built.
        if (row.inFirstPeak) {
            standard({peak("Метан", 1000, Detector::NotSet), peak("Этан", 1000)});
        } else {
            standard({peak("Метан", 1000), peak("Этан", 1000)});
            // Propane after the stop must never be read.
            standard({peak("Метан", 1000, Detector::NotSet), peak("Пропан", 1000)});
        }
        evaluate();

        // Exactly one error with no warnings or information, however many peaks follow the NotSet
        // one.
        EXPECT_EQ(log.errors(), std::vector<std::string>{kNoDetectorText});
        EXPECT_TRUE(log.warnings().empty());
        EXPECT_TRUE(log.information().empty());
        EXPECT_TRUE(problems.entries().empty());  // missing from the second: never checked
        std::vector<std::string> names;
        for (const StdSampleComponent& c : result.components) {
            names.push_back(c.name);
            // After the stop no entry gets an average, difference, uncertainty or mark, even one
            // whose slots already hold concentrations.
            EXPECT_EQ(c.avC, kAbsentDouble) << c.name;
            EXPECT_EQ(c.diff, kAbsentDouble) << c.name;
            EXPECT_EQ(c.U, kAbsentDouble) << c.name;
            EXPECT_STREQ(stdSampleAcceptance(c), "---") << c.name;
        }
        // Propane appears only after the stop and never becomes an entry.
        EXPECT_EQ(names, row.expectedEntries);
        // Only the second case has a methane entry. Its slot count already covers both
        // chromatograms, and the second slot stays empty.
        if (const StdSampleComponent* methane = find("Метан")) {
            ASSERT_EQ(methane->slots.size(), 2u);
            EXPECT_NEAR(methane->slots[0].conc, 90, kTol);  // built before the stop, kept
            EXPECT_EQ(methane->slots[1].peak, nullptr);
        }
    }
}

// Names: exact against the calibration, case-insensitive against the table's peak names only.
// One peak "Пропан", area 1000.
TEST_F(StdSampleCheck, NameMatching) {
    const struct {
        const char* name;
        const char* calibrationName;
        const char* tableName;
        const char* tablePeakName;
        bool expectK;
        bool expectComponent;
        Codes expectedProblems;
    } cases[] = {
        {"exact names", "Пропан", "Пропан", "Пропан", true, true, {}},
        {"calibration name in another case",
         "пропан",
         "Пропан",
         "Пропан",
         false,
         true,
         {ProblemCode::StandardNotCalibrated, ProblemCode::StandardMissingInSome}},
        {"table peak name in capitals", "Пропан", "Пропан", "ПРОПАН", true, true, {}},
        {"only the table's own name matches",
         "Пропан",
         "Пропан",
         "C3H8",
         true,
         false,
         {ProblemCode::StandardUnknown}},
        {"table peak name matches, own name differs",
         "Пропан",
         "Propane",
         "пропан",
         true,
         true,
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        calibration.clear();
        cylinder.clear();
        chromatograms.clear();
        // The table is replaced with a single record per row, so &db.records()[0] is the only
        // record an entry can point at.
        db.records().clear();
        db.records().push_back(record(row.tableName, row.tablePeakName, 3));
        calibrated(row.calibrationName, 0.002, 2.0);
        // The peak name is always "Пропан"; each row changes only the names it is matched against.
        standard({peak("Пропан", 1000)});
        evaluate();

        ASSERT_EQ(result.components.size(), 1u);
        const StdSampleComponent& c = result.components[0];
        // A calibration name that differs only in case finds no coefficient, so K and avC stay
        // absent.
        if (row.expectK) {
            EXPECT_NEAR(c.K, 0.002, kTol);
            EXPECT_NEAR(c.avC, 2.0, kTol);
            EXPECT_NEAR(c.diff, 0.0, kTol);
        } else {
            EXPECT_EQ(c.K, kAbsentDouble);
            EXPECT_EQ(c.avC, kAbsentDouble);
        }
        // The record is found by its peak name ignoring case. A match on the record's own name
        // alone gives nullptr and StandardUnknown.
        EXPECT_EQ(c.component, row.expectComponent ? &db.records()[0] : nullptr);
        // With K but no record, the concentration and difference exist, but there is no record for
        // the uncertainty lookup, so there is no mark.
        if (row.expectK && !row.expectComponent) {
            EXPECT_EQ(c.U, kAbsentDouble);  // no record: no uncertainty, no mark
            EXPECT_STREQ(stdSampleAcceptance(c), "---");
        }
        EXPECT_EQ(problemsOf("Пропан"), row.expectedProblems);
    }
}

// The calibration entry used is the first of that name with a positive mean coefficient.
TEST_F(StdSampleCheck, FirstCalibrationEntryWithAPositiveCoefficient) {
    // The absent and zero coefficients are skipped. The third entry is the first with a positive
    // avK and wins over the later 0.004, so mixtureEntry and the certified 2.0 come from
    // cylinder[2].
    calibrated("Пропан", kAbsentDouble, 3.0);
    calibrated("Пропан", 0, 2.5);
    calibrated("Пропан", 0.002, 2.0);
    calibrated("Пропан", 0.004, 1.5);
    standard({peak("Пропан", 1000)});
    evaluate();

    ASSERT_EQ(result.components.size(), 1u);
    const StdSampleComponent& c = result.components[0];
    EXPECT_NEAR(c.K, 0.002, kTol);
    EXPECT_EQ(c.mixtureEntry, &cylinder[2]);
    EXPECT_NEAR(c.passC, 2.0, kTol);
    // 0.002 x 1000 = 2.0, equal to its certified value, so no problem is recorded.
    EXPECT_NEAR(c.slots[0].conc, 2.0, kTol);
    EXPECT_EQ(problemsOf("Пропан"), Codes{});
}

// Averages over two chromatograms count the concentrations that are 0 or more. Propane K = 0.002.
TEST_F(StdSampleCheck, AveragesCountConcentrationsOfZeroOrMore) {
    const struct {
        const char* name;
        double area0;
        double area1;
        double expectedAvC;  // mol %; kAbsentDouble: none
        Codes expectedProblems;
    } cases[] = {
        {"zero counts: (0 + 2.0) / 2", 0, 1000, 1.0, {}},
        {"all zero: no positive sum, nothing missing", 0, 0, kAbsentDouble, {}},
        {"negative area: left out, missing", -500, 1000, 2.0, {ProblemCode::StandardMissingInSome}},
        {"both present: (1.9 + 2.1) / 2", 950, 1050, 2.0, {}},
    };
    // With K = 0.002: area 0 gives 0 and is counted. Two zeros give no positive sum, so there is
    // no average, yet nothing is missing. Area -500 gives -1.0, which is left out and flagged,
    // leaving 2.0 / 1. Areas 950 and 1050 give 1.9 and 2.1.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        calibration.clear();
        cylinder.clear();
        chromatograms.clear();
        calibrated("Пропан", 0.002, 2.0);
        standard({peak("Пропан", row.area0)});
        standard({peak("Пропан", row.area1)});
        evaluate();

        ASSERT_EQ(result.components.size(), 1u);
        const StdSampleComponent& c = result.components[0];
        // An expected value of kAbsentDouble selects the no-average branch, where the difference
        // and uncertainty must be absent too.
        if (row.expectedAvC == kAbsentDouble) {
            EXPECT_EQ(c.avC, kAbsentDouble);
            EXPECT_EQ(c.diff, kAbsentDouble);
            EXPECT_EQ(c.U, kAbsentDouble);
        } else {
            EXPECT_NEAR(c.avC, row.expectedAvC, kTol);
        }
        EXPECT_EQ(problemsOf("Пропан"), row.expectedProblems);
    }
}

// Difference and uncertainty at the average (table 3 of GOST R 57975.1-2017, hand calculation).
TEST_F(StdSampleCheck, DifferenceUncertaintyAndMark) {
    const struct {
        const char* name;
        const char* component;
        double K;
        double certified;  // mol %
        double area;
        MethaneMethod method;
        double avC;
        double diff;  // kAbsentDouble: none
        double U;     // kAbsentDouble: none
        const char* mark;
    } cases[] = {
        {"propane below certified: |1.9 - 2.0|, U = 0.039 x 1.9 + 0.06", "Пропан", 0.002, 2.0, 950,
         MethaneMethod::ByAnalysis, 1.9, 0.1, 0.1341, "Да"},
        {"propane above by more than U: U = 0.039 x 2.2 + 0.06", "Пропан", 0.002, 2.0, 1100,
         MethaneMethod::ByAnalysis, 2.2, 0.2, 0.1458, "Нет"},
        {"methane by analysis: U = 0.006 x 90.9 + 0.9", "Метан", 0.09, 90, 1010,
         MethaneMethod::ByAnalysis, 90.9, 0.9, 1.4454, "Да"},
        {"methane by difference above 50 %: U is a code", "Метан", 0.09, 90, 1010,
         MethaneMethod::ByDifference, 90.9, 0.9, kUncertaintyMethaneByDifference, "---"},
        {"nitrogen outside table 3: U is a code", "Азот", 0.5, 50, 100, MethaneMethod::ByAnalysis,
         50, 0, kUncertaintyOutOfRange, "---"},
        {"certified 0: no difference; U = 0.094 x 0.5 + 0.0056", "Этан", 0.001, 0, 500,
         MethaneMethod::ByAnalysis, 0.5, kAbsentDouble, 0.0526, "---"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        calibration.clear();
        cylinder.clear();
        chromatograms.clear();
        // The methane method is set on every row, so one row's setting never carries into the
        // next.
        settings.calcMethodCH4 = row.method;
        // Nitrogen: 0.5 x 100 = 50 with diff 0, but 50 is past the end of its row, so U is a
        // negative code and there is no mark. Ethane certified at 0 gets an average and a U but no
        // difference, so there is no mark either.
        calibrated(row.component, row.K, row.certified);
        standard({peak(row.component, row.area)});
        evaluate();

        ASSERT_EQ(result.components.size(), 1u);
        const StdSampleComponent& c = result.components[0];
        EXPECT_NEAR(c.avC, row.avC, 1e-9);
        if (row.diff == kAbsentDouble)
            EXPECT_EQ(c.diff, kAbsentDouble);
        else
            EXPECT_NEAR(c.diff, row.diff, 1e-9);
        EXPECT_NEAR(c.U, row.U, 1e-9);
        EXPECT_STREQ(stdSampleAcceptance(c), row.mark);
        // Each row's component is calibrated, known and present in the only chromatogram, so no
        // problem is expected.
        EXPECT_EQ(problemsOf(row.component), Codes{});
    }
}

// `channel`: -1 for a new entry, then the channel of the peak last placed into the entry.
TEST_F(StdSampleCheck, ChannelOfTheLastPlacedPeak) {
    const struct {
        const char* name;
        std::vector<int32_t> channels;  // one propane peak per chromatogram
        int32_t expected;
    } cases[] = {
        {"new entry only", {3}, -1},
        {"second chromatogram fills an empty slot", {3, 1}, 1},
        {"third one too", {3, 1, 2}, 2},
    };
    // The first chromatogram creates the entry with channel -1. Each later peak placed into the
    // existing entry sets the channel to its own, so {3, 1, 2} ends at 2.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        result.clear();
        calibration.clear();
        cylinder.clear();
        chromatograms.clear();
        calibrated("Пропан", 0.002, 2.0);
        for (int32_t channel : row.channels)
            standard({peak("Пропан", 1000, Detector::Tcd, channel)});
        evaluate();

        ASSERT_EQ(result.components.size(), 1u);
        EXPECT_EQ(result.components[0].channel, row.expected);
    }
}

// Entries follow the first occurrence of each name; names differing in case are two entries;
// evaluating again rebuilds the list instead of adding to it.
TEST_F(StdSampleCheck, EntryOrderAndRebuild) {
    calibrated("Метан", 0.09, 90);
    calibrated("Этан", 0.005, 5.0);
    calibrated("Азот", 0.001, 1.0);
    standard({peak("Метан", 1000), peak("Этан", 1000)});
    // Nitrogen first appears in the second chromatogram, so it follows methane and ethane. "метан"
    // in lower case becomes a fourth entry, not a second methane peak.
    standard({peak("Азот", 1000), peak("метан", 1000), peak("Метан", 1000)});
    // Two runs on unchanged input must give the same four entries with two slots each, so the
    // result is rebuilt rather than appended to.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first evaluation" : "second evaluation");
        evaluate();
        std::vector<std::string> names;
        for (const StdSampleComponent& c : result.components) {
            names.push_back(c.name);
            // Every entry has one slot per chromatogram, even where its name occurs in only one of
            // them.
            EXPECT_EQ(c.slots.size(), 2u) << c.name;
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Метан", "Этан", "Азот", "метан"}));
        ASSERT_NE(find("Метан"), nullptr);
        // 0.09 x 1000 = 90 in both chromatograms.
        EXPECT_NEAR(find("Метан")->avC, 90, kTol);
        EXPECT_EQ(problemsOf("Метан"), Codes{});
        // Calibration lookup is exact, so the lower-case name has no coefficient, and it is also
        // missing from the first chromatogram.
        EXPECT_EQ(problemsOf("метан"),
                  (Codes{ProblemCode::StandardNotCalibrated, ProblemCode::StandardMissingInSome}));
    }
}

// Values from outside input that would overflow or are not numbers never reach a result.
TEST_F(StdSampleCheck, NoInfiniteOrNaNResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 10 x 1e308 overflows, so slot 0 has no concentration while 10 x 1000 = 10000 does. With K =
    // 1, each 1.5e308 is finite but their sum is not, so both slots hold values yet the average
    // must stay finite. A certified value that is NaN or infinite must not reach passC, diff or U.
    const struct {
        const char* name;
        double K;
        double certified;
        double area0;
        double area1;
        bool slot0HasConc;
        bool slot1HasConc;
    } cases[] = {
        {"product overflows", 10, 2.0, 1e308, 1000, false, true},
        {"area is not a number", 0.002, 2.0, nan, 1000, false, true},
        {"area is infinite", 0.002, 2.0, inf, 1000, false, true},
        {"sum overflows", 1, 2.0, 1.5e308, 1.5e308, true, true},
        {"certified is not a number", 0.002, nan, 1000, 1000, true, true},
        {"certified is infinite", 0.002, inf, 1000, 1000, true, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        calibration.clear();
        cylinder.clear();
        chromatograms.clear();
        calibrated("Пропан", row.K, row.certified);
        standard({peak("Пропан", row.area0)});
        standard({peak("Пропан", row.area1)});
        evaluate();

        ASSERT_EQ(result.components.size(), 1u);
        const StdSampleComponent& c = result.components[0];
        EXPECT_EQ(c.slots[0].conc != kAbsentDouble, row.slot0HasConc);
        EXPECT_EQ(c.slots[1].conc != kAbsentDouble, row.slot1HasConc);
        // kAbsentDouble itself passes std::isfinite, so absent values satisfy this check; only
        // infinity or NaN fails it.
        for (double value : {c.K, c.passC, c.avC, c.diff, c.U, c.slots[0].conc, c.slots[1].conc})
            EXPECT_TRUE(std::isfinite(value)) << value;
    }
}

// The mark from diff and U alone.
TEST(StdSampleAcceptance, Marks) {
    const struct {
        const char* name;
        double diff;
        double U;
        const char* mark;
    } cases[] = {
        {"diff equal to U", 0.125, 0.125, "Да"},
        {"diff below U", 0.1, 0.125, "Да"},
        {"both zero", 0, 0, "Да"},
        {"diff just above U", 0.12500000001, 0.125, "Нет"},
        {"diff above a zero U", 0.1, 0, "Нет"},
        {"no diff", kAbsentDouble, 0.125, "---"},
        {"no U", 0.1, kAbsentDouble, "---"},
        {"U is the code for x not above 0", 0.1, kUncertaintyNotPositive, "---"},
        {"U is the code for no table-3 row", 0.1, kUncertaintyNoRow, "---"},
        {"U is the code for out of range", 0.1, kUncertaintyOutOfRange, "---"},
        {"neither", kAbsentDouble, kAbsentDouble, "---"},
    };
    // The mark comes from diff and U alone. It is "Да" when diff is not above U (equality
    // included), "Нет" when diff is above U, and "---" when either is absent or U is one of the
    // negative codes.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A default entry with only diff and U set, so no evaluation is needed.
        StdSampleComponent c;
        c.diff = row.diff;
        c.U = row.U;
        EXPECT_STREQ(stdSampleAcceptance(c), row.mark);
    }
}

// A fresh entry and a cleared result hold nothing.
TEST(StdSampleResultClear, EmptiesBothLists) {
    StdSampleResult result;
    Chromatogram chromatogram;
    // Points at a local chromatogram; clear only has to empty the list.
    result.chromatograms.push_back(&chromatogram);
    result.components.emplace_back().name = "Метан";
    result.clear();
    EXPECT_TRUE(result.chromatograms.empty());
    EXPECT_TRUE(result.components.empty());

    // A default entry has channel -1 and absent K and avC, and with no diff or U its mark is
    // "---".
    const StdSampleComponent fresh;
    EXPECT_EQ(fresh.channel, -1);
    EXPECT_EQ(fresh.K, kAbsentDouble);
    EXPECT_EQ(fresh.avC, kAbsentDouble);
    EXPECT_STREQ(stdSampleAcceptance(fresh), "---");
}

}  // namespace
}  // namespace vetra
