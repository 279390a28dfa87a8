// System menus and system commands: the window hears the command first; what it leaves is done
// the default way.
#include "vetra/platform/ui/system_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"

namespace vetra::ui {
namespace {

constexpr int kAbout = 16;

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
    Recording() : Dialog(smallTemplate()) { create(nullptr); }
    std::vector<int> heard;
    std::vector<int> handled;
    int cancels = 0;

    intptr_t onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) override {
        if (message != kSysCommandMessage)
            return Dialog::onMessage(message, wparam, lparam);
        const int id = static_cast<int>(wparam);
        heard.push_back(id);
        const bool done = std::find(handled.begin(), handled.end(), id & 0xFFF0) != handled.end();
        return done ? kSysCommandDone : 0;
    }

protected:
    void onCancel() override {
        ++cancels;
        Dialog::onCancel();
    }
};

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

TEST(SystemMenu, DefaultsApplyWhenTheWindowLeavesTheCommand) {
    struct Case {
        const char* name;
        int command;
        bool startVisible;
        bool visibleAfter;
        int cancels;
    };
    const Case cases[] = {
        {"close is the dialog's Cancel", kScClose, true, false, 1},
        {"close with the free low bits set", kScClose | 0x2, true, false, 1},
        {"minimise hides", kScMinimize, true, false, 0},
        {"restore shows", kScRestore, false, true, 0},
        {"maximise shows", kScMaximize, false, true, 0},
        {"an unknown command does nothing", kAbout, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording w;
        w.show(c.startVisible);
        chooseSystemCommand(w, c.command);
        EXPECT_EQ(w.heard, std::vector<int>{c.command});
        EXPECT_EQ(w.visible(), c.visibleAfter);
        EXPECT_EQ(w.cancels, c.cancels);
    }
}

TEST(SystemMenu, AWindowThatCarriesTheCommandOutGetsNoDefault) {
    Recording w;
    w.handled = {kScClose};
    chooseSystemCommand(w, kScClose);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.cancels, 0);
}

TEST(SystemMenu, ClosingAPlainWindowHidesIt) {
    Static w;
    chooseSystemCommand(w, kScClose);
    EXPECT_FALSE(w.visible());
}

}  // namespace
}  // namespace vetra::ui
