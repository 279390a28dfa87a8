// Every kind of control of a dialog template gets its widget at the template's place, mirrors the
// model (also a change a program makes outside any input) and hands the operator's clicks and keys
// to the model's entry points.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "vetra/gui/front_end.h"
#include "vetra/platform/gfx/device_context.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/geometry.h"

namespace vetra {
namespace {

using ui::Kind;

constexpr int kPush = 10, kCheck = 11, kFirstRadio = 12, kSecondRadio = 13, kGroup = 14, kEdit = 15,
              kDropDown = 16, kCombo = 17, kList = 18, kTabs = 19, kDate = 20, kLabel = 21,
              kOwnerDrawn = 22;

// The group box's rectangle, 5..125 across and 5..65 down, encloses the push button, the check box
// and both radio buttons. The two lists are given 60 units of height, which counts their
// dropped-down part.
ui::DialogTemplate everyKind() {
    ui::DialogTemplate t;
    t.id = 700;
    t.caption = "Все элементы";
    t.cx = 300;
    t.cy = 200;
    t.controls = {
        {kGroup, Kind::GroupBox, "Группа", 5, 5, 120, 60},
        {kPush, Kind::Button, "Кнопка", 10, 15, 50, 14},
        {kCheck, Kind::CheckBox, "Флажок", 10, 32, 60, 10},
        {kFirstRadio, Kind::RadioButton, "Первый", 70, 15, 50, 10},
        {kSecondRadio, Kind::RadioButton, "Второй", 70, 30, 50, 10},
        {kEdit, Kind::Edit, "Текст", 130, 5, 80, 12},
        {kDropDown, Kind::DropDownList, "", 130, 20, 80, 60},
        {kCombo, Kind::ComboBox, "", 130, 38, 80, 60},
        {kList, Kind::ListView, "", 5, 70, 140, 60},
        {kTabs, Kind::TabControl, "", 150, 70, 140, 60},
        {kDate, Kind::DateTimePicker, "", 220, 5, 75, 12},
        {kLabel, Kind::Static, "Подпись", 5, 140, 100, 10},
        {kOwnerDrawn, Kind::OwnerDrawnStatic, "", 150, 140, 60, 40},
    };
    return t;
}

// Records where the owner-drawn area was clicked.
class RecordingDialog : public ui::Dialog {
public:
    using ui::Dialog::Dialog;
    // One (value1, value2) pair for each click notification from the owner-drawn area; the click
    // test expects the widget-local position (7, 9) here.
    std::vector<std::pair<intptr_t, intptr_t>> clicks;
    // Records the click and still passes the notification to the base dialog, returning its
    // result, so the default handling is unchanged.
    bool onNotify(ui::Notification& n) override {
        if (n.id == kOwnerDrawn && n.code == ui::kClicked)
            clicks.emplace_back(n.value1, n.value2);
        return ui::Dialog::onNotify(n);
    }
};

// The members are built in declaration order: frontEnd first, then the dialog, then `created`. So
// createOwned has run before SetUp, and every test can assert on its result. The dialog is
// destroyed before the front end.
class ControlPeers : public ::testing::Test {
protected:
    void SetUp() override {
        // Marking the first radio as the start of a group puts the second radio in the same group.
        // Checking it gives the radio test its starting state.
        dialog.itemAs<ui::Button>(kFirstRadio).groupStart = true;
        dialog.itemAs<ui::Button>(kFirstRadio).setChecked(true);
        dialog.itemAs<ui::DateTimePicker>(kDate).setTime(1765198800);  // 2025-12-08 13:00 UTC
        // Syncs once so that every widget mirrors the model's starting state before a test reads
        // it.
        frontEnd.sync();
    }

    // Syncs on every lookup, so changes the model made since the last sync are in place. A control
    // without a widget throws with its id instead of handing back a null reference.
    QWidget& widget(int id) {
        frontEnd.sync();
        QWidget* w = frontEnd.widgetOf(*dialog.item(id));
        if (!w)
            throw std::runtime_error("no widget for control " + std::to_string(id));
        return *w;
    }

