// The desktop's own pop-ups for the model's message boxes and pop-up menus: each runs modally and
// returns what the operator chose.
#pragma once

#include <QPoint>
#include <QWidget>
#include <string>

#include "vetra/platform/ui/menu.h"

namespace vetra::gui {

// A message box of the model's type (buttons in the low four bits, then the icon); returns the
// model's answer (kIdOk, kIdCancel, kIdYes, kIdNo). Closing it gives Cancel, No, or the OK of a
// box with one button.
int showMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                   unsigned type);

// A pop-up menu at a point of the desktop; returns the id of the chosen item, 0 when dismissed.
int showPopupMenu(const ui::PopupMenu& menu, const QPoint& at);

}  // namespace vetra::gui
