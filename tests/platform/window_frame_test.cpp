// Top-level windows as an operator handles their frame: dragging its edges within the sizes the
// window accepts, minimising, maximising and restoring, the system menu, the close box; and what
// crosses the host's interface about them (handles, owners), list clicks and sorted combo boxes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"

namespace vetra::ui {
namespace {

// Control ids for frameTemplate. kOwnItem is a system command the window adds itself, and its low
// four bits are zero.
constexpr int kList = 1001;
constexpr int kUnits = 1002;
constexpr int kPicture = 1003;
constexpr int kOwnItem = 32;

// 200 x 100 dialog units: 300 x 162 pixels.
DialogTemplate frameTemplate() {
    DialogTemplate t;
    t.id = 400;
    t.caption = "Окно";
    t.cx = 200;
    t.cy = 100;
    t.systemMenu = true;
    // A list in report view, a drop-down list and a static picture; the tests look them up by
    // these ids.
    t.controls = {
        {kList, Kind::ListView, "", 4, 4, 120, 80, kReportView},
        {kUnits, Kind::DropDownList, "", 130, 4, 60, 40},
        {kPicture, Kind::Static, "", 130, 50, 20, 20},
    };
    return t;
}

// A window that accepts 250 x 120 to 600 x 400 pixels and logs its system commands.
class FrameDialog : public Dialog {
public:
    // Only built here; WindowFrameTest::SetUp or each test calls create().
    FrameDialog() : Dialog(frameTemplate()) {}

    std::vector<int> sysCommands;
    std::vector<std::string> notifications;
    int cancelCount = 0;

    // Typed lookup of the list control by its id.
    ListView& list() const { return itemAs<ListView>(kList); }

protected:
    // These limits bound both dragFrame and maximising: at least 250 x 120 and at most 600 x 400
    // pixels.
    void onGetMinMaxInfo(MinMaxInfo& info) override {
        info.minTrackSize = {250, 120};
        info.maxTrackSize = {600, 400};
    }
    // Logs every command, stops kOwnItem here, and passes every other command on to the default.
    void onSysCommand(int id) override {
        sysCommands.push_back(id);
        if (id == kOwnItem)
            return;
        Dialog::onSysCommand(id);
    }
    void onCancel() override {
        ++cancelCount;
        Dialog::onCancel();
    }
    // Logs only notifications from the list, as "code value1 value2", so the tests can compare
    // them with expected texts.
    bool dispatchNotification(Notification& n) override {
        if (n.id == kList) {
            notifications.push_back(std::to_string(n.code) + " " + std::to_string(n.value1) + " " +
                                    std::to_string(n.value2));
        }
        return false;
    }
};

// The work area is a static setting shared by every window, so SetUp replaces it with 1024 x 700
// and TearDown puts the saved one back.
class WindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedArea = Window::workArea();
        Window::setWorkArea({0, 0, 1024, 700});
        ASSERT_TRUE(dialog.create(nullptr));
        // Moves the dialog by 40,30, so its normal rect is never the maximised rect at 0,0 and the
        // tests can tell the two apart.
        dialog.setRect(dialog.rect().offset(40, 30));
    }
    void TearDown() override { Window::setWorkArea(savedArea); }

    Rect savedArea;
    FrameDialog dialog;
};

// ---- Handles and owners ----------------------------------------------------------------------

TEST(WindowHandle, OnlyTheHandleOfALiveWindowGivesItBack) {
    // A handle maps back to its window only while that window lives. Both 0 and a value never
    // issued give null, and so does the old handle once the window is destroyed.
    auto window = std::make_unique<Window>(Kind::Dialog);
    Button button;
    const uintptr_t handle = window->handle();
    EXPECT_EQ(Window::fromHandle(handle), window.get());
    EXPECT_EQ(Window::fromHandle(button.handle()), &button);
    EXPECT_EQ(Window::fromHandle(0), nullptr);
    EXPECT_EQ(Window::fromHandle(0xABC), nullptr);
    window.reset();
    EXPECT_EQ(Window::fromHandle(handle), nullptr);
}

