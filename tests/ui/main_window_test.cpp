// The main window as the operator meets it: its tabs and panels, how they follow a resize, the
// sizes it keeps to, switching tabs, the runs the chromatogram list asks for, closing and opening
// again, the about box of the system menu, and the table layouts it saves when it goes.
#include "vetra/ui/main_window.h"
#include "list_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "demo_data.h"
#include "host_db_fixture.h"
#include "plugin_windows.h"
#include "temp_folder.h"
#include "ui_driver_scopes.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/ui/about_box.h"

namespace vetra {
namespace {

using testing::PluginWindows;

// Cell texts of a list, row by row.
std::vector<std::vector<std::string>> cells(const ui::ListView& list) {
    // Forwards to the shared helper, so one EXPECT_EQ on two results checks the row count, the
    // column count of each row and every cell text together.
    return testing::listCells(list);
}

// Returns one flag per panel in the order given, so a test can compare the whole show and hide
// state of a tab control with one literal vector; every pointer must be non-null.
std::vector<bool> visibility(const std::vector<ui::Window*>& panels) {
    std::vector<bool> shown;
    for (const ui::Window* p : panels)
        shown.push_back(p->visible());
    return shown;
}

// Each test gets a fixed work area, so that maximising and the size limits give exact numbers, and
// a fresh set of plug-in windows built over an in-memory settings store.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The work area is static and shared by every window, so it is saved before being changed
        // and put back in TearDown. That keeps both the 1920 x 1040 area and any area a test sets
        // itself from reaching later tests.
        savedArea = ui::Window::workArea();
        ui::Window::setWorkArea({0, 0, 1920, 1040});
    }
    void TearDown() override { ui::Window::setWorkArea(savedArea); }

    ui::Rect savedArea;
    // This is declared before windows because members initialise in declaration order and
    // PluginWindows is handed this store in its initialiser.
    MemorySettingsStore store;
    std::unique_ptr<PluginWindows> windows = std::make_unique<PluginWindows>(store);
    // A reference into *windows, valid only while windows is not reset.
    CDlgMain& main = windows->main;
};

// ---- Start -----------------------------------------------------------------------------------

TEST_F(MainWindowTest, OpensWithTheChromatogramListAndTheFirstTableShown) {
    // The title joins both standards in one line.
    EXPECT_EQ(main.text(),
              "Газ нефтяной попутный, ГОСТ Р 57975.1 — 2017. Физ-хим параметры газа, ГОСТ 31369 — "
              "2008.");
    EXPECT_TRUE(main.visible());
    // 697 x 389 dialog units.
    EXPECT_EQ(main.rect(), (ui::Rect{0, 0, 1045, 632}));

    // The captions are collected in tab order so that the two lists can each be checked with a
    // single comparison.
    std::vector<std::string> top, bottom;
    for (int i = 0; i < main.topTabs().count(); ++i)
        top.push_back(main.topTabs().caption(i));
    for (int i = 0; i < main.bottomTabs().count(); ++i)
        bottom.push_back(main.bottomTabs().caption(i));
    EXPECT_EQ(top, (std::vector<std::string>{"Хроматограммы", "Смеси"}));
    EXPECT_EQ(bottom, (std::vector<std::string>{"Инфо. по хрм.", "Инфо. о смеси.", "Градуировка",
                                                "Компонентный состав", "Группы Cn+",
                                                "Фракции по темп.", "Физ-хим показатели",
                                                "Стандартный образец", "Системные сообщения"}));
    // Both tab controls start on their first tab.
    EXPECT_EQ(main.topTabs().currentSelection(), 0);
    EXPECT_EQ(main.bottomTabs().currentSelection(), 0);

    // Each tab's panel, in tab order, a child of its tab control.
    const std::vector<ui::Window*> expectedTop{&windows->assays, &windows->mixtures};
    // Panels are compared by pointer, so this checks that they are the very windows PluginWindows
    // owns, not copies.
    EXPECT_EQ(main.topPanels(), expectedTop);
    // Asserted rather than expected, so the indexing up to [8] below never runs past the end.
    ASSERT_EQ(main.bottomPanels().size(), 9u);
    EXPECT_EQ(main.bottomPanels()[0], &windows->table(presentation::kAssayListTable));
    EXPECT_EQ(main.bottomPanels()[1], &windows->table(presentation::kMixtureListTable));
    EXPECT_EQ(main.bottomPanels()[8], &windows->log);
    for (ui::Window* panel : main.topPanels())
        EXPECT_EQ(panel->parent(), &main.topTabs());
    for (ui::Window* panel : main.bottomPanels())
        EXPECT_EQ(panel->parent(), &main.bottomTabs());
    // Only the panel of each control's selected tab is visible; every other panel exists but is
    // hidden.
    EXPECT_EQ(visibility(main.topPanels()), (std::vector<bool>{true, false}));
    EXPECT_EQ(visibility(main.bottomPanels()),
              (std::vector<bool>{true, false, false, false, false, false, false, false, false}));

    // The frame: the plug-in's icon and the about box in the system menu, after a separator.
    EXPECT_EQ(main.icon(ui::IconSize::Large).id, kPluginIcon);
    EXPECT_EQ(main.icon(ui::IconSize::Small).id, kPluginIcon);
    // The menu may be null, and the assertions stop the test before it would be dereferenced.
    ui::PopupMenu* menu = main.systemMenu();
    ASSERT_NE(menu, nullptr);
    // At least two items are needed so that items.size() - 2 is a valid index for the separator
    // check.
    ASSERT_GE(menu->items.size(), 2u);
    EXPECT_TRUE(menu->items[menu->items.size() - 2].separator);
    EXPECT_EQ(menu->items.back().text, "Сведения о плагине...");
    EXPECT_EQ(menu->items.back().id, kAboutCommand);
}

