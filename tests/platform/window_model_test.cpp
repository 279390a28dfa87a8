// The headless window model, driven the way an operator drives it: clicks, typing, keys, menus and
// modal runs through the model's entry points, with a small settings dialog built from a template.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ui_driver_scopes.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/list_view.h"
#include "vetra/platform/ui/menu.h"
#include "vetra/platform/ui/message_box.h"
#include "vetra/platform/ui/message_map.h"
#include "vetra/platform/ui/message_queue.h"

namespace vetra::ui {
namespace {

// ---- Fixtures --------------------------------------------------------------------------------

constexpr int kOk = Dialog::kIdOkButton;
// Dialog::kIdOkButton and Dialog::kIdCancelButton are button ids. kIdOk and kIdCancel, used
// further down, are the results doModal returns.
constexpr int kCancel = Dialog::kIdCancelButton;

// Control ids of the settings template. They stay clear of the command range 2000 to 2009 below.
constexpr int kNameEdit = 1001;
constexpr int kUnitList = 1002;
constexpr int kPageTabs = 1003;
constexpr int kDatePicker = 1004;
constexpr int kModeLinear = 1010;  // group: linear / square
constexpr int kModeSquare = 1011;
// The menu tests expect kOwnCommand to reach its own handler and not the range handler. This only
// works because its onControl entry comes before onCommandRange in the map.
constexpr int kBaseZero = 1012;  // group: zero / first, right after the first one
constexpr int kBaseFirst = 1013;
constexpr int kAutoCheck = 1014;
constexpr int kOrderAsc = 1015;  // group after the check box, without a group start
constexpr int kOrderDesc = 1016;
constexpr int kApplyButton = 1020;
constexpr int kMenuButton = 1021;
constexpr int kResultList = 1030;

constexpr int kFirstCommand = 2000;
constexpr int kOwnCommand = 2005;
constexpr int kLastCommand = 2009;

// onMessage logs user messages as an offset from kUserMessage, so these two appear in logs as
// "message 1" and "message 2".
constexpr uint32_t kRefreshMessage = kUserMessage + 1;
constexpr uint32_t kFollowUpMessage = kUserMessage + 2;

// Radio groups follow the order of this list. The check box at kAutoCheck ends the second group,
// so kOrderAsc and kOrderDesc form a third group even though nothing marks it with groupStart.
DialogTemplate settingsTemplate(bool child) {
    DialogTemplate t;
    t.id = 300;
    t.caption = "Параметры расчета";
    t.cx = 240;
    t.cy = 160;
    t.child = child;
    // The name edit is the first entry that takes input, so it gets the focus whenever the dialog
    // opens. The modal tests check this.
    t.controls = {
        {kNameEdit, Kind::Edit, "", 10, 10, 90, 12},
        {kUnitList, Kind::DropDownList, "", 10, 26, 90, 60},
        {kPageTabs, Kind::TabControl, "", 110, 10, 120, 14},
        {kDatePicker, Kind::DateTimePicker, "", 110, 26, 120, 12},
        {kModeLinear, Kind::RadioButton, "Линейная", 10, 44, 60, 10},
        {kModeSquare, Kind::RadioButton, "Квадратичная", 10, 56, 60, 10},
        {kBaseZero, Kind::RadioButton, "Через ноль", 80, 44, 60, 10},
        {kBaseFirst, Kind::RadioButton, "По первой точке", 80, 56, 60, 10},
        {kAutoCheck, Kind::CheckBox, "Автоматически", 10, 70, 80, 10},
        {kOrderAsc, Kind::RadioButton, "По возрастанию", 100, 70, 60, 10},
        {kOrderDesc, Kind::RadioButton, "По убыванию", 100, 82, 60, 10},
        {kResultList, Kind::ListView, "", 10, 96, 220, 40},
        {kApplyButton, Kind::Button, "Применить", 10, 140, 50, 14},
        {kMenuButton, Kind::Button, "Меню", 64, 140, 50, 14},
        {kOk, Kind::Button, "OK", 126, 140, 50, 14},
        {kCancel, Kind::Button, "Отмена", 180, 140, 50, 14},
    };
    return t;
}

// A settings dialog: fills its lists when it opens and logs what reaches its handlers.
class SettingsDialog : public Dialog {
public:
    // Only the template is stored here. The controls exist after create or doModal, and itemAs
    // lookups are valid only then.
    explicit SettingsDialog(bool child = false) : Dialog(settingsTemplate(child)) {}

    // Handlers push entries in the order they are delivered. The tests compare the whole vector,
    // so an extra or missing entry fails them.
    std::vector<std::string> log;
    // The overrides increment these counts before calling the base class. initCount goes up on
    // every opening, so two modal runs give 2.
    int initCount = 0;
    int okCount = 0;
    int cancelCount = 0;
    // What the Apply button does besides logging.
    std::function<void(SettingsDialog&)> applyAction;
    // The menu the Menu button tracks.
    PopupMenu menu;

    // Looks the control up by its template id on every call. It is not cached, because each modal
    // run builds the controls again.
    Edit& name() const { return itemAs<Edit>(kNameEdit); }
    Button& button(int id) const { return itemAs<Button>(id); }

