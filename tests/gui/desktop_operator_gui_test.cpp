// The operator's gestures on the desktop (what `veltan gui --script` performs): each is made of
// mouse and key events sent to the widget that shows a control, and reaches the model only through
// that widget's peer. Every case watches the widget for the events and the model for the outcome.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTableWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vetra/gui/desktop_operator.h"
#include "vetra/gui/front_end.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"

namespace vetra {
namespace {

using gui::DesktopOperator;
using ui::Kind;

constexpr int kPush = 10, kCheck = 11, kEdit = 12, kList = 13, kTabs = 14, kDrop = 15, kDate = 16;
// Forty rows need more height than the list's 100 units, which is why the case for the last row
// expects the list to scroll (topRow above 0).
constexpr int kRows = 40;

ui::DialogTemplate gestureDialog() {
    ui::DialogTemplate t;
    t.id = 710;
    t.caption = "Жесты";
    t.cx = 320;
    t.cy = 200;
    t.controls = {
        {kPush, Kind::Button, "Пуск", 5, 5, 50, 14},
        {kCheck, Kind::CheckBox, "Флажок", 60, 7, 60, 10},
        {kEdit, Kind::Edit, "Текст", 130, 5, 100, 12},
        {kDrop, Kind::DropDownList, "", 240, 5, 70, 60},
        {kDate, Kind::DateTimePicker, "", 240, 25, 75, 12},
        {kList, Kind::ListView, "", 5, 25, 220, 100},
        {kTabs, Kind::TabControl, "", 5, 135, 220, 50},
    };
    return t;
}

// A list that keeps what its header and double clicks told it.
class RecordingList : public ui::ListView {
public:
    explicit RecordingList(int id) : ui::ListView(id) {}
    std::vector<int> headerClicks;
    std::vector<std::pair<int, int>> doubleClicks;
    std::vector<ui::Point> contextMenus;  // screen points

protected:
    void onHeaderClick(int column) override { headerClicks.push_back(column); }
    void onContextMenu(ui::Point screen) override { contextMenus.push_back(screen); }
    void onDoubleClick(const ui::ListHit& hit) override {
        doubleClicks.emplace_back(hit.row, hit.column);
    }
};

// A dialog that keeps the commands of its push button.
class CommandDialog : public ui::Dialog {
public:
    using ui::Dialog::Dialog;
    int commands = 0;
    bool onNotify(ui::Notification& n) override {
        if (n.id == kPush && n.code == ui::kClicked)
            ++commands;
        return ui::Dialog::onNotify(n);
    }
};

// Counts the events sent to a widget, by type: from the application, before the front end's own
// filter may take them.
class EventCounter : public QObject {
public:
    explicit EventCounter(QObject* watched) : watched_(watched) { qApp->installEventFilter(this); }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    int count(QEvent::Type type) const {
        const auto it = counts_.find(type);
        return it == counts_.end() ? 0 : it->second;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_)
            ++counts_[event->type()];
        return false;
    }

private:
    QObject* watched_;
    std::map<QEvent::Type, int> counts_;
};

// hands is built after frontEnd, which it takes by reference. The list is bound before
// createOwned, so the dialog's list control is this RecordingList.
class DesktopGestures : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.bindControl(kList, list);
        ASSERT_TRUE(dialog.createOwned(nullptr));
        list.insertColumn(0, "Номер", ui::kColumnLeft, 80);
        list.insertColumn(1, "Имя", ui::kColumnLeft, 120);
        // Column 0 holds "1" to "40" and column 1 holds "строка N". Row r shows r + 1.
        for (int r = 0; r < kRows; ++r) {
            list.insertItem(r, std::to_string(r + 1));
            list.setItemText(r, 1, "строка " + std::to_string(r + 1));
        }
        auto& tabs = dialog.itemAs<ui::TabControl>(kTabs);
        for (const char* caption : {"Первая", "Вторая", "Третья"})
            tabs.insertItem(tabs.count(), caption);
        auto& drop = dialog.itemAs<ui::ComboBox>(kDrop);
        for (const char* item : {"ДТП", "ПИД", "ЭЗД"})
            drop.addString(item);
        drop.setCurrentSelection(0);
        auto& edit = dialog.itemAs<ui::Edit>(kEdit);
        // Moves the caret to the end of the edit's text, so typing " №2" appends and gives "Текст
        // №2".
        const int end = static_cast<int>(edit.text().size());
        edit.setSelection(end, end);
        dialog.itemAs<ui::DateTimePicker>(kDate).setTime(1765198800);  // 2025-12-08 13:00 UTC
        frontEnd.sync();
    }

    QWidget& widget(int id) {
        frontEnd.sync();
        QWidget* w = frontEnd.widgetOf(*dialog.item(id));
        if (!w)
            throw std::runtime_error("no widget for control " + std::to_string(id));
        return *w;
    }
    // Cell clicks are watched on the table's viewport, not on the table widget itself.
    QWidget& listView() { return *static_cast<QTableWidget&>(widget(kList)).viewport(); }
    ui::Edit& edit() { return dialog.itemAs<ui::Edit>(kEdit); }

    gui::FrontEnd frontEnd;
    DesktopOperator hands{frontEnd};
    CommandDialog dialog{gestureDialog()};
    RecordingList list{kList};
};

