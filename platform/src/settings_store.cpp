/*
 * Keeps settings in memory in one ordered map from "section/key" paths to values that are either a
 * 32-bit integer or a string. Getters fall back to the caller's default when the path is missing
 * or holds the other type. Setters overwrite in place and always report success. deleteKey also
 * removes every value nested below the path.
 */
#include "vetra/platform/settings_store.h"

namespace vetra {
namespace {

std::string fullPath(std::string_view section, std::string_view key) {
    std::string path(section);
    path.append("/").append(key);
    return path;
}

}  // namespace

int32_t MemorySettingsStore::getInt(std::string_view section, std::string_view key,
                                    int32_t defaultValue) {
    // A value stored by setString reads as missing here: getInt(s, k, 7) after setString(s, k,
    // "5") gives 7.
    const auto it = values_.find(fullPath(section, key));
    if (it == values_.end() || !std::holds_alternative<int32_t>(it->second))
        return defaultValue;
    return std::get<int32_t>(it->second);
}

std::string MemorySettingsStore::getString(std::string_view section, std::string_view key,
                                           std::string_view defaultValue) {
    const auto it = values_.find(fullPath(section, key));
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(defaultValue);
    return std::get<std::string>(it->second);
}

bool MemorySettingsStore::setInt(std::string_view section, std::string_view key, int32_t value) {
    values_[fullPath(section, key)] = value;
    return true;
}

bool MemorySettingsStore::setString(std::string_view section, std::string_view key,
                                    std::string_view value) {
    values_[fullPath(section, key)] = std::string(value);
    return true;
}

bool MemorySettingsStore::deleteKey(std::string_view path) {
    // The value itself, and everything below the key: "<path>/..." and "<path>\...".
    bool removed = values_.erase(std::string(path)) > 0;
    for (const char separator : {'/', '\\'}) {
        const std::string prefix = std::string(path) + separator;
        // In the ordered map, all keys starting with prefix sit in one run beginning at
        // lower_bound(prefix), so the scan stops at the first key without it. Deleting "ui" takes
        // "ui/w" and "ui\w" but keeps "uix".
        auto it = values_.lower_bound(prefix);
        while (it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
            it = values_.erase(it);
            removed = true;
        }
    }
    return removed;
}

}  // namespace vetra
