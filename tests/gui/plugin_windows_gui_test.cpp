// The plug-in's windows on the desktop, worked with the mouse and the keyboard through their Qt
// peers: the main window with its tabs and tables, chromatograms added and their results shown,
// the settings dialog (a setting changed and confirmed, a grid cell typed in Cyrillic), the tabs,
// a resize, and the about box of the system menu.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "demo_charts.h"
#include "demo_data.h"
#include "gui_driving.h"
#include "plugin_windows.h"
#include "temp_folder.h"
#include "ui_driver_scopes.h"
#include "vetra/charts/shewhart_dialog.h"
#include "vetra/gui/front_end.h"
#include "vetra/platform/ui/window_handles.h"
#include "vetra/presentation/result_tables.h"
#include "vetra/ui/about_box.h"
#include "vetra/ui/assay_list_panel.h"
#include "vetra/ui/components_dialog.h"
#include "vetra/ui/report_dialog.h"

namespace vetra {
namespace {

using testing::PluginWindows;
using testing::typeCharacters;
using testing::whenModal;
using testing::whenPopup;

// Decodes as UTF-8, so Cyrillic model texts compare equal to the widgets' texts.
QString qText(const std::string& text) {
    return QString::fromUtf8(text.c_str());
}

// The running modal dialog with this template, none when there is none.
ui::Dialog* runningDialog(int templateId) {
    // Scans the top-level windows for a running Dialog built from templateId and returns the first
    // match.
    for (ui::Window* w : ui::topLevelWindows()) {
        auto* d = dynamic_cast<ui::Dialog*>(w);
        if (d && d->running() && d->dialogTemplate().id == templateId)
            return d;
    }
    return nullptr;
}

// Centre of the cell in viewport coordinates, the frame clicks on table.viewport() expect.
QPoint cellCentre(QTableWidget& table, int row, int column) {
    return table.visualRect(table.model()->index(row, column)).center();
}

class PluginGui : public ::testing::Test {
protected:
    // Saves the work area and fixes it at 1920 by 1040, so the layout tests see the same screen;
    // TearDown puts the saved area back for the tests that follow.
    void SetUp() override {
        savedArea = ui::Window::workArea();
        ui::Window::setWorkArea({0, 0, 1920, 1040});
        frontEnd.sync();
    }
    void TearDown() override { ui::Window::setWorkArea(savedArea); }

    // Syncs first so the widget exists and reflects the model, then casts to W; a missing widget
    // or one of another class throws, naming the control's id and text.
    template <class W = QWidget>
    W& widget(const ui::Window& w) {
        frontEnd.sync();
        W* q = qobject_cast<W*>(frontEnd.widgetOf(w));
        if (!q)
            throw std::runtime_error("no widget of the kind for control " + std::to_string(w.id()) +
                                     " \"" + w.text() + "\"");
        return *q;
    }

    // The demo's six chromatograms, added with the chromatogram list's button.
    void addDemoChromatograms() {
        // Writes the demo files under the test's temporary folder, points the session at their
        // database and sets the host's chosen list to six ids before the add button is clicked.
        const demo::DemoFiles demo = demo::writeDemo(folder / "demo");
        windows->session.setDatabase(demo.database.string());
        windows->host.chosen = {1, 2, 3, 4, 5, 6};
        QTest::mouseClick(&widget<QPushButton>(*windows->assays.item(kAddButton)), Qt::LeftButton);
    }

    ui::Rect savedArea;
    testing::TempFolder folder{"gui"};
    MemorySettingsStore store;
    gui::FrontEnd frontEnd;
    testing::MessageBoxSinkScope boxes{frontEnd.messageBoxSink()};
    std::unique_ptr<PluginWindows> windows = std::make_unique<PluginWindows>(store);
    // Declared after windows, so the reference is bound once the PluginWindows object has been
    // made.
    testing::CountingMainWindow& main = windows->main;
};

TEST_F(PluginGui, TheMainWindowShowsAtItsModelSizeWithItsTabs) {
    QWidget& top = widget(main);
    EXPECT_TRUE(top.isVisible());
    EXPECT_EQ(top.windowTitle(), qText(main.text()));
    EXPECT_EQ(top.size(), QSize(main.rect().width(), main.rect().height()));
    const QTabBar* tabs = widget(main.topTabs()).findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Хроматограммы"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Смеси"));
    // Every control lies where the model puts it (in its parent's client area).
    for (const ui::Window* c : main.children()) {
        const ui::Rect r = c->rect();
        if (c->kind() == ui::Kind::ComboBox || c->kind() == ui::Kind::DropDownList)
            continue;
        EXPECT_EQ(widget(*c).geometry(), QRect(r.left, r.top, r.width(), r.height())) << c->id();
    }
}

