// The host's report export ("Export/ExportToOdt"): a report data tree and an ODT template make an
// ODT document. The result codes are those the plug-ins show to the operator: 0 or more is
// success, each negative code names the step that failed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

namespace veltan {

enum OdtExportResult : int {
    kOdtWritten = 0,
    kOdtTemplateMissing = -1,    // no template file at the path given
    kOdtTemporaryFile = -2,      // no temporary file in the output folder
    kOdtTemplateNotZip = -3,     // the template is no zip package
    kOdtTemplateNoContent = -4,  // the template has no content.xml
    kOdtContentNotXml = -5,      // its content.xml is no well-formed XML
    kOdtDataUnusable = -6,       // no report data, or not a report's root element
    kOdtPackingFailed = -7,      // the filled package could not be made
    kOdtWriteFailed = -8,        // writing the temporary file failed
    kOdtPlaceFailed = -9,        // syncing it or putting it in place failed
    kOdtNoFreeName = -10,        // every name for a new report in the folder is taken
};

// What a negative result means, for messages of the command line ("the template is no zip
// package").
std::string odtExportProblem(int result);

// The template a plug-in names: a relative path with "\" or "/" between levels, below the host's
// templates folder. Empty when the name leaves that folder (absolute, or with "..").
std::filesystem::path resolveTemplate(const std::filesystem::path& templatesFolder,
                                      const std::string& name);

// Fills `templateFile` with `data` (the report's "root" element) into the bytes of an ODT
// document, or a negative code. `modified` dates the package's entries.
struct OdtDocument {
    int result = kOdtWritten;
    std::string bytes;
};
OdtDocument renderOdt(const pugi::xml_node& data, const std::filesystem::path& templateFile,
                      int64_t modified);

// Renders and writes a new report into `folder`, named after the device and the time `now`
// (local time): "Отчет_<device>_<YYYY-MM-DD_HH-MM-SS>.odt", with "_2", "_3", ... when a report of
// that name exists; an older report is never replaced. `written` receives the path.
int exportOdtReport(const pugi::xml_node& data, const std::filesystem::path& templateFile,
                    const std::filesystem::path& folder, int64_t now,
                    std::filesystem::path* written = nullptr);

}  // namespace veltan
