/*
 * Tests AssayList. It reads assay rows from the host SQLite database into Chromatogram entries and
 * loads each named mixture once into a shared MixtureList, keeping use counts. It numbers every
 * kind in the order of adding, sorts by sortKey and then date, and renumbers after removal.
 * HostDbFixture writes the host tables and the assay files that go with them. Each add opens a
 * fresh DataBase::Connection, so every call reads the database as it stands at that moment. The
 * cases also cover unreadable files, NULL columns, hidden or unknown rows and databases that
 * cannot be opened.
 */
#include "vetra/sources/assay_list.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "host_db_fixture.h"
#include "vetra/sources/mixture.h"
#include "vetra/sqlite/database.h"

namespace vetra {
namespace {

using vetra::testing::AssaySetup;
using vetra::testing::ChannelData;
using vetra::testing::FileState;
using vetra::testing::peakRow;

// The fixture is shared by the parameterised suites below, so each of them also gets one fresh
// host database and an empty list per test.
class AssayListTest : public ::testing::Test {
protected:
    // One connection per call, as the add command opens one per batch.
    int32_t add(int32_t id) {
        DataBase::Connection connection(location);
        // addAssay returns the index of the entry in the list, or -1 when the row is not added
        // (hidden, deleted or unknown, as InvisibleAssayTest shows).
        return list.addAssay(connection, id);
    }
    std::vector<int32_t> idsInOrder() const {
        std::vector<int32_t> ids;
        for (const auto& c : list.chromatograms())
            ids.push_back(c.id);
        return ids;
    }