TEST_F(PluginGui, AddedChromatogramsRunOnceAndShowInTheList) {
    addDemoChromatograms();
    // Adding the six chromatograms runs the recalculation exactly once.
    EXPECT_EQ(main.recalculations, 1);
    auto& assays = widget<QTableWidget>(windows->assays.list());
    ASSERT_EQ(assays.rowCount(), 6);
    const ui::ListView& list = windows->assays.list();
    // Every cell and, below, every header text and column width of the table match the model's
    // list.
    for (int row = 0; row < list.itemCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column)
            EXPECT_EQ(assays.item(row, column)->text(), qText(list.itemText(row, column)));
    }
    for (int column = 0; column < list.columnCount(); ++column) {
        EXPECT_EQ(assays.horizontalHeaderItem(column)->text(), qText(list.columnHeader(column)));
        EXPECT_EQ(assays.columnWidth(column), list.columnWidth(column));
    }

    // A click on a row selects it in the model, and the table shows the model's selection.
    QTest::mouseClick(assays.viewport(), Qt::LeftButton, {}, cellCentre(assays, 2, 1));
    EXPECT_EQ(list.selectedRows(), std::vector<int>{2});
    ASSERT_EQ(assays.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(assays.selectionModel()->selectedRows().front().row(), 2);
    EXPECT_EQ(main.recalculations, 1);  // looking at a row changes nothing

    // The arrow keys move the model's selection; the table follows.
    QTest::keyClick(&assays, Qt::Key_Down);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{3});
    QTest::keyClick(&assays, Qt::Key_Up);
    QTest::keyClick(&assays, Qt::Key_Up);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1});
    ASSERT_EQ(assays.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(assays.selectionModel()->selectedRows().front().row(), 1);
}

// The header of a result table dragged with the mouse: a divider to a new width, a header item
// to a new place in the column order. The grid keeps both in the model.
TEST_F(PluginGui, HeaderDragsResizeAndMoveTheModelsColumns) {
    // Tab 3 shows the components table, so its header is on screen before it is dragged.
    auto& bar = *widget(main.bottomTabs()).findChild<QTabBar*>();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(3).center());
    const CGridCtrl& grid = windows->table(presentation::kComponentsTable).grid();
    auto& table = widget<QTableWidget>(grid);
    QHeaderView& header = *table.horizontalHeader();
    QWidget& strip = *header.viewport();
    const int y = header.height() / 2;

    // The divider right of column 1, 40 pixels to the right.
    const int width = grid.columnWidth(1);
    // The last pixel of section 1: a section starting at 100 and 80 wide gives 179, where the
    // divider can be grabbed.
    const int divider = header.sectionViewportPosition(1) + header.sectionSize(1) - 1;
    // The drag goes in two moves, 20 then 40 pixels, and is released 40 pixels right, so both
    // model and header must grow by exactly 40.
    QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(divider, y));
    QTest::mouseMove(&strip, QPoint(divider + 20, y));
    QTest::mouseMove(&strip, QPoint(divider + 40, y));
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(divider + 40, y));
    EXPECT_EQ(grid.columnWidth(1), width + 40);
    EXPECT_EQ(header.sectionSize(1), width + 40);

    // Column 2 dragged onto column 4's place.
    const QPoint from(header.sectionViewportPosition(2) + header.sectionSize(2) / 2, y);
    // Five pixels past the middle of section 4, so the drop lands on column 4's place.
    const QPoint to(header.sectionViewportPosition(4) + header.sectionSize(4) / 2 + 5, y);
    QTest::mousePress(&strip, Qt::LeftButton, {}, from);
    // Moves in four equal steps from the start to the drop point, so the header sees a drag rather
    // than a jump.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(&strip, from + (to - from) * step / 4);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, to);
    const std::vector<int>& order = grid.columnOrder();
    ASSERT_GT(order.size(), 4u);
    // The logical column 2 now sits at visual place 4.
    EXPECT_EQ(order[4], 2);
    // For every visual place, the header's logical column equals the model's column order.
    for (int visual = 0; visual < static_cast<int>(order.size()); ++visual)
        EXPECT_EQ(header.logicalIndex(visual), order[visual]) << visual;
}

