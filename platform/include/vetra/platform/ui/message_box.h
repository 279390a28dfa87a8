// Message boxes: every one goes through a single sink that the host chooses (a window on a desktop,
// standard error with the default answer on the command line, a recorder in tests).
#pragma once

#include <functional>
#include <string>

namespace vetra::ui {

// Buttons (the low four bits of the type) and icons.
inline constexpr unsigned kOk = 0x0;
inline constexpr unsigned kOkCancel = 0x1;
inline constexpr unsigned kYesNo = 0x4;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconWarning = 0x30;
inline constexpr unsigned kIconInformation = 0x40;

// Answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

using MessageBoxSink =
    std::function<int(const std::string& text, const std::string& caption, unsigned type)>;

// Installs a sink and returns the previous one; an empty sink restores the default, which writes
// "caption: text" to standard error and answers with the first button (OK or Yes).
MessageBoxSink setMessageBoxSink(MessageBoxSink sink);
int messageBox(const std::string& text, const std::string& caption, unsigned type = kOk);

}  // namespace vetra::ui