// ---- Layout ----------------------------------------------------------------------------------

struct ResizeCase {
    const char* name;
    // Both may be zero.
    int wider, taller;  // pixels the operator drags the frame by
};

// Each case is dragged from the size at creation rather than from the previous case, so the cases
// do not add up. The last case checks that everything returns exactly to its starting place.
const ResizeCase kResizes[] = {
    {"100 pixels taller", 0, 100},
    {"200 pixels wider", 200, 0},
    {"wider and taller", 120, 40},
    {"back to the size at creation", 0, 0},
};

TEST_F(MainWindowTest, TabControlsAndButtonsFollowTheFrameAndThePanelsTheirTabs) {
    const ui::Rect frame = main.rect();
    const ui::Rect bottom = main.bottomTabs().rect();
    const ui::Rect top = main.topTabs().rect();
    const ui::Rect report = main.item(kReportButton)->rect();
    for (const ResizeCase& c : kResizes) {
        SCOPED_TRACE(c.name);
        // dragFrame takes the whole new frame rect, with left and top unchanged.
        main.dragFrame({frame.left, frame.top, frame.right + c.wider, frame.bottom + c.taller});
        // Bottom tabs: down by a quarter of the change, taller by three quarters, as wide.
        EXPECT_EQ(main.bottomTabs().rect(),
                  (ui::Rect{bottom.left, bottom.top + c.taller / 4, bottom.right + c.wider,
                            bottom.bottom + c.taller / 4 + c.taller * 3 / 4}));
        // Top tabs: taller by a fifth of the change, as wide.
        EXPECT_EQ(main.topTabs().rect(),
                  (ui::Rect{top.left, top.top, top.right + c.wider, top.bottom + c.taller / 5}));
        // The buttons keep their distance from the right edge.
        EXPECT_EQ(main.item(kReportButton)->rect(), report.offset(c.wider, 0));
        // Every panel, shown or hidden, fills its tab control less the tab row and the margin.
        for (const auto* panels : {&main.topPanels(), &main.bottomPanels()}) {
            for (const ui::Window* panel : *panels) {
                const ui::Rect tabs = panel->parent()->rect();
                // The panel rect is relative to its tab control: left 2, top 22, and right and
                // bottom 4 short of the control's width and height. A 1000 x 600 control gives {2,
                // 22, 996, 596}.
                EXPECT_EQ(panel->rect(), (ui::Rect{2, 22, tabs.width() - 4, tabs.height() - 4}));
            }
        }
    }
}

