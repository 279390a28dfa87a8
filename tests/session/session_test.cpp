// The session's chromatogram list as the windows change it: batches added whole or not at all,
// chromatograms removed with the run's results and the channels, and the files of assays handed to
// the host.
#include "vetra/session/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_db_fixture.h"
#include "vetra/platform/settings_store.h"
#include "vetra/sqlite/database.h"

namespace vetra {
namespace {

using testing::AssaySetup;
using testing::peakRow;

constexpr int64_t kDay = 1700000000;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { session.setDatabase(host.databasePath()); }

    std::vector<int32_t> listed() const {
        std::vector<int32_t> ids;
        for (const Chromatogram& c : session.assays().chromatograms())
            ids.push_back(c.id);
        return ids;
    }

    testing::HostDbFixture host;
    MemorySettingsStore store;
    mutable Session session{store};
};

// Breaks a host database as a foreign program would: a table the readers need goes away.
void breakDatabase(const std::string& path, const std::string& table) {
    DataBase::Connection(path).execute("ALTER TABLE [" + table + "] RENAME TO [gone];");
}

struct FailingBatchCase {
    const char* name;
    const char* table;
};

// Each batch is an analysis, then a calibration of a mixture not loaded yet: the analysis is read
// before the failure, the mixture is what fails (or the peaks, before anything of it is kept).
const FailingBatchCase kFailingBatches[] = {
    {"mixture components unreadable", "mixturecomp"},
    {"mixtures unreadable", "mixture"},
    {"peaks unreadable", "peak"},
};

TEST_F(SessionTest, ABatchThatFailsHalfWayLeavesTheListAsItWas) {
    for (const FailingBatchCase& c : kFailingBatches) {
        SCOPED_TRACE(c.name);
        testing::HostDbFixture db;
        Session s(store);
        s.setDatabase(db.databasePath());
        db.addMixture("ПГС-1", {{"1", "Метан", 90, 0.5}});
        db.addMixture("ПГС-2", {{"1", "Метан", 80, 0.5}});
        const int32_t first = db.addCalibration(kDay, "ПГС-1", {peakRow("Метан", 0, 1.0)});
        const int32_t analysis = db.addAnalysis(kDay + 60);
        const int32_t second = db.addCalibration(kDay + 120, "ПГС-2");
        ASSERT_TRUE(s.addAssays({first}).empty());
        const std::vector<std::pair<int32_t, int32_t>> uses = s.assays().mixtureUseCounts();

        breakDatabase(db.databasePath(), c.table);
        EXPECT_THROW(s.addAssays({analysis, second}), DataBase::SqlException);

        ASSERT_EQ(s.assays().chromatograms().size(), 1u);
        EXPECT_EQ(s.assays().chromatograms()[0].id, first);
        EXPECT_EQ(s.assays().chromatograms()[0].mixture, &s.mixtures()[0]);
        ASSERT_EQ(s.mixtures().size(), 1u);
        EXPECT_EQ(s.mixtures()[0].name, "ПГС-1");
        EXPECT_EQ(s.assays().mixtureUseCounts(), uses);
        EXPECT_EQ(s.assays().analysisCounter(), -1);
        EXPECT_EQ(s.assays().calibrationCounter(), 0);
    }
}

TEST_F(SessionTest, RemovingChromatogramsNumbersTheRestAgainAndForgetsTheLastRun) {
    const int32_t c1 = host.addCalibration(kDay, "");
    const int32_t c2 = host.addCalibration(kDay + 60, "");
    const int32_t c3 = host.addCalibration(kDay + 120, "");
    const int32_t a1 = host.addAnalysis(kDay + 180);
    const int32_t a2 = host.addAnalysis(kDay + 240);
    ASSERT_TRUE(session.addAssays({c3, c1, c2, a2, a1}).empty());
    session.channels().setChosen(true);
    session.run();
    ASSERT_FALSE(session.results().calibration.chromatograms.empty());

    session.removeAssays({c1, a1, 999});
    EXPECT_EQ(listed(), (std::vector<int32_t>{a2, c2, c3}));
    std::vector<int32_t> numbers;
    for (const Chromatogram& c : session.assays().chromatograms())
        numbers.push_back(c.isCalibration ? c.calibrationNo : c.analysisNo);
    // Per kind in list order: the analysis 0, the calibrations 0 and 1.
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(session.assays().calibrationCounter(), 1);
    EXPECT_EQ(session.assays().analysisCounter(), 0);
    EXPECT_TRUE(session.results().calibration.chromatograms.empty());
    EXPECT_TRUE(session.results().analysis.chromatograms.empty());
    // The channels stay chosen while chromatograms remain.
    EXPECT_TRUE(session.channels().chosen());
}

TEST_F(SessionTest, RemovingEverythingForgetsMixturesResultsAndChannels) {
    host.addMixture("ПГС-1", {{"1", "Метан", 90, 0.5}});
    const int32_t c1 = host.addCalibration(kDay, "ПГС-1", {peakRow("Метан", 1, 1.0)});
    ASSERT_TRUE(session.addAssays({c1}).empty());
    ASSERT_TRUE(session.assignDetector(1, Detector::Fid));
    session.run();
    ASSERT_FALSE(session.results().calibration.chromatograms.empty());

    session.removeAllAssays();
    EXPECT_TRUE(session.assays().chromatograms().empty());
    EXPECT_TRUE(session.mixtures().empty());
    EXPECT_TRUE(session.assays().mixtureUseCounts().empty());
    EXPECT_EQ(session.assays().calibrationCounter(), -1);
    EXPECT_TRUE(session.results().calibration.chromatograms.empty());
    EXPECT_TRUE(session.channels().channels().empty());
    EXPECT_FALSE(session.channels().chosen());

    // The mixture comes back with the next chromatogram that names it, used once.
    ASSERT_TRUE(session.addAssays({c1}).empty());
    EXPECT_EQ(session.assays().mixtureUseCounts(),
              (std::vector<std::pair<int32_t, int32_t>>{{session.mixtures()[0].id, 1}}));
}

TEST_F(SessionTest, AssayFilesAreHandedOutAsTheHostNamesThemHiddenOnesToo) {
    AssaySetup hidden;
    hidden.isHidden = true;
    const int32_t shown = host.addAnalysis(kDay);
    const int32_t hiddenId = host.addAssay(hidden);
    std::vector<std::string> files;
    session.forEachAssayFile({hiddenId, 999, shown},
                             [&](const std::string& f) { files.push_back(f); });
    EXPECT_EQ(files, (std::vector<std::string>{(host.folder() / "assay2.stg").string(),
                                               (host.folder() / "assay1.stg").string()}));

    // Without a database nothing is read; a broken one is reported.
    Session none(store);
    none.forEachAssayFile({shown}, [&](const std::string& f) { files.push_back(f); });
    EXPECT_EQ(files.size(), 2u);
    breakDatabase(host.databasePath(), "assay");
    EXPECT_THROW(session.forEachAssayFile({shown}, [](const std::string&) {}),
                 DataBase::SqlException);
}

}  // namespace
}  // namespace vetra
