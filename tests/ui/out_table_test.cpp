// Result table panels as the operator uses them: hiding columns through the column menu, resizing
// them, and finding the layout again after the host restarts.
#include "vetra/ui/out_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "ui_driver_scopes.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/settings_store.h"
#include "vetra/platform/ui/menu.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra {
namespace {

using presentation::kCalibrationTable;

constexpr const char* kGradSection = "TablesSettings\\Grad";

class OutTableTest : public ::testing::Test {
protected:
    void TearDown() override { panel.reset(); }

    // The "Grad" panel as the main window sets it up.
    CDlgOutTable& open() {
        panel = std::make_unique<CDlgOutTable>(kCalibrationTable, store);
        ResultTablePanels::createPanel(*panel, nullptr);
        return *panel;
    }
    // The panel goes with the module; the settings stay.
    void restart() { panel.reset(); }
    // Right-clicks the table and picks the item with `id` (0: dismisses the menu).
    void columnMenu(int id) {
        pick = id;
        panel->grid().rightClick({300, 200});
    }
    std::optional<int32_t> stored(const std::string& key) {
        const auto found = store.values().find(std::string(kGradSection) + "/" + key);
        if (found == store.values().end() || !std::holds_alternative<int32_t>(found->second))
            return std::nullopt;
        return std::get<int32_t>(found->second);
    }
    std::string storedKey(int record) {
        return store.getString(kGradSection, std::to_string(record) + "_key", "(none)");
    }

    MemorySettingsStore store;
    std::unique_ptr<CDlgOutTable> panel;
    std::optional<ui::PopupMenu> shownMenu;
    ui::Point shownAt;
    int pick = 0;
    // Plays the operator in the column menu: remembers it and picks `pick`.
    testing::MenuDriverScope menuDriver{[this](const ui::PopupMenu& menu, ui::Point at) {
        shownMenu = menu;
        shownAt = at;
        return pick;
    }};
};

TEST_F(OutTableTest, FirstStartShowsDefaultColumnsAndStoresThemOnClose) {
    CDlgOutTable& t = open();
    const std::vector<presentation::Column>& columns =
        presentation::panelLayout(kCalibrationTable).columns;
    ASSERT_EQ(t.grid().columnCount(), 10);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(t.grid().columnWidth(c), columns[c].width) << c;
        EXPECT_EQ(t.grid().columnHeader(c), columns[c].header) << c;
    }
    EXPECT_TRUE(t.dirty());
    restart();
    EXPECT_EQ(stored("qtyCols"), 10);
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(storedKey(i), columns[i].key);
        EXPECT_EQ(stored(n + "_width"), columns[i].width);
        EXPECT_EQ(stored(n + "_visible"), 1);
    }
}

TEST_F(OutTableTest, HiddenColumnStaysHiddenAfterRestartAndComesBackWithItsWidth) {
    open();
    columnMenu(0);
    ASSERT_TRUE(shownMenu);
    ASSERT_EQ(shownMenu->items.size(), 10u);
    EXPECT_EQ(shownMenu->items[7].text, "Отн. размах");
    EXPECT_EQ(shownMenu->items[7].id, 4031);
    EXPECT_TRUE(shownMenu->items[7].checked);
    EXPECT_EQ(shownAt, (ui::Point{300, 200}));

    columnMenu(kColumnMenuFirst + 7);
    EXPECT_EQ(panel->grid().columnWidth(7), 0);
    EXPECT_EQ(panel->grid().columnHeader(7), "Отн. размах");  // hidden, not removed
    restart();
    EXPECT_EQ(stored("7_visible"), 0);
    EXPECT_EQ(stored("7_width"), 100);

    CDlgOutTable& again = open();
    EXPECT_EQ(again.grid().columnWidth(7), 0);
    columnMenu(0);
    EXPECT_FALSE(shownMenu->items[7].checked);
    EXPECT_TRUE(shownMenu->items[6].checked);
    columnMenu(kColumnMenuFirst + 7);
    EXPECT_EQ(again.grid().columnWidth(7), 100);
}

