// The version record of a module: its translations and, for each, a table of named texts
// (CompanyName, ProductVersion, ...). The about box shows the Russian table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vetra {

struct VersionRecord {
    // (language, code page) pairs, e.g. (0x0419, 1200) for Russian in UTF-16.
    std::vector<std::pair<uint16_t, uint16_t>> translations;
    // Text tables by sub-block name ("041904b0"), each by key.
    std::map<std::string, std::map<std::string, std::string>> strings;
};

// The eight texts of the record's Russian translation.
struct VersionTexts {
    std::string companyName;
    std::string fileDescription;
    std::string fileVersion;
    std::string internalName;
    std::string legalCopyright;
    std::string originalFilename;
    std::string productName;
    std::string productVersion;
};

// Reads the texts of the first translation whose language is Russian (25, or 1049 for Russia);
// without one, or for a key the table lacks, the text is empty.
VersionTexts readVersionTexts(const VersionRecord& record);

}  // namespace vetra
