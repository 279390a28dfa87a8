// The mixture list as the operator uses it: the mixtures of the opened chromatograms, rebuilt when
// the "Смеси" tab is chosen, and the certified components of the clicked one.
#include "vetra/ui/mixture_list_panel.h"
#include "list_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_db_fixture.h"
#include "plugin_windows.h"
#include "vetra/platform/absent.h"
#include "vetra/presentation/result_tables.h"

namespace vetra {
namespace {

using testing::PluginWindows;
using Rows = std::vector<std::vector<std::string>>;

constexpr int64_t kDay = 1700000000;

// Cell texts of a list, row by row.
std::vector<std::vector<std::string>> cells(const ui::ListView& list) {
    return testing::listCells(list);
}

class MixtureListPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.session.setDatabase(host.databasePath());
        // Released 2023-01-01 and valid until 2025-01-01 (UTC midnight, 03:00 in Moscow).
        host.addMixture("ПГС-1", {{"1", "Метан", 91.5, 0.4}, {"2", "Этан", 5.25, kAbsentDouble}});
        host.addMixture("ПГС-2", {});
        first = host.addCalibration(kDay, "ПГС-1");
        second = host.addCalibration(kDay + 60, "ПГС-2");
        w.host.chosen = {first, second};
        w.assays.clickButton(kAddButton);
        w.main.topTabs().choose(1);
    }
    const CGridCtrl& components() { return w.table(presentation::kMixtureListTable).grid(); }

    testing::HostDbFixture host;
    MemorySettingsStore store;
    PluginWindows w{store};
    CGridCtrl& grid = w.mixtures.grid();
    int32_t first = 0;
    int32_t second = 0;
};

TEST_F(MixtureListPanelTest, ListsTheMixturesWithCylinderAndDates) {
    std::vector<std::pair<std::string, int>> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns.emplace_back(grid.columnHeader(c), grid.columnWidth(c));
    EXPECT_EQ(columns, (std::vector<std::pair<std::string, int>>{{"№", 45},
                                                                 {"Имя", 400},
                                                                 {"Баллон", 180},
                                                                 {"Дата выпуска", 100},
                                                                 {"Действителен до", 120}}));
    EXPECT_EQ(grid.extendedStyle() & (ui::kFullRowSelect | ui::kGridLines),
              ui::kFullRowSelect | ui::kGridLines);
    EXPECT_EQ(cells(grid), (Rows{{"1", "ПГС-1", "Б-ПГС-1", "01.01.23", "01.01.25"},
                                 {"2", "ПГС-2", "Б-ПГС-2", "01.01.23", "01.01.25"}}));
    // Each row keeps its mixture's id.
    EXPECT_EQ(grid.rowRecord(1)->userValue, w.session.mixtures()[1].id);
}

TEST_F(MixtureListPanelTest, ClickingAMixtureShowsItsComponentsWithTheStoredDecimals) {
    store.setInt("settings", "qtyNumAfterDot", 4);
    grid.clickRow(0, 1);
    EXPECT_EQ(cells(components()),
              (Rows{{"1", "Метан", "91.5000", "0.4000"}, {"2", "Этан", "5.2500", "---"}}));
    // Read again at every click.
    store.setInt("settings", "qtyNumAfterDot", 1);
    grid.clickRow(0, 0);
    EXPECT_EQ(components().itemText(0, 2), "91.5");
}

struct ClickCase {
    const char* name;
    std::vector<std::pair<int, bool>> clicks;  // row, with Ctrl held
};

const ClickCase kEmptyingClicks[] = {
    {"a mixture without components", {{1, false}}},
    {"two mixtures selected", {{0, false}, {1, true}}},
    {"below the rows", {{0, false}, {-1, false}}},
};

TEST_F(MixtureListPanelTest, ClicksThatDoNotSelectOneMixtureWithComponentsLeaveTheTableEmpty) {
    for (const ClickCase& c : kEmptyingClicks) {
        SCOPED_TRACE(c.name);
        grid.clickRow(0, 0);
        ASSERT_EQ(components().itemCount(), 2);
        for (const auto& [row, control] : c.clicks) {
            if (control)
                grid.controlClickRow(row, 0);
            else
                grid.clickRow(row, 0);
        }
        EXPECT_EQ(components().itemCount(), 0);
    }
}

TEST_F(MixtureListPanelTest, TheListLagsBehindUntilTheTabIsChosenAgain) {
    // The chromatogram of the first mixture goes: so does the mixture, but the list shows it on.
    w.main.topTabs().choose(0);
    w.assays.list().clickRow(0, 0);
    w.assays.clickButton(kRemoveButton);
    ASSERT_EQ(w.session.mixtures().size(), 1u);
    EXPECT_EQ(grid.itemCount(), 2);
    // Its row finds no mixture any more.
    grid.clickRow(0, 0);
    EXPECT_EQ(components().itemCount(), 0);

    w.main.topTabs().choose(1);
    EXPECT_EQ(cells(grid), (Rows{{"1", "ПГС-2", "Б-ПГС-2", "01.01.23", "01.01.25"}}));
}

}  // namespace
}  // namespace vetra