struct TabCase {
    int tab;
    const char* caption;
};

TEST_F(PluginGui, AClickOnATabShowsItsPanelAlone) {
    // Cases run in order on the same bar; the last one returns to tab 0.
    const TabCase cases[] = {{2, "Градуировка"}, {8, "Системные сообщения"}, {0, "Инфо. по хрм."}};
    auto& bar = *widget(main.bottomTabs()).findChild<QTabBar*>();
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(bar.tabText(c.tab), QString::fromUtf8(c.caption));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(c.tab).center());
        EXPECT_EQ(main.bottomTabs().currentSelection(), c.tab);
        EXPECT_EQ(bar.currentIndex(), c.tab);
        // Exactly one panel, the clicked tab's, is visible; every other panel is hidden.
        for (std::size_t i = 0; i < main.bottomPanels().size(); ++i) {
            EXPECT_EQ(widget(*main.bottomPanels()[i]).isVisible(), static_cast<int>(i) == c.tab)
                << i;
        }
    }
}

TEST_F(PluginGui, TheArrowKeysOnTheTabsChooseTheNextAndThePreviousTab) {
    auto& bar = *widget(main.bottomTabs()).findChild<QTabBar*>();
    // The keys go to the bar only while it has focus; the test expects tab 0 current at the start.
    bar.setFocus();
    QTest::keyClick(&bar, Qt::Key_Right);
    EXPECT_EQ(main.bottomTabs().currentSelection(), 1);
    EXPECT_TRUE(widget(*main.bottomPanels()[1]).isVisible());
    EXPECT_FALSE(widget(*main.bottomPanels()[0]).isVisible());
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(main.bottomTabs().currentSelection(), 0);
    EXPECT_TRUE(widget(*main.bottomPanels()[0]).isVisible());
}

TEST_F(PluginGui, TheFramesMaximiseButtonLaysTheWindowOutAtTheScreensSize) {
    QWidget& top = widget(main);
    const ui::Rect normal = main.rect();
    top.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_EQ(main.showState(), ui::ShowState::Maximized);
    // The screen's work area less the frame, within the window's largest track size.
    const QSize area = top.screen()->availableGeometry().size() - (top.frameSize() - top.size());
    const ui::Point largest = main.minMaxInfo().maxTrackSize;
    // Capped by the model's largest track size: an area 1920 wide with a largest width of 1600
    // gives 1600.
    EXPECT_EQ(main.rect().width(), std::min(area.width(), largest.x));
    EXPECT_EQ(main.rect().height(), std::min(area.height(), largest.y));
    EXPECT_EQ(top.size(), QSize(main.rect().width(), main.rect().height()));
    for (const ui::Window* c : {static_cast<ui::Window*>(&main.topTabs()),
                                static_cast<ui::Window*>(&main.bottomTabs())}) {
        const ui::Rect r = c->rect();
        EXPECT_EQ(widget(*c).geometry(), QRect(r.left, r.top, r.width(), r.height()));
    }
    // Restoring the normal state must bring back the exact rect the model had before maximising.
    top.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_EQ(main.showState(), ui::ShowState::Normal);
    EXPECT_EQ(main.rect(), normal);
    EXPECT_EQ(top.size(), QSize(normal.width(), normal.height()));
}