// createOwned sets an owner but no parent, so the popup's client origin maps to screen 0,0. A
// second createOwned on the same object fails, and destroying the owner clears the popup's owner
// pointer.
TEST(WindowOwner, AnOwnedPopupStandsOnTheScreenAndForgetsAnOwnerThatGoes) {
    auto owner = std::make_unique<Window>(Kind::Dialog);
    owner->setRect({100, 100, 900, 700});
    FrameDialog popup;
    ASSERT_TRUE(popup.createOwned(owner.get()));
    EXPECT_EQ(popup.owner(), owner.get());
    EXPECT_EQ(popup.parent(), nullptr);
    EXPECT_TRUE(popup.visible());
    EXPECT_EQ(popup.clientToScreen({0, 0}), (Point{0, 0}));
    EXPECT_FALSE(popup.createOwned(owner.get()));  // one window per object
    owner.reset();
    EXPECT_EQ(popup.owner(), nullptr);
}

// ---- Sizes -----------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    int width, height;  // dragged to
    int expectedWidth, expectedHeight;
};

// Each dimension is clamped on its own to the track sizes, and the limits count as allowed. For
// example, 100 x 300 becomes 250 x 300, and 900 x 800 becomes 600 x 400.
const DragCase kDrags[] = {
    {"within the track sizes", 400, 300, 400, 300},
    {"narrower than the minimum", 100, 300, 250, 300},
    {"lower than the minimum", 400, 50, 400, 120},
    {"larger than the maximum", 900, 800, 600, 400},
    {"exactly the limits", 250, 400, 250, 400},
};

// Every case sets a complete rect at 10,20. Only the size is clamped and the position stays where
// it was dragged, so the result does not depend on the case before.
TEST_F(WindowFrameTest, DraggingTheFrameKeepsTheSizeWithinTheTrackSizes) {
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.name);
        dialog.dragFrame({10, 20, 10 + c.width, 20 + c.height});
        EXPECT_EQ(dialog.rect(), (Rect{10, 20, 10 + c.expectedWidth, 20 + c.expectedHeight}));
    }
}

struct StateCase {
    const char* name;
    std::vector<int> commands;
    ShowState state;
    bool maximisedRect;  // otherwise the window has its normal rectangle
};

// Restoring from minimised goes back to the state the window had before it was minimised. So
// maximise, minimise, restore ends maximised, with the maximised rect.
const StateCase kStates[] = {
    {"maximised", {kScMaximize}, ShowState::Maximized, true},
    {"maximised and restored", {kScMaximize, kScRestore}, ShowState::Normal, false},
    {"minimised", {kScMinimize}, ShowState::Minimized, false},
    {"minimised and restored", {kScMinimize, kScRestore}, ShowState::Normal, false},
    {"minimised from maximised, restored",
     {kScMaximize, kScMinimize, kScRestore},
     ShowState::Maximized,
     true},
    {"restored when normal", {kScRestore}, ShowState::Normal, false},
    // The low four bits are the system's own.
    {"maximised with low bits", {kScMaximize | 0x2}, ShowState::Maximized, true},
};

TEST_F(WindowFrameTest, CaptionButtonsChangeTheShowState) {
    const Rect normal = dialog.rect();
    // The work area is larger than the maximum track size in width, smaller in height.
    const Rect maximised{0, 0, 600, 400};
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        // showNormal at the start of each case undoes the state the case before left. The ASSERT
        // checks that the normal rect survived maximising.
        dialog.showNormal();
        ASSERT_EQ(dialog.rect(), normal);
        for (int command : c.commands)
            dialog.systemCommand(command);
        EXPECT_EQ(dialog.showState(), c.state);
        EXPECT_EQ(dialog.rect(), c.maximisedRect ? maximised : normal);
    }
}

// Here the 500 x 300 work area is smaller than the 600 x 400 maximum, so the maximised window
// takes the work area's size. The dragFrame call that follows leaves the rect unchanged.
TEST_F(WindowFrameTest, AMaximisedWindowFillsAWorkAreaSmallerThanItsMaximum) {
    Window::setWorkArea({0, 0, 500, 300});
    dialog.maximize();
    EXPECT_EQ(dialog.rect(), (Rect{0, 0, 500, 300}));
    // Only a window in its normal state can be dragged.
    dialog.dragFrame({0, 0, 400, 200});
    EXPECT_EQ(dialog.rect(), (Rect{0, 0, 500, 300}));
}

