// The chromatogram list as the operator uses it: adding through the host's picker, the rows and
// the mixture box, the peaks of a clicked chromatogram, removing some or all, opening in the host,
// and what a failing database does to all of it.
#include "vetra/ui/assay_list_panel.h"
#include "list_cells.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host_db_fixture.h"
#include "plugin_windows.h"
#include "ui_driver_scopes.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/sqlite/database.h"

namespace vetra {
namespace {

using testing::AssaySetup;
using testing::peakRow;
using testing::PluginWindows;

constexpr int64_t kDay = 1700000000;  // 14.11.23 22:13 UTC, 15.11.23 01:13 in Moscow

using Rows = std::vector<std::vector<std::string>>;
using Boxes = std::vector<std::tuple<std::string, std::string, unsigned>>;

// Cell texts of a list, row by row.
std::vector<std::vector<std::string>> cells(const ui::ListView& list) {
    return testing::listCells(list);
}

// Each test gets its own host database, an in-memory settings store and the plugin's windows built
// over them. The members are constructed in declaration order, so `list` can refer to the panel
// inside `w`. Every message box lands in `boxes` instead of on screen.
class AssayListPanelTest : public ::testing::Test {
protected:
    // Without this the session has no database, and every add would end in the "База данных Veltan
    // не задана." box that WithoutADatabaseAddSaysSo expects.
    void SetUp() override { w.session.setDatabase(host.databasePath()); }

    // The operator presses "Добавить" and picks `ids` in the host's picker.
    void add(std::vector<int32_t> ids) {
        // The fake host's picker hands back exactly these ids when the panel asks it. Pressing the
        // button then runs the panel's own add path, as the operator's click would.
        w.host.chosen = std::move(ids);
        w.assays.clickButton(kAddButton);
    }
    // Each row's item data holds the assay id. Reading the ids in row order shows the panel's
    // sorting, not the order in which the ids were picked.
    std::vector<int32_t> listedIds() {
        std::vector<int32_t> ids;
        for (int r = 0; r < list.itemCount(); ++r)
            ids.push_back(static_cast<int32_t>(list.itemData(r)));
        return ids;
    }
    std::vector<std::string> comboItems() {
        std::vector<std::string> items;
        for (int i = 0; i < w.assays.mixtureCombo().count(); ++i)
            items.push_back(w.assays.mixtureCombo().itemText(i));
        return items;
    }
    // The peaks of the clicked chromatogram go to the assay list table's grid, not to the list
    // itself.
    const CGridCtrl& peaks() { return w.table(presentation::kAssayListTable).grid(); }

