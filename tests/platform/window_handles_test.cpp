// Window handles: one per live window, never given again, and the top-level windows they list.
#include "vetra/platform/ui/window_handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "vetra/platform/ui/controls.h"

namespace vetra::ui {
namespace {

bool listed(const Window& w) {
    const std::vector<Window*> top = topLevelWindows();
    return std::find(top.begin(), top.end(), &w) != top.end();
}

TEST(WindowHandles, AWindowKeepsItsHandleAndIsFoundByIt) {
    Static a, b;
    const WindowHandle ha = windowHandle(a);
    const WindowHandle hb = windowHandle(b);
    EXPECT_NE(ha, 0u);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(windowHandle(a), ha);
    EXPECT_EQ(windowFromHandle(ha), &a);
    EXPECT_EQ(windowFromHandle(hb), &b);
}

TEST(WindowHandles, NumbersThatAreNoHandleNameNoWindow) {
    Static a;
    const WindowHandle h = windowHandle(a);
    for (const WindowHandle wrong : {WindowHandle{0}, WindowHandle{1}, WindowHandle{0x1234}, h + 1})
        EXPECT_EQ(windowFromHandle(wrong), nullptr) << wrong;
}

TEST(WindowHandles, ADestroyedWindowsHandleNamesNoWindowEvenWhenItsPlaceIsReused) {
    auto first = std::make_unique<Static>();
    const WindowHandle old = windowHandle(*first);
    first.reset();
    EXPECT_EQ(windowFromHandle(old), nullptr);
    // A new window (perhaps at the same address) gets a handle of its own.
    auto second = std::make_unique<Static>();
    EXPECT_NE(windowHandle(*second), old);
    EXPECT_EQ(windowFromHandle(old), nullptr);
}

TEST(WindowHandles, TopLevelWindowsAreTheParentlessOnesWithAHandle) {
    Static owner, child, withoutHandle;
    child.setParent(&owner);
    windowHandle(owner);
    windowHandle(child);
    EXPECT_TRUE(listed(owner));
    EXPECT_FALSE(listed(child));
    EXPECT_FALSE(listed(withoutHandle));
    // A window that loses its parent becomes a top-level window.
    child.setParent(nullptr);
    EXPECT_TRUE(listed(child));
    const std::vector<Window*> top = topLevelWindows();
    const auto o = std::find(top.begin(), top.end(), &owner);
    const auto c = std::find(top.begin(), top.end(), &child);
    EXPECT_LT(o, c) << "listed in the order they got their handles";
}

}  // namespace
}  // namespace vetra::ui