    // A kRefreshMessage makes this handler post kFollowUpMessage to itself. The queue tests see
    // "message 2" delivered right after "message 1", even though it was posted during that
    // delivery.
    intptr_t onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) override {
        if (message >= kUserMessage)
            log.push_back("message " + std::to_string(message - kUserMessage));
        if (message == kRefreshMessage)
            postMessage(*this, kFollowUpMessage);
        return Dialog::onMessage(message, wparam, lparam);
    }

protected:
    // Fills the lists, sets the name and checks the first button of the first two groups before
    // the base call. The setText here leaves no "name" entry, as the expected logs of the typing
    // tests show. The third group has no group start, so none of its buttons begins checked.
    bool onInitDialog() override {
        ++initCount;
        auto& units = itemAs<ComboBox>(kUnitList);
        units.addString("% мол.");
        units.addString("мг/м³");
        units.addString("ppm");
        auto& tabs = itemAs<TabControl>(kPageTabs);
        tabs.insertItem(0, "Общие");
        tabs.insertItem(1, "Каналы");
        name().setText("Метан");
        button(kModeLinear).groupStart = true;
        button(kBaseZero).groupStart = true;
        button(kModeLinear).setChecked(true);
        button(kBaseZero).setChecked(true);
        return Dialog::onInitDialog();
    }
    void onOK() override {
        ++okCount;
        Dialog::onOK();
    }
    void onCancel() override {
        ++cancelCount;
        Dialog::onCancel();
    }
    // Defined after kMessageMap, which it needs.
    bool dispatchNotification(Notification& n) override;

private:
    // Logs the whole text after each change. One type() call gives a single entry whatever its
    // length, and each backspace gives its own.
    intptr_t onNameChange(Notification&) {
        log.push_back("name " + name().text());
        return 0;
    }
    // The index and text come from the same selection. choose(1) logs "unit 1 мг/м³", the second
    // string added in onInitDialog.
    intptr_t onUnitChange(Notification&) {
        const auto& units = itemAs<ComboBox>(kUnitList);
        log.push_back("unit " + std::to_string(units.currentSelection()) + " " + units.text());
        return 0;
    }
    intptr_t onPageChange(Notification&) {
        log.push_back("page " + std::to_string(itemAs<TabControl>(kPageTabs).currentSelection()));
        return 0;
    }
    // Bound to the combo box code on the tab control. No expected log contains it, which shows
    // that dispatch matches the code as well as the id.
    intptr_t onPageWrongCode(Notification&) {
        log.push_back("page by the combo box code");
        return 0;
    }
    intptr_t onDateChange(Notification&) {
        log.push_back("date " + std::to_string(itemAs<DateTimePicker>(kDatePicker).time()));
        return 0;
    }
    // Reads the state inside the notification, so the click has already toggled it: the first
    // click logs "on" and the second "off".
    intptr_t onAutoClick(Notification&) {
        log.push_back(std::string("auto ") + (button(kAutoCheck).checked() ? "on" : "off"));
        return 0;
    }
    // The two entries bracket applyAction. The queue tests use them to see whether a posted
    // message arrived inside the handler or after it.
    intptr_t onApply(Notification&) {
        log.push_back("apply");
        if (applyAction)
            applyAction(*this);
        log.push_back("apply done");
        return 0;
    }
    // Passes the button's client point (0, height) through clientToScreen. The menu test expects
    // the driver to receive the left and bottom of the button's rect. The pick is delivered after
    // this handler returns, which is why "menu closed" comes first.
    intptr_t onMenuButton(Notification&) {
        const Button& b = button(kMenuButton);
        trackPopupMenu(menu, b.clientToScreen({0, b.rect().height()}), *this);
        log.push_back("menu closed");
        return 0;
    }
    intptr_t onOwnCommand(Notification& n) {
        log.push_back("own command " + std::to_string(n.id));
        return 0;
    }
    intptr_t onCommand(Notification& n) {
        log.push_back("command " + std::to_string(n.id));
        return 0;
    }

    // Dispatch scans these entries in order and the first entry matching both id and code wins, so
    // their order decides between overlapping entries.
    static const MessageMapEntry<SettingsDialog> kMessageMap[];
};

const MessageMapEntry<SettingsDialog> SettingsDialog::kMessageMap[] = {
    onControl(kNameEdit, kEditChange, &SettingsDialog::onNameChange),
    onControl(kUnitList, kSelChange, &SettingsDialog::onUnitChange),
    // Listed before the right one: a match on the id alone would pick it.
    onControl(kPageTabs, kSelChange, &SettingsDialog::onPageWrongCode),
    onControl(kPageTabs, kTabSelChange, &SettingsDialog::onPageChange),
    onControl(kDatePicker, kDateTimeChange, &SettingsDialog::onDateChange),
    onControl(kAutoCheck, kClicked, &SettingsDialog::onAutoClick),
    onControl(kApplyButton, kClicked, &SettingsDialog::onApply),
    onControl(kMenuButton, kClicked, &SettingsDialog::onMenuButton),
    onControl(kOwnCommand, kClicked, &SettingsDialog::onOwnCommand),
    onCommandRange(kFirstCommand, kLastCommand, &SettingsDialog::onCommand),
};

// Returns whether some entry of kMessageMap handled the notification.
bool SettingsDialog::dispatchNotification(Notification& n) {
    return dispatch<SettingsDialog>(*this, kMessageMap, n);
}

// An edit that logs the keys and focus changes it sees.
class KeyLogEdit : public Edit {
public:
    std::vector<Key> keys;
    int killFocusCount = 0;

protected:
    // Records the key and returns false. The panel tests show Enter and Escape then still reach
    // the panel's OK and Cancel handling.
    bool onKeyDown(Key key, bool) override {
        keys.push_back(key);
        return false;
    }
    // The focus tests expect exactly one call when the focused edit, or the panel holding it, is
    // hidden, and none when another control is hidden.
    void onKillFocus(Window*) override { ++killFocusCount; }
};

constexpr int kNoteEdit = 1101;
constexpr int kOpenButton = 1102;
constexpr int kHintText = 1103;

// The static text comes first and takes no input, so opening the dialog passes over it and focuses
// the edit.
DialogTemplate notesTemplate(bool child) {
    DialogTemplate t;
    t.id = 104;
    t.cx = 200;
    t.cy = 80;
    t.child = child;
    t.controls = {
        {kHintText, Kind::Static, "Заметки", 4, 4, 100, 10},
        {kNoteEdit, Kind::Edit, "", 4, 16, 190, 40},
        {kOpenButton, Kind::Button, "Открыть", 4, 60, 50, 14},
    };
    return t;
}

// A borderless panel that keeps Enter and Escape away from itself, so that it never closes.
class NotesPanel : public Dialog {
public:
    // The binding makes the template's edit at kNoteEdit this KeyLogEdit member, so the tests can
    // read the keys it saw.
    explicit NotesPanel(bool swallowKeys, bool child = true)
        : Dialog(notesTemplate(child)), swallowKeys_(swallowKeys) {
        bindControl(kNoteEdit, note);
    }

