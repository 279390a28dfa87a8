/*
 * Shows the session's message log in a read-only text area and keeps three check boxes in step
 * with its show flags. The constructor binds the controls to a template built in code. On opening,
 * the panel clears the log and renders it. A click on any box copies all three boxes into the
 * log's flags and renders again. So the text and the boxes are always rebuilt from the log itself.
 */
#include "vetra/calc/message_log_panel.h"

#include <array>

#include "vetra/platform/ui/message_map.h"

namespace vetra {
namespace {

// Template 104: a borderless child of the main window's lower tab control. The text area fills
// the panel below the row of check boxes.
ui::DialogTemplate messageLogTemplate() {
    ui::DialogTemplate t;
    t.id = kMessageLogTemplate;
    t.cx = 309;
    t.cy = 176;
    t.child = true;
    t.controls = {
        {kMessageLogText, ui::Kind::Edit, "", 7, 22, 295, 147},
        {kShowErrorsBox, ui::Kind::CheckBox, "Ошибки", 7, 7, 60, 10},
        {kShowWarningsBox, ui::Kind::CheckBox, "Предупреждения", 72, 7, 80, 10},
        {kShowInformationBox, ui::Kind::CheckBox, "Информация", 157, 7, 70, 10},
    };
    return t;
}

}  // namespace

CDlgMSG::CDlgMSG(MessageLog& log) : ui::Dialog(messageLogTemplate()), log_(log) {
    textArea_.readOnly = true;
    textArea_.multiLine = true;
    bindControl(kMessageLogText, textArea_);
    bindControl(kShowErrorsBox, showErrors_);
    bindControl(kShowWarningsBox, showWarnings_);
    bindControl(kShowInformationBox, showInformation_);
    setLayout({{kMessageLogText, 0, 0, 100, 100}});
}

void CDlgMSG::render() {
    // The rendered text is kept in text_, so text() returns exactly what the control was last
    // given.
    text_ = log_.render();
    textArea_.setText(text_);
    showErrors_.setChecked(log_.showErrors);
    showWarnings_.setChecked(log_.showWarnings);
    showInformation_.setChecked(log_.showInformation);
}

bool CDlgMSG::onInitDialog() {
    ui::Dialog::onInitDialog();
    log_.clear();
    render();
    return true;
}

bool CDlgMSG::dispatchNotification(ui::Notification& n) {
    // The map is static, so every panel shares it. All three boxes route to one handler.
    static const std::array<ui::MessageMapEntry<CDlgMSG>, 3> map{{
        ui::onControl(kShowErrorsBox, ui::kClicked, &CDlgMSG::onCheckBox),
        ui::onControl(kShowWarningsBox, ui::kClicked, &CDlgMSG::onCheckBox),
        ui::onControl(kShowInformationBox, ui::kClicked, &CDlgMSG::onCheckBox),
    }};
    return ui::dispatch<CDlgMSG>(*this, map, n);
}

intptr_t CDlgMSG::onCheckBox(ui::Notification&) {
    // Reading all three boxes, not only the clicked one, lets the handler ignore which
    // notification arrived.
    log_.showErrors = showErrors_.checked();
    log_.showWarnings = showWarnings_.checked();
    log_.showInformation = showInformation_.checked();
    render();
    return 0;
}

bool CDlgMSG::preTranslateKey(ui::Window&, ui::Key key, bool) {
    // Only these two keys are claimed. Every other key passes on to normal handling.
    return key == ui::Key::Escape || key == ui::Key::Enter;
}

}  // namespace vetra
