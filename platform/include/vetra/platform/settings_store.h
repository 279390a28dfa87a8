// Where settings live: a store of integer and text values named "<section>/<key>", sections nested
// with backslashes ("TablesSettings\Grad/qtyCols"). The plug-in keeps them in the host profile below
// its own root, a batch run in the host's profile store, tests in memory. Each record that is kept
// in a store (calculation settings, report switches, column layouts) reads and writes its own keys
// through this interface and is handed the store by its caller.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vetra {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // A value that is not stored, or is stored as the other kind, or a store that cannot be read,
    // gives the default.
    virtual int32_t getInt(std::string_view section, std::string_view key,
                           int32_t defaultValue) = 0;
    virtual std::string getString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) = 0;
    // False when the store refused the write.
    virtual bool setInt(std::string_view section, std::string_view key, int32_t value) = 0;
    virtual bool setString(std::string_view section, std::string_view key,
                           std::string_view value) = 0;
    // Removes a section with everything below it ("add_comps"), or one value ("settings/x").
    // False when nothing was removed.
    virtual bool deleteKey(std::string_view path) = 0;
};

// Settings kept in memory only: for a run without a host, and for tests.
class MemorySettingsStore : public SettingsStore {
public:
    int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue) override;
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) override;
    bool setInt(std::string_view section, std::string_view key, int32_t value) override;
    bool setString(std::string_view section, std::string_view key,
                   std::string_view value) override;
    bool deleteKey(std::string_view path) override;

    using Value = std::variant<int32_t, std::string>;
    // Every value by its full path "<section>/<key>".
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace vetra