    KeyLogEdit note;
    int okCount = 0;
    int cancelCount = 0;
    std::function<void(NotesPanel&)> openAction;

protected:
    // Returning true consumes the key before the edit or the dialog sees it. A swallowed Enter
    // therefore leaves both the edit's key list and the OK count untouched, and all other keys
    // pass on.
    bool preTranslateKey(Window&, Key key, bool) override {
        return swallowKeys_ && (key == Key::Enter || key == Key::Escape);
    }
    void onOK() override {
        ++okCount;
        Dialog::onOK();
    }
    void onCancel() override {
        ++cancelCount;
        Dialog::onCancel();
    }
    // Handles only the Open button's click, and only when an action is set. Returning false leaves
    // every other notification unhandled.
    bool dispatchNotification(Notification& n) override {
        if (n.id == kOpenButton && n.code == kClicked && openAction) {
            openAction(*this);
            return true;
        }
        return false;
    }

private:
    bool swallowKeys_;
};

using testing::MenuDriverScope;
using testing::ModalDriverScope;

// A plain window that logs the messages it receives.
class MessageLogWindow : public Window {
public:
    // Writes into a log it does not own, so its entries interleave with the dialog's. The log must
    // outlive the window.
    explicit MessageLogWindow(std::vector<std::string>& log) : Window(Kind::Static), log_(log) {}
    intptr_t onMessage(uint32_t message, uintptr_t, intptr_t) override {
        log_.push_back("other window " + std::to_string(message - kUserMessage));
        return 0;
    }

private:
    std::vector<std::string>& log_;
};

class LifeWatch : public Window {
public:
    // The flag is true while the object exists and false once its destructor has run, which lets a
    // test see when deleteLater destroys it.
    explicit LifeWatch(bool& alive) : Window(Kind::Static), alive_(alive) { alive_ = true; }
    ~LifeWatch() override { alive_ = false; }

private:
    bool& alive_;
};

using Log = std::vector<std::string>;

// ---- Message map -----------------------------------------------------------------------------

struct ActionCase {
    const char* name;
    std::function<void(SettingsDialog&)> act;
    Log expected;
};

// Each action runs on a freshly created dialog, and the expected log is its whole log.
const ActionCase kActions[] = {
    {"typing over the selected name",
     [](SettingsDialog& d) {
         d.name().selectAll();
         d.name().type("Этан");
     },
     {"name Этан"}},
    {"choosing a unit",
     [](SettingsDialog& d) { d.itemAs<ComboBox>(kUnitList).choose(1); },
     {"unit 1 мг/м³"}},
    {"choosing an item out of range",
     [](SettingsDialog& d) { d.itemAs<ComboBox>(kUnitList).choose(3); },
     {}},
    {"choosing another tab",
     [](SettingsDialog& d) { d.itemAs<TabControl>(kPageTabs).choose(1); },
     {"page 1"}},
    {"choosing the tab already shown",
     [](SettingsDialog& d) { d.itemAs<TabControl>(kPageTabs).choose(0); },
     {}},
    {"picking a date",
     [](SettingsDialog& d) { d.itemAs<DateTimePicker>(kDatePicker).pick(1700000000); },
     {"date 1700000000"}},
    {"clicking the check box twice",
     [](SettingsDialog& d) {
         d.button(kAutoCheck).click();
         d.button(kAutoCheck).click();
     },
     {"auto on", "auto off"}},
    {"clicking a disabled check box",
     [](SettingsDialog& d) {
         d.button(kAutoCheck).enable(false);
         d.button(kAutoCheck).click();
     },
     {}},
    {"clicking a hidden button",
     [](SettingsDialog& d) {
         d.button(kApplyButton).show(false);
         d.clickButton(kApplyButton);
     },
     {}},
    {"clicking Apply",
     [](SettingsDialog& d) { d.clickButton(kApplyButton); },
     {"apply", "apply done"}},
};

// After every action the dialog is still visible, because none of these actions ends it.
TEST(WindowMessageMap, OperatorActionsReachTheHandlerOfTheirControlAndCode) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.name);
        SettingsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        c.act(dialog);
        EXPECT_EQ(dialog.log, c.expected);
        EXPECT_TRUE(dialog.visible());
    }
}

// ---- Controls --------------------------------------------------------------------------------

TEST(WindowControls, TypingReplacesTheSelection) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.create(nullptr));
    Edit& name = dialog.name();
    // selectAll first, so the typed text replaces "Метан", which onInitDialog put there.
    name.selectAll();
    name.type("Этан");
    EXPECT_EQ(name.text(), "Этан");
    // The caret sits after the typed text, in bytes.
    EXPECT_EQ(name.selectionStart(), static_cast<int>(std::string("Этан").size()));
    // The caret is after "Этан", so "-d" is appended.
    name.type("-d");
    EXPECT_EQ(name.text(), "Этан-d");
    // Each backspace removes a whole character: "Этан-d" becomes "Этан-", then "Этан", then "Эта",
    // the last step taking two bytes. Each step adds one log entry.
    name.backspace();
    name.backspace();
    name.backspace();
    EXPECT_EQ(name.text(), "Эта");
    // With readOnly set, typing neither changes the text nor notifies, so the log ends at "name
    // Эта".
    name.readOnly = true;
    name.type("x");
    EXPECT_EQ(name.text(), "Эта");
    EXPECT_EQ(dialog.log, (Log{"name Этан", "name Этан-d", "name Этан-", "name Этан", "name Эта"}));
}