TEST_F(OutTableTest, ResizedColumnIsStoredWithoutAnyOtherChange) {
    open();
    restart();  // the defaults are stored; nothing is unsaved any more
    CDlgOutTable& t = open();
    EXPECT_FALSE(t.dirty());
    t.grid().dragDivider(1, 260);
    EXPECT_TRUE(t.dirty());
    restart();
    EXPECT_EQ(stored("1_width"), 260);
    EXPECT_EQ(open().grid().columnWidth(1), 260);
}

TEST_F(OutTableTest, NothingIsWrittenWithoutAChange) {
    open();
    restart();
    // A value of our own in the table's section would vanish with a write, which replaces the
    // whole section.
    store.setInt(kGradSection, "marker", 7);
    open();
    columnMenu(0);  // looking at the menu changes nothing
    restart();
    EXPECT_EQ(stored("marker"), 7);
}

TEST_F(OutTableTest, VisibleColumnStoredWithWidthZeroCannotBeWidenedByDragging) {
    open();
    restart();
    store.setInt(kGradSection, "2_width", 0);
    CDlgOutTable& t = open();
    EXPECT_EQ(t.grid().columnWidth(2), 0);
    t.grid().dragDivider(2, 60);
    EXPECT_EQ(t.grid().columnWidth(2), 0);
    EXPECT_FALSE(t.dirty());
    // Hidden and shown again through the menu, it gets its stored width back: 0.
    columnMenu(kColumnMenuFirst + 2);
    columnMenu(kColumnMenuFirst + 2);
    EXPECT_EQ(t.grid().columnWidth(2), 0);
    EXPECT_TRUE(t.columnSettings()[2].visible);
}

TEST_F(OutTableTest, StoredRecordsAreRepairedAndReordered) {
    // Two records in the wrong order and one of a column the table no longer has; the table has
    // ten columns.
    const auto record = [this](int i, const char* key, int32_t width, int32_t visible) {
        const std::string n = std::to_string(i) + "_";
        store.setString(kGradSection, n + "key", key);
        store.setInt(kGradSection, n + "width", width);
        store.setInt(kGradSection, n + "visible", visible);
    };
    store.setInt(kGradSection, "qtyCols", 3);
    record(0, "name", 222, 1);
    record(1, "retired", 99, 1);
    record(2, "num", 33, 0);
    CDlgOutTable& t = open();
    EXPECT_EQ(t.grid().columnWidth(0), 0);    // stored hidden
    EXPECT_EQ(t.grid().columnWidth(1), 222);  // stored width
    EXPECT_EQ(t.grid().columnWidth(2), 45);   // new: default
    ASSERT_GE(t.columnSettings().size(), 10u);
    const std::vector<presentation::Column>& columns =
        presentation::panelLayout(kCalibrationTable).columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(t.columnSettings()[i].key, columns[i].key) << i;
    restart();
    EXPECT_EQ(storedKey(0), "num");
    EXPECT_EQ(stored("0_width"), 33);
    EXPECT_EQ(stored("0_visible"), 0);
    EXPECT_EQ(storedKey(1), "name");
    EXPECT_EQ(stored("1_width"), 222);
}

TEST_F(OutTableTest, IndexKeyedLayoutIsConvertedOnceAndWrittenByKey) {
    // A layout of an earlier version: "Отн. размах" (column 7) hidden, the name column wider.
    store.setInt(kGradSection, "qtyCols", 10);
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i) + "_";
        store.setInt(kGradSection, n + "id", i);
        store.setInt(kGradSection, n + "width", i == 1 ? 260 : 50);
        store.setInt(kGradSection, n + "visible", i == 7 ? 0 : 1);
    }
    CDlgOutTable& t = open();
    EXPECT_EQ(t.grid().columnWidth(1), 260);
    EXPECT_EQ(t.grid().columnWidth(7), 0);
    EXPECT_TRUE(t.dirty());  // to be written in the new form
    restart();
    EXPECT_EQ(storedKey(7), "range");
    EXPECT_EQ(stored("7_visible"), 0);
    EXPECT_EQ(stored("7_id"), std::nullopt);
    EXPECT_EQ(stored("qtyCols"), 10);
    // Read again, the layout is the same and needs no writing.
    CDlgOutTable& again = open();
    EXPECT_FALSE(again.dirty());
    EXPECT_EQ(again.grid().columnWidth(1), 260);
    EXPECT_EQ(again.grid().columnWidth(7), 0);
}

