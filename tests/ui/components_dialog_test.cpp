// The components dialog as the operator meets it: the list of the table, editing the peak names,
// Delete of the selected rows, OK with and without changes, Cancel, a file that cannot be
// written, and the main window's components button.
#include "vetra/ui/components_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo_data.h"
#include "plugin_windows.h"
#include "temp_folder.h"
#include "ui_driver_scopes.h"
#include "vetra/calc/components_db.h"
#include "vetra/platform/text.h"
#include "vetra/platform/ui/message_queue.h"
#include "vetra/presentation/result_tables.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;

// ---- Fixture: a small table, UTF-8 here and Windows-1251 in the file ------------------------

// A header that no writer would produce: it must come back byte for byte.
const std::string kHeader = "№ ;Компонент;Имя компонента;;Формула  ;x";

// A record row: the molar mass given, every other number "0,000000".
std::string row(const std::string& id, const std::string& name, const std::string& peakName,
                const std::string& formula, const std::string& molarMass) {
    // Cell 5 is the molar mass. The loop pads the cells after it with "0,000000" up to
    // kComponentsColumns cells, so a row is always as wide as the table expects.
    std::string r = id + ";" + name + ";" + peakName + ";" + formula + ";0,000000;" + molarMass;
    for (int c = 6; c < kComponentColumns; ++c)
        r += ";0,000000";
    return r;
}

// A row the table cannot read (three cells): kept as it is.
const std::string kBadRow = "плохая строка;1,5;  ";

struct Component {
    std::string id, name, peakName, formula, molarMass;
};

// The last molar mass has more than six decimals: a write keeps six.
const std::vector<Component> kComponents = {
    {"1", "Метан", "Метан", "CH4", "16,043000"},
    {"2", "Этан", "Этан", "C2H6", "30,069000"},
    {"3", "Азот", "N2", "N2", "0,000000"},
    {"4", "Пропан", "Пропан", "C3H8", "44,0965678"},
};

// Header, record rows and the unreadable row, each ending in CRLF and converted to Windows-1251 as
// the file holds them. With sixDecimals, the one seven-decimal mass is replaced by its rounding to
// six, 44,0965678 to 44,096568, which is what a write produces.
std::string fileOf(const std::vector<Component>& components, bool sixDecimals = false) {
    std::string bytes = text::toCp1251(kHeader) + "\r\n";
    for (const Component& c : components) {
        const std::string mass =
            sixDecimals && c.molarMass == "44,0965678" ? "44,096568" : c.molarMass;
        bytes += text::toCp1251(row(c.id, c.name, c.peakName, c.formula, mass)) + "\r\n";
    }
    return bytes + text::toCp1251(kBadRow) + "\r\n";
}

std::vector<std::vector<std::string>> cells(const ui::ListView& list) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < list.itemCount(); ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < list.columnCount(); ++c)
            line.push_back(list.itemText(r, c));
        rows.push_back(std::move(line));
    }
    return rows;
}

std::vector<std::string> peakNames(const ComponentsDb& table) {
    std::vector<std::string> names;
    for (const ComponentRecord& r : table.records())
        names.push_back(r.peakName);
    return names;
}

// The operator edits a peak name: selects the row, double-clicks the cell, types and presses
// Enter.
void typePeakName(CDlgComponents& dialog, int row, const std::string& text) {
    // Selecting the row first is part of the gesture. An ASSERT inside a void helper returns from
    // the helper only, so the caller goes on after a failed editor check.
    dialog.grid().clickRow(row, kComponentsPeakNameColumn);
    dialog.grid().doubleClick(row, kComponentsPeakNameColumn);
    ASSERT_NE(dialog.grid().editor(), nullptr);
    dialog.grid().editor()->type(text);
    ui::Window::pressKey(ui::Key::Enter);
}

class ComponentsDialogTest : public ::testing::Test {
protected:
    // The file is written fresh before every test, so edits and deletions from one test never
    // reach another.
    void SetUp() override { testing::writeBytes(file, fileOf(kComponents)); }