// The Delete key in an edit: the selection, or the one character after the caret (all its UTF-8
// bytes); nothing at the end of the text.
TEST(WindowControls, DeleteErasesTheSelectionOrTheNextCharacter) {
    struct Case {
        const char* text;
        int start, end;  // selection in bytes
        const char* left;
        int caret;
    };
    // Each Cyrillic letter here takes two bytes, so "Этан" is 8 bytes. The range 2 to 6 covers "т"
    // and "а" and leaves "Эн". In "C2H6" the one-byte "2" goes.
    const Case cases[] = {
        {"Этан", 0, 0, "тан", 0},  {"Этан", 2, 2, "Эан", 2},  // after "Э": the two bytes of "т"
        {"Этан", 8, 8, "Этан", 8},                            // at the end
        {"Этан", 2, 6, "Эн", 2},                              // a selection
        {"C2H6", 1, 1, "CH6", 1},
    };
    for (const Case& c : cases) {
        SettingsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        Edit& name = dialog.name();
        name.setText(c.text);
        // pressKey goes to the focused window, so without this call the Delete would reach
        // nothing.
        name.setFocus();
        name.setSelection(c.start, c.end);
        Window::pressKey(Key::Delete);
        EXPECT_EQ(name.text(), c.left) << c.text << " " << c.start << "-" << c.end;
        EXPECT_EQ(name.selectionStart(), c.caret);
        EXPECT_EQ(name.selectionEnd(), c.caret);
    }
}

// Up and Down move the focused row and select it alone, without a click for the parent.
TEST(WindowControls, ArrowKeysMoveTheListsFocusAndSelection) {
    // A dialog with a single control, the list view with id 50, built field by field in the
    // aggregate's declaration order.
    Dialog dialog(DialogTemplate{900,
                                 "",
                                 "MS Shell Dlg",
                                 8,
                                 100,
                                 100,
                                 false,
                                 false,
                                 {{50, Kind::ListView, "", 0, 0, 100, 100}}});
    ASSERT_TRUE(dialog.create(nullptr));
    auto& list = dialog.itemAs<ListView>(50);
    list.insertColumn(0, "Проба", 0, 50);
    for (int i = 0; i < 3; ++i)
        list.insertItem(i, "проба " + std::to_string(i + 1));
    // The arrow keys go to the focused window, so the list takes the focus first.
    list.setFocus();
    struct Step {
        Key key;
        int focused;
    };
    // No row has the focus at first: either key starts at the first row.
    for (const Step& step :
         {Step{Key::Down, 0}, Step{Key::Down, 1}, Step{Key::Down, 2}, Step{Key::Down, 2},
          Step{Key::Up, 1}, Step{Key::Up, 0}, Step{Key::Up, 0}}) {
        Window::pressKey(step.key);
        EXPECT_EQ(list.focusedRow(), step.focused);
        EXPECT_EQ(list.selectedRows(), std::vector<int>{step.focused});
    }
}

// choose(2) picks "ppm", the third unit. The index -1 means no selection, and the text is cleared
// with it.
TEST(WindowControls, ClearingTheComboSelectionClearsItsText) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.create(nullptr));
    auto& units = dialog.itemAs<ComboBox>(kUnitList);
    units.choose(2);
    EXPECT_EQ(units.text(), "ppm");
    units.setCurrentSelection(-1);
    EXPECT_EQ(units.currentSelection(), -1);
    EXPECT_EQ(units.text(), "");
}

struct RadioCase {
    const char* name;
    std::vector<int> clicks;
    // Checked state of linear, square, zero, first, ascending, descending.
    std::vector<bool> checked;
};

// The six flags follow the ids in the test: linear, square, zero, first, ascending, descending.
// Example: kOrderDesc then kOrderAsc unchecks kOrderDesc, so the buttons after the check box act
// as one group, while the first two groups keep their own state.
const RadioCase kRadioCases[] = {
    {"nothing clicked", {}, {true, false, true, false, false, false}},
    {"second of the first group", {kModeSquare}, {false, true, true, false, false, false}},
    {"back to the first", {kModeSquare, kModeLinear}, {true, false, true, false, false, false}},
    {"second group leaves the first alone",
     {kModeSquare, kBaseFirst},
     {false, true, false, true, false, false}},
    {"group start of a later group",
     {kBaseFirst, kBaseZero},
     {true, false, true, false, false, false}},
    {"group behind the check box", {kOrderDesc}, {true, false, true, false, false, true}},
    {"within the group behind the check box",
     {kOrderDesc, kOrderAsc, kBaseFirst},
     {true, false, false, true, true, false}},
    {"clicking the checked one keeps it",
     {kModeLinear, kModeLinear},
     {true, false, true, false, false, false}},
};

// Each case clicks by id on a new dialog, so no state carries over from the case before.
TEST(WindowControls, RadioButtonsCheckOneButtonPerGroup) {
    const int ids[] = {kModeLinear, kModeSquare, kBaseZero, kBaseFirst, kOrderAsc, kOrderDesc};
    for (const RadioCase& c : kRadioCases) {
        SCOPED_TRACE(c.name);
        SettingsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        for (int id : c.clicks)
            dialog.clickButton(id);
        std::vector<bool> checked;
        for (int id : ids)
            checked.push_back(dialog.button(id).checked());
        EXPECT_EQ(checked, c.checked);
    }
}

// ---- Keys ------------------------------------------------------------------------------------

struct ModalKeyCase {
    const char* name;
    Key key;
    bool control;
    intptr_t result;
    int okCount;
    int cancelCount;
};

// The control flag is passed to pressKey as the modifier state, and no case sets it.
const ModalKeyCase kModalKeys[] = {
    {"Enter is OK", Key::Enter, false, kIdOk, 1, 0},
    {"Escape is Cancel", Key::Escape, false, kIdCancel, 0, 1},
    // Any other key leaves the dialog open; the driver's return then closes it with the close
    // box, which is the Cancel command.
    {"Delete", Key::Delete, false, kIdCancel, 0, 1},
    {"Tab", Key::Tab, false, kIdCancel, 0, 1},
};