    // host must stay declared before location, and mixtures before list: members are initialised
    // in declaration order, so location reads the path of a constructed fixture and list binds to
    // a constructed MixtureList.
    vetra::testing::HostDbFixture host;
    // The host database the add command reads; absent: the host named none.
    std::optional<std::string> location = host.databasePath();
    MixtureList mixtures;
    AssayList list{mixtures};
};

// The expected uuid and file name are the ones the fixture gives the first assay it writes, not
// anything derived from id 17; with no mixture named, mixtureName is empty and mixture is null.
TEST_F(AssayListTest, ReadsTheAssayRow) {
    AssaySetup setup;
    setup.id = 17;
    setup.sample = "Газ природный";
    setup.date = 1700000000;
    setup.atmpressure = 101.3;
    setup.airtemp = 22.5;
    host.addAssay(setup);

    ASSERT_EQ(add(17), 0);
    const Chromatogram& c = list.chromatograms()[0];
    EXPECT_EQ(c.id, 17);
    EXPECT_EQ(c.uuid, "uuid-1");
    EXPECT_EQ(c.date, 1700000000);
    EXPECT_EQ(c.filename, (host.folder() / "assay1.stg").string());
    EXPECT_EQ(c.sample, "Газ природный");
    EXPECT_EQ(c.mixtureName, "");
    EXPECT_DOUBLE_EQ(c.atmpressure, 101.3);
    EXPECT_DOUBLE_EQ(c.airtemp, 22.5);
    EXPECT_EQ(c.mixture, nullptr);
}

// Each kind has its own counter, starting at -1. Calibrations at list positions 0 and 3 get
// numbers 0 and 1, and so do the analyses. Standards always keep standardNo -1, yet
// standardCounter still reaches 1 after two of them.
TEST_F(AssayListTest, KindsAndSetNumbersFollowTheOrderOfAdding) {
    const std::vector<int32_t> ids = {host.addCalibration(1, ""), host.addAnalysis(2),
                                      host.addStandard(3),        host.addCalibration(4, ""),
                                      host.addAnalysis(5),        host.addStandard(6)};
    // Nothing is sorted between adds, so every returned index equals the position in adding order.
    for (std::size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(add(ids[i]), static_cast<int32_t>(i));

    struct Expected {
        bool calibration, analysis, standard;
        int32_t calibrationNo, analysisNo;
    };
    const Expected expected[] = {{true, false, false, 0, -1},  {false, true, false, -1, 0},
                                 {false, false, true, -1, -1}, {true, false, false, 1, -1},
                                 {false, true, false, -1, 1},  {false, false, true, -1, -1}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE("chromatogram " + std::to_string(i));
        const Chromatogram& c = list.chromatograms()[i];
        EXPECT_EQ(c.isCalibration, expected[i].calibration);
        EXPECT_EQ(c.isAnalysis, expected[i].analysis);
        EXPECT_EQ(c.isStandard, expected[i].standard);
        EXPECT_EQ(c.calibrationNo, expected[i].calibrationNo);
        EXPECT_EQ(c.analysisNo, expected[i].analysisNo);
        EXPECT_EQ(c.standardNo, -1);
    }
    EXPECT_EQ(list.calibrationCounter(), 1);
    EXPECT_EQ(list.analysisCounter(), 1);
    EXPECT_EQ(list.standardCounter(), 1);
}

struct MarkerCase {
    const char* name;
    const char* title;  // of a passport extra
    bool isCalibration;
    FileState file;
    bool standard;
    bool calibration;
};

class StandardMarkerTest : public AssayListTest,
                           public ::testing::WithParamInterface<MarkerCase> {};

// A standard sample is decided from the title of a passport extra. The marker counts anywhere in
// the title, overrides iscalibration and is case-sensitive: both the lower-case first letter and
// all capitals fail. It needs a readable file; otherwise the kind falls back to the iscalibration
// column.
TEST_P(StandardMarkerTest, DecidesTheKind) {
    const auto& param = GetParam();
    AssaySetup setup;
    setup.isCalibration = param.isCalibration;
    setup.file = param.file;
    // The marker sits in the second extra, so it is found in any extra, not only the first.
    setup.extras = {{"operator", "Оператор", "Иванов"}, {"kind", param.title, "1"}};
    ASSERT_EQ(add(host.addAssay(setup)), 0);
    const Chromatogram& c = list.chromatograms()[0];
    EXPECT_EQ(c.isStandard, param.standard);
    EXPECT_EQ(c.isCalibration, param.calibration);
    EXPECT_EQ(c.isAnalysis, !param.standard && !param.calibration);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, StandardMarkerTest,
    ::testing::Values(
        MarkerCase{"Marker", "Стандартный образец", false, FileState::Valid, true, false},
        MarkerCase{"MarkerInsideTitle", "Образец (Станд.)", false, FileState::Valid, true, false},
        MarkerCase{"MarkerWinsOverCalibration", "Станд", true, FileState::Valid, true, false},
        MarkerCase{"LowerCaseFirstLetter", "стандартный образец", false, FileState::Valid, false,
                   false},
        MarkerCase{"UpperCase", "СТАНДАРТ", true, FileState::Valid, false, true},
        MarkerCase{"NoMarker", "Проба", true, FileState::Valid, false, true},
        // Without a readable file the passport is unknown: never a standard sample.
        MarkerCase{"MissingFile", "Станд", true, FileState::Missing, false, true},
        MarkerCase{"GarbageFile", "Станд", false, FileState::Garbage, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Any non-zero iscalibration value, here 2, makes a calibration, not just 1.
TEST_F(AssayListTest, NonZeroIsCalibrationMakesACalibration) {
    const int32_t id = host.addAnalysis(1);
    host.writer().connection().execute("UPDATE assay SET iscalibration = 2;");
    ASSERT_EQ(add(id), 0);
    EXPECT_TRUE(list.chromatograms()[0].isCalibration);
}

struct UnreadableCase {
    const char* name;
    FileState file;
    bool isCalibration;
};

class UnreadableFileTest : public AssayListTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

// When the file cannot be read, the pressure and temperature given in the setup are not kept: both
// read 0.0. There are no signals and the signal start and step are kAbsentDouble. The kind still
// comes from the database row, and the peaks from the peak table remain.
TEST_P(UnreadableFileTest, KeepsTheDatabaseDataOnly) {
    AssaySetup setup;
    setup.file = GetParam().file;
    setup.isCalibration = GetParam().isCalibration;
    setup.atmpressure = 100.1;
    setup.airtemp = 19.0;
    setup.peaks = {peakRow("Метан", 0, 1.5)};
    setup.channels = {{0, 0.0, 0.5, {1.0f, 2.0f}}};
    ASSERT_EQ(add(host.addAssay(setup)), 0);
    const Chromatogram& c = list.chromatograms()[0];
    EXPECT_EQ(c.isCalibration, GetParam().isCalibration);
    EXPECT_EQ(c.isAnalysis, !GetParam().isCalibration);
    EXPECT_EQ(c.atmpressure, 0.0);
    EXPECT_EQ(c.airtemp, 0.0);
    EXPECT_TRUE(c.signals.empty());
    EXPECT_EQ(c.signalStep, kAbsentDouble);
    EXPECT_EQ(c.signalStart, kAbsentDouble);
    ASSERT_EQ(c.peaks.size(), 1u);
    EXPECT_EQ(c.peaks[0].name, "Метан");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(UnreadableCase{"MissingCalibration", FileState::Missing, true},
                      UnreadableCase{"MissingAnalysis", FileState::Missing, false},
                      UnreadableCase{"GarbageCalibration", FileState::Garbage, true},
                      UnreadableCase{"GarbageAnalysis", FileState::Garbage, false},
                      UnreadableCase{"BrokenXmlAnalysis", FileState::BrokenXml, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssayListTest, AnalysisTakesEveryChannelAndTheLastTimeBase) {
    const std::vector<ChannelData> channels = {{0, 0.0, 0.25, {1.0f, 2.5f, 0.1f}},
                                               {3, 0.5, 0.125, {-4.0f, 1e-3f}}};
    ASSERT_EQ(add(host.addAnalysis(1, channels)), 0);
    const Chromatogram& c = list.chromatograms()[0];
    ASSERT_EQ(c.signals.size(), 2u);
    // Samples are widened from float: 0.1f stays the float's value, not 0.1.
    EXPECT_EQ(c.signals[0], (std::vector<double>{1.0, 2.5, static_cast<double>(0.1f)}));
    EXPECT_EQ(c.signals[1], (std::vector<double>{-4.0, static_cast<double>(1e-3f)}));
    EXPECT_EQ(c.signalStart, 0.5);
    EXPECT_EQ(c.signalStep, 0.125);
}

// Only analyses take signals. A calibration and a standard given the same channel data keep none,
// and a marker extra with an empty value still makes a standard.
TEST_F(AssayListTest, CalibrationAndStandardTakeNoSignals) {
    const std::vector<ChannelData> channels = {{0, 0.0, 0.25, {1.0f, 2.0f}}};
    AssaySetup calibration;
    calibration.isCalibration = true;
    calibration.channels = channels;
    AssaySetup standard;
    standard.extras = {{"kind", "Станд. образец", ""}};
    standard.channels = channels;
    ASSERT_EQ(add(host.addAssay(calibration)), 0);
    ASSERT_EQ(add(host.addAssay(standard)), 1);
    for (const Chromatogram& c : list.chromatograms()) {
        EXPECT_TRUE(c.signals.empty());
        EXPECT_EQ(c.signalStep, kAbsentDouble);
        EXPECT_EQ(c.signalStart, kAbsentDouble);
    }
    EXPECT_TRUE(list.chromatograms()[1].isStandard);
}

// The PeakRow fields map in this order: nameid, name, area, time, height, channel, front, back.
// The detector is not read from the row and stays Detector::NotSet.
TEST_F(AssayListTest, PeaksReadEveryColumn) {
    veltan::PeakRow row{"42", "Пропан", 1234.5, 3.25, 99.5, 1, 3.0, 3.5};
    ASSERT_EQ(add(host.addCalibration(1, "", {row})), 0);
    ASSERT_EQ(list.chromatograms()[0].peaks.size(), 1u);
    const Peak& p = list.chromatograms()[0].peaks[0];
    EXPECT_EQ(p.nameid, "42");
    EXPECT_EQ(p.name, "Пропан");
    EXPECT_EQ(p.area, 1234.5);
    EXPECT_EQ(p.time, 3.25);
    EXPECT_EQ(p.height, 99.5);
    EXPECT_EQ(p.channel, 1);
    EXPECT_EQ(p.front, 3.0);
    EXPECT_EQ(p.back, 3.5);
    EXPECT_EQ(p.detector, Detector::NotSet);
}

// Peaks are ordered by channel ascending, then time ascending, and rows with an empty or NULL name
// are dropped. Channel 0 keeps Этан 1.2 and Метан 3.0 (the unnamed rows at 0.5 and 0.1 go), and
// channel 1 keeps Кислород 0.8 and Азот 2.0 (the unnamed row at 1.0 goes).
TEST_F(AssayListTest, PeaksComeByChannelThenTimeWithoutUnnamedOnes) {
    const int32_t id = host.addCalibration(
        1, "",
        {peakRow("Азот", 1, 2.0), peakRow("Метан", 0, 3.0), peakRow("", 0, 0.5),
         peakRow("Кислород", 1, 0.8), peakRow("Этан", 0, 1.2), peakRow("", 1, 1.0)});
    // A raw insert gives a peak whose name is SQL NULL, which must be dropped just like an empty
    // name.
    host.writer().connection().execute(
        "INSERT INTO peak (assayid, nameid, name, time, channel) VALUES (" + std::to_string(id) +
        ", '7', NULL, 0.1, 0);");
    ASSERT_EQ(add(id), 0);
    std::vector<std::pair<int32_t, std::string>> order;
    for (const Peak& p : list.chromatograms()[0].peaks)
        order.emplace_back(p.channel, p.name);
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {0, "Этан"}, {0, "Метан"}, {1, "Кислород"}, {1, "Азот"}};
    EXPECT_EQ(order, expected);
}

TEST_F(AssayListTest, OnlyUnnamedPeaksGiveAnEmptyPeakList) {
    ASSERT_EQ(add(host.addCalibration(1, "", {peakRow("", 0, 1.0), peakRow("", 1, 2.0)})), 0);
    EXPECT_TRUE(list.chromatograms()[0].peaks.empty());
}

// With NULL columns, numbers read 0, text reads empty, and a NULL iscalibration makes an analysis.
TEST_F(AssayListTest, NullColumnsReadTheirDefaults) {
    const int32_t id = host.addAnalysis(1);
    host.writer().connection().execute(
        "UPDATE assay SET date = NULL, uuid = NULL, sample = NULL, mixture = NULL,"
        " iscalibration = NULL, atmpressure = NULL, airtemp = NULL;");
    ASSERT_EQ(add(id), 0);
    const Chromatogram& c = list.chromatograms()[0];
    EXPECT_EQ(c.date, 0);
    EXPECT_EQ(c.uuid, "");
    EXPECT_EQ(c.sample, "");
    EXPECT_EQ(c.mixtureName, "");
    EXPECT_TRUE(c.isAnalysis);
    EXPECT_EQ(c.atmpressure, 0.0);
    EXPECT_EQ(c.airtemp, 0.0);
}

// Adding an identifier already listed returns its existing index without reading again. Sample,
// kind and peaks keep their first values, no counter moves, and the mixture use count stays 1
// rather than becoming 2.
TEST_F(AssayListTest, ListedIdentifierReturnsItsIndexAndChangesNothing) {
    host.addMixture("ГСО");
    const int32_t first = host.addAnalysis(1);
    const int32_t id = host.addCalibration(2, "ГСО", {peakRow("Метан", 0, 1.0)});
    ASSERT_EQ(add(first), 0);
    ASSERT_EQ(add(id), 1);
    // The row and its peaks are changed after the first add, so any re-read would show in the
    // expectations below.
    host.writer().connection().execute(
        "UPDATE assay SET sample = 'другое', iscalibration = 0, mixture = '';"
        "DELETE FROM peak;");

    EXPECT_EQ(add(id), 1);
    ASSERT_EQ(list.chromatograms().size(), 2u);
    const Chromatogram& c = list.chromatograms()[1];
    EXPECT_EQ(c.sample, "Градуировка");
    EXPECT_TRUE(c.isCalibration);
    EXPECT_EQ(c.peaks.size(), 1u);
    EXPECT_EQ(list.calibrationCounter(), 0);
    EXPECT_EQ(list.analysisCounter(), 0);
    ASSERT_EQ(list.mixtureUseCounts().size(), 1u);
    EXPECT_EQ(list.mixtureUseCounts()[0].second, 1);
}

struct InvisibleCase {
    const char* name;
    bool hidden;
    bool deleted;
};

class InvisibleAssayTest : public AssayListTest,
                           public ::testing::WithParamInterface<InvisibleCase> {};

// Only id 5 exists. Hidden or deleted rows, and the unknown id 6 in the last case, all return -1,
// leave the list empty and keep the analysis counter at -1.
TEST_P(InvisibleAssayTest, IsNotAdded) {
    AssaySetup setup;
    setup.id = 5;
    setup.isHidden = GetParam().hidden;
    setup.isDeleted = GetParam().deleted;
    host.addAssay(setup);
    EXPECT_EQ(add(GetParam().hidden || GetParam().deleted ? 5 : 6), -1);
    EXPECT_TRUE(list.chromatograms().empty());
    EXPECT_EQ(list.analysisCounter(), -1);
}

INSTANTIATE_TEST_SUITE_P(Rows, InvisibleAssayTest,
                         ::testing::Values(InvisibleCase{"Hidden", true, false},
                                           InvisibleCase{"Deleted", false, true},
                                           InvisibleCase{"HiddenAndDeleted", true, true},
                                           InvisibleCase{"UnknownIdentifier", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second assay naming the same mixture reuses the entry already loaded. The component added in
// between is not read, both chromatograms point at the same element, and the use count becomes 2.
TEST_F(AssayListTest, SharedMixtureIsLoadedOnce) {
    const int32_t mixtureId = host.addMixture("ГСО", {{"1", "Метан", 95.0, 0.1}});
    const int32_t a = host.addCalibration(1, "ГСО");
    const int32_t b = host.addCalibration(2, "ГСО");
    ASSERT_EQ(add(a), 0);
    // A second list entry would show that the components were read for the second assay.
    host.writer().addMixtureComponent(mixtureId, {"2", "Этан", 5.0, 0.1});
    ASSERT_EQ(add(b), 1);

    ASSERT_EQ(mixtures.size(), 1u);
    EXPECT_EQ(mixtures[0].components.size(), 1u);
    EXPECT_EQ(list.chromatograms()[0].mixture, &mixtures[0]);
    EXPECT_EQ(list.chromatograms()[1].mixture, &mixtures[0]);
    const std::vector<std::pair<int32_t, int32_t>> counts = {{mixtureId, 2}};
    EXPECT_EQ(list.mixtureUseCounts(), counts);
}

// A mixture name with no matching row leaves mixture null and adds neither a MixtureList entry nor
// a use count.
TEST_F(AssayListTest, MixtureNameWithoutARowGivesNoMixture) {
    ASSERT_EQ(add(host.addCalibration(1, "Нет такой")), 0);
    const Chromatogram& c = list.chromatograms()[0];
    EXPECT_EQ(c.mixtureName, "Нет такой");
    EXPECT_EQ(c.mixture, nullptr);
    EXPECT_TRUE(mixtures.empty());
    EXPECT_TRUE(list.mixtureUseCounts().empty());
}

struct KeyCase {
    const char* name;
    bool analysis, calibration, standard;
    std::optional<int32_t> mixtureId;
    uint32_t key;
};

class SortKeyTest : public ::testing::TestWithParam<KeyCase> {};

// sortKey adds 100000, 200000 or 300000 for analysis, calibration or standard, plus 1000 + id when
// a mixture is set. For example, an analysis with mixture 5 gives 100000 + 1000 + 5 = 101005, and
// mixture 0 gives 201000 for a calibration, so id 0 still differs from no mixture.
TEST_P(SortKeyTest, AddsKindAndMixture) {
    const auto& param = GetParam();
    Mixture mixture;
    Chromatogram c;
    c.isAnalysis = param.analysis;
    c.isCalibration = param.calibration;
    c.isStandard = param.standard;
    if (param.mixtureId) {
        mixture.id = *param.mixtureId;
        c.mixture = &mixture;
    }
    EXPECT_EQ(sortKey(c), param.key);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SortKeyTest,
    ::testing::Values(KeyCase{"Analysis", true, false, false, std::nullopt, 100000},
                      KeyCase{"AnalysisWithMixture5", true, false, false, 5, 101005},
                      KeyCase{"Calibration", false, true, false, std::nullopt, 200000},
                      KeyCase{"CalibrationWithMixture0", false, true, false, 0, 201000},
                      KeyCase{"Standard", false, false, true, std::nullopt, 300000},
                      KeyCase{"StandardWithMixture12", false, false, true, 12, 301012},
                      // Past the signed range: still an unsigned number, no wrap to negative.
                      KeyCase{"AnalysisWithLargestMixtureId", true, false, false, 2147483647,
                              2147584647u}),
    [](const auto& info) { return std::string(info.param.name); });

// The list is sorted by key, then by date. The analyses with key 100000 come first, 5 (date 15)
// before 4 (date 20), then 3 (key 101005). The calibrations with key 200000 follow, 7 (date 25)
// before 2 (date 30), then standard 1 (key 300000). Chromatogram 6 comes last with key 100000 +
// 1000 + 2147483647 = 2147584647.
TEST(AssayListSortTest, KindThenMixtureThenDate) {
    Mixture five;
    five.id = 5;
    Mixture huge;
    huge.id = 2147483647;
    MixtureList mixtures;
    AssayList list(mixtures);
    auto push = [&](int32_t id, bool analysis, bool calibration, bool standard,
                    const Mixture* mixture, int64_t date) {
        Chromatogram c;
        c.id = id;
        c.isAnalysis = analysis;
        c.isCalibration = calibration;
        c.isStandard = standard;
        c.mixture = mixture;
        c.date = date;
        list.chromatograms().push_back(c);
    };
    // The mixture pointers refer to the locals five and huge, which outlive the sort.
    push(1, false, false, true, nullptr, 10);  // standard
    push(2, false, true, false, nullptr, 30);  // calibration
    push(3, true, false, false, &five, 5);     // analysis, mixture 5
    push(4, true, false, false, nullptr, 20);  // analysis
    push(5, true, false, false, nullptr, 15);  // analysis, earlier
    push(6, true, false, false, &huge, 1);     // key above every other, compared unsigned
    push(7, false, true, false, nullptr, 25);  // calibration, earlier
    list.sort();
    std::vector<int32_t> ids;
    for (const auto& c : list.chromatograms())
        ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 4, 3, 7, 2, 1, 6}));
}

// Each removal lowers the mixture's use count. The mixture leaves the MixtureList only with its
// last user, and until then the remaining chromatogram still points at mixtures[0].
TEST_F(AssayListTest, RemovingKeepsASharedMixtureUntilItsLastUser) {
    const int32_t mixtureId = host.addMixture("ГСО");
    const int32_t a = host.addCalibration(1, "ГСО");
    const int32_t b = host.addCalibration(2, "ГСО");
    const int32_t other = host.addAnalysis(3);
    for (int32_t id : {a, b, other})
        ASSERT_GE(add(id), 0);
    list.sort();

    list.removeByIds({a});
    ASSERT_EQ(mixtures.size(), 1u);
    EXPECT_EQ(list.findById(b)->mixture, &mixtures[0]);
    EXPECT_EQ(list.mixtureUseCounts(), (std::vector<std::pair<int32_t, int32_t>>{{mixtureId, 1}}));

    list.removeByIds({b});
    EXPECT_TRUE(mixtures.empty());
    EXPECT_TRUE(list.mixtureUseCounts().empty());
    EXPECT_EQ(idsInOrder(), std::vector<int32_t>{other});
}

// After a removal, each kind is numbered again from 0 in list order, and each counter becomes the
// highest number in use. The calibrations c0 and c2 become 0 and 1 (counter 1), a1 becomes
// analysis 0, and the one remaining standard leaves standardCounter at 0 while its standardNo
// stays -1.
TEST_F(AssayListTest, RemovingNumbersTheRestAgain) {
    const int32_t c0 = host.addCalibration(1, "");
    const int32_t c1 = host.addCalibration(2, "");
    const int32_t c2 = host.addCalibration(3, "");
    const int32_t a0 = host.addAnalysis(4);
    const int32_t a1 = host.addAnalysis(5);
    const int32_t s0 = host.addStandard(6);
    const int32_t s1 = host.addStandard(7);
    for (int32_t id : {c0, c1, c2, a0, a1, s0, s1})
        ASSERT_GE(add(id), 0);
    list.sort();

    // After the sort, a0 and a1 lead the list, so a1 is now first.
    list.removeByIds({c1, a0, s1, 999});  // 999 is not listed and is skipped
    EXPECT_EQ(idsInOrder(), (std::vector<int32_t>{a1, c0, c2, s0}));
    EXPECT_EQ(list.findById(a1)->analysisNo, 0);
    EXPECT_EQ(list.findById(c0)->calibrationNo, 0);
    EXPECT_EQ(list.findById(c2)->calibrationNo, 1);
    EXPECT_EQ(list.findById(s0)->standardNo, -1);
    EXPECT_EQ(list.calibrationCounter(), 1);
    EXPECT_EQ(list.analysisCounter(), 0);
    EXPECT_EQ(list.standardCounter(), 0);

    // A calibration added now continues after the highest number in use.
    const int32_t c3 = host.addCalibration(8, "");
    ASSERT_GE(add(c3), 0);
    EXPECT_EQ(list.findById(c3)->calibrationNo, 2);

    // Removing the only analysis brings its counter back to -1, and findById then returns null.
    list.removeByIds({a1});
    EXPECT_EQ(list.analysisCounter(), -1);
    EXPECT_EQ(list.findById(a1), nullptr);
}

// removeAll empties the list, the mixtures and the use counts, and sets every counter back to -1.
// Adding b again gives index 0 and calibration number 0, and its mixture is loaded anew with a
// count of 1.
TEST_F(AssayListTest, RemoveAllThenAddingLoadsTheMixtureAgain) {
    const int32_t mixtureId = host.addMixture("ГСО");
    const int32_t a = host.addCalibration(1, "ГСО");
    const int32_t b = host.addCalibration(2, "ГСО");
    ASSERT_GE(add(a), 0);
    ASSERT_GE(add(b), 0);
    ASSERT_GE(add(host.addAnalysis(3)), 0);

    list.removeAll();
    EXPECT_TRUE(list.chromatograms().empty());
    EXPECT_TRUE(mixtures.empty());
    EXPECT_TRUE(list.mixtureUseCounts().empty());
    EXPECT_EQ(list.calibrationCounter(), -1);
    EXPECT_EQ(list.analysisCounter(), -1);
    EXPECT_EQ(list.standardCounter(), -1);

    ASSERT_EQ(add(b), 0);
    EXPECT_EQ(list.chromatograms()[0].calibrationNo, 0);
    ASSERT_EQ(mixtures.size(), 1u);
    EXPECT_EQ(list.chromatograms()[0].mixture, &mixtures[0]);
    EXPECT_EQ(list.mixtureUseCounts(), (std::vector<std::pair<int32_t, int32_t>>{{mixtureId, 1}}));
}

struct DatabaseFailureCase {
    const char* name;
    enum Location { Absent, EmptyDatabase, GarbageFile } location;
    int code;
    const char* message;
};

class HostDatabaseFailureTest : public AssayListTest,
                                public ::testing::WithParamInterface<DatabaseFailureCase> {};

// add lets the SQLite failure out as a DataBase::SqlException carrying SQLite's code and message
// and no SQL text, and the list stays empty. An absent location fails like a database without
// tables, with SQLITE_ERROR, while a file of garbage bytes gives SQLITE_NOTADB.
TEST_P(HostDatabaseFailureTest, LeavesAsSqlExceptionFromPrepare) {
    switch (GetParam().location) {
        case DatabaseFailureCase::Absent:
            location.reset();
            break;
        case DatabaseFailureCase::EmptyDatabase:
            location = (host.folder() / "empty.sqlite").string();
            break;
        case DatabaseFailureCase::GarbageFile:
            location = host.writeGarbageFile("garbage.sqlite");
            break;
    }
    try {
        add(1);
        // Reached only when add returns instead of throwing.
        FAIL() << "no SqlException";
    } catch (const DataBase::SqlException& e) {
        EXPECT_EQ(e.code(), GetParam().code);
        EXPECT_STREQ(e.what(), GetParam().message);
        EXPECT_FALSE(e.sql().has_value());
    }
    EXPECT_TRUE(list.chromatograms().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Locations, HostDatabaseFailureTest,
    ::testing::Values(DatabaseFailureCase{"AbsentLocation", DatabaseFailureCase::Absent,
                                          SQLITE_ERROR, "no such table: assay"},
                      DatabaseFailureCase{"DatabaseWithoutTables",
                                          DatabaseFailureCase::EmptyDatabase, SQLITE_ERROR,
                                          "no such table: assay"},
                      DatabaseFailureCase{"FileOfGarbageBytes", DatabaseFailureCase::GarbageFile,
                                          SQLITE_NOTADB, "file is not a database"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vetra