    // Opens the dialog modally; `operate` acts as the operator while it is open.
    intptr_t open(const std::function<void(CDlgComponents&)>& operate) {
        // The driver runs `operate` while doModal's loop is running. The table and the dialog are
        // fixture members, so a second open within one test sees what the first left behind.
        testing::ModalDriverScope driver([&](ui::Dialog&) { operate(dialog); });
        return dialog.doModal(nullptr);
    }

    testing::TempFolder folder{"components-dialog"};
    fs::path file = folder / "CompsTable.csv";
    ComponentsDb table;
    CDlgComponents dialog{table, file};
    testing::MessageBoxRecorder shown;
    std::vector<testing::ShownBox>& boxes = shown.boxes;
};

// ---- The list --------------------------------------------------------------------------------

TEST_F(ComponentsDialogTest, TheListShowsTheTableAsTheFileHasIt) {
    // Masses show with a point and three decimals, so 44,0965678 becomes 44.097. A mass of zero
    // shows "---". The unreadable row is not listed.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "Метан", "Метан", "CH4", "16.043"},
        {"2", "Этан", "Этан", "C2H6", "30.069"},
        {"3", "Азот", "N2", "N2", "---"},
        {"4", "Пропан", "Пропан", "C3H8", "44.097"},
    };
    open([&](CDlgComponents& d) {
        EXPECT_EQ(d.text(), "Компоненты");
        const CGridCtrl& grid = d.grid();
        ASSERT_EQ(grid.columnCount(), 5);
        const std::vector<std::pair<std::string, int>> columns = {{"№", 40},
                                                                  {"Компонент", 150},
                                                                  {"Имя компонента", 150},
                                                                  {"Формула", 80},
                                                                  {"Молярная масса", 80}};
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(grid.columnHeader(c), columns[c].first);
            EXPECT_EQ(grid.columnWidth(c), columns[c].second);
            EXPECT_EQ(grid.columnFormat(c), ui::kColumnLeft);
        }
        EXPECT_EQ(grid.extendedStyle() & (ui::kFullRowSelect | ui::kGridLines),
                  ui::kFullRowSelect | ui::kGridLines);
        EXPECT_EQ(cells(grid), expected);
        // The add and delete buttons exist but are hidden; deletion goes through the Delete key
        // only.
        EXPECT_FALSE(d.item(kAddComponentButton)->visible());
        EXPECT_FALSE(d.item(kDeleteComponentsButton)->visible());
        EXPECT_FALSE(d.modified());
    });
}

TEST_F(ComponentsDialogTest, EveryOpeningReadsTheFileAgain) {
    open([](CDlgComponents& d) { EXPECT_EQ(d.grid().itemCount(), 4); });
    testing::writeBytes(file, fileOf({kComponents[3], kComponents[0]}));
    open([](CDlgComponents& d) {
        ASSERT_EQ(d.grid().itemCount(), 2);
        EXPECT_EQ(d.grid().itemText(0, kComponentsNameColumn), "Пропан");
        // The number column shows row positions, not the file's ids: Метан has id 1 in the file
        // but stands in row 2 here.
        EXPECT_EQ(d.grid().itemText(1, kComponentsNumberColumn), "2");
    });
}

// The window cannot shrink below its size at opening. The grid grows with the window, and growth
// stops at kComponentsExtraWidth by kComponentsExtraHeight beyond the first size.
TEST_F(ComponentsDialogTest, TheWindowResizesWithinItsLimits) {
    open([](CDlgComponents& d) {
        const ui::Rect start = d.rect();
        const ui::Rect grid = d.grid().rect();
        d.dragFrame({start.left, start.top, start.left + 10, start.top + 10});
        EXPECT_EQ(d.rect().width(), start.width()) << "no smaller than at the first opening";
        d.dragFrame({start.left, start.top, start.right + 100, start.bottom + 50});
        EXPECT_EQ(d.grid().rect().width(), grid.width() + 100);
        EXPECT_EQ(d.grid().rect().height(), grid.height() + 50);
        d.dragFrame({start.left, start.top, start.right + 1000, start.bottom + 1000});
        EXPECT_EQ(d.rect().width(), start.width() + kComponentsExtraWidth);
        EXPECT_EQ(d.rect().height(), start.height() + kComponentsExtraHeight);
    });
}

