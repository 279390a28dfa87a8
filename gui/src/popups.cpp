/*
 * Turns the model's message-box types and pop-up menus into Qt's modal QMessageBox and QMenu, and
 * maps the operator's choice back to the model's numbers. A message box's type is read in two
 * halves: icon() reads the icon bits, and buttons() reads the button bits and gives an ordered
 * list of standard buttons, each paired with the model's answer. showMessageBox depends on that
 * order: the first button is the default, and the last is the escape button and the fallback
 * answer. showPopupMenu stores each item's id in its action's data, so the chosen action gives the
 * id back directly.
 */
#include "popups.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "peer.h"
#include "vetra/platform/ui/message_box.h"

namespace vetra::gui {
namespace {

QMessageBox::Icon icon(unsigned type) {
    // Only the icon bits count, because the mask leaves out the four button bits, so a Yes/No box
    // with a warning icon still takes the warning case.
    switch (type & 0xF0) {
        case ui::kIconError:
            return QMessageBox::Critical;
        case ui::kIconQuestion:
            return QMessageBox::Question;
        case ui::kIconWarning:
            return QMessageBox::Warning;
        case ui::kIconInformation:
            return QMessageBox::Information;
        default:
            // Any other icon value, including none, shows a box with no icon.
            return QMessageBox::NoIcon;
    }
}

// The buttons of a type with the model's answer of each, the one closing the box gives last.
std::vector<std::pair<QMessageBox::StandardButton, int>> buttons(unsigned type) {
    // Only the low four bits choose the buttons; any value not matched below falls back to a
    // single OK.
    switch (type & 0xF) {
        case ui::kOkCancel:
            return {{QMessageBox::Ok, ui::kIdOk}, {QMessageBox::Cancel, ui::kIdCancel}};
        case 3:  // Yes, No, Cancel
            return {{QMessageBox::Yes, ui::kIdYes},
                    {QMessageBox::No, ui::kIdNo},
                    {QMessageBox::Cancel, ui::kIdCancel}};
        case ui::kYesNo:
            return {{QMessageBox::Yes, ui::kIdYes}, {QMessageBox::No, ui::kIdNo}};
        default:
            return {{QMessageBox::Ok, ui::kIdOk}};
    }
}

// The buttons' captions of a Russian desktop.
QString buttonText(QMessageBox::StandardButton button) {
    // Each button gets its caption here rather than from the desktop's locale; among the buttons
    // that buttons() gives, only Ok falls to the default caption.
    switch (button) {
        case QMessageBox::Cancel:
            return QStringLiteral("Отмена");
        case QMessageBox::Yes:
            return QStringLiteral("Да");
        case QMessageBox::No:
            return QStringLiteral("Нет");
        default:
            return QStringLiteral("OK");
    }
}

}  // namespace

int showMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                   unsigned type) {
    // The box starts with no buttons because they are added from buttons() below, so that each one
    // gets its caption.
    QMessageBox box(icon(type), qText(caption), qText(text), QMessageBox::NoButton, owner);
    const auto choices = buttons(type);
    for (const auto& [button, answer] : choices)
        box.addButton(button)->setText(buttonText(button));
    // Esc and the close box press the last button, so closing gives Cancel, No, or the OK of a
    // one-button box.
    box.setEscapeButton(box.button(choices.back().first));
    box.setDefaultButton(choices.front().first);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : choices) {
        // clickedButton() can be null; the check keeps a null from matching any button.
        if (clicked && clicked == box.button(button))
            return answer;
    }
    // When nothing matched, the answer is that of the closing button, the last in the list, for
    // example kIdNo for a Yes/No box.
    return choices.back().second;
}

int showPopupMenu(const ui::PopupMenu& menu, const QPoint& at) {
    QMenu popup;
    for (const ui::MenuItem& item : menu.items) {
        // A separator adds only a line and carries no id.
        if (item.separator) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(qText(item.text));
        // The item's id is stored in the action's data and is read back with toInt() when the menu
        // closes.
        action->setData(item.id);
        // Only checked items are made checkable, so an unchecked item shows no check mark at all.
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    const QAction* chosen = popup.exec(at);
    // exec() gives null when the menu is dismissed, which returns 0; an item whose id is 0 cannot
    // be told apart from a dismissal.
    return chosen ? chosen->data().toInt() : 0;
}

}  // namespace vetra::gui
