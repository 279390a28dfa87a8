// The host's windows on the desktop: the assay picker worked with the mouse, its refusal shown in a
// real message box, the message boxes' buttons and keys, and the main window's menu bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "gui_driving.h"
#include "scripted_host.h"
#include "ui_driver_scopes.h"
#include "veltan/windows/assay_picker.h"
#include "vetra/gui/front_end.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/window_handles.h"

namespace vetra {
namespace {

using testing::whenModal;
using veltan::windows::AssayPicker;

// Returns the first top-level window that is a Dialog, is still running and was built from the
// picker's template id; nullptr when none matches, e.g. when called after the picker's loop has
// ended.
ui::Dialog* runningPicker() {
    for (ui::Window* w : ui::topLevelWindows()) {
        auto* d = dynamic_cast<ui::Dialog*>(w);
        if (d && d->running() && d->dialogTemplate().id == AssayPicker::kTemplateId)
            return d;
    }
    return nullptr;
}

// Centre of the row's cell in column 1, in the viewport's coordinates (visualRect's frame), so it
// can be passed straight to a click on table.viewport().
QPoint rowCentre(QTableWidget& table, int row) {
    return table.visualRect(table.model()->index(row, 1)).center();
}

// Members are built in declaration order: frontEnd exists before boxes asks it for its message box
// sink, and on teardown boxes is destroyed first.
class HostGui : public ::testing::Test {
protected:
    testing::ScriptedHost host;
    gui::FrontEnd frontEnd;
    testing::MessageBoxSinkScope boxes{frontEnd.messageBoxSink()};
};

TEST_F(HostGui, ThePickerGivesTheRowsClickedWithTheMouse) {
    std::vector<int32_t> expected;
    // Scheduled before pickAssays opens the picker; the action then runs inside the picker's own
    // modal loop, and pickAssays returns only after the OK click below ends that loop.
    whenModal([&](QWidget& dialog) {
        ui::Dialog* picker = runningPicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(AssayPicker::kCaption));
        auto& list = dynamic_cast<ui::ListView&>(*picker->item(AssayPicker::kListId));
        auto* table = qobject_cast<QTableWidget*>(frontEnd.widgetOf(list));
        ASSERT_NE(table, nullptr);
        ASSERT_GE(table->rowCount(), 4);
        // A plain click selects row 1 alone; the Control click adds row 3 without dropping row 1,
        // so two rows are selected.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre(*table, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowCentre(*table, 3));
        // The expected ids come from the model's column 0 of the clicked rows, parsed as integers,
        // in the order 1 then 3.
        for (int row : {1, 3})
            expected.push_back(std::stoi(list.itemText(row, 0)));
        EXPECT_EQ(table->selectionModel()->selectedRows().size(), 2);
        auto* ok =
            qobject_cast<QPushButton*>(frontEnd.widgetOf(*picker->item(ui::Dialog::kIdOkButton)));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // A count of 3 leaves room for the two chosen rows; the next test passes 1 with two rows
    // selected and sees them refused.
    const std::vector<int32_t> chosen = veltan::windows::pickAssays(host.database(), 3, nullptr);
    // Also proves the modal action ran to its end: if no modal window was found within its tries,
    // expected stays empty.
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(chosen, expected);
}

TEST_F(HostGui, MoreRowsThanTheCallerTakesAreRefusedInAMessageBox) {
    QString refusal;
    bool stillOpen = false;
    whenModal([&](QWidget&) {
        ui::Dialog* picker = runningPicker();
        ASSERT_NE(picker, nullptr);
        auto& list = *picker->item(AssayPicker::kListId);
        auto* table = qobject_cast<QTableWidget*>(frontEnd.widgetOf(list));
        ASSERT_NE(table, nullptr);
        // Rows 0 and 1 are both selected, one more than the count of 1 passed below.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre(*table, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowCentre(*table, 1));
        // Scheduled before the Return that opens the refusal box, so it runs inside that box's
        // loop; its own Return closes the box, and only then does the keyClick on the table
        // return.
        whenModal([&](QWidget& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box))
                refusal = message->text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // Enter on the list is the dialog's OK.
        QTest::keyClick(table, Qt::Key_Return);
        // Read after the refusal box has closed: the picker must still be running, waiting for
        // another choice.
        stillOpen = picker->running();
        // Escape cancels the picker, so pickAssays returns with nothing chosen.
        QTest::keyClick(table, Qt::Key_Escape);
    });
    const std::vector<int32_t> chosen = veltan::windows::pickAssays(host.database(), 1, nullptr);
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(chosen.empty());
}

// One message box case: source labels the trace, type ORs a button set with an optional icon, and
// answer is the id messageBox must return.
struct BoxCase {
    const char* source;
    unsigned type;
    std::optional<QMessageBox::StandardButton> click;  // none: Escape
    int answer;
};

TEST_F(HostGui, AMessageBoxAnswersWithTheButtonTheOperatorUses) {
    // Escape is answered like the box's dismissing button: kIdOk for a box with only OK, kIdNo for
    // a Yes/No question.
    const BoxCase cases[] = {
        {"one button", ui::kOk | ui::kIconInformation, QMessageBox::Ok, ui::kIdOk},
        {"one button, closed", ui::kOk | ui::kIconError, std::nullopt, ui::kIdOk},
        {"OK of two", ui::kOkCancel, QMessageBox::Ok, ui::kIdOk},
        {"Cancel of two", ui::kOkCancel | ui::kIconWarning, QMessageBox::Cancel, ui::kIdCancel},
        {"Yes", ui::kYesNo | ui::kIconQuestion, QMessageBox::Yes, ui::kIdYes},
        {"No", ui::kYesNo | ui::kIconQuestion, QMessageBox::No, ui::kIdNo},
        {"closed question", ui::kYesNo | ui::kIconQuestion, std::nullopt, ui::kIdNo},
    };
    // Each case schedules its own modal action before messageBox opens its box, and the box is
    // closed before the next case starts.
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.source);
        QString shown, caption;
        whenModal([&](QWidget& box) {
            auto* message = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(message, nullptr);
            shown = message->text();
            caption = message->windowTitle();
            if (c.click)
                QTest::mouseClick(message->button(*c.click), Qt::LeftButton);
            else
                QTest::keyClick(message, Qt::Key_Escape);
        });
        // Returns after the scheduled action has clicked a button or pressed Escape; shown and
        // caption are filled by then.
        EXPECT_EQ(ui::messageBox("Удалить хроматограмму?", "Хроматограммы", c.type), c.answer);
        EXPECT_EQ(shown, QStringLiteral("Удалить хроматограмму?"));
        EXPECT_EQ(caption, QStringLiteral("Хроматограммы"));
    }
}

TEST_F(HostGui, TheMainWindowHasTheHostsMenu) {
    auto& main = host.windows().mainWindow();
    std::vector<std::string> chosen;
    // The second argument supplies the model's menu paths, the third receives the path of an item
    // picked in the bar; here it only records the path.
    frontEnd.setMenuBar(
        main, [&main] { return main.menuPaths(); },
        [&chosen](const std::string& path) { chosen.push_back(path); });
    QWidget* top = frontEnd.widgetOf(main);
    ASSERT_NE(top, nullptr);
    auto* bar = top->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    QAction* file = bar->actions().front();
    EXPECT_EQ(file->text(), QStringLiteral("Файл"));
    ASSERT_NE(file->menu(), nullptr);
    ASSERT_FALSE(file->menu()->actions().isEmpty());
    QAction* open = file->menu()->actions().front();
    EXPECT_EQ(open->text(), QStringLiteral("Открыть хроматограмму..."));
    // The client area below the bar is the model's.
    EXPECT_EQ(top->height(), main.rect().height() + bar->height());
    // The mouse opens the menu and picks the item.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    // The click on the bar item must leave the File menu as the active popup before its item is
    // clicked.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(popup, file->menu());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(open).center());
    // The chosen item is reported as its path, the levels joined with '/'.
    EXPECT_EQ(chosen, std::vector<std::string>{"Файл/Открыть хроматограмму..."});
}

// The plug-in's item, chosen with the mouse in the host's menu bar, opens the plug-in's main window
// on the desktop, at its model size.
TEST_F(HostGui, ThePluginsMenuItemOpensItsMainWindow) {
    host.loadPlugin(VETRA_PLUGIN_PATH);
    // The sink is set after the plug-in is loaded, so message boxes the plug-in's windows open
    // reach the front end.
    host.windows().setMessageBoxSink(frontEnd.messageBoxSink());
    auto& main = host.windows().mainWindow();
    frontEnd.setMenuBar(
        main, [&main] { return main.menuPaths(); },
        [&main](const std::string& path) { main.chooseMenuItem(path); });
    auto* bar = frontEnd.widgetOf(main)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Данные / Расчёты / the plug-in's item, a level at a time.
    QMenu* menu = nullptr;
    for (const char* level :
         {"Данные", "Расчёты", "Газ нефтяной попутный. Физ-хим параметры газа"}) {
        // The first level is looked up in the bar, every later one in the menu the previous level
        // opened.
        const QList<QAction*> actions = menu ? menu->actions() : bar->actions();
        QAction* action = nullptr;
        // Compares against the UTF-8 decoded level text; when several actions share a text the
        // last one wins.
        for (QAction* a : actions) {
            if (a->text() == QString::fromUtf8(level))
                action = a;
        }
        ASSERT_NE(action, nullptr) << level;
        // Only the first level is clicked on the bar; deeper levels are in the popup that is
        // already open.
        if (!menu) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        } else if (action->menu()) {
            // A submenu opens with the arrow key at once (the mouse opens it after a delay).
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Right);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        // Becomes null after the last item, a plain action, so the loop ends once the leaf has
        // been clicked.
        menu = action->menu();
        if (menu) {
            // A level with a submenu must have opened it before the next level is searched in it.
            ASSERT_EQ(QApplication::activePopupWidget(), menu) << level;
        }
    }
    // The window on top after the click must be a new one, not the host's main window.
    ui::Window* plugin = frontEnd.topWindow();
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(plugin, &main);
    QWidget* window = frontEnd.widgetOf(*plugin);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(plugin->text()));
    EXPECT_EQ(window->size(), QSize(plugin->rect().width(), plugin->rect().height()));
}

// The session of `veltan gui` runs until the operator closes the host's main window with its
// close box.
TEST_F(HostGui, ClosingTheMainWindowEndsTheSession) {
    auto& main = host.windows().mainWindow();
    frontEnd.sync();
    QWidget* top = frontEnd.widgetOf(main);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    // Queued on a timer with top as the context object, because runUntil below blocks; the close
    // happens inside its event loop.
    QTimer::singleShot(20, top, [top] { top->close(); });
    // Returns once the model reports the main window closed; without the timer above it would wait
    // for an operator.
    frontEnd.runUntil([&main] { return main.closed(); });
    EXPECT_TRUE(main.closed());
    EXPECT_FALSE(main.visible());
    EXPECT_EQ(frontEnd.widgetOf(main), nullptr);  // a hidden window has no widget
}

}  // namespace
}  // namespace vetra
