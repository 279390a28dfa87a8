// Calibration coefficients, their mean and range, the clause 12.3.12 limit, the detector choice for
// components marked on both detectors and the scale of normal alkanes.
#include "vetra/calc/calibration.h"
#include "problem_codes.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "component_record.h"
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

constexpr double kTol = 1e-12;

Peak peak(const std::string& name, double area, double time, Detector detector = Detector::Tcd,
          int32_t channel = 0) {
    Peak p;
    p.name = name;
    p.area = area;
    p.time = time;
    p.front = time - 0.1;
    p.back = time + 0.2;
    p.channel = channel;
    p.detector = detector;
    return p;
}

// One calibration run: the components table, the cylinder and the calibration chromatograms, all
// built in code.
class CalibrationFixture : public ::testing::Test {
protected:
    CalibrationFixture() {
        auto& records = db.records();
        records.push_back(componentRecord(1, "Азот", -1));
        records.push_back(componentRecord(2, "Аргон", -1));  // no table-3 row
        records.push_back(componentRecord(3, "Метан", 1));
        records.push_back(componentRecord(4, "Этан", 2));
        records.push_back(componentRecord(5, "Пропан", 3));
        records.push_back(componentRecord(6, "н-Бутан", 4));
        records.push_back(componentRecord(7, "н-Пентан", 5));
        records.push_back(componentRecord(8, "Неопентан", 5));
        records.push_back(componentRecord(9, "н-Гексан", 6));
        records.push_back(componentRecord(10, "н-Гептан", 7));
        records.push_back(componentRecord(11, "н-Октан", 8));
    }

    void cylinder(std::vector<MixtureComponent> components) {
        Mixture m;
        m.id = static_cast<int32_t>(mixtures.size()) + 1;
        m.name = "ГСО-" + std::to_string(m.id);
        m.components = std::move(components);
        mixtures.add(std::move(m));
    }

    // The next calibration set with these peaks (already in channel and time order).
    void calibration(std::vector<Peak> peaks) {
        Chromatogram& c = chromatograms.emplace_back();
        c.id = static_cast<int32_t>(chromatograms.size());
        c.isCalibration = true;
        c.calibrationNo = static_cast<int32_t>(chromatograms.size()) - 1;
        c.peaks = std::move(peaks);
    }

    void evaluate() {
        for (const Chromatogram& c : chromatograms)
            result.chromatograms.push_back(&c);
        const CalcContext context{settings, db, mixtures, log, problems};
        evaluateCalibration(result, context);
    }

    const CalComponent* find(const std::string& name) const {
        for (const CalComponent& c : result.components) {
            if (c.name == name)
                return &c;
        }
        return nullptr;
    }

    Codes problemsOf(const std::string& name) const { return testing::problemsOf(problems, name); }

    CalcSettings settings;
    ComponentsDb db;
    MixtureList mixtures;
    MessageLog log;
    ProblemList problems;
    std::deque<Chromatogram> chromatograms;  // stable addresses for the peak references
    CalibrationResult result;
};

// Worked figure: propane certified at 2.0 mol %, areas 1000, 1010, 990.
TEST_F(CalibrationFixture, PropaneCoefficientsRangeAndLimit) {
    cylinder({{"5", "Пропан", 2.0, 0.02}});
    calibration({peak("Пропан", 1000, 3.0)});
    calibration({peak("Пропан", 1010, 3.2)});
    calibration({peak("Пропан", 990, 3.1)});
    evaluate();

    ASSERT_EQ(result.components.size(), 1u);
    const CalComponent& c = result.components[0];
    ASSERT_EQ(c.slots.size(), 3u);
    EXPECT_NEAR(c.slots[0].K, 2.0 / 1000, kTol);
    EXPECT_NEAR(c.slots[1].K, 2.0 / 1010, kTol);
    EXPECT_NEAR(c.slots[2].K, 2.0 / 990, kTol);
    const double avK = (2.0 / 1000 + 2.0 / 1010 + 2.0 / 990) / 3;  // 0.0020001333
    EXPECT_NEAR(c.avK, avK, kTol);
    EXPECT_NEAR(c.range, 2.0 / 990 - 2.0 / 1010, kTol);
    EXPECT_NEAR(c.R, 2.00007, 1e-5);   // about 2 %
    EXPECT_NEAR(c.LimR, 5.175, 1e-9);  // U(2.0) = 0.039 * 2.0 + 0.06 = 0.138; 0.138 / 2 * 75
    EXPECT_NEAR(c.avTime, 3.1, kTol);
    EXPECT_NEAR(c.avEnd, 3.3, kTol);
    EXPECT_EQ(c.channel, 0);
    EXPECT_EQ(c.mixture, &mixtures[0]);
    EXPECT_EQ(c.mixtureEntry, &mixtures[0].components[0]);
    ASSERT_NE(c.component, nullptr);
    EXPECT_EQ(c.component->name, "Пропан");
    EXPECT_EQ(problemsOf("Пропан"), Codes{});
    EXPECT_TRUE(log.errors().empty());
}