    testing::HostDbFixture host;
    MemorySettingsStore store;
    PluginWindows w{store};
    ui::ListView& list = w.assays.list();
    Boxes boxes;
    // Each box is answered with OK so that no modal loop waits. Tests then compare the whole
    // recorded sequence, or check that nothing was shown.
    testing::MessageBoxSinkScope sink{
        [this](const std::string& text, const std::string& caption, unsigned type) {
            boxes.emplace_back(text, caption, type);
            return ui::kIdOk;
        }};
};

// ---- Adding ----------------------------------------------------------------------------------

struct AddCase {
    const char* name;
    // Picked in the host: the indexes into the assays the fixture made (-1: an unknown id).
    std::vector<int> picked;
    std::optional<int32_t> answer;  // the count the host answers, when not the number picked
    std::vector<int> listed;        // indexes, in list order
    // The expected number of recalculations. It is 0 whenever nothing new reached the list.
    int runs;
};

// Indexes refer to the four assays each case makes: 0 is an analysis at kDay+600, 1 a calibration
// at kDay, 2 a standard at kDay-600 and 3 a hidden assay. "sorted by kind, then date" picks 2, 1,
// 0 and expects 0, 1, 2, because analyses come before calibrations and calibrations before
// standards, whatever their dates. The last two cases return a count outside 0..256 from the host,
// and nothing is listed even though ids were picked.
const AddCase kAddCases[] = {
    {"cancelled", {}, std::nullopt, {}, 0},
    {"one analysis", {0}, std::nullopt, {0}, 1},
    {"sorted by kind, then date", {2, 1, 0}, std::nullopt, {0, 1, 2}, 1},
    {"only unknown identifiers", {-1, -1}, std::nullopt, {}, 0},
    {"a hidden assay", {3}, std::nullopt, {}, 0},
    {"unknown ones skipped", {-1, 1, 3}, std::nullopt, {1}, 1},
    {"the same one twice", {0, 0}, std::nullopt, {0}, 1},
    {"the host reports more than there is room for", {0, 1}, 257, {}, 0},
    {"the host reports a negative count", {0}, -1, {}, 0},
};

// Every case builds its own database and windows, so no list carries over from one case to the
// next. The box sink, however, is the fixture's: a box from any case fails the final check.
TEST_F(AssayListPanelTest, AddTakesWhatTheHostsPickerChoseAndRunsOnlyWhenSomethingCame) {
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        testing::HostDbFixture db;
        const int32_t made[] = {db.addAnalysis(kDay + 600), db.addCalibration(kDay, ""),
                                db.addStandard(kDay - 600), [&] {
                                    AssaySetup hidden;
                                    hidden.isHidden = true;
                                    return db.addAssay(hidden);
                                }()};
        PluginWindows p(store);
        p.session.setDatabase(db.databasePath());
        for (int i : c.picked)
            p.host.chosen.push_back(i < 0 ? 4711 : made[i]);
        p.host.answer = c.answer;
        p.assays.clickButton(kAddButton);

        std::vector<int32_t> expected;
        for (int i : c.listed)
            expected.push_back(made[i]);
        std::vector<int32_t> shown;
        for (int r = 0; r < p.assays.list().itemCount(); ++r)
            shown.push_back(static_cast<int32_t>(p.assays.list().itemData(r)));
        // The list is rebuilt from the item data, so that a duplicate pick would show up here as a
        // second row.
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(p.main.recalculations, c.runs);
        // The picker belongs to the panel and has room for 256 identifiers.
        EXPECT_EQ(p.host.pickerOwners, std::vector<uintptr_t>{p.assays.handle()});
        EXPECT_EQ(p.host.capacities, std::vector<int32_t>{256});
        EXPECT_TRUE(boxes.empty());
    }
}

// A second add of the same assay gives no second row, yet it still counts as a run: one row and
// two recalculations.
TEST_F(AssayListPanelTest, AddingAListedAssayStillRunsAgain) {
    const int32_t a = host.addAnalysis(kDay);
    add({a});
    add({a});
    EXPECT_EQ(listedIds(), std::vector<int32_t>{a});
    EXPECT_EQ(w.main.recalculations, 2);
}

TEST_F(AssayListPanelTest, WithoutThePickerAddDoesNothing) {
    // With no picker in the host the button is a no-op. Nothing is listed, no run happens and no
    // box is shown.
    w.host.hasPicker = false;
    add({host.addAnalysis(kDay)});
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(w.main.recalculations, 0);
}

TEST_F(AssayListPanelTest, WithoutADatabaseAddSaysSo) {
    // A session without a database refuses the add. It shows an error box with the read-error
    // caption and OK plus the error icon.
    w.session.setDatabase(std::nullopt);
    add({host.addAnalysis(kDay)});
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(
        boxes,
        (Boxes{{"База данных Veltan не задана.", "Ошибка чтения БД", ui::kOk | ui::kIconError}}));
}

// The first add loads calibration `first` and mixture ПГС-1, then row 0 is clicked so that a
// selection and peaks exist. The next add must fail while reading ПГС-2. The add is all or
// nothing: the list, its selection, the peaks, the combo box and the session's chromatograms and
// mixtures all stay exactly as they were.
TEST_F(AssayListPanelTest, ADatabaseFailureWhileAddingIsShownAndTheListStaysAsItWas) {
    host.addMixture("ПГС-1", {{"1", "Метан", 90, 0.5}});
    host.addMixture("ПГС-2", {{"1", "Метан", 80, 0.5}});
    const int32_t first = host.addCalibration(kDay, "ПГС-1", {peakRow("Метан", 0, 1.0)});
    const int32_t analysis = host.addAnalysis(kDay + 60);
    const int32_t second = host.addCalibration(kDay + 120, "ПГС-2");
    add({first});
    list.clickRow(0, 0);
    const Rows before = cells(list);
    const Rows peaksBefore = cells(peaks());

    // Another program takes the mixture components away: the second mixture cannot be read.
    DataBase::Connection(host.databasePath())
        .execute("ALTER TABLE [mixturecomp] RENAME TO [gone];");
    // `analysis` needs no mixture, yet it comes in the same add as `second`, so it stays out as
    // well.
    add({analysis, second});

    ASSERT_EQ(boxes.size(), 1u);
    // The box carries the database's own error text, which names the table that could not be read.
    EXPECT_NE(std::get<0>(boxes[0]).find("mixturecomp"), std::string::npos)
        << std::get<0>(boxes[0]);
    EXPECT_EQ(std::get<1>(boxes[0]), "Ошибка чтения БД");
    EXPECT_EQ(std::get<2>(boxes[0]), ui::kOk | ui::kIconError);
    EXPECT_EQ(cells(list), before);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{0});
    EXPECT_EQ(cells(peaks()), peaksBefore);
    EXPECT_EQ(comboItems(), std::vector<std::string>{"ПГС-1"});
    ASSERT_EQ(w.session.assays().chromatograms().size(), 1u);
    EXPECT_EQ(w.session.mixtures().size(), 1u);
}

