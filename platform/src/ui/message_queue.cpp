#include "vetra/platform/ui/message_queue.h"

#include <deque>
#include <vector>

#include "vetra/platform/ui/window.h"

namespace vetra::ui {
namespace {

struct Posted {
    Window* target;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

// All of it lives on the one UI thread.
std::deque<Posted> queue;
std::vector<std::unique_ptr<Window>> retired;
int depth = 0;

}  // namespace

void postMessage(Window& target, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    queue.push_back({&target, message, wparam, lparam});
}

void pumpMessages() {
    // A handler running now must not see its own posted messages before it returns.
    ++depth;
    while (!queue.empty()) {
        const Posted m = queue.front();
        queue.pop_front();
        m.target->onMessage(m.message, m.wparam, m.lparam);
    }
    --depth;
    retired.clear();
}

std::size_t pendingMessages() {
    return queue.size();
}

void deleteLater(std::unique_ptr<Window> window) {
    if (window)
        retired.push_back(std::move(window));
}

void forgetWindow(const Window& window) {
    std::erase_if(queue, [&](const Posted& m) { return m.target == &window; });
}

InputScope::InputScope() {
    ++depth;
}

InputScope::~InputScope() {
    if (--depth == 0)
        pumpMessages();
}

ModalLoop::ModalLoop() : savedDepth_(depth) {
    depth = 0;
}

ModalLoop::~ModalLoop() {
    depth = savedDepth_;
}

}  // namespace vetra::ui
