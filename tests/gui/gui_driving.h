// Working the widgets as an operator does: real mouse and key events, a character at a time for
// text (a key event carries the character, so any alphabet can be typed), and the modal windows
// (dialogs, message boxes, menus) worked from inside their own loops.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vetra::testing {

// Types `text` into the widget with the keyboard focus, one key event per character.
inline void typeCharacters(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// The test running now: an action waiting for a window belongs to the test that scheduled it and
// is dropped when that test has ended (the program's main counts the tests).
inline int& currentTest() {
    static int number = 0;
    return number;
}

// Runs `act` once a modal window (a dialog or message box) is up, from inside its loop; the
// window is gone when the call that opened it returns.
inline void whenModal(std::function<void(QWidget&)> act, int tries = 50) {
    QTimer::singleShot(10, [act = std::move(act), tries, test = currentTest()]() mutable {
        if (test != currentTest())
            return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Keys go to the active window: the desktop activates a new one a little later.
            modal->activateWindow();
            if (!QTest::qWaitForWindowActive(modal))
                ADD_FAILURE() << "the modal window did not become active";
            act(*modal);
        } else if (tries > 0) {
            whenModal(std::move(act), tries - 1);
        }
    });
}

// Runs `act` once a pop-up menu is up.
inline void whenPopup(std::function<void(QMenu&)> act, int tries = 50) {
    QTimer::singleShot(10, [act = std::move(act), tries, test = currentTest()]() mutable {
        if (test != currentTest())
            return;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            act(*menu);
        } else if (tries > 0) {
            whenPopup(std::move(act), tries - 1);
        }
    });
}

}  // namespace vetra::testing
