/*
 * Implements SettingsStore by forwarding every call unchanged to the profile namespace. Paths
 * therefore follow that namespace's module-wide root and host table, and the store holds no state
 * of its own.
 */
#include "vetra/plugin/profile_settings_store.h"

#include "vetra/plugin/profile.h"

namespace vetra::plugin {

int32_t ProfileSettingsStore::getInt(std::string_view section, std::string_view key,
                                     int32_t defaultValue) {
    return profile::getInt(section, key, defaultValue);
}

std::string ProfileSettingsStore::getString(std::string_view section, std::string_view key,
                                            std::string_view defaultValue) {
    return profile::getString(section, key, defaultValue);
}

bool ProfileSettingsStore::setInt(std::string_view section, std::string_view key, int32_t value) {
    return profile::setInt(section, key, value);
}

bool ProfileSettingsStore::setString(std::string_view section, std::string_view key,
                                     std::string_view value) {
    return profile::setString(section, key, value);
}

// The path is taken below the current root as one piece, with no section and key split.
bool ProfileSettingsStore::deleteKey(std::string_view path) {
    return profile::deleteKey(path);
}

}  // namespace vetra::plugin
