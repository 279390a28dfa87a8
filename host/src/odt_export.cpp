/*
 * Builds a report as an ODF text document from a template package and stores it under a new name.
 * renderOdt checks the data root, reads the template zip, parses and fills its content.xml, and
 * repacks all the entries. exportOdtReport then names the file after the device and the local time
 * and writes it through a temporary file without replacing anything, trying numbered suffixes.
 * Negative codes mean failure, and odtExportProblem turns them into text.
 */
#include "veltan/odt_export.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sstream>
#include <system_error>

#include "veltan/odt_fill.h"
#include "veltan/odt_package.h"
#include "vetra/platform/file_write.h"

namespace veltan {
namespace {

namespace fs = std::filesystem;

// The only package entry that is changed; all others are packed again as they were read.
constexpr const char* kContentEntry = "content.xml";
constexpr const char* kReportRoot = "root";
// Reports of one second and device get "_2", "_3", ...; past this something else is wrong.
constexpr int kMostReportsPerName = 1000;

// The device number as a part of a file name: letters, digits and "-" only, so a stored setting
// can never make the name point elsewhere.
std::string deviceForName(const pugi::xml_node& data) {
    // Other characters are dropped rather than replaced, and at most 32 are kept; "A 12/7" gives
    // "A127".
    std::string device;
    for (const char c : std::string_view(data.child("NumDevice").child_value())) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-')
            device += c;
        if (device.size() == 32)
            break;
    }
    return device;
}

// Uses local time with "-" and "_" in place of ":" and blanks, so the stamp fits in a file name;
// its 19 characters fit in the 32-byte buffer.
std::string localStamp(int64_t now) {
    const auto t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// Writes `bytes` through a temporary file; the codes of the steps that failed.
int place(const fs::path& file, const std::string& bytes, vetra::files::Replace replace) {
    // A commit that fails because the name exists, while replacing is forbidden, counts as
    // kOdtNoFreeName so the caller can try the next name; any other failure is final.
    vetra::files::AtomicFile out(file);
    if (out.fd() < 0)
        return kOdtTemporaryFile;
    if (!out.write(bytes))
        return kOdtWriteFailed;
    if (!out.commit(replace).empty())
        return out.errorNumber() == EEXIST && replace == vetra::files::Replace::Never
                   ? kOdtNoFreeName
                   : kOdtPlaceFailed;
    return kOdtWritten;
}

}  // namespace

// Gives empty text for any non-negative result; an unknown negative code still gets a message with
// its number.
std::string odtExportProblem(int result) {
    switch (result) {
        case kOdtTemplateMissing:
            return "the report template is missing";
        case kOdtTemporaryFile:
            return "no temporary file can be made beside the report";
        case kOdtTemplateNotZip:
            return "the report template is no zip package";
        case kOdtTemplateNoContent:
            return "the report template has no content.xml";
        case kOdtContentNotXml:
            return "the content.xml of the report template is not XML";
        case kOdtDataUnusable:
            return "the report data are unusable";
        case kOdtPackingFailed:
            return "the report document cannot be packed";
        case kOdtWriteFailed:
            return "the report document cannot be written";
        case kOdtPlaceFailed:
            return "the report document cannot be synced or put in place";
        case kOdtNoFreeName:
            return "every name for a new report is taken";
        default:
            return result < 0 ? "the report failed (" + std::to_string(result) + ")" : "";
    }
}

// Backslashes become slashes first, so "sub\a.odt" resolves to the folder's sub/a.odt. An empty,
// absolute or rooted name, or one with any ".." part, gives an empty path, which renderOdt reports
// as kOdtTemplateMissing.
fs::path resolveTemplate(const fs::path& templatesFolder, const std::string& name) {
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    const fs::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name())
        return {};
    for (const fs::path& part : path)
        if (part == "..")
            return {};
    return templatesFolder / path;
}

OdtDocument renderOdt(const pugi::xml_node& data, const fs::path& templateFile, int64_t modified) {
    if (!data || std::strcmp(data.name(), kReportRoot) != 0)
        return {kOdtDataUnusable, {}};
    std::error_code ec;
    if (templateFile.empty() || !fs::is_regular_file(templateFile, ec))
        return {kOdtTemplateMissing, {}};
    auto entries = readPackage(templateFile);
    if (!entries)
        return {kOdtTemplateNotZip, {}};
    PackageEntry* content = nullptr;
    // If content.xml is listed more than once, the last one listed is the one filled.
    for (PackageEntry& entry : *entries)
        if (entry.name == kContentEntry)
            content = &entry;
    if (!content)
        return {kOdtTemplateNoContent, {}};

    pugi::xml_document document;
    // parse_declaration keeps the XML declaration and parse_ws_pcdata keeps whitespace-only text,
    // so blanks between the spans of a paragraph survive the round trip.
    if (!document.load_buffer(content->bytes.data(), content->bytes.size(),
                              pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata,
                              pugi::encoding_utf8))
        return {kOdtContentNotXml, {}};
    fillOdtContent(document, data);
    std::ostringstream filled;
    // With format_raw no indentation is added, so the saved XML gets no whitespace that ODF would
    // show.
    document.save(filled, "", pugi::format_raw, pugi::encoding_utf8);
    content->bytes = filled.str();

    std::optional<std::string> bytes = packPackage(*entries, modified);
    if (!bytes)
        return {kOdtPackingFailed, {}};
    return {kOdtWritten, std::move(*bytes)};
}

// The document is rendered once, before any name is tried; written may be null and is set only on
// success.
int exportOdtReport(const pugi::xml_node& data, const fs::path& templateFile,
                    const fs::path& folder, int64_t now, fs::path* written) {
    const OdtDocument document = renderOdt(data, templateFile, now);
    if (document.result < 0)
        return document.result;
    const std::string device = deviceForName(data);
    // With device "A127" the files are tried as this prefix, then "A127_", then the stamp,
    // followed by ".odt", then "_2.odt", and so on.
    const std::string stem =
        std::string("Отчет_") + (device.empty() ? "" : device + "_") + localStamp(now);
    for (int n = 1; n <= kMostReportsPerName; ++n) {
        const fs::path file =
            folder / (stem + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".odt");
        // Replace::Never keeps an earlier report from being overwritten; a taken name moves on to
        // the next n.
        const int result = place(file, document.bytes, vetra::files::Replace::Never);
        if (result == kOdtNoFreeName)
            continue;
        if (result == kOdtWritten && written)
            *written = file;
        return result;
    }
    // Reached only when all 1000 names are taken.
    return kOdtNoFreeName;
}

}  // namespace veltan
