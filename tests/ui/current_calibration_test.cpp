// The calibration of the last run as the control charts take it over: only three chromatograms
// make one, dated by the earliest, with an entry for each peak that has a components record.
#include "vetra/ui/current_calibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "vetra/calc/components_db.h"
#include "vetra/run/calc_run.h"
#include "vetra/sources/chromatogram.h"

namespace vetra {
namespace {

CalComponent calibrated(const ComponentRecord* record, std::vector<double> coefficients, double avK,
                        double range) {
    CalComponent c;
    c.component = record;
    for (double k : coefficients)
        c.slots.push_back({nullptr, nullptr, k});
    c.avK = avK;
    c.range = range;
    return c;
}

struct CountCase {
    const char* name;
    std::size_t chromatograms;
    bool handedOver;
};

const CountCase kCounts[] = {
    {"none", 0, false},
    {"two", 2, false},
    {"three", 3, true},
    {"four", 4, false},
};

TEST(CurrentCalibration, OnlyThreeChromatogramsMakeOne) {
    std::vector<Chromatogram> runs(4);
    const int64_t dates[] = {1700007200, 1700000000, 1700003600, 1690000000};
    for (std::size_t i = 0; i < runs.size(); ++i)
        runs[i].date = dates[i];
    ComponentRecord methane;
    methane.name = "Метан";
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(c.name);
        CalcRun run;
        for (std::size_t i = 0; i < c.chromatograms; ++i)
            run.calibration.chromatograms.push_back(&runs[i]);
        run.calibration.components.push_back(calibrated(&methane, {1, 2, 3}, 2, 2));
        const CurrentCalibration current = currentCalibration(run);
        // The earliest of the three, not the first collected.
        EXPECT_EQ(current.date, c.handedOver ? 1700000000 : 0);
        EXPECT_EQ(current.entries.size(), c.handedOver ? 1u : 0u);
    }
}

TEST(CurrentCalibration, OneEntryPerCalibratedPeakWithAComponentsRecord) {
    std::vector<Chromatogram> runs(3);
    ComponentRecord methane, ethane;
    methane.name = "Метан";
    ethane.name = "Этан";
    CalcRun run;
    for (Chromatogram& c : runs)
        run.calibration.chromatograms.push_back(&c);
    run.calibration.components = {
        calibrated(&ethane, {0.011, 0.012, 0.013}, 0.012, 0.002),
        calibrated(nullptr, {1, 1, 1}, 1, 0),  // a peak the components table does not know
        calibrated(&methane, {0.021, 0.022}, 0.0215, 0.001),  // no third set
    };
    const CurrentCalibration current = currentCalibration(run);
    ASSERT_EQ(current.entries.size(), 2u);
    const CurrentCalibrationEntry& e = current.entries[0];
    EXPECT_EQ(e.component, &ethane);
    EXPECT_EQ(e.value, 0);
    EXPECT_EQ(e.K1, 0.011);
    EXPECT_EQ(e.K2, 0.012);
    EXPECT_EQ(e.K3, 0.013);
    EXPECT_EQ(e.avK, 0.012);
    EXPECT_EQ(e.range, 0.002);
    const CurrentCalibrationEntry& m = current.entries[1];
    EXPECT_EQ(m.component, &methane);
    EXPECT_EQ(m.K2, 0.022);
    EXPECT_TRUE(isAbsent(m.K3));
}

}  // namespace
}  // namespace vetra
