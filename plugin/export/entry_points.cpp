// The three plain functions the host looks up in libvetra.so.
#include "vetra/plugin/lifecycle.h"
#include "vetra/plugin/module.h"

#define VETRA_EXPORT __attribute__((visibility("default")))

extern "C" {

VETRA_EXPORT const PluginInfo* GetPluginInfo() {
    return vetra::plugin::pluginInfo();
}
VETRA_EXPORT int32_t Load(const HostFunctions* host) {
    return vetra::plugin::load(host);
}
VETRA_EXPORT int32_t Unload() {
    return vetra::plugin::unload();
}
}

namespace {
// The module's single objects are constructed when the library is loaded, before Load.
[[maybe_unused]] const bool moduleConstructed = (vetra::plugin::module(), true);
}  // namespace