TEST_F(PluginGui, ResizingTheWindowLaysOutItsControlsAsTheModelDoes) {
    QWidget& top = widget(main);
    // The model follows a resize of the widget, and its tab controls are laid out again to match.
    top.resize(1300, 800);
    EXPECT_EQ(main.rect().width(), 1300);
    EXPECT_EQ(main.rect().height(), 800);
    for (const ui::Window* c : {static_cast<ui::Window*>(&main.topTabs()),
                                static_cast<ui::Window*>(&main.bottomTabs())}) {
        const ui::Rect r = c->rect();
        EXPECT_EQ(widget(*c).geometry(), QRect(r.left, r.top, r.width(), r.height()));
    }
    // Smaller than the window was made is refused: the model keeps its smallest size.
    const ui::Point smallest = main.minMaxInfo().minTrackSize;
    // Below the smallest track size: both the model and the widget end at minTrackSize, not at 300
    // by 200.
    top.resize(300, 200);
    EXPECT_EQ(main.rect().width(), smallest.x);
    EXPECT_EQ(main.rect().height(), smallest.y);
    EXPECT_EQ(top.size(), QSize(smallest.x, smallest.y));
}

// The detectors of the two channels and five decimals, set in the settings dialog with the mouse
// and the keyboard: OK runs the calculation once, and the result tables fill.
TEST_F(PluginGui, SettingsChangedInTheDialogAndConfirmedRunOnceAndFillTheTables) {
    addDemoChromatograms();
    const CGridCtrl& comps = windows->table(presentation::kComponentsTable).grid();
    // Before the detectors are set the components table has no rows; it fills only after the
    // settings are confirmed.
    EXPECT_EQ(comps.itemCount(), 0);  // no detector types yet
    const int before = main.runs;
    bool seen = false;
    whenModal([&](QWidget& dialog) {
        ui::Dialog* settings = runningDialog(kSettingsTemplate);
        ASSERT_NE(settings, nullptr);
        auto& decimals = widget<QLineEdit>(*settings->item(kDecimalsEdit));
        EXPECT_TRUE(dialog.isAncestorOf(&decimals));
        // The dialog stands over the middle of the main window.
        EXPECT_EQ(dialog.frameGeometry().center(), widget(main).frameGeometry().center());
        decimals.setFocus();
        decimals.selectAll();
        // The field's text was selected, so the typed 5 replaces it, and the model's text becomes
        // exactly "5".
        typeCharacters(QStringLiteral("5"));
        EXPECT_EQ(settings->item(kDecimalsEdit)->text(), "5");

        auto& channels = widget<QTableWidget>(*settings->item(kChannelGrid));
        auto& detector = widget<QComboBox>(*settings->item(kDetectorCombo));
        // Row 0 gets the combo's first item with Home, row 1 its last with End; each row is chosen
        // in the grid before the combo gets the key.
        const std::pair<int, Qt::Key> choices[] = {{0, Qt::Key_Home}, {1, Qt::Key_End}};
        for (const auto& [row, key] : choices) {
            QTest::mouseClick(channels.viewport(), Qt::LeftButton, {},
                              cellCentre(channels, row, 0));
            detector.setFocus();
            QTest::keyClick(&detector, key);
        }
        EXPECT_EQ(channels.item(0, 1)->text(), QStringLiteral("ДТП"));
        EXPECT_EQ(channels.item(1, 1)->text(), QStringLiteral("ПИД"));
        // Set only when the environment asks for pictures; the picture plays no part in the
        // checks.
        if (const char* pictures = std::getenv("VETRA_GUI_PICTURES"))
            dialog.grab().save(QString::fromUtf8(pictures) + "/settings-dialog.png");
        seen = true;
        QTest::mouseClick(&widget<QPushButton>(*settings->item(ui::Dialog::kIdOkButton)),
                          Qt::LeftButton);
    });
    // Opens the settings dialog and returns after the scheduled action has clicked OK; seen proves
    // the action ran.
    QTest::mouseClick(&widget<QPushButton>(*main.item(kSettingsButton)), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(windows->session.settings().qtyNumAfterDot, 5);
    // Confirming the dialog runs the calculation exactly once.
    EXPECT_EQ(main.runs, before + 1);

    ASSERT_GT(comps.itemCount(), 0);
    // The table shows on its tab.
    auto& bar = *widget(main.bottomTabs()).findChild<QTabBar*>();
    // Tab 3 is clicked so the components table is shown before its widget is read.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(3).center());
    auto& table = widget<QTableWidget>(comps);
    EXPECT_EQ(table.rowCount(), comps.itemCount());
    for (int column = 0; column < comps.columnCount(); ++column) {
        EXPECT_EQ(table.horizontalHeaderItem(column)->text(), qText(comps.columnHeader(column)));
        EXPECT_EQ(table.item(0, column)->text(), qText(comps.itemText(0, column)));
    }
}

TEST_F(PluginGui, AGridCellTakesCyrillicTypedAKeyAtATime) {
    std::string typed;
    whenModal([&](QWidget&) {
        ui::Dialog* settings = runningDialog(kSettingsTemplate);
        ASSERT_NE(settings, nullptr);
        // Adds a row to the grid of components; the grid must hold exactly that one row before its
        // cell is edited.
        QTest::mouseClick(&widget<QPushButton>(*settings->item(kAddCompButton)), Qt::LeftButton);
        auto& grid = dynamic_cast<CGridCtrl&>(*settings->item(kAddCompsGrid));
        ASSERT_EQ(grid.itemCount(), 1);
        auto& table = widget<QTableWidget>(grid);
        // The grid edits a cell of the row it has already chosen: a click, then a double click.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cellCentre(table, 0, 0));
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cellCentre(table, 0, 0));
        // The double click must have opened an editor control in the model.
        ASSERT_NE(grid.editor(), nullptr);
        auto& editor = widget<QLineEdit>(*grid.editor());
        EXPECT_TRUE(editor.hasFocus());
        // The editor lies over the cell it edits.
        const QRect cell = table.visualRect(table.model()->index(0, 0))
                               .translated(table.viewport()->mapTo(&table, QPoint(0, 0)));
        EXPECT_TRUE(editor.geometry().intersects(cell));
        editor.selectAll();
        // The typed text ends in Ё; the Backspace removes it, and Return commits the rest and
        // closes the editor.
        typeCharacters(QStringLiteral("Гелий-4 ёЁ"));
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QTest::keyClick(&editor, Qt::Key_Return);
        EXPECT_EQ(grid.editor(), nullptr);
        typed = grid.itemText(0, 0);
        EXPECT_EQ(table.item(0, 0)->text(), qText(typed));
        // Escape closes the settings dialog, so the click at 781 returns and no settings dialog
        // runs afterwards.
        QTest::keyClick(&widget(*settings), Qt::Key_Escape);
    });
    QTest::mouseClick(&widget<QPushButton>(*main.item(kSettingsButton)), Qt::LeftButton);
    EXPECT_EQ(typed, "Гелий-4 ё");
    EXPECT_EQ(runningDialog(kSettingsTemplate), nullptr);
}