TEST_F(MainWindowTest, TheFrameKeepsBetweenTheSizeAtCreationAnd2000Pixels) {
    const ui::Rect created = main.rect();
    // A frame smaller than the size at creation snaps back to that size, and one larger than 2000
    // x 2000 is clamped to it.
    main.dragFrame({0, 0, 400, 300});
    EXPECT_EQ(main.rect(), created);
    main.dragFrame({0, 0, 3000, 2500});
    EXPECT_EQ(main.rect(), (ui::Rect{0, 0, 2000, 2000}));
    // The frame is reset to the size at creation so that the restore at the end can be checked
    // against it.
    main.dragFrame(created);

    // Maximised: the work area, but never more than 2000 x 2000 pixels.
    main.maximize();
    // Here the work area, 1920 x 1040, is below the cap, so maximising fills it.
    EXPECT_EQ(main.rect(), (ui::Rect{0, 0, 1920, 1040}));
    main.restore();
    // A work area above the cap: maximising now stops at 2000 x 2000, not 2560. TearDown restores
    // the saved area.
    ui::Window::setWorkArea({0, 0, 2560, 2560});
    main.maximize();
    EXPECT_EQ(main.rect(), (ui::Rect{0, 0, 2000, 2000}));
    main.restore();
    // After two rounds of maximising and restoring, the frame is back at the size it had before
    // maximising.
    EXPECT_EQ(main.rect(), created);
}

// ---- Tabs ------------------------------------------------------------------------------------

struct TabCase {
    const char* name;
    // This picks the top tab control when true and the bottom one when false.
    bool top;
    // This is the tab to choose within that control.
    int index;
    // These are the expected visibility flags of each control's panels after the choice.
    std::vector<bool> topShown;
    std::vector<bool> bottomShown;
};

const TabCase kTabCases[] = {
    {"mixtures",
     true,
     1,
     {false, true},
     {true, false, false, false, false, false, false, false, false}},
    {"calibration table",
     false,
     2,
     {true, false},
     {false, false, true, false, false, false, false, false, false}},
    {"message log",
     false,
     8,
     {true, false},
     {false, false, false, false, false, false, false, false, true}},
};

TEST_F(MainWindowTest, ChoosingATabShowsItsPanelAlone) {
    for (const TabCase& c : kTabCases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own windows, so one case's selection cannot carry into the next;
        // all cases share the fixture's store.
        PluginWindows w(store);
        (c.top ? w.main.topTabs() : w.main.bottomTabs()).choose(c.index);
        EXPECT_EQ(visibility(w.main.topPanels()), c.topShown);
        EXPECT_EQ(visibility(w.main.bottomPanels()), c.bottomShown);
        // And back to the first tab.
        (c.top ? w.main.topTabs() : w.main.bottomTabs()).choose(0);
        // Going back to tab 0 on the control that was changed shows its first panel again. The
        // other control was never moved, so its first panel stays shown.
        EXPECT_TRUE(w.main.topPanels()[0]->visible());
        EXPECT_TRUE(w.main.bottomPanels()[0]->visible());
    }
}

TEST_F(MainWindowTest, ChoosingMixturesRebuildsTheListAndEmptiesItsTable) {
    testing::HostDbFixture host;
    // One mixture with two components, so the component table can be checked for exactly two rows.
    host.addMixture("ПГС-1", {{"1", "Метан", 91.5, 0.4}, {"2", "Этан", 5.25, 0.1}});
    const int32_t calibration = host.addCalibration(1700000000, "ПГС-1");
    windows->session.setDatabase(host.databasePath());
    // These are the ids the host hands back when Add asks the operator to pick; here it is the
    // calibration made from the mixture.
    windows->host.chosen = {calibration};
    windows->assays.clickButton(kAddButton);
    // The list is rebuilt only when the tab is chosen.
    EXPECT_EQ(windows->mixtures.grid().itemCount(), 0);

    CDlgOutTable& components = windows->table(presentation::kMixtureListTable);
    // Two rounds show that the rebuild, and the emptying of the component table, happen on every
    // choice of the tab, not only the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        main.topTabs().choose(1);
        ASSERT_EQ(windows->mixtures.grid().itemCount(), 1);
        EXPECT_EQ(windows->mixtures.grid().itemText(0, 1), "ПГС-1");
        // Right after the tab is chosen the component table is empty until a mixture row is
        // clicked.
        EXPECT_EQ(components.grid().itemCount(), 0);
        windows->mixtures.grid().clickRow(0, 1);
        EXPECT_EQ(components.grid().itemCount(), 2);
        main.topTabs().choose(0);
        EXPECT_FALSE(windows->mixtures.visible());
        EXPECT_EQ(components.grid().itemCount(), 2);  // until the tab is chosen again
    }
}

