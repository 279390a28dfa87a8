// System menus and system commands reached by window: the window hears the command; what it
// passes on to the default is carried out the standard way.
#include "vetra/platform/ui/system_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"

namespace vetra::ui {
namespace {

// An item the window adds to its menu. Its low four bits are zero, so the & 0xFFF0 mask in
// onSysCommand leaves it unchanged.
constexpr int kAbout = 16;

// Gives the dialog a single Cancel button, so the close command has a Cancel to reach.
DialogTemplate smallTemplate() {
    DialogTemplate t;
    t.id = 500;
    t.caption = "Окно";
    t.cx = 100;
    t.cy = 50;
    t.controls = {{Dialog::kIdCancelButton, Kind::Button, "Отмена", 5, 5, 40, 14, 0}};
    return t;
}

// Records the system commands it hears and carries out the ones it is told to.
class Recording : public Dialog {
public:
    // Created at construction with no parent, so every Recording is a live window from the start.
    Recording() : Dialog(smallTemplate()) { create(nullptr); }
    std::vector<int> heard;
    std::vector<int> handled;
    int cancels = 0;

protected:
    // Records the full id, but looks up id & 0xFFF0 in handled, so kScClose | 0x2 counts as
    // kScClose. Any command not in handled goes on to the default.
    void onSysCommand(int id) override {
        heard.push_back(id);
        if (std::find(handled.begin(), handled.end(), id & 0xFFF0) == handled.end())
            Dialog::onSysCommand(id);
    }
    void onCancel() override {
        ++cancels;
        Dialog::onCancel();
    }
};

// findSystemMenu gives null until systemMenu() creates the menu with its standard items, where the
// 0 entry sits between maximise and close. Items the window appends stay in that same vector, and
// later calls return it again.
TEST(SystemMenu, StartsWithTheStandardItemsAndKeepsWhatTheWindowAdds) {
    Static w;
    EXPECT_EQ(findSystemMenu(w), nullptr);
    std::vector<MenuItem>& menu = systemMenu(w);
    std::vector<int> ids;
    for (const MenuItem& item : menu)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{kScRestore, kScMinimize, kScMaximize, 0, kScClose}));
    menu.push_back({"Сведения о плагине...", kAbout, false});
    ASSERT_NE(findSystemMenu(w), nullptr);
    EXPECT_EQ(findSystemMenu(w)->back().text, "Сведения о плагине...");
    EXPECT_EQ(&systemMenu(w), findSystemMenu(w)) << "one menu per window";
}

// Each case shows a fresh Recording and chooses its commands. Every command is heard exactly as
// sent, low bits included, and the default then acts on the masked value.
TEST(SystemMenu, DefaultsApplyWhenTheWindowLeavesTheCommand) {
    struct Case {
        const char* name;
        std::vector<int> commands;
        bool visibleAfter;
        ShowState stateAfter;
        int cancels;
    };
    const Case cases[] = {
        {"close is the dialog's Cancel", {kScClose}, false, ShowState::Normal, 1},
        {"close with the free low bits set", {kScClose | 0x2}, false, ShowState::Normal, 1},
        {"minimise", {kScMinimize}, true, ShowState::Minimized, 0},
        {"restore after minimise", {kScMinimize, kScRestore}, true, ShowState::Normal, 0},
        {"maximise", {kScMaximize}, true, ShowState::Maximized, 0},
        {"an unknown command does nothing", {kAbout}, true, ShowState::Normal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording w;
        // Shown first, so close can be seen to hide the window and the others to leave it visible.
        w.show(true);
        for (int command : c.commands)
            chooseSystemCommand(w, command);
        EXPECT_EQ(w.heard, c.commands);
        EXPECT_EQ(w.visible(), c.visibleAfter);
        EXPECT_EQ(w.showState(), c.stateAfter);
        EXPECT_EQ(w.cancels, c.cancels);
    }
}

// When the window lists close in handled, the default never runs: onCancel is not called and the
// window stays visible.
TEST(SystemMenu, AWindowThatCarriesTheCommandOutGetsNoDefault) {
    Recording w;
    w.handled = {kScClose};
    chooseSystemCommand(w, kScClose);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.cancels, 0);
}

}  // namespace
}  // namespace vetra::ui