struct EditCase {
    const char* source;
    std::function<void(QLineEdit&)> act;
    const char* text;  // the model's text afterwards
};

// What the operator does in an edit reaches the model's text, starting from "ПГ-" with the caret
// at its end; the widget's own undo and cut would change the text behind the model's back and do
// nothing.
TEST_F(PluginGui, AnEditTakesTypingPastingBackspaceAndDelete) {
    // Each case starts from "ПГ-" with the caret at the end: the paste turns the line break into a
    // space, Backspace drops the hyphen, Delete at caret 1 drops Г, and undo and cut leave "ПГ-"
    // as it was.
    const EditCase cases[] = {
        {"typed", [](QLineEdit&) { typeCharacters(QStringLiteral("17Б")); }, "ПГ-17Б"},
        {"pasted as one line",
         [](QLineEdit& e) {
             QGuiApplication::clipboard()->setText(QStringLiteral("17\nБ"));
             QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
         },
         "ПГ-17 Б"},
        {"backspace", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); }, "ПГ"},
        {"delete after the caret moved in the widget",
         [](QLineEdit& e) {
             e.setCursorPosition(1);
             QTest::keyClick(&e, Qt::Key_Delete);
         },
         "П-"},
        {"over a selection made in the widget",
         [](QLineEdit& e) {
             e.setSelection(0, 2);
             typeCharacters(QStringLiteral("ГП"));
         },
         "ГП-"},
        {"undo", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier); }, "ПГ-"},
        {"cut",
         [](QLineEdit& e) {
             e.selectAll();
             QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
         },
         "ПГ-"},
    };
    // Each case schedules its action before its own button click; the Escape closes the dialog, so
    // the next case opens a fresh one.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.source);
        std::string text;
        whenModal([&](QWidget&) {
            ui::Dialog* settings = runningDialog(kSettingsTemplate);
            ASSERT_NE(settings, nullptr);
            auto& edit = widget<QLineEdit>(*settings->item(kDeviceNumberEdit));
            edit.setFocus();
            edit.selectAll();
            typeCharacters(QStringLiteral("ПГ-"));
            c.act(edit);
            // Read from the model while the dialog is still open, and the widget's text must agree
            // with it.
            text = settings->item(kDeviceNumberEdit)->text();
            EXPECT_EQ(edit.text(), qText(text));
            QTest::keyClick(&edit, Qt::Key_Escape);
        });
        QTest::mouseClick(&widget<QPushButton>(*main.item(kSettingsButton)), Qt::LeftButton);
        EXPECT_EQ(text, c.text);
    }
}

