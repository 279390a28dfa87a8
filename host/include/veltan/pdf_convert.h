// A PDF of an ODT document, made by LibreOffice run headless. Each conversion gets a LibreOffice
// profile folder of its own, so two conversions at once never share (and lock) one profile.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace veltan {

// The LibreOffice program: $VELTAN_SOFFICE when set (when it names nothing runnable, there is
// none), else "soffice" or "libreoffice" on the PATH. Empty when there is none.
std::filesystem::path findLibreOffice();

// Converts the ODT document `odt` (its bytes) into `pdf` (written through a temporary file,
// replacing what is there). Returns an empty text on success, else what went wrong (LibreOffice
// missing, failed, or too slow).
std::string convertToPdf(std::string_view odt, const std::filesystem::path& pdf);

}  // namespace veltan