// The driver runs while doModal is running. Typing "x" first proves the key goes to the focused
// name edit. Enter or Escape ends the run inside the driver, so running() is already false there.
TEST(WindowKeys, EnterAndEscapeEndAModalDialog) {
    for (const ModalKeyCase& c : kModalKeys) {
        SCOPED_TRACE(c.name);
        SettingsDialog dialog;
        bool runningAfterKey = true;
        bool focusOnName = false;
        ModalDriverScope driver([&](Dialog& d) {
            auto& s = dynamic_cast<SettingsDialog&>(d);
            focusOnName = s.name().hasFocus();
            s.name().type("x");
            Window::pressKey(c.key, c.control);
            runningAfterKey = s.running();
        });
        // The result comes from the key for Enter and Escape. For any other key it comes from the
        // close performed when the driver returns.
        EXPECT_EQ(dialog.doModal(nullptr), c.result);
        EXPECT_TRUE(focusOnName);
        EXPECT_EQ(runningAfterKey, c.key != Key::Enter && c.key != Key::Escape);
        EXPECT_EQ(dialog.okCount, c.okCount);
        EXPECT_EQ(dialog.cancelCount, c.cancelCount);
        // Every ending hides the dialog.
        EXPECT_FALSE(dialog.visible());
    }
}

struct PanelKeyCase {
    const char* name;
    bool swallowKeys;
    Key key;
    bool visibleAfter;
    int okCount;
    int cancelCount;
    std::vector<Key> seenByEdit;
};

const PanelKeyCase kPanelKeys[] = {
    {"Enter hides a panel", false, Key::Enter, false, 1, 0, {Key::Enter}},
    {"Escape hides a panel", false, Key::Escape, false, 0, 1, {Key::Escape}},
    {"Delete reaches the edit only", false, Key::Delete, true, 0, 0, {Key::Delete}},
    {"a swallowed Enter reaches nobody", true, Key::Enter, true, 0, 0, {}},
    {"a swallowed Escape reaches nobody", true, Key::Escape, true, 0, 0, {}},
    {"keys it does not swallow still reach the edit", true, Key::Delete, true, 0, 0, {Key::Delete}},
};

// A fresh owner and panel per case, so no focus or state carries over.
TEST(WindowKeys, PanelEndsOnEnterAndEscapeUnlessItSwallowsThem) {
    for (const PanelKeyCase& c : kPanelKeys) {
        SCOPED_TRACE(c.name);
        Window owner(Kind::Dialog);
        NotesPanel panel(c.swallowKeys);
        // A child panel is created hidden, so it has to be shown before a key can reach its edit.
        ASSERT_TRUE(panel.create(&owner));
        EXPECT_FALSE(panel.visible());
        panel.show(true);
        panel.note.setFocus();
        Window::pressKey(c.key);
        // Enter and Escape hide the panel through onOK and onCancel when they are not swallowed.
        // Delete changes only the edit's list.
        EXPECT_EQ(panel.visible(), c.visibleAfter);
        EXPECT_EQ(panel.okCount, c.okCount);
        EXPECT_EQ(panel.cancelCount, c.cancelCount);
        EXPECT_EQ(panel.note.keys, c.seenByEdit);
    }
}

// The panel swallows Enter and Escape for itself, yet a modal dialog it owns still ends on them.
// Its preTranslateKey does not filter keys meant for that dialog.
TEST(WindowKeys, ModalDialogOwnedByAQuietPanelStillEndsOnEnterAndEscape) {
    for (const Key key : {Key::Enter, Key::Escape}) {
        SCOPED_TRACE(key == Key::Enter ? "Enter" : "Escape");
        Window owner(Kind::Dialog);
        NotesPanel panel(true);
        ASSERT_TRUE(panel.create(&owner));
        panel.show(true);
        intptr_t result = 0;
        bool runningAfterKey = true;
        // doModal runs inside the Open button's notification, so the driver below is called from
        // within the click.
        panel.openAction = [&](NotesPanel& p) {
            SettingsDialog dialog;
            result = dialog.doModal(&p);
        };
        // The driver scope must already be in place when the click starts doModal.
        ModalDriverScope driver([&](Dialog& d) {
            Window::pressKey(key);
            runningAfterKey = d.running();
        });
        panel.itemAs<Button>(kOpenButton).click();
        EXPECT_FALSE(runningAfterKey);
        EXPECT_EQ(result, key == Key::Enter ? kIdOk : kIdCancel);
        // The panel itself was not touched.
        EXPECT_TRUE(panel.visible());
        EXPECT_EQ(panel.okCount + panel.cancelCount, 0);
    }
}

// ---- Focus -----------------------------------------------------------------------------------

struct HideCase {
    const char* name;
    // A value of 0 names the panel, and any other value is the template id of a control.
    int hidden;  // 0: the panel itself
    bool focusKept;
};

const HideCase kHideCases[] = {
    {"hiding the panel", 0, false},
    {"hiding the focused edit", kNoteEdit, false},
    {"hiding another control", kOpenButton, true},
};

TEST(WindowFocus, HidingTheWindowThatHoldsTheFocusDropsIt) {
    for (const HideCase& c : kHideCases) {
        SCOPED_TRACE(c.name);
        Window owner(Kind::Dialog);
        NotesPanel panel(false);
        ASSERT_TRUE(panel.create(&owner));
        panel.show(true);
        panel.note.setFocus();
        ASSERT_TRUE(panel.note.hasFocus());
        // The cast gives both branches of the conditional the type Window&.
        Window& hidden = c.hidden == 0 ? static_cast<Window&>(panel) : *panel.item(c.hidden);
        hidden.show(false);
        EXPECT_EQ(panel.note.hasFocus(), c.focusKept);
        // Hiding the focused window, or any window it sits in, leaves no focus at all. It does not
        // pass the focus to another window.
        EXPECT_EQ(Window::focused() != nullptr, c.focusKept);
        EXPECT_EQ(panel.note.killFocusCount, c.focusKept ? 0 : 1);
        // Keys go nowhere without a focus; the panel stays as it is.
        Window::pressKey(Key::Escape);
        // Since this panel does not swallow keys, Escape cancels it only while the edit still
        // holds the focus.
        EXPECT_EQ(panel.cancelCount, c.focusKept ? 1 : 0);
    }
}