// ---- Editing ---------------------------------------------------------------------------------

TEST_F(ComponentsDialogTest, OnlyThePeakNameColumnOpensAnEditor) {
    open([](CDlgComponents& d) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE(column);
            d.grid().clickRow(1, column);
            d.grid().doubleClick(1, column);
            // Only the peak name column opens an editor. Escape closes the editor without touching
            // the dialog.
            EXPECT_EQ(d.grid().editor() != nullptr, column == kComponentsPeakNameColumn);
            if (d.grid().editor())
                ui::Window::pressKey(ui::Key::Escape);
        }
        EXPECT_FALSE(d.modified());
        EXPECT_TRUE(d.running()) << "Escape in the editor does not close the dialog";
    });
}

TEST_F(ComponentsDialogTest, AnEditedPeakNameGoesToTheTableAndOkWritesTheFile) {
    const intptr_t result = open([](CDlgComponents& d) {
        typePeakName(d, 1, "Этан (C2H6)");
        EXPECT_TRUE(d.modified());
        EXPECT_EQ(d.grid().itemText(1, kComponentsPeakNameColumn), "Этан (C2H6)");
        d.clickButton(ui::Dialog::kIdOkButton);
    });
    EXPECT_EQ(result, ui::kIdOk);
    // OK passes the edit to the in-memory table as well as to the file.
    EXPECT_EQ(peakNames(table), (std::vector<std::string>{"Метан", "Этан (C2H6)", "N2", "Пропан"}));
    // The header and the unreadable row byte for byte; the numbers with six decimals.
    std::vector<Component> expected = kComponents;
    expected[1].peakName = "Этан (C2H6)";
    EXPECT_EQ(testing::readBytes(file), fileOf(expected, true));
    EXPECT_TRUE(boxes.empty());
}