TEST_F(OutTableTest, CellFormats) {
    CDlgOutTable& t = open();
    const int row = t.appendRow();
    ASSERT_EQ(row, 0);
    const GridRow* record = t.grid().rowRecord(row);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->textColour, CLR_DEFAULT);
    EXPECT_EQ(record->backColour, CLR_DEFAULT);
    EXPECT_EQ(record->userValue, 0);
    EXPECT_EQ(t.grid().itemText(row, 0), "");

    struct Case {
        double value;
        int precision;
        const char* text;
    } numbers[] = {
        {kAbsentDouble, 3, "---"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "---"},
        {-std::numeric_limits<double>::infinity(), 3, "---"},
        {2.5, 3, "2.500"},
        {-0.0004, 3, "-0.000"},
        {12.3456, 0, "12"},
    };
    for (const Case& c : numbers) {
        t.setCellNumber(row, 3, c.precision, c.value);
        EXPECT_EQ(t.grid().itemText(row, 3), c.text) << c.value;
    }
    t.setCellInteger(row, 0, kAbsentInt);
    EXPECT_EQ(t.grid().itemText(row, 0), "---");
    t.setCellInteger(row, 0, -1);
    EXPECT_EQ(t.grid().itemText(row, 0), "-1");
    t.clear();
    EXPECT_EQ(t.grid().itemCount(), 0);
}

TEST_F(OutTableTest, ResultsCanNeitherBeEditedNorSorted) {
    CDlgOutTable& t = open();
    for (const char* name : {"Азот", "Метан"}) {
        const int r = t.appendRow();
        t.setCellText(r, 1, name);
    }
    t.grid().doubleClick(1, 1);
    t.grid().doubleClick(1, 1);  // the row has the focus now: a grid that may edit would
    EXPECT_EQ(t.grid().editor(), nullptr);
    t.grid().clickHeader(1);
    t.grid().clickHeader(1);
    EXPECT_EQ(t.grid().itemText(0, 1), "Азот");
    EXPECT_EQ(t.grid().itemText(1, 1), "Метан");
}

TEST_F(OutTableTest, EnterAndEscapeLeaveTheTableShown) {
    CDlgOutTable& t = open();
    t.show(true);
    t.appendRow();
    t.grid().clickRow(0, 1);
    for (ui::Key key : {ui::Key::Enter, ui::Key::Escape}) {
        ui::Window::pressKey(key);
        EXPECT_TRUE(t.visible());
    }
}

TEST_F(OutTableTest, ContextMenuKeyOpensTheMenuInsideTheListCorner) {
    // The panel sits in a tab control at 10, 40 on the screen.
    ui::Window tab(ui::Kind::TabControl);
    tab.setRect({10, 40, 700, 400});
    panel = std::make_unique<CDlgOutTable>(kCalibrationTable, store);
    ResultTablePanels::createPanel(*panel, &tab);
    panel->setRect({2, 22, 600, 300});
    panel->grid().contextMenuKey();
    ASSERT_TRUE(shownMenu);
    const ui::Rect list = panel->grid().rect();
    EXPECT_EQ(shownAt, (ui::Point{10 + 2 + list.left + 5, 40 + 22 + list.top + 5}));
}

TEST_F(OutTableTest, ListKeepsItsMarginsWhenThePanelGrows) {
    CDlgOutTable& t = open();
    const ui::Rect before = t.grid().rect();
    const ui::Rect panelRect = t.rect();
    t.setRect({0, 0, panelRect.width() + 120, panelRect.height() + 80});
    const ui::Rect after = t.grid().rect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.width(), before.width() + 120);
    EXPECT_EQ(after.height(), before.height() + 80);
}

}  // namespace
}  // namespace vetra