struct GestureCase {
    const char* source;
    // A function rather than a pointer, so the widget is looked up, with a sync, only when its
    // case runs.
    std::function<QWidget&()> watched;  // where the events must arrive
    QEvent::Type event;
    std::function<bool()> gesture;
    std::function<void()> check;  // the model afterwards
};

// The cases run in order and share state. Backspace erases the "2" typed just before. The Ctrl
// case adds row 4 to row 2. The Shift case starts from focused row 4 and ends with {4, 5, 6}.
// Escape comes last because it hides the dialog.
TEST_F(DesktopGestures, EachGestureReachesTheModelThroughItsWidget) {
    const GestureCase cases[] = {
        {"a click on a push button runs its command", [&]() -> QWidget& { return widget(kPush); },
         QEvent::MouseButtonPress, [&] { return hands.click(*dialog.item(kPush)); },
         [&] { EXPECT_EQ(dialog.commands, 1); }},
        {"a click on a check box checks it", [&]() -> QWidget& { return widget(kCheck); },
         QEvent::MouseButtonRelease, [&] { return hands.click(*dialog.item(kCheck)); },
         [&] { EXPECT_TRUE(dialog.itemAs<ui::Button>(kCheck).checked()); }},
        {"text typed into an edit goes on at the model's caret",
         [&]() -> QWidget& { return widget(kEdit); }, QEvent::KeyPress,
         [&] { return hands.type(edit(), " №2"); },
         [&] {
             EXPECT_EQ(edit().text(), "Текст №2");
             EXPECT_TRUE(edit().hasFocus());
         }},
        {"Backspace erases the character before the caret",
         [&]() -> QWidget& { return widget(kEdit); }, QEvent::KeyPress,
         [&] { return hands.backspace(); }, [&] { EXPECT_EQ(edit().text(), "Текст №"); }},
        {"replace types over the whole text", [&]() -> QWidget& { return widget(kEdit); },
         QEvent::KeyPress, [&] { return hands.replace(edit(), "Метан"); },
         [&] { EXPECT_EQ(edit().text(), "Метан"); }},
        {"a click on a row selects it", [&]() -> QWidget& { return listView(); },
         QEvent::MouseButtonPress, [&] { return hands.clickCell(list, 2, 0); },
         [&] {
             EXPECT_EQ(list.selectedRows(), std::vector<int>{2});
             EXPECT_TRUE(list.hasFocus());
         }},
        {"a click with Ctrl adds a row", [&]() -> QWidget& { return listView(); },
         QEvent::MouseButtonPress,
         [&] { return hands.clickCell(list, 4, 1, DesktopOperator::Held::Ctrl); },
         [&] {
             EXPECT_EQ(list.selectedRows(), (std::vector<int>{2, 4}));
         }},
        {"a click with Shift selects from the focused row",
         [&]() -> QWidget& { return listView(); }, QEvent::MouseButtonPress,
         [&] { return hands.clickCell(list, 6, 0, DesktopOperator::Held::Shift); },
         [&] {
             EXPECT_EQ(list.selectedRows(), (std::vector<int>{4, 5, 6}));
         }},
        {"a row out of sight is scrolled to and clicked", [&]() -> QWidget& { return listView(); },
         QEvent::MouseButtonPress, [&] { return hands.clickCell(list, kRows - 1, 0); },
         [&] {
             EXPECT_EQ(list.selectedRows(), std::vector<int>{kRows - 1});
             // A top row above 0 shows that the list scrolled to reach row 39.
             EXPECT_GT(list.topRow(), 0);
         }},
        {"a double click reaches the list with its cell", [&]() -> QWidget& { return listView(); },
         QEvent::MouseButtonDblClick, [&] { return hands.doubleClickCell(list, kRows - 2, 1); },
         [&] {
             EXPECT_EQ(list.doubleClicks, (std::vector<std::pair<int, int>>{{kRows - 2, 1}}));
         }},
        {"a right click reaches the list at a point of the row",
         [&]() -> QWidget& { return listView(); }, QEvent::MouseButtonPress,
         [&] { return hands.rightClickCell(list, kRows - 3); },
         [&] {
             ASSERT_EQ(list.contextMenus.size(), 1u);
             // The context-menu point is in screen coordinates, so the row's cell is converted
             // with clientToScreen before the y range is checked.
             const ui::Rect cell = list.cellRect(kRows - 3, 0);
             const ui::Point topLeft = list.clientToScreen({cell.left, cell.top});
             const ui::Point at = list.contextMenus.front();
             EXPECT_GE(at.y, topLeft.y);
             EXPECT_LT(at.y, topLeft.y + cell.height());
         }},
        {"a click on a header",
         [&]() -> QWidget& {
             // Header clicks are watched on the header's viewport.
             return *static_cast<QTableWidget&>(widget(kList)).horizontalHeader()->viewport();
         },
         QEvent::MouseButtonRelease, [&] { return hands.clickHeader(list, 1); },
         [&] { EXPECT_EQ(list.headerClicks, std::vector<int>{1}); }},
        {"a click on a tab chooses it",
         [&]() -> QWidget& { return *widget(kTabs).findChild<QTabBar*>(); },
         QEvent::MouseButtonPress,
         [&] { return hands.chooseTab(dialog.itemAs<ui::TabControl>(kTabs), 2); },
         [&] { EXPECT_EQ(dialog.itemAs<ui::TabControl>(kTabs).currentSelection(), 2); }},
        {"an item clicked in the dropped-down list is chosen",
         [&]() -> QWidget& { return widget(kDrop); }, QEvent::MouseButtonPress,
         [&] { return hands.chooseItem(dialog.itemAs<ui::ComboBox>(kDrop), 2); },
         [&] { EXPECT_EQ(dialog.itemAs<ui::ComboBox>(kDrop).currentSelection(), 2); }},
        {"Escape is the dialog's Cancel", [&]() -> QWidget& { return widget(kPush); },
         QEvent::KeyPress,
         [&] {
             // Focusing the push button first sends the Escape key to the widget the counter
             // watches.
             hands.focus(*dialog.item(kPush));
             return hands.pressKey(ui::Key::Escape, false);
         },
         [&] { EXPECT_FALSE(dialog.visible()); }},
    };
    // Each case builds a fresh counter after watched() has synced, so the counts start at zero. A
    // gesture that returns false stops the test.
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.source);
        EventCounter counter(&c.watched());
        ASSERT_TRUE(c.gesture());
        EXPECT_GT(counter.count(c.event), 0);
        c.check();
    }
}