// Clause 12.3.12 limit around LimR = 5.175 % (propane at 2.0 mol %): areas 1000 - d, 1000, 1000 +
// d.
TEST_F(CalibrationFixture, RangeLimitIsStrict) {
    const struct {
        const char* name;
        double d;
        double R;  // hand calculation: (2/(1000-d) - 2/(1000+d)) / mean * 100
        Codes expected;
    } cases[] = {
        {"R 5.0010 below the limit", 25, 5.001042, {}},
        {"R 5.2012 above the limit", 26, 5.201172, {ProblemCode::RangeAboveLimit}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        chromatograms.clear();
        mixtures.clear();
        cylinder({{"5", "Пропан", 2.0, 0.02}});
        calibration({peak("Пропан", 1000 - row.d, 3.0)});
        calibration({peak("Пропан", 1000, 3.0)});
        calibration({peak("Пропан", 1000 + row.d, 3.0)});
        evaluate();
        ASSERT_EQ(result.components.size(), 1u);
        EXPECT_NEAR(result.components[0].R, row.R, 1e-6);
        EXPECT_EQ(problemsOf("Пропан"), row.expected);
    }
}

// A component marked on both detectors in every calibration: TCD above 1 mol % certified, FID at
// 1 mol % and below. TCD peaks on channel 0 with area 100, FID peaks on channel 1 with area 5000.
TEST_F(CalibrationFixture, BothDetectorsPickTheOneThatSuitsTheConcentration) {
    const struct {
        const char* name;
        const char* peakName;
        double certified;  // mol %
        bool fidFirst;
        double expectedArea;
        int32_t expectedChannel;
        Codes expectedProblems;
    } cases[] = {
        {"0.5 mol %, TCD then FID: FID",
         "Пропан",
         0.5,
         false,
         5000,
         1,
         {ProblemCode::MarkedTwiceInCalibration}},
        {"0.5 mol %, FID then TCD: FID kept",
         "Пропан",
         0.5,
         true,
         5000,
         1,
         {ProblemCode::MarkedTwiceInCalibration}},
        {"2.0 mol %, TCD then FID: TCD kept",
         "Пропан",
         2.0,
         false,
         100,
         0,
         {ProblemCode::MarkedTwiceInCalibration}},
        {"exactly 1.0 mol % is not above 1: FID",
         "Пропан",
         1.0,
         false,
         5000,
         1,
         {ProblemCode::MarkedTwiceInCalibration}},
        {"not a hydrocarbon: the first peak stays",
         "Азот",
         0.5,
         false,
         100,
         0,
         {ProblemCode::MarkedTwiceInCalibration}},
        {"unknown to the table: the first peak stays",
         "Ксенон",
         0.5,
         false,
         100,
         0,
         {ProblemCode::UnknownInCalibration, ProblemCode::MarkedTwiceInCalibration,
          ProblemCode::NotInTable3}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        chromatograms.clear();
        mixtures.clear();
        cylinder({{"1", row.peakName, row.certified, 0}});
        for (int set = 0; set < 3; ++set) {
            const Peak tcd = peak(row.peakName, 100, 2.0, Detector::Tcd, 0);
            const Peak fid = peak(row.peakName, 5000, 2.5, Detector::Fid, 1);
            calibration(row.fidFirst ? std::vector<Peak>{fid, tcd} : std::vector<Peak>{tcd, fid});
        }
        evaluate();
        ASSERT_EQ(result.components.size(), 1u);
        const CalComponent& c = result.components[0];
        ASSERT_EQ(c.slots.size(), 3u);
        for (const CalSlot& slot : c.slots) {
            ASSERT_NE(slot.peak, nullptr);
            EXPECT_EQ(slot.peak->area, row.expectedArea);
            EXPECT_NEAR(slot.K, row.certified / row.expectedArea, kTol);
        }
        EXPECT_EQ(c.channel, row.expectedChannel);
        EXPECT_EQ(problemsOf(row.peakName), row.expectedProblems);
    }
}

// Propane at 2.0 mol % missing from the second calibration: K = 0.002, -, 0.0025.
TEST_F(CalibrationFixture, ComponentMissingFromOneCalibration) {
    cylinder({{"4", "Этан", 4.0, 0}, {"5", "Пропан", 2.0, 0}});
    calibration({peak("Этан", 2000, 2.0), peak("Пропан", 1000, 3.0)});
    calibration({peak("Этан", 2000, 2.0)});
    calibration({peak("Этан", 2000, 2.0), peak("Пропан", 800, 3.3)});
    evaluate();

    const CalComponent* propane = find("Пропан");
    ASSERT_NE(propane, nullptr);
    ASSERT_EQ(propane->slots.size(), 3u);
    EXPECT_EQ(propane->slots[1].peak, nullptr);
    EXPECT_EQ(propane->slots[1].chromatogram, nullptr);
    EXPECT_TRUE(isAbsent(propane->slots[1].K));
    EXPECT_NEAR(propane->avK, (0.002 + 0.0025) / 3, kTol);  // empty slot counts in n
    EXPECT_NEAR(propane->avTime, (3.0 + 3.3) / 3, kTol);
    EXPECT_NEAR(propane->range, 0.0005, kTol);
    // The lowered mean widens the relative range: 0.0005 / 0.0015 * 100 = 33.3 % > 5.175 %.
    EXPECT_NEAR(propane->R, 100.0 / 3, 1e-9);
    EXPECT_EQ(problemsOf("Пропан"),
              (Codes{ProblemCode::MissingInSomeCalibrations, ProblemCode::RangeAboveLimit}));
    EXPECT_EQ(problemsOf("Этан"), Codes{});
}

// An area that is not above 0 gives no coefficient and counts as missing; nothing infinite or
// negative reaches the mean.
TEST_F(CalibrationFixture, AreaNotAboveZeroGivesNoCoefficient) {
    for (const double area : {0.0, -50.0}) {
        SCOPED_TRACE(area);
        problems.clear();
        result.clear();
        chromatograms.clear();
        mixtures.clear();
        cylinder({{"5", "Пропан", 2.0, 0}});
        calibration({peak("Пропан", 1000, 3.0)});
        calibration({peak("Пропан", area, 3.0)});
        calibration({peak("Пропан", 990, 3.0)});
        evaluate();
        ASSERT_EQ(result.components.size(), 1u);
        const CalComponent& c = result.components[0];
        EXPECT_NE(c.slots[1].peak, nullptr);  // still marked, but no coefficient
        EXPECT_TRUE(isAbsent(c.slots[1].K));
        const double avK = (2.0 / 1000 + 2.0 / 990) / 3;
        EXPECT_NEAR(c.avK, avK, kTol);
        EXPECT_NEAR(c.range, 2.0 / 990 - 2.0 / 1000, kTol);
        EXPECT_NEAR(c.R, (2.0 / 990 - 2.0 / 1000) / avK * 100, 1e-9);  // 1.5 %, within 5.175 %
        EXPECT_NEAR(c.avTime, (3.0 + 3.0) / 3, kTol);  // the missing set's time is left out
        EXPECT_EQ(problemsOf("Пропан"), Codes{ProblemCode::MissingInSomeCalibrations});
    }
}

// The peak name differs from the cylinder entry and the table only in letter case (Cyrillic).
TEST_F(CalibrationFixture, NameLookupIgnoresCaseAndKeepsThePeakName) {
    cylinder({{"5", "Пропан", 2.0, 0}});
    for (int set = 0; set < 3; ++set)
        calibration({peak("пРОПАН", 1000, 3.0)});
    evaluate();
    ASSERT_EQ(result.components.size(), 1u);
    const CalComponent& c = result.components[0];
    EXPECT_EQ(c.name, "пРОПАН");
    ASSERT_NE(c.mixtureEntry, nullptr);
    EXPECT_EQ(c.mixtureEntry->name, "Пропан");
    ASSERT_NE(c.component, nullptr);
    EXPECT_EQ(c.component->id, 5);
    EXPECT_NEAR(c.avK, 0.002, kTol);
    EXPECT_TRUE(problems.entries().empty());
}

// Peak names are otherwise compared exactly: two spellings make two entries.
TEST_F(CalibrationFixture, EntriesAreKeptPerExactPeakName) {
    cylinder({{"5", "Пропан", 2.0, 0}});
    calibration({peak("Пропан", 1000, 3.0)});
    calibration({peak("пропан", 1000, 3.0)});
    calibration({peak("Пропан", 1000, 3.0)});
    evaluate();
    ASSERT_EQ(result.components.size(), 2u);
    EXPECT_EQ(result.components[0].name, "Пропан");
    EXPECT_EQ(result.components[1].name, "пропан");
    EXPECT_EQ(problemsOf("Пропан"), Codes{ProblemCode::MissingInSomeCalibrations});
    EXPECT_EQ(problemsOf("пропан"), Codes{ProblemCode::MissingInSomeCalibrations});
}

// Methane by difference takes no calibration coefficient, whatever the letter case of its peaks;
// with methane by analysis it is calibrated like any other component.
TEST_F(CalibrationFixture, MethaneByDifferenceIsNotCalibrated) {
    const struct {
        const char* name;
        MethaneMethod method;
        bool calibrated;
    } cases[] = {
        {"by difference", MethaneMethod::ByDifference, false},
        {"by analysis", MethaneMethod::ByAnalysis, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        chromatograms.clear();
        mixtures.clear();
        settings.calcMethodCH4 = row.method;
        cylinder({{"3", "Метан", 60.0, 0}, {"5", "Пропан", 2.0, 0}});
        calibration({peak("Метан", 60000, 1.0), peak("Пропан", 1000, 3.0)});
        calibration({peak("МЕТАН", 60000, 1.0), peak("Пропан", 1000, 3.0)});
        calibration({peak("метан", 60000, 1.0), peak("Пропан", 1000, 3.0)});
        evaluate();
        EXPECT_EQ(find("Метан") != nullptr, row.calibrated);
        EXPECT_EQ(find("МЕТАН") != nullptr, row.calibrated);
        EXPECT_EQ(find("метан") != nullptr, row.calibrated);
        EXPECT_NE(find("Пропан"), nullptr);
        if (row.calibrated) {
            // U(60) = 0.006 * 60 + 0.9 = 1.26 with methane by analysis; 1.26 / 60 * 75 = 1.575
            EXPECT_NEAR(find("Метан")->LimR, 1.575, 1e-9);
            EXPECT_EQ(problemsOf("Метан"), Codes{ProblemCode::MissingInSomeCalibrations});
        } else {
            EXPECT_TRUE(problems.entries().empty());
        }
    }
}

// Normal hexane and heptane in the cylinder with the "н-" prefix: both on the scale, hexane first
// although heptane comes first in the peak table. Butane (4 carbons), neopentane (no prefix) and
// an upper-case prefix stay off the scale.
TEST_F(CalibrationFixture, NormalAlkanesInRetentionOrder) {
    cylinder({{"6", "н-Бутан", 0.5, 0},
              {"8", "Неопентан", 0.05, 0},
              {"9", "н-Гексан", 0.05, 0},
              {"10", "н-Гептан", 0.05, 0},
              {"11", "Н-Октан", 0.05, 0}});
    for (int set = 0; set < 3; ++set)
        calibration({peak("н-Гептан", 100, 9.0, Detector::Fid, 0),
                     peak("н-Бутан", 100, 2.0, Detector::Fid, 1),
                     peak("Неопентан", 100, 3.0, Detector::Fid, 1),
                     peak("н-Гексан", 100, 6.0, Detector::Fid, 1),
                     peak("Н-Октан", 100, 12.0, Detector::Fid, 1)});
    evaluate();
    ASSERT_EQ(result.nAlkanes.size(), 2u);
    EXPECT_EQ(result.nAlkanes[0]->name, "н-Гексан");
    EXPECT_EQ(result.nAlkanes[1]->name, "н-Гептан");
    EXPECT_EQ(result.nAlkanes[0], find("н-Гексан"));
}

// An alkane without a peak in set 0 takes its place by its mean retention time: hexane at 9.0 in
// sets 1 and 2 has avTime 6.0, between pentane (4.0) and heptane (8.0).
TEST_F(CalibrationFixture, AlkaneMissingInFirstSetIsPlacedByMeanTime) {
    cylinder({{"7", "н-Пентан", 0.1, 0}, {"9", "н-Гексан", 0.05, 0}, {"10", "н-Гептан", 0.05, 0}});
    calibration(
        {peak("н-Пентан", 100, 4.0, Detector::Fid), peak("н-Гептан", 100, 8.0, Detector::Fid)});
    calibration({peak("н-Пентан", 100, 4.0, Detector::Fid),
                 peak("н-Гексан", 100, 9.0, Detector::Fid),
                 peak("н-Гептан", 100, 8.0, Detector::Fid)});
    calibration({peak("н-Пентан", 100, 4.0, Detector::Fid),
                 peak("н-Гексан", 100, 9.0, Detector::Fid),
                 peak("н-Гептан", 100, 8.0, Detector::Fid)});
    evaluate();
    ASSERT_EQ(result.nAlkanes.size(), 3u);
    EXPECT_EQ(result.nAlkanes[0]->name, "н-Пентан");
    EXPECT_EQ(result.nAlkanes[1]->name, "н-Гексан");
    EXPECT_NEAR(result.nAlkanes[1]->avTime, 6.0, kTol);
    EXPECT_EQ(result.nAlkanes[2]->name, "н-Гептан");
}

TEST_F(CalibrationFixture, TooFewCalibrationsIsReportedAndTheRestComputed) {
    cylinder({{"5", "Пропан", 2.0, 0}});
    calibration({peak("Пропан", 1000, 3.0)});
    calibration({peak("Пропан", 800, 3.0)});
    evaluate();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "Результаты градуировки нельзя считать приемлемыми так как кол-во градуировок"
              "\r\n\tменьше чем требуется по ГОСТ Р 57975.1\u20142017 (п. 12.3.7)."
              "\r\n\t\tТребуется градуировок: 3"
              "\r\n\t\tОткрыто градуировок: 2");
    ASSERT_EQ(result.components.size(), 1u);
    ASSERT_EQ(result.components[0].slots.size(), 2u);
    EXPECT_NEAR(result.components[0].avK, (0.002 + 0.0025) / 2, kTol);
}

// A peak whose channel has no detector type ends the evaluation at once, silently.
TEST_F(CalibrationFixture, DetectorNotSetStopsSilently) {
    cylinder({{"5", "Пропан", 2.0, 0}, {"9", "н-Гексан", 0.05, 0}});
    calibration({peak("н-Гексан", 100, 6.0, Detector::Fid), peak("Пропан", 1000, 3.0)});
    calibration({peak("Пропан", 1000, 3.0, Detector::NotSet)});
    calibration({peak("Пропан", 1000, 3.0)});
    evaluate();
    ASSERT_EQ(result.components.size(), 2u);  // what came before the peak stays
    EXPECT_TRUE(isAbsent(result.components[0].avK));
    EXPECT_TRUE(isAbsent(result.components[0].slots[0].K));
    EXPECT_TRUE(result.nAlkanes.empty());
    EXPECT_TRUE(problems.entries().empty());
    EXPECT_TRUE(log.errors().empty());
}

// The limit step by the table-3 result at the certified concentration.
TEST_F(CalibrationFixture, CylinderConcentrationChecks) {
    const struct {
        const char* name;
        const char* peakName;
        double certified;
        bool hasMean;
        Codes expected;
    } cases[] = {
        {"certified 0: U = -1", "Пропан", 0.0, false, {ProblemCode::BadCylinderConcentration}},
        {"negative certified: U = -1",
         "Пропан",
         -1.0,
         false,
         {ProblemCode::BadCylinderConcentration}},
        {"propane at 35 mol % is past table 3: U = -3",
         "Пропан",
         35.0,
         true,
         {ProblemCode::CylinderOutsideTable3}},
        {"argon has no table-3 row: U = -2", "Аргон", 1.0, true, {ProblemCode::NotInTable3}},
        {"unknown to the table",
         "Ксенон",
         1.0,
         true,
         {ProblemCode::UnknownInCalibration, ProblemCode::NotInTable3}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        problems.clear();
        result.clear();
        chromatograms.clear();
        mixtures.clear();
        cylinder({{"1", row.peakName, row.certified, 0}});
        for (int set = 0; set < 3; ++set)
            calibration({peak(row.peakName, 1000, 3.0)});
        evaluate();
        ASSERT_EQ(result.components.size(), 1u);
        const CalComponent& c = result.components[0];
        EXPECT_EQ(!isAbsent(c.avK), row.hasMean);
        EXPECT_TRUE(isAbsent(c.LimR));
        EXPECT_EQ(problemsOf(row.peakName), row.expected);
    }
}

// A component the cylinder does not hold gets no statistics and no message, even when missing.
TEST_F(CalibrationFixture, NoCylinderEntryNoStatistics) {
    cylinder({{"5", "Пропан", 2.0, 0}});
    calibration({peak("Пропан", 1000, 3.0), peak("Этан", 500, 2.0)});
    calibration({peak("Пропан", 1000, 3.0)});
    calibration({peak("Пропан", 1000, 3.0)});
    evaluate();
    const CalComponent* ethane = find("Этан");
    ASSERT_NE(ethane, nullptr);
    EXPECT_EQ(ethane->mixtureEntry, nullptr);
    EXPECT_EQ(ethane->mixture, &mixtures[0]);
    EXPECT_EQ(ethane->slots.size(), 3u);
    EXPECT_TRUE(isAbsent(ethane->slots[0].K));
    EXPECT_TRUE(isAbsent(ethane->avK));
    EXPECT_TRUE(problems.entries().empty());
}

// Several opened mixtures: the entry refers to the last one searched and to the last matching
// cylinder entry.
TEST_F(CalibrationFixture, LastMixtureAndLastMatchingEntry) {
    cylinder({{"4", "Этан", 4.0, 0}, {"5", "Пропан", 2.0, 0}});
    cylinder({{"5", "ПРОПАН", 2.5, 0}});
    for (int set = 0; set < 3; ++set)
        calibration({peak("Этан", 1000, 2.0), peak("Пропан", 1000, 3.0)});
    evaluate();
    const CalComponent* ethane = find("Этан");
    const CalComponent* propane = find("Пропан");
    ASSERT_NE(ethane, nullptr);
    ASSERT_NE(propane, nullptr);
    EXPECT_EQ(ethane->mixture, &mixtures[1]);
    EXPECT_EQ(ethane->mixtureEntry, &mixtures[0].components[0]);
    EXPECT_EQ(propane->mixture, &mixtures[1]);
    EXPECT_EQ(propane->mixtureEntry, &mixtures[1].components[0]);
    EXPECT_NEAR(propane->avK, 0.0025, kTol);
}

// A new entry takes the channel only from a later peak that fills an empty slot.
TEST_F(CalibrationFixture, ChannelComesFromLaterSets) {
    cylinder({{"5", "Пропан", 2.0, 0}});
    calibration({peak("Пропан", 1000, 3.0, Detector::Fid, 1)});
    evaluate();
    ASSERT_EQ(result.components.size(), 1u);
    EXPECT_EQ(result.components[0].channel, -1);

    result.clear();
    problems.clear();
    log.clear();
    calibration({peak("Пропан", 1000, 3.0, Detector::Fid, 1)});
    evaluate();
    EXPECT_EQ(result.components[0].channel, 1);
}

}  // namespace
}  // namespace vetra
