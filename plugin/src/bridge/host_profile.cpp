/*
 * Profile access bound to one host table and one root, held in a HostProfile object rather than in
 * module-wide state. Each operation first checks that the host serves its command, then builds the
 * UTF-16 path below the root and passes the path's address as wparam, with the value or a pointer
 * to it as lparam. An unserved command or a zero answer gives the caller's default on reads and
 * false on writes.
 */
#include "vetra/plugin/host_profile.h"

#include <array>

#include "vetra/platform/text.h"

namespace vetra::plugin {
namespace {

// An empty root leaves the path as it is; otherwise root and path are joined by one backslash, so
// root "a" and path "s/k" give "a\s/k".
std::string below(const std::string& root, std::string path) {
    return root.empty() ? path : root + "\\" + path;
}

}  // namespace

std::u16string HostProfile::valuePath(std::string_view section, std::string_view key) const {
    std::string path(section);
    path.append("/").append(key);
    return text::toUtf16(below(root_, std::move(path)));
}

std::u16string HostProfile::deletePath(std::string_view path) const {
    return text::toUtf16(below(root_, std::string(path)));
}

bool HostProfile::served(const char* command) const {
    return host_ != nullptr && host_->CommandExists(command) != 0;
}

// The host reads the path through a raw pointer, so the caller's string has to outlive the call; a
// temporary argument lives until the end of the caller's full expression, which is long enough.
intptr_t HostProfile::call(const char* command, const std::u16string& path, intptr_t lparam) const {
    return host_->CallCommand(command, reinterpret_cast<uintptr_t>(path.c_str()), lparam);
}

bool HostProfile::deleteKey(std::string_view path) {
    if (!served("Profile/DelKey"))
        return false;
    return call("Profile/DelKey", deletePath(path), 0) != 0;
}

bool HostProfile::setInt(std::string_view section, std::string_view key, int32_t value) {
    if (!served("Profile/SetInt"))
        return false;
    return call("Profile/SetInt", valuePath(section, key), reinterpret_cast<intptr_t>(&value)) != 0;
}

bool HostProfile::setString(std::string_view section, std::string_view key,
                            std::string_view value) {
    if (!served("Profile/SetString"))
        return false;
    const std::u16string text = text::toUtf16(value);
    return call("Profile/SetString", valuePath(section, key),
                reinterpret_cast<intptr_t>(text.c_str())) != 0;
}

int32_t HostProfile::getInt(std::string_view section, std::string_view key, int32_t defaultValue) {
    if (!served("Profile/GetInt"))
        return defaultValue;
    // The value starts at zero, but a zero answer returns the default, so anything the host wrote
    // is then dropped.
    int32_t value = 0;
    if (call("Profile/GetInt", valuePath(section, key), reinterpret_cast<intptr_t>(&value)) == 0)
        return defaultValue;
    return value;
}

std::string HostProfile::getString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) {
    if (!served("Profile/GetString"))
        return std::string(defaultValue);
    // 128 characters and a terminator.
    std::array<char16_t, kMaxProfileTextLength + 2> buffer{};
    TextBuffer request{buffer.data(), kMaxProfileTextLength + 1};
    const intptr_t found =
        call("Profile/GetString", valuePath(section, key), reinterpret_cast<intptr_t>(&request));
    buffer[kMaxProfileTextLength] =
        u'\0';  // at most 127 characters survive, whatever the host wrote
    if (found == 0)
        return std::string(defaultValue);
    return text::toUtf8(buffer.data());
}

}  // namespace vetra::plugin