TEST_F(WindowFrameTest, ShowingNormallyBringsBackAHiddenOrMinimisedWindow) {
    const Rect normal = dialog.rect();
    // Minimise, maximise and close, which hides the window, are each undone by showNormal, which
    // brings back visibility and the original rect.
    for (int command : {kScMinimize, kScMaximize, kScClose}) {
        SCOPED_TRACE(command);
        dialog.systemCommand(command);
        dialog.showNormal();
        EXPECT_TRUE(dialog.visible());
        EXPECT_EQ(dialog.showState(), ShowState::Normal);
        EXPECT_EQ(dialog.rect(), normal);
    }
}

// ---- System menu and close box ---------------------------------------------------------------

TEST_F(WindowFrameTest, SystemMenuHasTheStandardItemsAndTheWindowsOwn) {
    // Separators are skipped when collecting ids, so the list shows the four standard commands
    // followed by the appended item.
    PopupMenu* menu = dialog.systemMenu();
    ASSERT_NE(menu, nullptr);
    menu->appendSeparator();
    menu->append("Своя команда", kOwnItem, false);
    std::vector<int> ids;
    for (const MenuItem& item : menu->items) {
        if (!item.separator)
            ids.push_back(item.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{kScRestore, kScMinimize, kScMaximize, kScClose, kOwnItem}));

    // The window's own item reaches it; a dialog without a system menu has none.
    dialog.systemCommand(kOwnItem);
    // kOwnItem is heard and kept by the window, so nothing else happens: the show state and
    // visibility are unchanged.
    EXPECT_EQ(dialog.sysCommands, (std::vector<int>{kOwnItem}));
    EXPECT_EQ(dialog.showState(), ShowState::Normal);
    EXPECT_TRUE(dialog.visible());
    // A copy of the same template with systemMenu off gives a created dialog that has no system
    // menu.
    DialogTemplate plain = frameTemplate();
    plain.systemMenu = false;
    Dialog noMenu(plain);
    ASSERT_TRUE(noMenu.create(nullptr));
    EXPECT_EQ(noMenu.systemMenu(), nullptr);
}

// close() arrives as kScClose. The default turns it into onCancel, which hides the dialog but
// leaves it created.
TEST_F(WindowFrameTest, TheCloseBoxIsCancel) {
    dialog.close();
    EXPECT_EQ(dialog.sysCommands, (std::vector<int>{kScClose}));
    EXPECT_EQ(dialog.cancelCount, 1);
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(dialog.created());  // hidden, not destroyed
}

// Icons keep the size they are given, which the checks show to be 32 and 16 pixels. The static
// keeps its 80 x 80 image although its own rect is narrower than 80, so neither the image nor the
// control is resized.
TEST_F(WindowFrameTest, IconsAndPicturesKeepTheSizeTheyAreGiven) {
    dialog.setIcon(IconSize::Large, {119, kLargeIconPixels, kLargeIconPixels});
    dialog.setIcon(IconSize::Small, {119, kSmallIconPixels, kSmallIconPixels});
    EXPECT_EQ(dialog.icon(IconSize::Large), (Icon{119, 32, 32}));
    EXPECT_EQ(dialog.icon(IconSize::Small), (Icon{119, 16, 16}));
    auto& picture = dialog.itemAs<Static>(kPicture);
    picture.setImage({119, 80, 80});
    EXPECT_EQ(picture.image(), (Icon{119, 80, 80}));
    EXPECT_LT(picture.rect().width(), 80);
}

// ---- List clicks -----------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    uint32_t style;
    // Each click: row, with Ctrl held.
    std::vector<std::pair<int, bool>> clicks;
    std::vector<int> selected;
    int focused;
};

// Row -1 is a click below the last row. A plain click there clears the selection but leaves focus
// on row 1, while a Ctrl click there changes nothing.
const ClickCase kClicks[] = {
    {"a click selects one row", 0, {{1, false}, {3, false}}, {3}, 3},
    {"Ctrl adds a row", 0, {{1, false}, {3, true}}, {1, 3}, 3},
    {"Ctrl on a selected row takes it out", 0, {{1, false}, {3, true}, {1, true}}, {3}, 1},
    {"a plain click after Ctrl leaves one row", 0, {{1, false}, {3, true}, {2, false}}, {2}, 2},
    {"below the rows clears the selection", 0, {{1, false}, {-1, false}}, {}, 1},
    {"Ctrl below the rows keeps it", 0, {{1, false}, {-1, true}}, {1}, 1},
    {"single selection ignores Ctrl", kSingleSelection, {{1, false}, {3, true}}, {3}, 3},
};

