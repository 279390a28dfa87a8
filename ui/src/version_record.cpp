/*
 * Fills a VersionTexts from the string table of the first translation whose language equals one of
 * two Russian language codes. The table is looked up by a sub-block name built from that
 * translation's language and code page; without a match every field keeps its default.
 */
#include "vetra/ui/version_record.h"

#include <cstdio>

namespace vetra {
namespace {

constexpr uint16_t kRussianNeutral = 25;
constexpr uint16_t kRussianRussia = 1049;

std::string subBlockName(const VersionRecord& record) {
    for (const auto& [language, codePage] : record.translations) {
        if (language == kRussianNeutral || language == kRussianRussia) {
            char name[16];
            // Each 16-bit value fits in four hex digits, so the name is always eight characters,
            // e.g. language 1049 with code page 1200 gives "041904b0".
            std::snprintf(name, sizeof name, "%04x%04x", static_cast<unsigned>(language),
                          static_cast<unsigned>(codePage));
            return name;
        }
    }
    // An empty name means no translation matched.
    return {};
}

}  // namespace

VersionTexts readVersionTexts(const VersionRecord& record) {
    VersionTexts texts;
    const std::string name = subBlockName(record);
    const auto table = record.strings.find(name);
    // The empty check keeps an unmatched record from reaching any table stored under an empty key.
    if (name.empty() || table == record.strings.end())
        return texts;
    const auto value = [&](const char* key) {
        const auto found = table->second.find(key);
        // A key absent from the table yields an empty string.
        return found == table->second.end() ? std::string() : found->second;
    };
    texts.companyName = value("CompanyName");
    texts.fileDescription = value("FileDescription");
    texts.fileVersion = value("FileVersion");
    texts.internalName = value("InternalName");
    texts.legalCopyright = value("LegalCopyright");
    texts.originalFilename = value("OriginalFilename");
    texts.productName = value("ProductName");
    texts.productVersion = value("ProductVersion");
    return texts;
}

}  // namespace vetra