// ---- The rows --------------------------------------------------------------------------------

TEST_F(AssayListPanelTest, RowsShowNumberSampleDateKindAndTheMixtureOfCalibrations) {
    // The third argument becomes the mixture's id. The combo box keeps it as item data, which is 9
    // for ПГС-1 below.
    host.addMixture("ПГС-2", {}, 5);
    host.addMixture("ПГС-1", {}, 9);
    AssaySetup sample;
    sample.sample = "Скв. 212";
    sample.date = kDay;
    sample.mixture = "ПГС-2";
    // This analysis names mixture ПГС-2, yet its row shows an empty mixture cell: the Смесь column
    // is filled only for calibrations.
    const int32_t analysisWithMixture = host.addAssay(sample);
    const int32_t analysis = host.addAnalysis(kDay + 3600);
    const int32_t calibration2 = host.addCalibration(kDay - 86400, "ПГС-2");
    const int32_t calibration1 = host.addCalibration(kDay, "ПГС-1");
    // A calibration whose mixture the database does not have is shown with "---" in the mixture
    // cell.
    const int32_t calibrationNone = host.addCalibration(kDay, "нет такой");
    const int32_t standard = host.addStandard(kDay);
    // The pick order is deliberately scrambled, so that only the panel's sort can produce the
    // expected rows.
    add({standard, calibration1, calibration2, calibrationNone, analysis, analysisWithMixture});

    EXPECT_EQ(list.columnCount(), 5);
    std::vector<std::pair<std::string, int>> columns;
    for (int c = 0; c < list.columnCount(); ++c)
        columns.emplace_back(list.columnHeader(c), list.columnWidth(c));
    EXPECT_EQ(
        columns,
        (std::vector<std::pair<std::string, int>>{
            {"№", 45}, {"Проба", 200}, {"Время анализа", 130}, {"Тип", 100}, {"Смесь", 250}}));
    // Analyses without mixture, analyses of mixture 5 (key 101005), calibrations without one,
    // of mixture 5, of mixture 9, standard samples; by date within a key.
    EXPECT_EQ(cells(list), (Rows{{"1", "Газ", "15.11.23  02:13", "Анализ", ""},
                                 {"2", "Скв. 212", "15.11.23  01:13", "Анализ", ""},
                                 {"3", "Градуировка", "15.11.23  01:13", "Град.", "---"},
                                 {"4", "Градуировка", "14.11.23  01:13", "Град.", "ПГС-2"},
                                 {"5", "Градуировка", "15.11.23  01:13", "Град.", "ПГС-1"},
                                 {"6", "СО", "15.11.23  01:13", "Стд. образец", ""}}));
    // The analysis at kDay+3600 comes first although it is an hour later than analysisWithMixture.
    // Its key, "no mixture", sorts before mixture 5's key, and dates decide only within one key.
    EXPECT_EQ(listedIds(), (std::vector<int32_t>{analysis, analysisWithMixture, calibrationNone,
                                                 calibration2, calibration1, standard}));
    // The box lists the loaded mixtures alphabetically, the first chosen; the operator cannot
    // choose in it.
    EXPECT_EQ(comboItems(), (std::vector<std::string>{"ПГС-1", "ПГС-2"}));
    EXPECT_EQ(w.assays.mixtureCombo().currentSelection(), 0);
    // The first item is ПГС-1, and its data is the id 9 given above, not its position in the list.
    EXPECT_EQ(w.assays.mixtureCombo().itemData(0), 9);
    EXPECT_FALSE(w.assays.mixtureCombo().enabled());
}