// Each case uses a new dialog, so neither selection nor notification logs carry over. The style is
// ORed in to keep report view.
TEST_F(WindowFrameTest, ListClicksSelectRowsAndTellTheParent) {
    for (const ClickCase& c : kClicks) {
        SCOPED_TRACE(c.name);
        FrameDialog d;
        ASSERT_TRUE(d.create(nullptr));
        ListView& list = d.list();
        list.setStyle(list.style() | c.style);
        list.insertColumn(0, "Проба", kColumnLeft, 100);
        for (int r = 0; r < 4; ++r)
            list.insertItem(r, "Проба " + std::to_string(r));
        std::vector<std::string> told;
        for (const auto& [row, control] : c.clicks) {
            if (control)
                list.controlClickRow(row, 0);
            else
                list.clickRow(row, 0);
            // Every click, even below the rows or with Ctrl held, is expected to send exactly one
            // kListClick with its row and column 0.
            told.push_back(std::to_string(kListClick) + " " + std::to_string(row) + " 0");
        }
        EXPECT_EQ(list.selectedRows(), c.selected);
        EXPECT_EQ(list.focusedRow(), c.focused);
        EXPECT_EQ(d.notifications, told);
    }
}

// A double click on row 1, column 1 selects the row and sends two notifications, -2 and then -3,
// each carrying row 1 and column 1. A double click on row 5, past the two rows, sends only -3 with
// row -1 and column 0, and the selection stays on row 1.
TEST_F(WindowFrameTest, ADoubleClickSelectsItsRowThenTellsTheParent) {
    ListView& list = dialog.list();
    list.insertColumn(0, "Проба", kColumnLeft, 100);
    list.insertColumn(1, "Тип", kColumnLeft, 100);
    list.insertItem(0, "Проба 1");
    list.insertItem(1, "Проба 2");
    list.doubleClick(1, 1);
    list.doubleClick(5, 0);
    EXPECT_EQ(dialog.notifications, (std::vector<std::string>{"-2 1 1", "-3 1 1", "-3 -1 0"}));
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1});
}

// ---- Sorted combo boxes ----------------------------------------------------------------------

TEST_F(WindowFrameTest, ASortedComboKeepsItsItemsInAlphabeticalOrder) {
    // Each addString returns the index where the text was placed. Tracing the inserts: "гсо-пгс 1"
    // goes before "ГСО-ПГС 3" at 0, "ПГС Б" at 2, and "Азот" at 0. "ГСО-ПГС 1" compares equal to
    // "гсо-пгс 1", which is now at index 1, so it goes after it, at 2.
    auto& units = dialog.itemAs<ComboBox>(kUnits);
    units.sorted = true;
    units.addString("ГСО-ПГС 3", 3);
    // The selection is set to index 0 before any insertions, so the insertions in front of that
    // item have to move the selection along with it.
    units.setCurrentSelection(0);
    const std::pair<const char*, int> added[] = {
        {"гсо-пгс 1", 0}, {"ПГС Б", 2}, {"Азот", 0}, {"ГСО-ПГС 1", 2}};
    for (const auto& [text, index] : added) {
        SCOPED_TRACE(text);
        EXPECT_EQ(units.addString(text, 7), index);
    }
    std::vector<std::string> items;
    for (int i = 0; i < units.count(); ++i)
        items.push_back(units.itemText(i));
    // Letter case does not count; equal texts keep the order they came in.
    EXPECT_EQ(items,
              (std::vector<std::string>{"Азот", "гсо-пгс 1", "ГСО-ПГС 1", "ГСО-ПГС 3", "ПГС Б"}));
    // The selection stays on its item.
    EXPECT_EQ(units.text(), "ГСО-ПГС 3");
    // The current selection still points at the first item added, whose data is 3.
    EXPECT_EQ(units.itemData(units.currentSelection()), 3);
}

}  // namespace
}  // namespace vetra::ui
