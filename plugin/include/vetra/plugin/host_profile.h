// The host profile as the plug-in's settings store: every value lives at
// "<root>\<section>/<key>" and is read and written through the host's "Profile/..." commands.
// The root is "plugins\vetra" once the main window exists (empty before, giving
// "<section>/<key>"). When the host lacks a profile command or answers zero, reads give the
// caller's default and writes report false; nothing is shown to the operator.
#pragma once

#include <string>

#include "veltan/host_api.h"
#include "vetra/platform/settings_store.h"

namespace vetra::plugin {

inline constexpr const char* kProfileRoot = "plugins\\vetra";
// Texts longer than this many UTF-16 characters come back cut to it.
inline constexpr int kMaxProfileTextLength = 127;

class HostProfile : public SettingsStore {
public:
    HostProfile(const HostFunctions* host, std::string root)
        : host_(host), root_(std::move(root)) {}

    const std::string& root() const { return root_; }
    void setRoot(std::string root) { root_ = std::move(root); }
    // The host whose commands are called; none: every read gives its default.
    void attach(const HostFunctions* host) { host_ = host; }

    // The UTF-16 path the host receives for a value, and for a key to delete.
    std::u16string valuePath(std::string_view section, std::string_view key) const;
    std::u16string deletePath(std::string_view path) const;

    int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue) override;
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) override;
    bool setInt(std::string_view section, std::string_view key, int32_t value) override;
    bool setString(std::string_view section, std::string_view key, std::string_view value) override;
    bool deleteKey(std::string_view path) override;

private:
    bool served(const char* command) const;
    intptr_t call(const char* command, const std::u16string& path, intptr_t lparam) const;

    const HostFunctions* host_;
    std::string root_;
};

// A store that reads through another and keeps every write to itself: a batch run shows the
// tables with the operator's stored layout without ever changing it.
class ReadOnlySettings : public SettingsStore {
public:
    explicit ReadOnlySettings(SettingsStore& store) : store_(store) {}
    int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue) override {
        return store_.getInt(section, key, defaultValue);
    }
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) override {
        return store_.getString(section, key, defaultValue);
    }
    bool setInt(std::string_view, std::string_view, int32_t) override { return false; }
    bool setString(std::string_view, std::string_view, std::string_view) override { return false; }
    bool deleteKey(std::string_view) override { return false; }

private:
    SettingsStore& store_;
};

}  // namespace vetra::plugin