// ---- Peaks -----------------------------------------------------------------------------------

// Peak rows of the fixture have a tenth of their area as height.
struct PeakCase {
    const char* name;
    std::vector<veltan::PeakRow> peaks;
    Rows shown;
};

// A row of 34 dashes in the name column, with every other cell empty, opens each new channel
// group.
const std::string kSeparator(34, '-');

// The separator appears whenever a peak's channel differs from the channel before it, starting
// from channel 0. Channels 0, 0, 1 therefore get one separator, before Пропан, while a lone peak
// on channel 2 gets one before it. Channels are shown counted from one. With two decimals, an area
// of 1234.5678 shows as 1234.57 and its tenth as 123.46; a peak given no area shows 1.00 and 0.10.
const PeakCase kPeakCases[] = {
    {"channels 0, 0, 1",
     {peakRow("Метан", 0, 1.5, 1234.5678), peakRow("Этан", 0, 2.25, 10), peakRow("Пропан", 1, 3)},
     {{"1", "Метан", "1", "1234.57", "1.50", "123.46"},
      {"2", "Этан", "1", "10.00", "2.25", "1.00"},
      {"", kSeparator, "", "", "", ""},
      {"3", "Пропан", "2", "1.00", "3.00", "0.10"}}},
    {"the first peak on channel 2",
     {peakRow("Бутан", 2, 4)},
     {{"", kSeparator, "", "", "", ""}, {"1", "Бутан", "3", "1.00", "4.00", "0.10"}}},
    {"no named peak", {}, {}},
};

TEST_F(AssayListPanelTest, ClickingAChromatogramShowsItsPeaksByChannel) {
    // Two decimals for every case. The setting is read when the peaks are drawn, as the next test
    // shows.
    store.setInt("settings", "qtyNumAfterDot", 2);
    for (const PeakCase& c : kPeakCases) {
        SCOPED_TRACE(c.name);
        AssaySetup setup;
        setup.date = kDay;
        setup.peaks = c.peaks;
        // An unnamed peak takes no part and is not shown.
        setup.peaks.push_back(peakRow("", 0, 0.5));
        const int32_t id = host.addAssay(setup);
        // Remove All first, so the list holds only this case's assay and row 0 is always the one
        // just added.
        w.assays.clickButton(kRemoveAllButton);
        add({id});
        list.clickRow(0, 1);
        EXPECT_EQ(cells(peaks()), c.shown);
    }
}

