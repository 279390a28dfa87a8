#include "vetra/plugin/bridge_host_commands.h"

#include <algorithm>

#include <pugixml.hpp>

#include "veltan/host_api.h"
#include "vetra/platform/text.h"
#include "vetra/platform/ui/window.h"
#include "vetra/plugin/host_bridge.h"

namespace vetra::plugin {
namespace {

constexpr const char* kPickerCommand = "Main/OpenAssayIdDlgEx";
constexpr const char* kOpenFileCommand = "Main/OpenAssayFile";
constexpr const char* kExportCommand = "Export/ExportToOdt";
// What a host without a report export answers: the template (and the exporter) cannot be found.
constexpr intptr_t kNoExporter = -1;

}  // namespace

std::optional<HostCommands::AssayPick> BridgeHostCommands::pickAssays(int32_t capacity,
                                                                      const ui::Window& owner) {
    if (!commandExists(kPickerCommand))
        return std::nullopt;
    AssayPick pick;
    pick.ids.assign(static_cast<std::size_t>(std::max(capacity, 0)), 0);
    AssayIdRequest request{pick.ids.data(), capacity};
    pick.count =
        static_cast<int32_t>(callCommand(kPickerCommand, reinterpret_cast<uintptr_t>(&request),
                                         static_cast<intptr_t>(owner.handle())));
    // The host wrote as many as it chose, never more than there was room for.
    pick.ids.resize(static_cast<std::size_t>(std::clamp(pick.count, 0, capacity)));
    return pick;
}

bool BridgeHostCommands::canOpenAssayFiles() {
    return commandExists(kOpenFileCommand);
}

void BridgeHostCommands::openAssayFile(const std::string& path) {
    const std::u16string path16 = text::toUtf16(path);
    callCommand(kOpenFileCommand, 0, reinterpret_cast<intptr_t>(path16.c_str()));
}

intptr_t BridgeHostCommands::exportReport(const pugi::xml_node& root,
                                          const std::string& templatePath) {
    // A host that offers no export would answer 0, which reads as success.
    if (!commandExists(kExportCommand))
        return kNoExporter;
    const std::u16string path16 = text::toUtf16(templatePath);
    OdtExportRequest request{0, 1, path16.c_str()};
    return callCommand(kExportCommand, reinterpret_cast<uintptr_t>(root.internal_object()),
                       reinterpret_cast<intptr_t>(&request));
}

}  // namespace vetra::plugin
