// What the windows ask of the host, carried out through the host's commands: the assay picker
// ("Main/OpenAssayIdDlgEx"), opening a chromatogram file ("Main/OpenAssayFile") and the report
// export ("Export/ExportToOdt"), each used only when the host serves it.
#pragma once

#include "vetra/ui/host_commands.h"

namespace vetra::plugin {

class BridgeHostCommands : public HostCommands {
public:
    std::optional<AssayPick> pickAssays(int32_t capacity, const ui::Window& owner) override;
    bool canOpenAssayFiles() override;
    intptr_t exportReport(const pugi::xml_node& root, const std::string& templatePath) override;
    void openAssayFile(const std::string& path) override;
};

}  // namespace vetra::plugin