TEST(WindowFocus, OpeningADialogFocusesItsFirstEnabledControl) {
    Window owner(Kind::Dialog);
    NotesPanel panel(false);
    // A panel is hidden until shown, so it takes no focus while it is created.
    Window* before = Window::focused();
    ASSERT_TRUE(panel.create(&owner));
    EXPECT_EQ(Window::focused(), before);

    // Here the panel is created as a top-level window rather than a child, and create alone puts
    // the focus on its edit.
    NotesPanel dialog(false, false);
    ASSERT_TRUE(dialog.create(nullptr));
    // The static text is skipped; the first control that takes input gets the focus.
    EXPECT_TRUE(dialog.note.hasFocus());
}

// ---- Message queue ---------------------------------------------------------------------------

TEST(WindowQueue, PostedMessagesArriveAfterTheOutermostHandlerReturns) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.create(nullptr));
    std::size_t pendingInHandler = 0;
    dialog.applyAction = [&](SettingsDialog& d) {
        postMessage(d, kRefreshMessage);
        // A nested operator action inside the handler must not deliver it yet.
        d.name().type("!");
        // Still 1 here: the nested type() ran handlers of its own, but it did not pump the queue.
        pendingInHandler = pendingMessages();
    };
    dialog.clickButton(kApplyButton);
    EXPECT_EQ(pendingInHandler, 1u);
    EXPECT_EQ(pendingMessages(), 0u);
    // The message posted while delivering the first one comes right after it.
    EXPECT_EQ(dialog.log, (Log{"apply", "name !Метан", "apply done", "message 1", "message 2"}));
}

TEST(WindowQueue, MessagesToADestroyedWindowAreNeverDelivered) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.create(nullptr));
    dialog.applyAction = [&](SettingsDialog& d) {
        // Both windows log into the dialog's log, so the order of delivery can be seen next to its
        // entries.
        auto other = std::make_unique<MessageLogWindow>(d.log);
        postMessage(*other, kRefreshMessage);
        postMessage(d, kFollowUpMessage);
        auto kept = std::make_unique<MessageLogWindow>(d.log);
        postMessage(*kept, kFollowUpMessage);
        // The message to `other` was posted before it was destroyed and is dropped. The two
        // messages left arrive in the order they were posted.
        other.reset();
        // `kept` goes only after the queue has been pumped, so it hears its message.
        deleteLater(std::move(kept));
    };
    dialog.clickButton(kApplyButton);
    EXPECT_EQ(dialog.log, (Log{"apply", "apply done", "message 2", "other window 2"}));
    EXPECT_EQ(pendingMessages(), 0u);
}

TEST(WindowQueue, DeleteLaterKeepsTheWindowUntilTheHandlerHasReturned) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.create(nullptr));
    bool alive = false;
    bool aliveAtHandlerEnd = false;
    dialog.applyAction = [&](SettingsDialog&) {
        // The window is owned by the queue from here on, so it is still alive when the handler
        // ends.
        deleteLater(std::make_unique<LifeWatch>(alive));
        aliveAtHandlerEnd = alive;
    };
    dialog.clickButton(kApplyButton);
    EXPECT_TRUE(aliveAtHandlerEnd);
    // Gone once clickButton returns, after the queue has been pumped.
    EXPECT_FALSE(alive);
}

// The inner dialog's modal run delivers its messages while it runs. The inner log has both
// messages before OK is clicked, and the outer log gets none of them.
TEST(WindowQueue, MessagePostedInsideAModalDialogArrivesWhileItRuns) {
    SettingsDialog outer;
    ASSERT_TRUE(outer.create(nullptr));
    Log innerLogAfterClick;
    intptr_t result = 0;
    outer.applyAction = [&](SettingsDialog& o) {
        SettingsDialog inner;
        inner.applyAction = [](SettingsDialog& i) { postMessage(i, kRefreshMessage); };
        ModalDriverScope driver([&](Dialog& d) {
            auto& i = dynamic_cast<SettingsDialog&>(d);
            i.clickButton(kApplyButton);
            innerLogAfterClick = i.log;
            i.clickButton(kOk);
        });
        result = inner.doModal(&o);
    };
    outer.clickButton(kApplyButton);
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(innerLogAfterClick, (Log{"apply", "apply done", "message 1", "message 2"}));
    EXPECT_EQ(outer.log, (Log{"apply", "apply done"}));
}

// ---- Modal runs ------------------------------------------------------------------------------

TEST(WindowModal, WithoutADriverNoDialogIsShown) {
    // With no driver, doModal returns -1 without creating the dialog or calling onInitDialog.
    ModalDriverScope driver(nullptr);
    SettingsDialog dialog;
    EXPECT_EQ(dialog.doModal(nullptr), -1);
    EXPECT_EQ(dialog.initCount, 0);
    EXPECT_FALSE(dialog.created());
}

TEST(WindowModal, DriverLeavingTheDialogOpenGivesCancel) {
    bool runningInDriver = false;
    // The driver only looks and returns. Leaving the dialog open ends the run with Cancel, without
    // calling onOK.
    ModalDriverScope driver([&](Dialog& d) { runningInDriver = d.running() && d.visible(); });
    SettingsDialog dialog;
    EXPECT_EQ(dialog.doModal(nullptr), kIdCancel);
    EXPECT_TRUE(runningInDriver);
    EXPECT_FALSE(dialog.running());
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(dialog.okCount, 0);
}