// Each refused name shows exactly one box captioned Компоненты, and the cell keeps Этан. The
// dialog stays unmodified, so the OK that follows writes nothing.
TEST_F(ComponentsDialogTest, PeakNamesTheFileCannotHoldAreRefused) {
    const std::vector<std::string> refused = {
        "Этан;2",               // a cell separator
        "Этан\u4e00",           // no Windows-1251 letter
        std::string(199, 'x'),  // longer than a cell may be
    };
    for (const std::string& typed : refused) {
        SCOPED_TRACE(typed);
        boxes.clear();
        open([&](CDlgComponents& d) {
            typePeakName(d, 1, typed);
            EXPECT_EQ(d.grid().itemText(1, kComponentsPeakNameColumn), "Этан");
            EXPECT_FALSE(d.modified());
            d.clickButton(ui::Dialog::kIdOkButton);
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Компоненты");
        EXPECT_EQ(testing::readBytes(file), fileOf(kComponents)) << "nothing to write";
    }
}

// ---- Delete ----------------------------------------------------------------------------------

TEST_F(ComponentsDialogTest, DeleteRemovesTheSelectedRowsAndOkRemovesThemFromTheFile) {
    struct Case {
        std::vector<int> rows;  // clicked first, then Ctrl-clicked
        std::vector<int> kept;  // positions in kComponents
    };
    const std::vector<Case> cases = {
        {{0}, {1, 2, 3}}, {{3}, {0, 1, 2}}, {{0, 2, 3}, {1}}, {{3, 1}, {0, 2}}, {{0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        testing::writeBytes(file, fileOf(kComponents));
        std::vector<Component> kept;
        for (int k : c.kept)
            kept.push_back(kComponents[static_cast<std::size_t>(k)]);
        open([&](CDlgComponents& d) {
            d.grid().clickRow(c.rows.front(), 0);
            for (std::size_t i = 1; i < c.rows.size(); ++i)
                d.grid().controlClickRow(c.rows[i], 0);
            ui::Window::pressKey(ui::Key::Delete);
            EXPECT_TRUE(d.running());
            EXPECT_TRUE(d.modified());
            ASSERT_EQ(d.grid().itemCount(), static_cast<int>(kept.size()));
            for (std::size_t r = 0; r < kept.size(); ++r) {
                const int row = static_cast<int>(r);
                EXPECT_EQ(d.grid().itemText(row, kComponentsNumberColumn), std::to_string(r + 1));
                EXPECT_EQ(d.grid().itemText(row, kComponentsNameColumn), kept[r].name);
            }
            d.clickButton(ui::Dialog::kIdOkButton);
        });
        // The rewritten file holds the kept records in their order. The unreadable row is still
        // kept, since fileOf always appends it.
        EXPECT_EQ(testing::readBytes(file), fileOf(kept, true));
    }
}

// The edit of row 3 moves with its record to row 2. The second edit, made on the new row 0, goes
// to Этан, the record that moved up.
TEST_F(ComponentsDialogTest, DeleteAfterAnEditKeepsTheEditOfTheRowsBehind) {
    open([](CDlgComponents& d) {
        typePeakName(d, 3, "C3H8");
        d.grid().clickRow(0, 0);
        ui::Window::pressKey(ui::Key::Delete);
        ASSERT_EQ(d.grid().itemCount(), 3);
        EXPECT_EQ(d.grid().itemText(2, kComponentsPeakNameColumn), "C3H8");
        typePeakName(d, 0, "C2H6");  // the row moved up stands for the record moved up
        d.clickButton(ui::Dialog::kIdOkButton);
    });
    EXPECT_EQ(peakNames(table), (std::vector<std::string>{"C2H6", "N2", "C3H8"}));
}

// ---- OK without changes, Cancel --------------------------------------------------------------

TEST_F(ComponentsDialogTest, OkWithoutChangesDoesNotTouchTheFile) {
    // A write puts a new file in place of the old one. An unchanged inode therefore shows that OK
    // wrote nothing.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const intptr_t result = open([](CDlgComponents& d) {
        // An edit that types the same text is no change.
        typePeakName(d, 0, "Метан");
        d.clickButton(ui::Dialog::kIdOkButton);
    });
    EXPECT_EQ(result, ui::kIdOk);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "a write would have put a new file in place";
    EXPECT_EQ(testing::readBytes(file), fileOf(kComponents)) << "seven decimals stay seven";
}

// Cancel leaves the file as it was, but the shared table keeps the edit and the deletion until the
// next opening reads the file again.
TEST_F(ComponentsDialogTest, CancelLeavesTheFileAndTheRunsUseTheEditedTableUntilTheNextOpening) {
    const intptr_t result = open([](CDlgComponents& d) {
        typePeakName(d, 0, "CH4");
        d.grid().clickRow(2, 0);
        ui::Window::pressKey(ui::Key::Delete);
        d.clickButton(ui::Dialog::kIdCancelButton);
    });
    EXPECT_EQ(result, ui::kIdCancel);
    EXPECT_EQ(testing::readBytes(file), fileOf(kComponents));
    // The table the calculation reads keeps the cancelled edits...
    EXPECT_EQ(peakNames(table), (std::vector<std::string>{"CH4", "Этан", "Пропан"}));
    // The lookup ignores case, since "ch4" finds CH4. The deleted Азот record, with peak name N2,
    // is gone.
    EXPECT_NE(table.findByPeakName("ch4"), nullptr);
    EXPECT_EQ(table.findByPeakName("N2"), nullptr);
    // ...until the dialog opens again and reads the file.
    open([](CDlgComponents& d) { EXPECT_EQ(d.grid().itemCount(), 4); });
    EXPECT_EQ(peakNames(table), (std::vector<std::string>{"Метан", "Этан", "N2", "Пропан"}));
}

// ---- A file that cannot be written -----------------------------------------------------------

TEST_F(ComponentsDialogTest, AFailedWriteShowsWhyAndKeepsTheDialogOpenWithTheEdits) {
    std::vector<Component> expected = kComponents;
    expected[2].peakName = "Азот";
    const intptr_t result = open([&](CDlgComponents& d) {
        typePeakName(d, 2, "Азот");
        // The file is made read-only, so the write must fail. The dialog stays open with the edit
        // and the modified flag, and the box names the path and the reason with the error icon.
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
        d.clickButton(ui::Dialog::kIdOkButton);
        EXPECT_TRUE(d.running());
        EXPECT_TRUE(d.modified());
        EXPECT_EQ(d.grid().itemText(2, kComponentsPeakNameColumn), "Азот");
        EXPECT_EQ(testing::readBytes(file), fileOf(kComponents)) << "nothing half-written";
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Компоненты");
        EXPECT_NE(boxes[0].text.find(file.string()), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("read-only"), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[0].type & 0xF0, ui::kIconError);

        // The file gone from its folder: the same.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        // With the file moved away, OK fails again and no new file appears at the old path.
        fs::rename(file, folder / "moved.csv");
        d.clickButton(ui::Dialog::kIdOkButton);
        EXPECT_TRUE(d.running());
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_FALSE(fs::exists(file)) << "the table's file is replaced, never created";

        // Put back, the next OK writes it.
        fs::rename(folder / "moved.csv", file);
        // Once the file is back, the same pending edit is written and the dialog closes with OK.
        d.clickButton(ui::Dialog::kIdOkButton);
        EXPECT_FALSE(d.running());
    });
    EXPECT_EQ(result, ui::kIdOk);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(testing::readBytes(file), fileOf(expected, true));
}

// ---- From the main window --------------------------------------------------------------------

TEST(ComponentsButton, OkRefreshesTheChromatogramInformationAndRunsNothing) {
    // The test builds a full session: a copy of the shipped table, the demo database, six assays,
    // a detector on each of two channels and one run. Clicking row 2 then fills the peaks grid.
    testing::TempFolder folder("components-button");
    const fs::path file = folder / "CompsTable.csv";
    fs::copy_file(fs::path(VETRA_DATA_DIR) / "CompsTable.csv", file);
    const demo::DemoFiles demo = demo::writeDemo(folder.path() / "demo");
    MemorySettingsStore store;
    auto windows = std::make_unique<testing::PluginWindows>(store, file);
    windows->session.setDatabase(demo.database.string());
    windows->session.readComponents(file);
    windows->host.chosen = {1, 2, 3, 4, 5, 6};
    windows->assays.clickButton(kAddButton);
    ASSERT_TRUE(windows->session.assignDetector(0, Detector::Tcd));
    ASSERT_TRUE(windows->session.assignDetector(1, Detector::Fid));
    windows->main.runCalculation();
    windows->assays.list().clickRow(2, 0);
    CDlgOutTable& peaks = windows->table(presentation::kAssayListTable);
    CDlgOutTable& composition = windows->table(presentation::kComponentsTable);
    const auto peaksShown = cells(peaks.grid());
    ASSERT_FALSE(peaksShown.empty());
    ASSERT_FALSE(cells(composition.grid()).empty());
    const int runsBefore = windows->main.recalculations;

    // Emptied by hand: a refresh fills the peaks again, a run would fill the composition again.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        peaks.clear();
        composition.clear();
        std::vector<ui::Dialog*> shown;
        testing::ModalDriverScope driver([&](ui::Dialog& d) {
            shown.push_back(&d);
            auto& dialog = dynamic_cast<CDlgComponents&>(d);
            EXPECT_EQ(dialog.owner(), &windows->main);
            EXPECT_GT(dialog.grid().itemCount(), 0);
            typePeakName(dialog, 0, "Метан по ГОСТ");
            d.clickButton(ok ? ui::Dialog::kIdOkButton : ui::Dialog::kIdCancelButton);
        });
        windows->main.clickButton(kComponentsButton);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(cells(peaks.grid()), ok ? peaksShown : decltype(peaksShown){});
        EXPECT_EQ(composition.grid().itemCount(), 0) << "no run";
        EXPECT_EQ(windows->main.recalculations, runsBefore);
        EXPECT_EQ(ui::pendingMessages(), 0u);
    }
    // Reading the file again shows that the OK pass wrote the edited name.
    ComponentsDb written;
    written.readFile(file);
    ASSERT_FALSE(written.records().empty());
    EXPECT_EQ(written.records().front().peakName, "Метан по ГОСТ");
}

}  // namespace
}  // namespace vetra
