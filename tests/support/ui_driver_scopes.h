// Installs a driver of the window model (modal dialogs, pop-up menus, message boxes) for one test
// and puts the previous one back when the test ends, also when it fails half-way.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vetra/platform/ui/dialog.h"
#include "vetra/platform/ui/menu.h"
#include "vetra/platform/ui/message_box.h"

namespace vetra::testing {

template <class Driver, Driver (*Install)(Driver)>
class DriverScope {
public:
    explicit DriverScope(Driver driver) : previous_(Install(std::move(driver))) {}
    ~DriverScope() { Install(std::move(previous_)); }
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;

private:
    Driver previous_;
};

using ModalDriverScope = DriverScope<ui::ModalDriver, ui::setModalDriver>;
using MenuDriverScope = DriverScope<ui::MenuDriver, ui::setMenuDriver>;
using MessageBoxSinkScope = DriverScope<ui::MessageBoxSink, ui::setMessageBoxSink>;

// A message box as it was shown.
struct ShownBox {
    std::string text, caption;
    unsigned type;
};

// Records every message box shown while it lives and answers each with OK.
class MessageBoxRecorder {
public:
    std::vector<ShownBox> boxes;

private:
    MessageBoxSinkScope scope_{
        [this](const std::string& text, const std::string& caption, unsigned type) {
            boxes.push_back({text, caption, type});
            return ui::kIdOk;
        }};
};

}  // namespace vetra::testing
