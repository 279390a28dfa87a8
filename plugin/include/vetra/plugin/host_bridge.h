// The plug-in's side of the host interface: the host's function table kept from Load, and the
// calls every other unit makes through it.
#pragma once

#include <cstdint>

#include "veltan/host_api.h"

namespace vetra::plugin {

void attachHost(const HostFunctions* host);
const HostFunctions* host();

// False without a host.
bool commandExists(const char* name);
// 0 without a host.
intptr_t callCommand(const char* name, uintptr_t wparam, intptr_t lparam);

}  // namespace vetra::plugin
