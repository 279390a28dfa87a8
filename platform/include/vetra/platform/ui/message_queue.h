// The one queue of window messages. A posted message is delivered after the handler that posted
// it has returned: every operator entry point opens an InputScope, and when the outermost scope
// closes the queue is pumped. Windows destroyed in between never receive their messages.
#pragma once

#include <cstdint>
#include <memory>

namespace vetra::ui {

class Window;

inline constexpr uint32_t kUserMessage = 0x0400;  // the first message number free for windows

void postMessage(Window& target, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
// Delivers queued messages, also those posted meanwhile, until the queue is empty.
void pumpMessages();
// Number of messages waiting.
std::size_t pendingMessages();
// A window that must outlive the handler it is in (an editor closing itself) is destroyed when
// the queue is pumped.
void deleteLater(std::unique_ptr<Window> window);
// Drops the messages addressed to a window (its destructor calls this).
void forgetWindow(const Window& window);

class InputScope {
public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

// A modal dialog's own message loop: while it runs, the operator's actions inside the dialog pump
// the queue as if no handler were running outside it.
class ModalLoop {
public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

private:
    int savedDepth_;
};

}  // namespace vetra::ui