    gui::FrontEnd frontEnd;
    RecordingDialog dialog{everyKind()};
    bool created = dialog.createOwned(nullptr);
};

struct KindCase {
    int id;
    const char* widgetClass;
};

// The model rectangle and the widget geometry share coordinates, so an equal QRect means the
// widget sits exactly at the control's place.
TEST_F(ControlPeers, EveryKindHasItsWidgetWhereTheTemplatePutsIt) {
    ASSERT_TRUE(created);
    const KindCase cases[] = {
        {kGroup, "QGroupBox"},    {kPush, "QPushButton"},
        {kCheck, "QCheckBox"},    {kFirstRadio, "QRadioButton"},
        {kEdit, "QLineEdit"},     {kDropDown, "QComboBox"},
        {kCombo, "QComboBox"},    {kList, "QTableWidget"},
        {kDate, "QDateTimeEdit"}, {kLabel, "QLabel"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.widgetClass);
        QWidget& w = widget(c.id);
        EXPECT_STREQ(w.metaObject()->className(), c.widgetClass);
        const ui::Rect r = dialog.item(c.id)->rect();
        if (c.id == kDropDown || c.id == kCombo) {
            // The model's height includes the dropped-down list; the closed box is its own.
            EXPECT_EQ(w.geometry().topLeft(), QPoint(r.left, r.top));
            EXPECT_EQ(w.width(), r.width());
            EXPECT_LT(w.height(), r.height());
        } else {
            EXPECT_EQ(w.geometry(), QRect(r.left, r.top, r.width(), r.height()));
        }
    }
    // The tab control and the owner-drawn area are widgets of their own at their places.
    for (int id : {kTabs, kOwnerDrawn}) {
        const ui::Rect r = dialog.item(id)->rect();
        EXPECT_EQ(widget(id).geometry(), QRect(r.left, r.top, r.width(), r.height())) << id;
    }
}

// The owner paints through the platform's drawing context and the widget shows that picture; a
// click reaches the owner with its position in the area.
TEST_F(ControlPeers, AnOwnerDrawnAreaShowsWhatItsOwnerPaintsAndPassesClicksOn) {
    // Clicks on the area are sent as notifications only after notifiesClicks is set. The painter
    // splits the client area into two halves: pixel (2, 2) falls in the left colour, and (width-3,
    // height-3) in the right one.
    auto& area = dialog.itemAs<ui::Static>(kOwnerDrawn);
    area.notifiesClicks = true;
    area.draw = [](ui::Static& s, gfx::DeviceContext& dc) {
        const ui::Rect r = s.clientRect();
        dc.fillRect({0, 0, r.width() / 2, r.height()}, gfx::rgb(230, 8, 8));
        dc.fillRect({r.width() / 2, 0, r.width(), r.height()}, gfx::rgb(8, 9, 230));
    };
    // The redraw is only asked for here, and processEvents lets the repaint reach the widget
    // before grab() copies it.
    area.redraw();
    QApplication::processEvents();
    QWidget& w = widget(kOwnerDrawn);
    const QImage picture = w.grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(230, 8, 8));
    EXPECT_EQ(picture.pixelColor(w.width() - 3, w.height() - 3), QColor(8, 9, 230));