// The owner is a child-style dialog with no parent of its own. The modal dialog keeps it as owner
// without becoming its child: its origin is screen (0, 0), not inside the owner's rect.
TEST(WindowModal, FocusGoesBackToTheOwnersWindowAndTheDialogStandsOnTheScreen) {
    SettingsDialog owner(true);
    owner.create(nullptr);
    owner.show(true);
    owner.setRect({100, 50, 600, 400});
    owner.name().setFocus();
    Point dialogOrigin{-1, -1};
    ModalDriverScope driver([&](Dialog& d) {
        dialogOrigin = d.clientToScreen({0, 0});
        EXPECT_EQ(d.owner(), &owner);
        EXPECT_EQ(d.parent(), nullptr);
        d.clickButton(kOk);
    });
    SettingsDialog dialog;
    EXPECT_EQ(dialog.doModal(&owner), kIdOk);
    EXPECT_EQ(dialogOrigin, (Point{0, 0}));
    // When the run ends, the focus goes back to the window that held it before, and the owner link
    // is cleared.
    EXPECT_TRUE(owner.name().hasFocus());
    EXPECT_EQ(dialog.owner(), nullptr);
}

TEST(WindowModal, FocusIsNotGivenBackToAWindowDestroyedMeanwhile) {
    auto edit = std::make_unique<Edit>(5);
    edit->setFocus();
    ModalDriverScope driver([&](Dialog& d) {
        // The window that held the focus before the run is destroyed inside it. At the end no
        // focus is restored rather than given to a destroyed window.
        edit.reset();
        d.clickButton(kCancel);
    });
    SettingsDialog dialog;
    EXPECT_EQ(dialog.doModal(nullptr), kIdCancel);
    EXPECT_EQ(Window::focused(), nullptr);
}

TEST(WindowModal, ButtonsEndTheDialogWithTheirResult) {
    const std::pair<int, intptr_t> cases[] = {{kOk, kIdOk}, {kCancel, kIdCancel}};
    // One driver scope per case, so each run clicks its own button.
    for (const auto& [button, result] : cases) {
        SCOPED_TRACE(button);
        ModalDriverScope driver([&](Dialog& d) { d.clickButton(button); });
        SettingsDialog dialog;
        EXPECT_EQ(dialog.doModal(nullptr), result);
    }
}

// A dialog with a list and a check box of its own, filled on every opening.
class ChannelsDialog : public SettingsDialog {
public:
    // Binding the members lets the template use these objects for its list and check box. Each run
    // rebuilds them, as the test below shows.
    ChannelsDialog() {
        bindControl(kResultList, channels);
        bindControl(kAutoCheck, autoCheck);
    }

    ListView channels;
    Button autoCheck{Kind::CheckBox};

protected:
    // The list is filled before the base initialisation. Reopening does not add rows twice,
    // because the controls start empty on each run.
    bool onInitDialog() override {
        channels.insertColumn(0, "Канал", kColumnLeft, 60);
        channels.insertColumn(1, "Детектор", kColumnLeft, 80);
        channels.insertItem(0, "1");
        channels.setItemText(0, 1, "ПИД");
        return SettingsDialog::onInitDialog();
    }
};

// The first run changes everything and ends with OK. The second still sees three units, two tabs,
// "Метан", an unchecked box and one row, because each opening builds the controls again.
TEST(WindowModal, EachRunBuildsTheControlsAgain) {
    struct Seen {
        int units = 0;
        int tabs = 0;
        std::string name;
        bool autoChecked = false;
        int columns = 0;
        int rows = 0;
        bool focusOnName = false;
    };
    std::vector<Seen> seen;
    ModalDriverScope driver([&](Dialog& d) {
        auto& c = dynamic_cast<ChannelsDialog&>(d);
        seen.push_back({c.itemAs<ComboBox>(kUnitList).count(),
                        c.itemAs<TabControl>(kPageTabs).count(), c.name().text(),
                        c.autoCheck.checked(), c.channels.columnCount(), c.channels.itemCount(),
                        c.name().hasFocus()});
        // The operator changes everything, then leaves with OK the first time.
        c.name().selectAll();
        c.name().type("Этан");
        c.itemAs<ComboBox>(kUnitList).choose(2);
        c.autoCheck.click();
        c.channels.clickRow(0, 0);
        // seen already holds this run's entry, so a size of 1 means the first run.
        c.clickButton(seen.size() == 1 ? kOk : kCancel);
    });
    ChannelsDialog dialog;
    EXPECT_EQ(dialog.doModal(nullptr), kIdOk);
    EXPECT_FALSE(dialog.created());
    EXPECT_EQ(dialog.doModal(nullptr), kIdCancel);
    EXPECT_EQ(dialog.initCount, 2);
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.units, 3);
        EXPECT_EQ(s.tabs, 2);
        EXPECT_EQ(s.name, "Метан");
        EXPECT_FALSE(s.autoChecked);
        EXPECT_EQ(s.columns, 2);
        EXPECT_EQ(s.rows, 1);
        EXPECT_TRUE(s.focusOnName);
    }
}

// ---- Layout ----------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    // After the id, the four numbers are percentages of the size change applied to left, top,
    // width and height. Example: 50 of a 40-unit wider dialog moves the left edge by 20 and widens
    // by 20.
    LayoutRule rule;
    int dLeft, dTop, dWidth, dHeight;  // expected change for a dialog 40 wider and 20 higher
};

const LayoutCase kLayoutCases[] = {
    {"list grows with the dialog", {kResultList, 0, 0, 100, 100}, 0, 0, 40, 20},
    {"OK follows the lower right corner", {kOk, 100, 100, 0, 0}, 40, 20, 0, 0},
    {"half of the change", {kApplyButton, 50, 0, 50, 0}, 20, 0, 20, 0},
    {"height only", {kNameEdit, 0, 0, 0, 100}, 0, 0, 0, 20},
};