// ---- Runs ------------------------------------------------------------------------------------

TEST_F(MainWindowTest, EveryChangeOfTheListRunsTheCalculationOnceAfterTheHandler) {
    testing::HostDbFixture host;
    const int32_t a = host.addAnalysis(1700000000);
    const int32_t b = host.addAnalysis(1700003600);
    windows->session.setDatabase(host.databasePath());
    // recalculations counts calculation runs; the expected counts below are checked against it
    // after each action.
    auto& runs = windows->main.recalculations;
    auto& list = windows->assays.list();

    windows->host.chosen = {a, b};
    windows->assays.clickButton(kAddButton);
    // Adding two analyses in one Add gives a single run, not one per analysis.
    EXPECT_EQ(runs, 1);
    // The run's log is on its panel: no channel has a detector type yet.
    EXPECT_NE(windows->log.text().find("Не задан тип детектора"), std::string::npos);

    // An empty choice stands for the operator cancelling the picker.
    windows->host.chosen = {};
    windows->assays.clickButton(kAddButton);  // cancelled: no change, no run
    EXPECT_EQ(runs, 1);
    list.clickRow(0, 0);
    EXPECT_EQ(runs, 1);  // looking at peaks changes nothing
    windows->assays.clickButton(kRemoveButton);
    EXPECT_EQ(runs, 2);
    windows->assays.clickButton(kRemoveAllButton);
    EXPECT_EQ(runs, 3);
    // Nothing is left waiting in the message queue, so the run has already happened and no second
    // one is queued.
    EXPECT_EQ(ui::pendingMessages(), 0u);
}

TEST_F(MainWindowTest, ClosingHidesTheWindowAndOpeningAgainShowsTheSameResults) {
    ::vetra::testing::TempFolder folder("main-window");
    const demo::DemoFiles demo = demo::writeDemo(folder.path() / "demo");
    // The demo database is written afresh into a temporary folder, so every run of this test reads
    // the same data.
    windows->session.setDatabase(demo.database.string());
    windows->session.readComponents(std::filesystem::path(VETRA_DATA_DIR) / "CompsTable.csv");
    // Six ids, one per analysis the demo writes.
    windows->host.chosen = {1, 2, 3, 4, 5, 6};
    windows->assays.clickButton(kAddButton);
    // Channels 0 and 1 get detector types so that the run produces composition and peak results to
    // compare; without them the tables would stay empty.
    ASSERT_TRUE(windows->session.assignDetector(0, Detector::Tcd));
    ASSERT_TRUE(windows->session.assignDetector(1, Detector::Fid));
    main.runCalculation();
    // The composition tab and row 2 are chosen so that reopening is checked to keep both the
    // selection and the tables that depend on it.
    main.bottomTabs().choose(3);
    windows->assays.list().clickRow(2, 0);

    const auto listBefore = cells(windows->assays.list());
    const auto compositionBefore = cells(windows->table(presentation::kComponentsTable).grid());
    const auto peaksBefore = cells(windows->table(presentation::kAssayListTable).grid());
    const std::string logBefore = windows->log.text();
    // Six rows, one for each analysis added.
    ASSERT_EQ(listBefore.size(), 6u);
    ASSERT_FALSE(compositionBefore.empty());
    ASSERT_FALSE(peaksBefore.empty());

    // Closing only hides the window: created() stays true, so all panels and their contents
    // survive until showNormal.
    main.close();
    EXPECT_FALSE(main.visible());
    EXPECT_TRUE(main.created());
    main.showNormal();
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(main.bottomTabs().currentSelection(), 3);
    EXPECT_TRUE(main.bottomPanels()[3]->visible());
    EXPECT_EQ(cells(windows->assays.list()), listBefore);
    EXPECT_EQ(windows->assays.list().selectedRows(), std::vector<int>{2});
    EXPECT_EQ(cells(windows->table(presentation::kComponentsTable).grid()), compositionBefore);
    EXPECT_EQ(cells(windows->table(presentation::kAssayListTable).grid()), peaksBefore);
    EXPECT_EQ(windows->log.text(), logBefore);
    // The counter still reads 1 after reopening, so showing the window again starts no run of its
    // own.
    EXPECT_EQ(windows->main.recalculations, 1);
}

