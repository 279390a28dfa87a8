// The message log tab: what the operator reads after a run, and the check boxes that hide kinds.
#include "vetra/calc/message_log_panel.h"

#include <gtest/gtest.h>

namespace vetra {
namespace {

class MessageLogPanelTest : public ::testing::Test {
protected:
    // The panel is created without a parent and shown, so that its items exist and can be clicked
    // and focused.
    void SetUp() override {
        panel.create(nullptr);
        panel.show(true);
    }
    ui::Button& box(int id) { return panel.itemAs<ui::Button>(id); }
    // The text of the read-only edit control that the operator reads.
    const std::string& shown() { return panel.itemAs<ui::Edit>(kMessageLogText).text(); }

    MessageLog log;
    // Declared after log, so the panel is destroyed first and the log it refers to outlives it.
    CDlgMSG panel{log};
};

TEST_F(MessageLogPanelTest, FreshPanelHasNothingToReport) {
    EXPECT_EQ(shown(), "\r\n \tПредупреждений и ошибок нет.");
    EXPECT_EQ(panel.text(), shown());
    for (int id : {kShowErrorsBox, kShowWarningsBox, kShowInformationBox})
        EXPECT_TRUE(box(id).checked()) << id;
    EXPECT_TRUE(panel.itemAs<ui::Edit>(kMessageLogText).readOnly);
}

TEST_F(MessageLogPanelTest, CheckBoxesHideKindsAndTheNumbersFollow) {
    panel.log().appendError("Первая");
    panel.log().appendError("Вторая");
    panel.log().appendWarning("Третья");
    // Appending alone does not refresh the panel.
    EXPECT_EQ(shown(), "\r\n \tПредупреждений и ошибок нет.");
    // Only render rebuilds the text from the log.
    panel.render();
    EXPECT_EQ(shown(),
              "1.  Ошибка! \r\n\tПервая\r\n2.  Ошибка! \r\n\tВторая\r\n"
              "3. Предупреждение! \r\n\tТретья\r\n");

    box(kShowErrorsBox).click();
    EXPECT_FALSE(panel.log().showErrors);
    // Numbering runs over the entries shown, so the warning becomes 1 once errors are hidden.
    EXPECT_EQ(shown(), "1. Предупреждение! \r\n\tТретья\r\n");

    box(kShowWarningsBox).click();
    box(kShowInformationBox).click();
    // With every kind unchecked the text is empty, not the nothing-to-report line.
    EXPECT_EQ(shown(), "");

    box(kShowErrorsBox).click();
    EXPECT_EQ(shown(), "1.  Ошибка! \r\n\tПервая\r\n2.  Ошибка! \r\n\tВторая\r\n");
}

TEST_F(MessageLogPanelTest, AHiddenWarningStillReplacesTheNothingToReportText) {
    box(kShowWarningsBox).click();
    panel.log().clear();
    panel.log().appendWarning("Открыто градуировок больше чем требуется");
    panel.render();
    // Once the log holds a hidden warning, the panel shows nothing rather than the
    // nothing-to-report text.
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(box(kShowWarningsBox).checked());
}

TEST_F(MessageLogPanelTest, EnterAndEscapeDoNotCloseThePanel) {
    // Both an edit and a check box are tried, since either may hold the focus when a key arrives.
    for (int id : {kMessageLogText, kShowErrorsBox}) {
        panel.item(id)->setFocus();
        ui::Window::pressKey(ui::Key::Escape);
        ui::Window::pressKey(ui::Key::Enter);
        EXPECT_TRUE(panel.visible()) << id;
    }
}

}  // namespace
}  // namespace vetra
