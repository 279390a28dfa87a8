/*
 * Reads and writes plug-in settings in the profile store under a root key, mapping a section and
 * key to a store path. Text values are cut to the length a plug-in's read buffer holds.
 */
#include "veltan/profile_settings.h"

#include "vetra/platform/text.h"

namespace veltan {
namespace {

// What the plug-in's read buffer keeps of a text (HostProfile, kMaxProfileTextLength).
constexpr std::size_t kMaxTextLength = 127;

}  // namespace

std::string ProfileSettings::valuePath(std::string_view section, std::string_view key) const {
    // With root "R", section "S" and key "k" the path is "R\S/k"; with no root it is "S/k".
    std::string path = root_.empty() ? std::string() : root_ + "\\";
    path.append(section).append("/").append(key);
    return path;
}

int32_t ProfileSettings::getInt(std::string_view section, std::string_view key,
                                int32_t defaultValue) {
    return profile_.getInt(valuePath(section, key)).value_or(defaultValue);
}

std::string ProfileSettings::getString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) {
    const auto value = profile_.getString(valuePath(section, key));
    if (!value)
        return std::string(defaultValue);
    // Counted in UTF-16 code units: a 200-unit text comes back as its first 127 units.
    std::u16string text = vetra::text::toUtf16(*value);
    if (text.size() > kMaxTextLength)
        text.resize(kMaxTextLength);
    return vetra::text::toUtf8(text);
}

bool ProfileSettings::setInt(std::string_view section, std::string_view key, int32_t value) {
    return profile_.setInt(valuePath(section, key), value);
}

bool ProfileSettings::setString(std::string_view section, std::string_view key,
                                std::string_view value) {
    return profile_.setString(valuePath(section, key), std::string(value));
}

bool ProfileSettings::deleteKey(std::string_view path) {
    // Removes a key or a value, given relative to the root, with no section/key split.
    return profile_.remove(root_.empty() ? std::string(path) : root_ + "\\" + std::string(path));
}

}  // namespace veltan