TEST(WindowLayout, ControlsFollowAResizeByTheirRules) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        SettingsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        dialog.setLayout({c.rule});
        const Rect initial = dialog.item(c.rule.id)->rect();
        const Rect cancelInitial = dialog.item(kCancel)->rect();
        const Rect frame = dialog.rect();

        // The frame grows by 40 in width and 20 in height. Its left and top stay put.
        dialog.setRect({frame.left, frame.top, frame.right + 40, frame.bottom + 20});
        const Rect grown = dialog.item(c.rule.id)->rect();
        EXPECT_EQ(grown.left - initial.left, c.dLeft);
        EXPECT_EQ(grown.top - initial.top, c.dTop);
        EXPECT_EQ(grown.width() - initial.width(), c.dWidth);
        EXPECT_EQ(grown.height() - initial.height(), c.dHeight);
        // A control without a rule stays where the template put it.
        EXPECT_EQ(dialog.item(kCancel)->rect(), cancelInitial);

        // Moving the dialog without resizing it changes nothing; back to its size, back in place.
        dialog.setRect(dialog.rect().offset(30, 30));
        EXPECT_EQ(dialog.item(c.rule.id)->rect(), grown);
        dialog.setRect(frame);
        EXPECT_EQ(dialog.item(c.rule.id)->rect(), initial);
    }
}

// ---- Message boxes ---------------------------------------------------------------------------

TEST(WindowMessageBox, SinkSeesEveryBoxUntilThePreviousOneIsBack) {
    std::vector<std::tuple<std::string, std::string, unsigned>> seen;
    // setMessageBoxSink returns the sink it replaces. The recorder answers No to everything.
    MessageBoxSink previous =
        setMessageBoxSink([&](const std::string& text, const std::string& caption, unsigned type) {
            seen.emplace_back(text, caption, type);
            return kIdNo;
        });
    EXPECT_EQ(messageBox("Удалить компонент?", "Компоненты", kYesNo | kIconQuestion), kIdNo);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_tuple(std::string("Удалить компонент?"), std::string("Компоненты"),
                                       kYesNo | kIconQuestion));

    // Putting the previous sink back hands ours back. A direct call still records, but messageBox
    // no longer reaches the recorder, so the count stays at 2.
    MessageBoxSink mine = setMessageBoxSink(std::move(previous));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine("x", "y", kOk), kIdNo);  // the recorder came back to us
    EXPECT_EQ(seen.size(), 2u);
    messageBox("после восстановления", "vetra", kOk);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(WindowMessageBox, DefaultSinkAnswersWithTheFirstButton) {
    const std::pair<unsigned, int> cases[] = {
        {kOk, kIdOk},
        {kOkCancel | kIconWarning, kIdOk},
        {kYesNo, kIdYes},
        {kYesNo | kIconQuestion, kIdYes},
    };
    // An empty sink means the default: it answers with the first button of the type, OK or Yes,
    // and the icon bits do not change the answer.
    MessageBoxSink previous = setMessageBoxSink({});
    for (const auto& [type, answer] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(messageBox("Текст", "Заголовок", type), answer);
    }
    // The previous sink is put back so that later tests see it.
    setMessageBoxSink(std::move(previous));
}

// ---- Menus -----------------------------------------------------------------------------------

struct MenuCase {
    const char* name;
    int picked;
    Log expected;
};

// The range runs from 2000 to 2009 inclusive, so 1999 and 2010 reach no handler. A return of 0
// means the menu was dismissed, and only "menu closed" is logged.
const MenuCase kMenuCases[] = {
    {"first of the range", kFirstCommand, {"menu closed", "command 2000"}},
    {"last of the range", kLastCommand, {"menu closed", "command 2009"}},
    {"an item with its own entry", kOwnCommand, {"menu closed", "own command 2005"}},
    {"just past the range", kLastCommand + 1, {"menu closed"}},
    {"just before the range", kFirstCommand - 1, {"menu closed"}},
    {"dismissed", 0, {"menu closed"}},
};

TEST(WindowMenu, PickedItemReachesTheOwnerAfterTheHandler) {
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.name);
        SettingsDialog dialog;
        ASSERT_TRUE(dialog.create(nullptr));
        dialog.menu.append("Показать", kFirstCommand, true);
        dialog.menu.append("Скрыть", kLastCommand, false);
        std::vector<std::string> shown;
        Point at{-1, -1};
        // The driver sees the menu's items and the screen point. Its return value is the picked
        // command.
        MenuDriverScope driver([&](const PopupMenu& menu, Point screen) {
            for (const MenuItem& item : menu.items)
                shown.push_back(item.text);
            at = screen;
            return c.picked;
        });
        dialog.clickButton(kMenuButton);
        EXPECT_EQ(dialog.log, c.expected);
        EXPECT_EQ(shown, (std::vector<std::string>{"Показать", "Скрыть"}));
        const Button& b = dialog.button(kMenuButton);
        // The menu opens at the bottom left of the Menu button.
        EXPECT_EQ(at, (Point{b.rect().left, b.rect().bottom}));
        EXPECT_TRUE(dialog.visible());
    }
}

TEST(WindowMenu, WithoutADriverOrItemsNothingIsPicked) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.create(nullptr));
    bool asked = false;
    {
        // A null driver picks nothing, even with an item in the menu.
        MenuDriverScope driver(nullptr);
        dialog.menu.append("Показать", kFirstCommand, false);
        dialog.clickButton(kMenuButton);
    }
    {
        MenuDriverScope driver([&](const PopupMenu&, Point) {
            asked = true;
            return kFirstCommand;
        });
        // An empty menu is never shown to the driver, so `asked` stays false. Both clicks still
        // log "menu closed".
        dialog.menu.items.clear();
        dialog.clickButton(kMenuButton);
    }
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialog.log, (Log{"menu closed", "menu closed"}));
}

}  // namespace
}  // namespace vetra::ui
