/*
 * Routes named events and commands between the host and its plug-ins: a C function table whose
 * entries forward to the bus made most recently, and per-bus lists of event subscriptions, plug-in
 * commands and host commands. Constructing a bus makes it current and remembers the one before it;
 * destroying the current bus puts that one back, so buses should end in reverse order of
 * construction. Subscriptions and plug-in commands take their handles from one shared counter.
 */
#include "veltan/command_bus.h"

#include <algorithm>

namespace veltan {
namespace {

// The bus every ABI entry forwards to; while none exists, each entry does nothing or returns 0.
CommandBus* currentBus = nullptr;

// A null name or handler returns 0 without subscribing.
VeltanHandle abiSubscribe(const char* name, VeltanHandler handler) {
    return currentBus && name && handler ? currentBus->subscribe(name, handler) : 0;
}
void abiUnsubscribe(VeltanHandle handle) {
    if (currentBus)
        currentBus->unsubscribe(handle);
}
VeltanHandle abiCreateCommand(const char* name, VeltanHandler handler) {
    return currentBus && name && handler ? currentBus->createCommand(name, handler) : 0;
}
void abiDestroyCommand(VeltanHandle handle) {
    if (currentBus)
        currentBus->destroyCommand(handle);
}
intptr_t abiCallCommand(const char* name, uintptr_t wparam, intptr_t lparam) {
    return currentBus && name ? currentBus->callCommand(name, wparam, lparam) : 0;
}
int32_t abiCommandExists(const char* name) {
    return currentBus && name && currentBus->commandExists(name) ? 1 : 0;
}

}  // namespace

// The bus that was current before is kept so that the destructor can restore it.
CommandBus::CommandBus() : previous_(currentBus) {
    table_.SubscribeEvent = abiSubscribe;
    table_.UnsubscribeEvent = abiUnsubscribe;
    table_.CreateCommand = abiCreateCommand;
    table_.DestroyCommand = abiDestroyCommand;
    table_.CallCommand = abiCallCommand;
    table_.CommandExists = abiCommandExists;
    currentBus = this;
}

// A bus that is no longer current leaves currentBus alone when it ends.
CommandBus::~CommandBus() {
    if (currentBus == this)
        currentBus = previous_;
}

CommandBus* CommandBus::current() {
    return currentBus;
}

VeltanHandle CommandBus::subscribe(const std::string& event, VeltanHandler handler) {
    const VeltanHandle handle = nextHandle_++;
    subscriptions_.push_back({handle, event, handler});
    return handle;
}

void CommandBus::unsubscribe(VeltanHandle handle) {
    // Removes every subscription with this handle; an unknown handle changes nothing.
    std::erase_if(subscriptions_, [&](const Subscription& s) { return s.handle == handle; });
}

void CommandBus::raise(const std::string& event, uintptr_t wparam, intptr_t lparam) {
    // A subscriber may subscribe or unsubscribe while the event runs: work on a copy.
    const std::vector<Subscription> now = subscriptions_;
    for (const Subscription& s : now) {
        if (s.event == event)
            s.handler(wparam, lparam);
    }
}

// A name already served by the host or a plug-in is refused with 0, so the first registration
// keeps the name.
VeltanHandle CommandBus::createCommand(const std::string& name, VeltanHandler handler) {
    if (commandExists(name))
        return 0;
    const VeltanHandle handle = nextHandle_++;
    pluginCommands_[handle] = {name, handler};
    return handle;
}

void CommandBus::destroyCommand(VeltanHandle handle) {
    pluginCommands_.erase(handle);
}

// Replaces a host command of the same name; callCommand looks here first, so a host command hides
// a plug-in command with that name.
void CommandBus::serveHostCommand(const std::string& name, HostCommand command) {
    hostCommands_[name] = std::move(command);
}

bool CommandBus::commandExists(const std::string& name) const {
    if (hostCommands_.count(name))
        return true;
    return std::any_of(pluginCommands_.begin(), pluginCommands_.end(),
                       [&](const auto& entry) { return entry.second.name == name; });
}

intptr_t CommandBus::callCommand(const std::string& name, uintptr_t wparam, intptr_t lparam) {
    if (auto host = hostCommands_.find(name); host != hostCommands_.end()) {
        return host->second(wparam, lparam);
    }
    for (const auto& [handle, command] : pluginCommands_) {
        if (command.name == name)
            return command.handler(wparam, lparam);
    }
    // An unknown name answers 0, the same as a command that returns 0.
    return 0;
}

}  // namespace veltan
