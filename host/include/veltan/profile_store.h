// The host profile: a hierarchical store of named integer and text values, persisted in an SQLite
// file. A path is "KEY\SUBKEY\...\KEY/value": backslashes separate nested keys, the last "/"
// separates the value name. Every write is one SQLite transaction, so a crash never leaves a
// half-written profile.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vetra::DataBase {
class Connection;
}

namespace veltan {

class ProfileStore {
public:
    enum class Kind { Int, Text };
    struct Entry {
        std::string path;  // "key/value"
        Kind kind;
        int32_t intValue = 0;
        std::string textValue;
    };

    // Opens the store, creating the file and its table when missing; a store that cannot be
    // written is opened for reading (writes then throw). Throws SqlException.
    explicit ProfileStore(const std::string& file);
    // Whether the store could only be opened for reading.
    bool readOnly() const;
    ~ProfileStore();

    // Reads give nothing when the path names no value of that kind.
    std::optional<int32_t> getInt(const std::string& path) const;
    std::optional<std::string> getString(const std::string& path) const;
    std::optional<Entry> get(const std::string& path) const;
    // Writes replace a value of either kind; false when the path has no "/value" part.
    bool setInt(const std::string& path, int32_t value);
    bool setString(const std::string& path, const std::string& value);
    // Removes the value the path names, or the key with everything below it. False when nothing
    // was there.
    bool remove(const std::string& path);
    // Every value whose path starts with `prefix`, ordered by path.
    std::vector<Entry> list(const std::string& prefix = {}) const;

private:
    std::unique_ptr<vetra::DataBase::Connection> db_;
};

}  // namespace veltan
