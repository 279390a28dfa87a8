// A plug-in's settings in the host profile, read and written from the host's side: the values a
// plug-in keeps at "<root>\<section>/<key>" through the host's "Profile/..." commands, reached here
// directly in the profile store, with the same outcome as the plug-in's own reads and writes.
#pragma once

#include <string>

#include "veltan/profile_store.h"
#include "vetra/platform/settings_store.h"

namespace veltan {

class ProfileSettings : public vetra::SettingsStore {
public:
    // `root` is the plug-in's profile root, e.g. "plugins\vetra".
    ProfileSettings(ProfileStore& profile, std::string root)
        : profile_(profile), root_(std::move(root)) {}

    int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue) override;
    // A text comes back cut to the 127 characters the plug-in's buffer holds.
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) override;
    bool setInt(std::string_view section, std::string_view key, int32_t value) override;
    bool setString(std::string_view section, std::string_view key, std::string_view value) override;
    bool deleteKey(std::string_view path) override;

    // The profile path of a value.
    std::string valuePath(std::string_view section, std::string_view key) const;

private:
    ProfileStore& profile_;
    std::string root_;
};

}  // namespace veltan
