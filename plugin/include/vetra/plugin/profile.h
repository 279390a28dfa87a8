// Settings in the host profile. A value lives at "<root>\<section>/<key>", where the root is
// "plugins\vetra" once the main window exists (empty before, giving "<section>/<key>"). Sections
// may nest with backslashes. When the host lacks a profile command or answers zero, reads give the
// caller's default and writes report false; nothing is shown to the operator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vetra::profile {

inline constexpr const char* kRoot = "plugins\\vetra";
// Texts longer than this many UTF-16 characters come back cut to it.
inline constexpr int kMaxTextLength = 127;

const std::string& root();
void setRoot(std::string root);

std::u16string valuePath(std::string_view section, std::string_view key);
std::u16string deletePath(std::string_view path);

bool deleteKey(std::string_view path);
bool setInt(std::string_view section, std::string_view key, int32_t value);
bool setString(std::string_view section, std::string_view key, std::string_view value);
int32_t getInt(std::string_view section, std::string_view key, int32_t defaultValue);
std::string getString(std::string_view section, std::string_view key,
                      std::string_view defaultValue);

}  // namespace vetra::profile
