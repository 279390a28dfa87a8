/*
 * Loads a shared-library plug-in with dlopen and resolves its three entry points, GetPluginInfo,
 * Load and Unload. It also reads the plug-in's self-description into strings. The constructor
 * throws and closes the library if any entry point or the info record is unusable. load and unload
 * track whether Load was called, so the destructor calls Unload at most once before dlclose.
 */
#include "veltan/plugin_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

#include "vetra/platform/text.h"

namespace veltan {
namespace {

// The first three groups are byte-reversed and the rest kept in order: bytes 01 02 03 04 05 06 07
// 08 09 … give "{04030201-0605-0807-0909…}".
std::string guidText(const uint8_t b[16]) {
    // Windows GUID layout: Data1 (4 bytes), Data2 and Data3 (2 bytes each) little-endian, then
    // eight bytes in order.
    char out[40];
    std::snprintf(out, sizeof out,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3],
                  b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

}  // namespace

std::string versionText(uint32_t v) {
    return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." +
           std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
}

LoadedPlugin::LoadedPlugin(const std::filesystem::path& library) : path_(library) {
    // RTLD_NOW makes unresolved symbols fail here, not at a later call into the plug-in.
    handle_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load plug-in " + library.string() + ": " +
                                 (why ? why : "unknown error"));
    }
    auto info = reinterpret_cast<GetPluginInfoFn>(symbol("GetPluginInfo"));
    load_ = reinterpret_cast<LoadFn>(symbol("Load"));
    unload_ = reinterpret_cast<UnloadFn>(symbol("Unload"));
    if (!info || !load_ || !unload_) {
        dlclose(handle_);
        throw std::runtime_error("not a plug-in (GetPluginInfo, Load or Unload missing): " +
                                 library.string());
    }
    const PluginInfo* record = info();
    // Records at least as large as the host's struct are accepted, so a plug-in may describe
    // itself with a longer record.
    if (!record || record->size < static_cast<int32_t>(sizeof(PluginInfo))) {
        dlclose(handle_);
        throw std::runtime_error("plug-in describes itself with an unknown record: " +
                                 library.string());
    }
    using vetra::text::toUtf8;
    description_ = {toUtf8(record->name),     record->version,       toUtf8(record->flag),
                    toUtf8(record->author),   toUtf8(record->email), toUtf8(record->notice),
                    toUtf8(record->homepage), guidText(record->uuid)};
}

LoadedPlugin::~LoadedPlugin() {
    unload();
    dlclose(handle_);
}

int32_t LoadedPlugin::load(const HostFunctions* host) {
    // Set before the call, so Unload still runs later even when Load reports failure.
    loaded_ = true;
    return load_(host);
}

void LoadedPlugin::unload() {
    if (loaded_) {
        loaded_ = false;
        unload_();
    }
}

void* LoadedPlugin::symbol(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace veltan
