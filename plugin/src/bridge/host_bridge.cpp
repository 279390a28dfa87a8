/*
 * Keeps the host's function table for the whole library; until attachHost gives one, or when the
 * table lacks an entry, commandExists answers false and callCommand answers 0.
 */
#include "vetra/plugin/host_bridge.h"

namespace vetra::plugin {
namespace {
const HostFunctions* hostTable = nullptr;
}

void attachHost(const HostFunctions* host) {
    hostTable = host;
}
const HostFunctions* host() {
    return hostTable;
}

bool commandExists(const char* name) {
    return hostTable && hostTable->CommandExists && hostTable->CommandExists(name) != 0;
}

intptr_t callCommand(const char* name, uintptr_t wparam, intptr_t lparam) {
    if (!hostTable || !hostTable->CallCommand)
        return 0;
    return hostTable->CallCommand(name, wparam, lparam);
}

}  // namespace vetra::plugin