// "Отчет": a table switched off with the mouse, "Сохранить" pressed: the host is asked for one
// report, the switch is off in the model, and the dialog stays for another report until Escape.
TEST_F(PluginGui, TheReportDialogSavesWithATableSwitchedOff) {
    addDemoChromatograms();
    bool checkedAfter = true;
    bool stayed = false;
    whenModal([&](QWidget&) {
        ui::Dialog* report = runningDialog(kReportTemplate);
        ASSERT_NE(report, nullptr);
        // The click must switch the check box off in the model, not only in the widget.
        QTest::mouseClick(&widget<QCheckBox>(*report->item(kReportStdListCheck)), Qt::LeftButton);
        checkedAfter = report->itemAs<ui::Button>(kReportStdListCheck).checked();
        QTest::mouseClick(&widget<QPushButton>(*report->item(kReportSaveButton)), Qt::LeftButton);
        // Read after Save: the dialog must still be running, ready for another report.
        stayed = report->running();
        QTest::keyClick(&widget(*report), Qt::Key_Escape);
    });
    QTest::mouseClick(&widget<QPushButton>(*main.item(kReportButton)), Qt::LeftButton);
    EXPECT_FALSE(checkedAfter);
    EXPECT_TRUE(stayed);
    // Exactly one report was asked of the host.
    EXPECT_EQ(windows->host.reports.size(), 1u);
    EXPECT_EQ(runningDialog(kReportTemplate), nullptr);
}