// Peaks are shown only when exactly one row is selected. With two selected, the grid is empty even
// though the first of them has a peak.
TEST_F(AssayListPanelTest, PeaksOfTheFirstSelectedRowAndNoneWithoutSelection) {
    const int32_t a = host.addAnalysis(kDay);
    AssaySetup b;
    b.date = kDay + 60;
    b.peaks = {peakRow("Метан", 0, 1)};
    const int32_t withPeak = host.addAssay(b);
    add({a, withPeak});
    list.clickRow(1, 0);
    EXPECT_EQ(peaks().itemCount(), 1);
    list.controlClickRow(0, 0);  // two selected: the first one's peaks, which are none
    EXPECT_EQ(peaks().itemCount(), 0);
    list.controlClickRow(0, 0);
    EXPECT_EQ(peaks().itemCount(), 1);
    list.clickRow(-1, 0);  // below the rows
    EXPECT_EQ(peaks().itemCount(), 0);

    // The decimals are read again each time.
    list.clickRow(1, 0);
    // With no qtyNumAfterDot stored, the value shows with three decimals.
    EXPECT_EQ(peaks().itemText(0, 4), "1.000");
    store.setInt("settings", "qtyNumAfterDot", 1);
    // The refresh reads the setting again and redraws the selected chromatogram's peaks, so the
    // change shows without another click.
    w.assays.refreshChromatogramInfo();
    EXPECT_EQ(peaks().itemText(0, 4), "1.0");
    list.controlClickRow(0, 0);
    w.assays.refreshChromatogramInfo();  // not exactly one selected: empty
    EXPECT_EQ(peaks().itemCount(), 0);
}

// ---- Removing --------------------------------------------------------------------------------

TEST_F(AssayListPanelTest, RemovingTheLastChromatogramOfAMixtureRemovesTheMixture) {
    host.addMixture("ПГС-1", {{"1", "Метан", 90, 0.5}});
    host.addMixture("ПГС-2", {{"1", "Метан", 80, 0.5}});
    const int32_t c1 = host.addCalibration(kDay, "ПГС-1", {peakRow("Метан", 0, 1)});
    const int32_t c2 = host.addCalibration(kDay + 60, "ПГС-1");
    const int32_t other = host.addCalibration(kDay + 120, "ПГС-2");
    add({c1, c2, other});
    ASSERT_EQ(comboItems(), (std::vector<std::string>{"ПГС-1", "ПГС-2"}));

    list.clickRow(0, 0);
    ASSERT_GT(peaks().itemCount(), 0);
    w.assays.clickButton(kRemoveButton);
    EXPECT_EQ(listedIds(), (std::vector<int32_t>{c2, other}));
    EXPECT_EQ(comboItems(), (std::vector<std::string>{"ПГС-1", "ПГС-2"}));
    EXPECT_EQ(peaks().itemCount(), 0);
    EXPECT_TRUE(list.selectedRows().empty());

    list.clickRow(0, 0);
    w.assays.clickButton(kRemoveButton);
    EXPECT_EQ(listedIds(), std::vector<int32_t>{other});
    EXPECT_EQ(comboItems(), std::vector<std::string>{"ПГС-2"});
    ASSERT_EQ(w.session.mixtures().size(), 1u);
    EXPECT_EQ(w.session.mixtures()[0].name, "ПГС-2");
    // One run for the add and one for each of the two removals.
    EXPECT_EQ(w.main.recalculations, 3);
}

// Calibrations 0 and 2 are removed, so the one left is renumbered to 0 and the one added
// afterwards gets 1. The numbers stay dense from 0 and none is given out twice.
TEST_F(AssayListPanelTest, RemovingSeveralNumbersTheRestAgainSoNewOnesDoNotRepeatANumber) {
    std::vector<int32_t> calibrations;
    for (int i = 0; i < 4; ++i)
        calibrations.push_back(host.addCalibration(kDay + 60 * i, ""));
    add({calibrations[0], calibrations[1], calibrations[2]});
    list.clickRow(0, 0);
    list.controlClickRow(2, 0);
    w.assays.clickButton(kRemoveButton);
    add({calibrations[3]});

    std::vector<std::pair<int32_t, int32_t>> numbers;
    for (const Chromatogram& c : w.session.assays().chromatograms())
        numbers.emplace_back(c.id, c.calibrationNo);
    EXPECT_EQ(numbers, (std::vector<std::pair<int32_t, int32_t>>{{calibrations[1], 0},
                                                                 {calibrations[3], 1}}));
}

