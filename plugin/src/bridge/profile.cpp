/*
 * The same profile access as HostProfile, written as free functions over module-wide state: the
 * root set by setRoot and the host table attached in the bridge. Each call checks that the host
 * serves its command, builds the UTF-16 path, and passes the path's address as wparam and the
 * value or a pointer to it as lparam. An unserved command or a zero answer gives the default on
 * reads and false on writes. The root is read on every call, so the same section and key address
 * different entries before and after setRoot.
 */
#include "vetra/plugin/profile.h"

#include <array>

#include "vetra/platform/text.h"
#include "vetra/plugin/host_bridge.h"

namespace vetra::profile {
namespace {

// Empty until setRoot is called; valuePath and deletePath read it anew each time.
std::string profileRoot;

// The address is valid only while the string lives, so each caller keeps the converted text in a
// named local across the host call.
uintptr_t address(const std::u16string& text) {
    return reinterpret_cast<uintptr_t>(text.c_str());
}

}  // namespace

const std::string& root() {
    return profileRoot;
}
void setRoot(std::string r) {
    profileRoot = std::move(r);
}

std::u16string valuePath(std::string_view section, std::string_view key) {
    std::string path;
    if (!profileRoot.empty())
        path = profileRoot + "\\";
    path.append(section).append("/").append(key);
    return text::toUtf16(path);
}

std::u16string deletePath(std::string_view p) {
    std::string path;
    if (!profileRoot.empty())
        path = profileRoot + "\\";
    path.append(p);
    return text::toUtf16(path);
}

bool deleteKey(std::string_view path) {
    if (!plugin::commandExists("Profile/DelKey"))
        return false;
    const std::u16string full = deletePath(path);
    return plugin::callCommand("Profile/DelKey", address(full), 0) != 0;
}

bool setInt(std::string_view section, std::string_view key, int32_t value) {
    if (!plugin::commandExists("Profile/SetInt"))
        return false;
    const std::u16string path = valuePath(section, key);
    return plugin::callCommand("Profile/SetInt", address(path),
                               reinterpret_cast<intptr_t>(&value)) != 0;
}

bool setString(std::string_view section, std::string_view key, std::string_view value) {
    if (!plugin::commandExists("Profile/SetString"))
        return false;
    const std::u16string path = valuePath(section, key);
    const std::u16string text = text::toUtf16(value);
    return plugin::callCommand("Profile/SetString", address(path),
                               reinterpret_cast<intptr_t>(text.c_str())) != 0;
}

int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue) {
    if (!plugin::commandExists("Profile/GetInt"))
        return defaultValue;
    const std::u16string path = valuePath(section, key);
    // If the host answers nonzero without writing anything, the caller gets this zero rather than
    // its default.
    int32_t value = 0;
    if (plugin::callCommand("Profile/GetInt", address(path), reinterpret_cast<intptr_t>(&value)) ==
        0) {
        return defaultValue;
    }
    return value;
}

std::string getString(std::string_view section, std::string_view key,
                      std::string_view defaultValue) {
    if (!plugin::commandExists("Profile/GetString"))
        return std::string(defaultValue);
    const std::u16string path = valuePath(section, key);
    std::array<char16_t, kMaxTextLength + 2> buffer{};  // 128 characters and a terminator
    TextBuffer request{buffer.data(), kMaxTextLength + 1};
    const intptr_t found = plugin::callCommand("Profile/GetString", address(path),
                                               reinterpret_cast<intptr_t>(&request));
    buffer[kMaxTextLength] = u'\0';  // at most 127 characters survive, whatever the host wrote
    if (found == 0)
        return std::string(defaultValue);
    return text::toUtf8(buffer.data());
}

}  // namespace vetra::profile
