// The "Системные сообщения" tab: the message log of the last run as a read-only text, numbered,
// with check boxes that hide or show errors, warnings and information. The panel shows a log the
// calculation appends to; the session owns it.
#pragma once

#include <string>

#include "vetra/calc/message_log.h"
#include "vetra/platform/ui/controls.h"
#include "vetra/platform/ui/dialog.h"

namespace vetra {

inline constexpr int kMessageLogTemplate = 104;
inline constexpr int kMessageLogText = 1027;
inline constexpr int kShowErrorsBox = 1009;
inline constexpr int kShowWarningsBox = 1014;
inline constexpr int kShowInformationBox = 1017;

class CDlgMSG : public ui::Dialog {
public:
    explicit CDlgMSG(MessageLog& log);

    MessageLog& log() { return log_; }
    const MessageLog& log() const { return log_; }

    // Rebuilds the text from the log and puts it and the three check-box states into the controls.
    void render();
    const std::string& text() const { return text_; }

protected:
    // Clears the log and renders it: a fresh window says that there is nothing to report.
    bool onInitDialog() override;
    bool dispatchNotification(ui::Notification& n) override;
    // The panel is a dialog: Enter and Escape would close it.
    bool preTranslateKey(ui::Window& target, ui::Key key, bool control) override;

private:
    intptr_t onCheckBox(ui::Notification& n);

    MessageLog& log_;
    std::string text_;
    ui::Edit textArea_{kMessageLogText};
    ui::Button showErrors_{ui::Kind::CheckBox, kShowErrorsBox};
    ui::Button showWarnings_{ui::Kind::CheckBox, kShowWarningsBox};
    ui::Button showInformation_{ui::Kind::CheckBox, kShowInformationBox};
};

}  // namespace vetra
