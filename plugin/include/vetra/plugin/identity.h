// Who makes the plug-in and what it is, in one place: the PluginInfo record the host reads and
// the version record the about box shows carry the same texts.
#pragma once

#include <cstdint>
#include <string>

#include "vetra/ui/version_record.h"

namespace vetra::plugin {

inline constexpr const char* kProductName = "vetra";
inline constexpr const char* kCompanyName = "vetra developers";
inline constexpr const char* kContactAddress = "vetra@lab.example";
inline constexpr const char* kHomepage = "https://vetra.example";
inline constexpr const char* kCopyright = "© vetra developers";
inline constexpr const char* kDescription =
    "Расчёт состава и физико-химических параметров попутного нефтяного газа.";
inline constexpr const char* kLibraryFileName = "libvetra.so";

// The project's version, one byte per component, most significant first.
uint32_t packedVersion();
// The same as "major.minor.patch.tweak".
std::string versionText();
// The rights notice of PluginInfo: the copyright, then the description.
std::string rightsNotice();
// The module's version record: one Russian translation (UTF-16 code page) with the eight texts.
VersionRecord versionRecord();

}  // namespace vetra::plugin
