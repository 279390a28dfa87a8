// What the plug-in's windows ask of the host: its assay picker, opening a chromatogram in the
// host's own window, and rendering the report document. The plug-in shell implements it over the
// host's commands; tests play the host with a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vetra::ui {
class Window;
}
namespace pugi {
class xml_node;
}

namespace vetra {

class HostCommands {
public:
    virtual ~HostCommands() = default;

    struct AssayPick {
        int32_t count = 0;         // the host's answer: 0 cancelled, above the capacity too many
        std::vector<int32_t> ids;  // what the host wrote, at most the capacity
    };
    // Shows the host's assay picker owned by `owner` with room for `capacity` identifiers; none
    // when the host has no picker.
    virtual std::optional<AssayPick> pickAssays(int32_t capacity, const ui::Window& owner) = 0;

    // Whether the host can open chromatogram files, and opening one (the host's answer does not
    // matter).
    virtual bool canOpenAssayFiles() = 0;
    virtual void openAssayFile(const std::string& path) = 0;

    // Has the host render the report document from `root` (the report data, read during the
    // call) and the template `templatePath` (relative to the host's templates folder). The host's
    // answer: 0 or more when the report was made, a negative failure code otherwise.
    virtual intptr_t exportReport(const pugi::xml_node& root, const std::string& templatePath) = 0;
};

}  // namespace vetra
