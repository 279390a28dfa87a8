/*
 * Gives the plug-in its identity as the host and the file's version resource read it: the version
 * packed into a number and written as text, the rights notice, and a version record with one
 * translation whose string table holds the product texts under the key made of that translation's
 * language and code page.
 */
#include "vetra/plugin/identity.h"

namespace vetra::plugin {
namespace {

constexpr uint16_t kRussian = 0x0419;
constexpr uint16_t kUtf16CodePage = 1200;
constexpr const char* kRussianUtf16Table = "041904b0";

}  // namespace

uint32_t packedVersion() {
    return (uint32_t{VETRA_VERSION_MAJOR} << 24) | (uint32_t{VETRA_VERSION_MINOR} << 16) |
           (uint32_t{VETRA_VERSION_PATCH} << 8) | uint32_t{VETRA_VERSION_TWEAK};
}

std::string versionText() {
    return std::to_string(VETRA_VERSION_MAJOR) + "." + std::to_string(VETRA_VERSION_MINOR) + "." +
           std::to_string(VETRA_VERSION_PATCH) + "." + std::to_string(VETRA_VERSION_TWEAK);
}

std::string rightsNotice() {
    return std::string(kCopyright) + ". " + kDescription;
}

VersionRecord versionRecord() {
    VersionRecord record;
    record.translations = {{kRussian, kUtf16CodePage}};
    // The key is the language (0x0419) and code page (1200, hex 04b0) of the single translation
    // above, written as four hex digits each.
    record.strings[kRussianUtf16Table] = {
        {"CompanyName", kCompanyName},  {"FileDescription", kDescription},
        {"FileVersion", versionText()}, {"InternalName", kProductName},
        {"LegalCopyright", kCopyright}, {"OriginalFilename", kLibraryFileName},
        {"ProductName", kProductName},  {"ProductVersion", versionText()},
    };
    return record;
}

}  // namespace vetra::plugin
