// A plug-in library loaded with dlopen: its three entry points and the record it describes
// itself with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "veltan/host_api.h"

namespace veltan {

struct PluginDescription {
    std::string name;
    uint32_t version = 0;
    std::string flag;
    std::string author;
    std::string email;
    std::string notice;
    std::string homepage;
    std::string uuid;  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" from the Windows GUID layout
};

class LoadedPlugin {
public:
    // dlopen + the entry points; throws std::runtime_error naming what is missing.
    explicit LoadedPlugin(const std::filesystem::path& library);
    // Calls Unload when Load was called, then dlclose.
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    int32_t load(const HostFunctions* host);
    void unload();

    const std::filesystem::path& path() const { return path_; }
    const PluginDescription& description() const { return description_; }
    // Looks up another exported symbol (nullptr when absent).
    void* symbol(const char* name) const;

private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
    LoadFn load_ = nullptr;
    UnloadFn unload_ = nullptr;
    bool loaded_ = false;
    PluginDescription description_;
};

// "1.0.0.1" from one byte per component, most significant first.
std::string versionText(uint32_t version);

}  // namespace veltan
