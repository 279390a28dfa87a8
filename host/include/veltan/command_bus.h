// The host's bus of named commands and events. Plug-ins reach it through the HostFunctions table;
// the host serves its own commands on the same bus.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "veltan/host_api.h"

namespace veltan {

class CommandBus {
public:
    // A command the host serves itself; its result is pointer-sized (a text address, a count...).
    using HostCommand = std::function<intptr_t(uintptr_t wparam, intptr_t lparam)>;

    CommandBus();
    ~CommandBus();
    CommandBus(const CommandBus&) = delete;
    CommandBus& operator=(const CommandBus&) = delete;

    // Events: subscribers are called in the order they subscribed.
    VeltanHandle subscribe(const std::string& event, VeltanHandler handler);
    void unsubscribe(VeltanHandle handle);
    void raise(const std::string& event, uintptr_t wparam = 0, intptr_t lparam = 0);

    // Commands served by plug-ins. A name already served (by a plug-in or the host) is refused
    // with handle 0, so one plug-in cannot take over another's command.
    VeltanHandle createCommand(const std::string& name, VeltanHandler handler);
    void destroyCommand(VeltanHandle handle);

    void serveHostCommand(const std::string& name, HostCommand command);

    bool commandExists(const std::string& name) const;
    // Calls a command; a command nobody serves gives 0.
    intptr_t callCommand(const std::string& name, uintptr_t wparam, intptr_t lparam);

    // The table handed to plug-ins. It routes to the bus that is current in this process (the
    // table holds plain function pointers): the most recently constructed live bus.
    const HostFunctions* functions() const { return &table_; }
    static CommandBus* current();

private:
    struct Subscription {
        VeltanHandle handle;
        std::string event;
        VeltanHandler handler;
    };
    struct PluginCommand {
        std::string name;
        VeltanHandler handler;
    };

    VeltanHandle nextHandle_ = 1;
    std::vector<Subscription> subscriptions_;
    std::map<VeltanHandle, PluginCommand> pluginCommands_;
    std::map<std::string, HostCommand> hostCommands_;
    HostFunctions table_{};
    CommandBus* previous_ = nullptr;
};

}  // namespace veltan