// Before Remove All, every dependent view is filled: a detector assigned to channel 0, a mixture
// row clicked on the second tab to fill the mixture list table, a row appended to the calibration
// table and the chromatogram's peaks shown. Remove All must empty all of them and drop the channel
// choice.
TEST_F(AssayListPanelTest, RemoveAllEmptiesTheListsTablesAndChannels) {
    host.addMixture("ПГС-1", {{"1", "Метан", 90, 0.5}});
    const int32_t c1 = host.addCalibration(kDay, "ПГС-1", {peakRow("Метан", 0, 1)});
    add({c1});
    ASSERT_TRUE(w.session.assignDetector(0, Detector::Tcd));
    w.main.topTabs().choose(1);
    w.mixtures.grid().clickRow(0, 0);
    ASSERT_GT(w.table(presentation::kMixtureListTable).grid().itemCount(), 0);
    w.main.topTabs().choose(0);
    CDlgOutTable& calibration = w.table(presentation::kCalibrationTable);
    calibration.appendRow();
    list.clickRow(0, 0);

    w.assays.clickButton(kRemoveAllButton);
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(w.assays.mixtureCombo().count(), 0);
    EXPECT_EQ(peaks().itemCount(), 0);
    EXPECT_EQ(w.mixtures.grid().itemCount(), 0);
    EXPECT_EQ(w.table(presentation::kMixtureListTable).grid().itemCount(), 0);
    EXPECT_EQ(calibration.grid().itemCount(), 0);
    EXPECT_TRUE(w.session.channels().channels().empty());
    EXPECT_FALSE(w.session.channels().chosen());
    // One run for the add and one for Remove All.
    EXPECT_EQ(w.main.recalculations, 2);

    // The mixture comes back with its chromatogram.
    add({c1});
    EXPECT_EQ(comboItems(), std::vector<std::string>{"ПГС-1"});
    // After re-adding c1 the mixture's use count is 1, not 2, so Remove All reset the counts
    // rather than keeping them.
    EXPECT_EQ(w.session.assays().mixtureUseCounts().size(), 1u);
    EXPECT_EQ(w.session.assays().mixtureUseCounts()[0].second, 1);
}

// ---- Opening in the host ---------------------------------------------------------------------

TEST_F(AssayListPanelTest, OpenInHostHandsTheFilesOfTheSelectedRowsInRowOrder) {
    const int32_t a = host.addAnalysis(kDay);
    const int32_t b = host.addAnalysis(kDay + 60);
    const int32_t c = host.addAnalysis(kDay + 120);
    add({a, b, c});
    // The fixture stores the n-th assay it makes in the file assayN.stg in its folder, so a, b and
    // c are files 1, 2 and 3.
    const auto file = [&](int n) {
        return (host.folder() / ("assay" + std::to_string(n) + ".stg")).string();
    };

    w.assays.clickButton(kOpenInHostButton);  // nothing selected
    EXPECT_TRUE(w.host.opened.empty());
    // Row 2 is clicked before row 0, yet the files are handed over as 1 and then 3, that is in row
    // order and not in click order.
    list.clickRow(2, 0);
    list.controlClickRow(0, 0);
    w.assays.clickButton(kOpenInHostButton);
    EXPECT_EQ(w.host.opened, (std::vector<std::string>{file(1), file(3)}));
    w.host.opened.clear();
    // A double-click opens only the clicked row, whatever else is selected.
    list.doubleClick(1, 2);
    EXPECT_EQ(w.host.opened, std::vector<std::string>{file(2)});

    // A host that cannot open files is not asked, and the database is not read.
    w.host.opened.clear();
    w.host.canOpen = false;
    // Renaming the assay table makes any read of the files fail. The next two clicks show whether
    // the database is read at all.
    DataBase::Connection(host.databasePath()).execute("ALTER TABLE [assay] RENAME TO [gone];");
    w.assays.clickButton(kOpenInHostButton);
    EXPECT_TRUE(w.host.opened.empty());
    EXPECT_TRUE(boxes.empty());
    // A host that can is told of the failure instead.
    w.host.canOpen = true;
    w.assays.clickButton(kOpenInHostButton);
    EXPECT_TRUE(w.host.opened.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::get<1>(boxes[0]), "Ошибка чтения БД");
    // The single run comes from the add. Neither opening nor the failed read causes a
    // recalculation.
    EXPECT_EQ(w.main.recalculations, 1);
}

}  // namespace
}  // namespace vetra
