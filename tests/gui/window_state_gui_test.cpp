// Maximising, minimising and restoring a top-level window with the desktop's frame buttons: the
// model's system commands decide the state and the size (the screen's work area within the
// window's largest track size), the window lays out its controls by its resize rules, and the
// widgets follow; a state the model takes by itself shows on the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "vetra/gui/front_end.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/system_menu.h"

namespace vetra {
namespace {

using ui::Kind;

constexpr int kTable = 30, kButton = 31;

ui::DialogTemplate sizedDialog() {
    ui::DialogTemplate t;
    t.id = 720;
    t.caption = "Размеры";
    t.cx = 200;
    t.cy = 120;
    t.systemMenu = true;
    t.controls = {
        {kTable, Kind::ListView, "", 5, 5, 190, 90},
        {kButton, Kind::Button, "Закрыть", 145, 100, 50, 14},
    };
    return t;
}

// A window that may be limited in size; the table grows with it, the button keeps to the lower
// right corner.
class SizedDialog : public ui::Dialog {
public:
    explicit SizedDialog(std::optional<ui::Point> largest)
        : ui::Dialog(sizedDialog()), largest_(largest) {
        setLayout({{kTable, 0, 0, 100, 100}, {kButton, 100, 100, 0, 0}});
    }

protected:
    void onGetMinMaxInfo(ui::MinMaxInfo& info) override {
        if (largest_)
            info.maxTrackSize = *largest_;
    }

private:
    std::optional<ui::Point> largest_;
};

struct StateCase {
    const char* source;
    std::optional<ui::Point> largest;
};

QSize sizeOf(const ui::Rect& r) {
    return {r.width(), r.height()};
}

QRect rectOf(const ui::Rect& r) {
    return {r.left, r.top, r.width(), r.height()};
}

TEST(WindowState, TheFrameButtonsMaximiseMinimiseAndRestoreThroughTheModel) {
    const StateCase cases[] = {
        {"no limit: the screen's work area", std::nullopt},
        {"the window's largest track size", ui::Point{420, 260}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.source);
        const ui::Rect savedArea = ui::Window::workArea();
        gui::FrontEnd frontEnd;
        SizedDialog dialog(c.largest);
        ASSERT_TRUE(dialog.createOwned(nullptr));
        frontEnd.sync();
        QWidget* top = frontEnd.widgetOf(dialog);
        ASSERT_NE(top, nullptr);
        const QSize normal = sizeOf(dialog.rect());
        const ui::Rect table = dialog.item(kTable)->rect();

        top->setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        EXPECT_EQ(dialog.showState(), ui::ShowState::Maximized);
        const QRect screen = top->screen()->availableGeometry();
        const QSize expected =
            c.largest ? QSize(c.largest->x, c.largest->y)
                      : QSize(screen.width(), screen.height()) - (top->frameSize() - top->size());
        EXPECT_EQ(sizeOf(dialog.rect()), expected);
        EXPECT_EQ(top->size(), expected);
        EXPECT_TRUE(top->windowState() & Qt::WindowMaximized);
        // The table grew by the window's growth, and its widget is where the model put it.
        const ui::Rect grown = dialog.item(kTable)->rect();
        EXPECT_EQ(grown.width() - table.width(), expected.width() - normal.width());
        EXPECT_EQ(grown.height() - table.height(), expected.height() - normal.height());
        EXPECT_EQ(frontEnd.widgetOf(*dialog.item(kTable))->geometry(), rectOf(grown));
        EXPECT_EQ(frontEnd.widgetOf(*dialog.item(kButton))->geometry(),
                  rectOf(dialog.item(kButton)->rect()));

        top->setWindowState(top->windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_EQ(dialog.showState(), ui::ShowState::Minimized);

        // Restored from the task bar, a window minimised from maximised is maximised again.
        top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_EQ(dialog.showState(), ui::ShowState::Maximized);

        top->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        EXPECT_EQ(dialog.showState(), ui::ShowState::Normal);
        EXPECT_EQ(sizeOf(dialog.rect()), normal);
        EXPECT_EQ(top->size(), normal);
        EXPECT_EQ(dialog.item(kTable)->rect(), table);

        // The model's own command (its system menu) shows on the frame.
        ui::chooseSystemCommand(dialog, ui::kScMaximize);
        QApplication::processEvents();
        EXPECT_TRUE(top->windowState() & Qt::WindowMaximized);
        ui::chooseSystemCommand(dialog, ui::kScRestore);
        QApplication::processEvents();
        EXPECT_FALSE(top->windowState() & Qt::WindowMaximized);
        ui::Window::setWorkArea(savedArea);
    }
}

TEST(WindowState, AFrameDragStaysWithinTheTrackSizes) {
    gui::FrontEnd frontEnd;
    SizedDialog dialog(ui::Point{420, 260});
    ASSERT_TRUE(dialog.createOwned(nullptr));
    frontEnd.sync();
    QWidget* top = frontEnd.widgetOf(dialog);
    ASSERT_NE(top, nullptr);
    // The desktop is told the largest size, and a drag beyond it stops there.
    EXPECT_EQ(top->maximumSize(), QSize(420, 260));
    top->resize(900, 700);
    EXPECT_EQ(sizeOf(dialog.rect()), QSize(420, 260));
    EXPECT_EQ(top->size(), QSize(420, 260));
}

}  // namespace
}  // namespace vetra
