// An owner-drawn static is painted by its owner through the device context a screen (or a
// picture of the control) gives it, and asks for painting through its observer.
#include <gtest/gtest.h>

#include <optional>

#include "temp_folder.h"
#include "vetra/platform/gfx/bitmap.h"
#include "vetra/platform/ui/control_picture.h"
#include "vetra/platform/ui/controls.h"

namespace vetra::ui {
namespace {

// An ink far from white, so painted pixels can be told apart from the unpainted background.
constexpr gfx::Colour kInk = gfx::rgb(8, 9, 230);

// The rect {20, 30, 80, 70} gives a 60 x 40 picture whose client area starts at 0,0. The owner
// fills up to area.right / 2 = 30, so columns 0 to 29 are ink and column 30 stays white, which
// shows the right edge is exclusive.
TEST(OwnerDrawnStatic, OwnerPaintsTheControlsClientArea) {
    Static chart(Kind::OwnerDrawnStatic, 1096);
    chart.setRect({20, 30, 80, 70});
    int paints = 0;
    gfx::Size seen;
    chart.draw = [&](Static& self, gfx::DeviceContext& dc) {
        ++paints;
        EXPECT_EQ(&self, &chart);
        seen = dc.size();
        const Rect area = self.clientRect();
        dc.fillRect({area.left, area.top, area.right / 2, area.bottom}, kInk);
    };
    // paintControl calls the draw callback exactly once and returns a bitmap the size of the
    // control.
    const gfx::Bitmap picture = paintControl(chart);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(seen, (gfx::Size{60, 40}));
    EXPECT_EQ(picture.pixel(0, 0), kInk);
    EXPECT_EQ(picture.pixel(29, 39), kInk);
    EXPECT_EQ(picture.pixel(30, 0), gfx::kWhite);
}

// A draw callback on a plain static is never called, and an owner-drawn static with no callback is
// left white.
TEST(OwnerDrawnStatic, PlainStaticsAndStaticsWithoutOwnerAreNotPainted) {
    int paints = 0;
    Static label(Kind::Static, 1);
    label.setRect({0, 0, 10, 10});
    label.draw = [&](Static&, gfx::DeviceContext&) { ++paints; };
    EXPECT_EQ(paintControl(label).pixel(5, 5), gfx::kWhite);
    EXPECT_EQ(paints, 0);

    Static empty(Kind::OwnerDrawnStatic, 2);
    empty.setRect({0, 0, 10, 10});
    EXPECT_EQ(paintControl(empty).pixel(5, 5), gfx::kWhite);
}

// redraw() only tells the observer; the observer sees it once and nothing is painted here.
TEST(OwnerDrawnStatic, RedrawAsksTheScreenToPaint) {
    Static chart(Kind::OwnerDrawnStatic, 1096);
    chart.setRect({0, 0, 10, 10});
    int asked = 0;
    chart.setObserver([&](Window&) { ++asked; });
    chart.redraw();
    EXPECT_EQ(asked, 1);
}

TEST(OwnerDrawnStatic, PictureIsWrittenAsPng) {
    testing::TempFolder folder("vetra-control");
    Static chart(Kind::OwnerDrawnStatic, 1096);
    chart.setRect({0, 0, 12, 8});
    chart.draw = [](Static&, gfx::DeviceContext& dc) { dc.fillRect({2, 2, 4, 4}, kInk); };
    // An empty string means the PNG was written.
    ASSERT_EQ(writeControlPng(chart, folder / "chart.png"), "");
    const std::optional<gfx::Bitmap> back = gfx::Bitmap::readPng(folder / "chart.png");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 12);
    EXPECT_EQ(back->pixel(3, 3), kInk);
    // fillRect {2, 2, 4, 4} covers pixels 2 and 3 only, so (3,3) is ink and (4,4) stays white
    // after the PNG is read back.
    EXPECT_EQ(back->pixel(4, 4), gfx::kWhite);
}

}  // namespace
}  // namespace vetra::ui