    // The position arrives unchanged as (value1, value2). The area's coordinates therefore start
    // at the widget's own top-left corner.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
    ASSERT_EQ(dialog.clicks.size(), 1u);
    EXPECT_EQ(dialog.clicks[0], std::make_pair(intptr_t{7}, intptr_t{9}));
}

// SetUp left the first radio checked. Clicking the second unchecks the first, both in the model
// and on screen.
TEST_F(ControlPeers, ARadioClickChecksItAloneInItsGroupAsTheModelDecides) {
    auto& first = dynamic_cast<QRadioButton&>(widget(kFirstRadio));
    auto& second = dynamic_cast<QRadioButton&>(widget(kSecondRadio));
    EXPECT_TRUE(first.isChecked());
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_FALSE(dialog.itemAs<ui::Button>(kFirstRadio).checked());
    EXPECT_TRUE(dialog.itemAs<ui::Button>(kSecondRadio).checked());
    EXPECT_FALSE(first.isChecked());
    EXPECT_TRUE(second.isChecked());
    // A second click on the checked one leaves it checked.
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_TRUE(dialog.itemAs<ui::Button>(kSecondRadio).checked());
    EXPECT_TRUE(second.isChecked());
}

// The widget needs the focus for the Space key to reach it. The mouse checks the box and Space
// unchecks it again, so both paths toggle.
TEST_F(ControlPeers, ACheckBoxTogglesWithTheMouseAndTheSpaceBar) {
    auto& check = dynamic_cast<QCheckBox&>(widget(kCheck));
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_TRUE(dialog.itemAs<ui::Button>(kCheck).checked());
    EXPECT_TRUE(check.isChecked());
    check.setFocus();
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_FALSE(dialog.itemAs<ui::Button>(kCheck).checked());
    EXPECT_FALSE(check.isChecked());
}

TEST_F(ControlPeers, TheDatePickersArrowKeyPicksTheNextDay) {
    auto& date = dynamic_cast<QDateTimeEdit&>(widget(kDate));
    date.setFocus();
    // Selecting the day section makes Up step by one day: 1765198800 + 86400 = 1765285200 seconds.
    date.setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&date, Qt::Key_Up);
    EXPECT_EQ(dialog.itemAs<ui::DateTimePicker>(kDate).time(), 1765198800 + 86400);
}

// These changes go through the model with no sync or input. processEvents alone carries them to
// the widgets. The hidden edit keeps its widget; it is only hidden.
TEST_F(ControlPeers, AProgramsChangeShowsOnTheNextTurnOfTheEventLoop) {
    QWidget& label = widget(kLabel);
    QWidget& push = widget(kPush);
    dialog.item(kLabel)->setText("Новая подпись");
    dialog.item(kPush)->enable(false);
    dialog.item(kEdit)->show(false);
    QApplication::processEvents();
    EXPECT_EQ(label.property("text").toString(), QStringLiteral("Новая подпись"));
    EXPECT_FALSE(push.isEnabled());
    ASSERT_NE(frontEnd.widgetOf(*dialog.item(kEdit)), nullptr);
    EXPECT_TRUE(frontEnd.widgetOf(*dialog.item(kEdit))->isHidden());
}

// An input method's events: what it commits is typed at the caret, a composition still under way
// is not the model's text yet.
TEST_F(ControlPeers, WhatAnInputMethodCommitsIsTypedAtTheCaret) {
    // preedit is the composition still being typed and commit is what the input method hands over.
    // "Текст" plus the commit "ё" gives "Текстё". A preedit alone leaves "Текст".
    const struct Case {
        const char* what;
        QString preedit;
        QString commit;
        const char* modelText;
    } cases[] = {
        {"one character committed", {}, QStringLiteral("ё"), "Текстё"},
        {"a word committed while the next is composed", QStringLiteral("ж"), QStringLiteral("ёж"),
         "Текстёж"},
        {"composing only", QStringLiteral("ж"), {}, "Текст"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the model text in each case so the cases don't build on each other. widget() then
        // syncs, so the line edit shows the reset text.
        dialog.item(kEdit)->setText("Текст");
        auto& line = static_cast<QLineEdit&>(widget(kEdit));
        line.setFocus();
        // Puts the caret at the end, so a commit is appended to the text.
        line.setCursorPosition(static_cast<int>(line.text().size()));
        QInputMethodEvent event(c.preedit, {});
        event.setCommitString(c.commit);
        QCoreApplication::sendEvent(&line, &event);
        QApplication::processEvents();
        EXPECT_EQ(dialog.item(kEdit)->text(), c.modelText);
        // The model keeps UTF-8, hence fromUtf8 for the comparison with the widget's text.
        EXPECT_EQ(line.text(), QString::fromUtf8(c.modelText));
    }
}

// Closing the top-level window acts as Cancel. The model dialog turns invisible, and the front end
// drops its widget, so widgetOf returns null.
TEST_F(ControlPeers, TheCloseBoxIsTheDialogsCancel) {
    frontEnd.sync();
    QWidget* top = frontEnd.widgetOf(dialog);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->windowTitle(), QStringLiteral("Все элементы"));
    top->close();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(frontEnd.widgetOf(dialog), nullptr);
}

}  // namespace
}  // namespace vetra