// "Карты Шухарта" over two months of stored calibrations: a wider period drawn in the chart area
// (the limit lines and the stored points in their colours) and a click on the chart picks the
// point. With VETRA_GUI_PICTURES=DIR the window's picture is saved there for a look.
TEST_F(PluginGui, TheChartWindowDrawsTheStoredCalibrationsAndAClickPicksOne) {
    const std::filesystem::path publicFolder = folder / "public";
    std::filesystem::create_directories(publicFolder / "Documents" / "Veltan4" / "vetra");
    // The history database is written under the temporary folder, in the place looked for below
    // the folder PUBLIC names; the write must return kDemoHistoryDays.
    ASSERT_EQ(demo::writeDemoChartHistory(publicFolder / "Documents" / "Veltan4" / "vetra" /
                                          "vetra.sqlite"),
              demo::kDemoHistoryDays);
    const char* savedPublic = std::getenv("PUBLIC");
    const std::string saved = savedPublic ? savedPublic : "";
    // Overwrites PUBLIC for this test only; the saved value is put back or the variable unset
    // after the dialog closes, also when a check inside the action has failed.
    setenv("PUBLIC", publicFolder.c_str(), 1);
    int stored = 0, centre = 0;
    QString value;
    whenModal([&](QWidget& window) {
        ui::Dialog* charts = runningDialog(kShewhartTemplate);
        ASSERT_NE(charts, nullptr);
        widget<QDateTimeEdit>(*charts->item(kPeriodStartPicker))
            .setDateTime(QDateTime(QDate(2025, 9, 1), QTime(0, 0)));
        // Handles the events the picker change queued before the chart area is grabbed.
        QApplication::processEvents();
        QWidget& area = widget(*charts->item(kChartArea));
        const QImage picture = area.grab().toImage();
        // Counts pixels of exactly two fixed colours in the grabbed chart; the checks at 907 and
        // 908 need more than 200 and 300 of them.
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                stored += picture.pixelColor(x, y) == QColor(216, 140, 230);
                centre += picture.pixelColor(x, y) == QColor(8, 9, 230);
            }
        }
        // A click at the middle of the chart area picks a point, and the picked value is read from
        // its edit.
        QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier,
                          QPoint(area.width() / 2, area.height() / 2));
        value = widget<QLineEdit>(*charts->item(kPickedValueEdit)).text();
        if (const char* pictures = std::getenv("VETRA_GUI_PICTURES"))
            window.grab().save(QString::fromUtf8(pictures) + "/chart-window.png");
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    QTest::mouseClick(&widget<QPushButton>(*main.item(kChartsButton)), Qt::LeftButton);
    if (savedPublic)
        setenv("PUBLIC", saved.c_str(), 1);
    else
        unsetenv("PUBLIC");
    EXPECT_GT(stored, 200);
    EXPECT_GT(centre, 300);
    // The value must start with "0.00" and have ten characters, e.g. "0.00123456".
    EXPECT_TRUE(value.startsWith(QStringLiteral("0.00")) && value.size() == 10)
        << value.toStdString();
}

// "Компоненты": the components table opens in its dialog and closes with Escape.
TEST_F(PluginGui, TheComponentsDialogShowsItsTableAndClosesWithEscape) {
    int headers = 0;
    whenModal([&](QWidget& dialog) {
        ui::Dialog* components = runningDialog(kComponentsTemplate);
        ASSERT_NE(components, nullptr);
        auto& table = widget<QTableWidget>(*components->item(kComponentsGrid));
        EXPECT_TRUE(dialog.isAncestorOf(&table));
        headers = table.columnCount();
        EXPECT_EQ(table.horizontalHeaderItem(kComponentsNameColumn)->text(),
                  QStringLiteral("Компонент"));
        QTest::keyClick(&table, Qt::Key_Escape);
    });
    QTest::mouseClick(&widget<QPushButton>(*main.item(kComponentsButton)), Qt::LeftButton);
    // The table has at least as many columns as the molar mass column's index plus one.
    EXPECT_GT(headers, kComponentsMolarMassColumn);
    EXPECT_EQ(runningDialog(kComponentsTemplate), nullptr);
}

TEST_F(PluginGui, TheSystemMenuOpensTheAboutBox) {
    QString title, product;
    // Runs inside the system menu's popup loop: finds the about action by its text and schedules
    // the about box's action before triggering it with Return.
    whenPopup([&](QMenu& menu) {
        QAction* about = nullptr;
        for (QAction* a : menu.actions()) {
            if (a->text() == QStringLiteral("Сведения о плагине..."))
                about = a;
        }
        ASSERT_NE(about, nullptr);
        whenModal([&](QWidget& box) {
            title = box.windowTitle();
            // product is read only while the about dialog runs; otherwise it stays empty and the
            // check at 952 fails.
            if (ui::Dialog* d = runningDialog(kAboutTemplate))
                product = widget<QLabel>(*d->item(kAboutProduct)).text();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        menu.setActiveAction(about);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QWidget& top = widget(main);
    // Alt+Space on the main window opens the system menu that the popup action above works.
    QTest::keyClick(&top, Qt::Key_Space, Qt::AltModifier);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(product.contains(QStringLiteral("vetra"))) << product.toStdString();
    EXPECT_EQ(runningDialog(kAboutTemplate), nullptr);
}

}  // namespace
}  // namespace vetra
