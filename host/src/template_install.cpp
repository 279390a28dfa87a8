/*
 * Copies the shipped report templates into a templates folder, filling in only files that are
 * missing there. Files are found by walking the shipped folder, which comes from the install
 * layout or the build tree. Each file keeps its relative path. Problems with single files go to
 * stderr and the walk goes on.
 */
#include "veltan/template_install.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "veltan/install_layout.h"
#include "vetra/platform/file_write.h"

#ifndef VELTAN_BUILT_TEMPLATES
#define VELTAN_BUILT_TEMPLATES "data/templates"
#endif

namespace veltan {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInstalledTemplates = "../share/veltan/templates";

void warn(const fs::path& path, const std::string& what) {
    std::cerr << "veltan: report template " << path.string() << ": " << what << "\n";
}

}  // namespace

fs::path shippedTemplatesFolder() {
    return installedOrBuilt(kInstalledTemplates, VELTAN_BUILT_TEMPLATES);
}

void installDefaultTemplates(const fs::path& templatesFolder) {
    const fs::path shipped = shippedTemplatesFolder();
    std::error_code ec;
    if (!fs::is_directory(shipped, ec))
        return;
    // An error from the iterator ends the walk, leaving the remaining templates uninstalled.
    for (auto it = fs::recursive_directory_iterator(shipped, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const fs::path target = templatesFolder / fs::relative(it->path(), shipped, ec);
        // symlink_status counts even a dangling link as present, so it is left alone.
        if (ec || fs::exists(fs::symlink_status(target, ec)))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Only bad() is checked, since reading to the end sets eof and fail.
        if (in.bad()) {
            warn(it->path(), "cannot be read");
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        // Linked into place only when no template is there: an operator's edited one stays.
        const std::string error =
            vetra::files::writeAtomically(target, bytes, 0644, vetra::files::Replace::IfMissing);
        if (!error.empty())
            warn(target, error);
    }
}

}  // namespace veltan