// ---- About box -------------------------------------------------------------------------------

struct AboutSeen {
    std::string caption;
    std::vector<std::string> texts;  // 1007, 1008, 1009, 1010, 1012, 1011
    ui::Icon icon;
    // Filled from the dialog's owner; a null here would fail the owner check below.
    ui::Window* owner = nullptr;
};

TEST_F(MainWindowTest, SystemCommand16AndItsLowBitsOpenTheAboutBox) {
    std::vector<AboutSeen> seen;
    // The driver is called for each modal dialog. It records what the dialog shows and clicks OK
    // so the modal loop returns to the test.
    testing::ModalDriverScope driver([&](ui::Dialog& d) {
        AboutSeen s{d.text(), {}, d.itemAs<ui::Static>(kAboutIcon).image(), d.owner()};
        for (int id : {kAboutCompany, kAboutProduct, kAboutVersionLabel, kAboutVersion,
                       kAboutCopyright, kAboutDescription})
            s.texts.push_back(d.item(id)->text());
        seen.push_back(s);
        d.clickButton(ui::Dialog::kIdOkButton);
    });
    // Only values whose bits above the lowest four equal 16 open the box. 17 and 31 differ from 16
    // only in those low bits, while 15, 32 and 48 do not.
    const std::pair<int, bool> commands[] = {{16, true},  {17, true},  {31, true},
                                             {15, false}, {32, false}, {48, false}};
    std::size_t opened = 0;
    for (const auto& [command, opens] : commands) {
        SCOPED_TRACE(command);
        main.systemCommand(command);
        opened += opens ? 1 : 0;
        // Asserted after every command: the count of boxes seen grows by exactly one for an
        // opening command and stays put otherwise.
        ASSERT_EQ(seen.size(), opened);
        EXPECT_TRUE(main.visible());
        // The command leaves the frame neither hidden nor minimised or maximised.
        EXPECT_EQ(main.showState(), ui::ShowState::Normal);
    }
    const std::vector<std::string> texts{
        "Лаборатория", "vetra", "Версия:", "2.3.4.5", "© Лаборатория", "Расчёт попутного газа"};
    for (const AboutSeen& s : seen) {
        EXPECT_EQ(s.caption, "О плагине");
        EXPECT_EQ(s.texts, texts);
        // The plug-in's icon, shown at 80 x 80.
        EXPECT_EQ(s.icon, (ui::Icon{kPluginIcon, 80, 80}));
        EXPECT_EQ(s.owner, &main);
    }
}

// ---- Going -----------------------------------------------------------------------------------

// Remembers the order in which the table sections are written.
class SectionOrderStore : public MemorySettingsStore {
public:
    // Each section path passed to deleteKey, in call order.
    std::vector<std::string> replaced;
    // The window clears a section before writing it, so each call marks one table being saved. The
    // call then passes through so the stored values still behave as in the base store.
    bool deleteKey(std::string_view path) override {
        replaced.emplace_back(path);
        return MemorySettingsStore::deleteKey(path);
    }
};

// No fixture here: the test needs its own recording store and must destroy the windows partway
// through.
TEST(MainWindowLifetime, GoingSavesTheEightTableLayoutsInItsOrder) {
    SectionOrderStore sections;
    auto w = std::make_unique<PluginWindows>(sections);
    // The operator widens a column of the calibration table.
    w->table(presentation::kCalibrationTable).grid().dragDivider(1, 321);
    // Nothing is saved while the windows are alive; the layouts are written only when they go.
    ASSERT_TRUE(sections.replaced.empty());
    w.reset();
    EXPECT_EQ(sections.replaced,
              (std::vector<std::string>{"TablesSettings\\MixtureList", "TablesSettings\\AssayList",
                                        "TablesSettings\\Grad", "TablesSettings\\AnalysisComps",
                                        "TablesSettings\\AnalysisCn", "TablesSettings\\AnalysisT",
                                        "TablesSettings\\PhysChemicalIndicators",
                                        "TablesSettings\\CheckSTD"}));
    // The width is read back under the calibration section's key, with 0 returned when the key is
    // missing.
    EXPECT_EQ(sections.getInt("TablesSettings\\Grad", "1_width", 0), 321);
}

}  // namespace
}  // namespace vetra