struct TypedCase {
    const char* source;
    const char* text;
    int keys;  // one key event for each character
};

// Each key event carries one whole character. An emoji, two UTF-16 units, is still one key, so
// "x😀y" is 3.
TEST_F(DesktopGestures, TypingIsOneKeyEventForEachCharacter) {
    const TypedCase cases[] = {
        {"Latin letters and digits", "CH4 2", 5},
        {"Cyrillic", "Пропан", 6},
        {"a character outside the basic plane comes as one key", "x😀y", 3},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.source);
        EventCounter counter(&widget(kEdit));
        ASSERT_TRUE(hands.replace(edit(), c.text));
        EXPECT_EQ(edit().text(), c.text);
        // Ctrl+A first.
        EXPECT_EQ(counter.count(QEvent::KeyPress), c.keys + 1);
        EXPECT_EQ(static_cast<QLineEdit&>(widget(kEdit)).text(), QString::fromUtf8(c.text));
    }
}

struct MenuCase {
    const char* source;
    const char* path;
    bool chosen;
};

TEST_F(DesktopGestures, AMenuItemIsClickedInTheMenusTheMenuBarOpens) {
    std::vector<std::string> chosen;
    frontEnd.setMenuBar(
        dialog,
        [] {
            // The paths use '/' between a bar menu, its submenus and the item. "Справка" has no
            // '/' and is an item of the bar itself.
            return std::vector<std::string>{"Файл/Открыть...", "Данные/Расчёты/Газ попутный",
                                            "Данные/Расчёты/Газ природный", "Справка"};
        },
        [&](const std::string& path) { chosen.push_back(path); });
    // A path that names no item, or names a submenu, returns false. The callback is not called,
    // and the bar gets no mouse press. A chosen path gives exactly one press on the bar.
    const MenuCase cases[] = {
        {"an item of a menu", "Файл/Открыть...", true},
        {"an item of a submenu", "Данные/Расчёты/Газ природный", true},
        {"an item of the bar itself", "Справка", true},
        {"no such item", "Данные/Расчёты/Нефть", false},
        {"a submenu is not an item", "Данные/Расчёты", false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.source);
        chosen.clear();
        frontEnd.sync();
        EventCounter counter(widget(kPush).window()->findChild<QMenuBar*>());
        EXPECT_EQ(hands.chooseMenuItem(dialog, c.path), c.chosen);
        EXPECT_EQ(chosen, c.chosen ? std::vector<std::string>{c.path} : std::vector<std::string>{});
        EXPECT_EQ(counter.count(QEvent::MouseButtonPress), c.chosen ? 1 : 0);
        // No popup menu stays open after a case, whether or not it succeeded.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// A gesture refused on a hidden button returns false and sends no command. Row kRows is one past
// the last row, and that click also returns false with nothing selected.
TEST_F(DesktopGestures, AGestureOnAHiddenControlIsNotMade) {
    dialog.item(kPush)->show(false);
    frontEnd.sync();
    EXPECT_FALSE(hands.click(*dialog.item(kPush)));
    EXPECT_EQ(dialog.commands, 0);
    EXPECT_FALSE(hands.clickCell(list, kRows, 0));
    EXPECT_TRUE(list.selectedRows().empty());
}

}  // namespace
}  // namespace vetra
