// The report templates the host ships: installed into the templates folder of its data folder on
// start, where an operator may edit them; an edited template is never replaced.
#pragma once

#include <filesystem>

namespace veltan {

// The shipped templates: share/veltan/templates of an installed tree, else the build's.
std::filesystem::path shippedTemplatesFolder();

// Copies every shipped template that `templatesFolder` lacks, keeping the relative path
// ("vetra/Template_vetra.odt"). Problems are reported on stderr; the host starts anyway (a report
// then fails with "template missing").
void installDefaultTemplates(const std::filesystem::path& templatesFolder);

}  // namespace veltan
