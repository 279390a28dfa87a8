// The settings store of the plug-in: the host profile below the plug-in's root, through the
// profile access of the host bridge.
#pragma once

#include "vetra/platform/settings_store.h"

namespace vetra::plugin {

class ProfileSettingsStore : public SettingsStore {
public:
    int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue) override;
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) override;
    bool setInt(std::string_view section, std::string_view key, int32_t value) override;
    bool setString(std::string_view section, std::string_view key, std::string_view value) override;
    bool deleteKey(std::string_view path) override;
};

}  // namespace vetra::plugin
