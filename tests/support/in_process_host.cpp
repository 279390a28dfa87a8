#include "in_process_host.h"

namespace vetra::testing {

InProcessHost::InProcessHost(std::optional<std::string> database)
    : host_(
          std::make_unique<veltan::Host>(veltan::HostOptions{home_.path(), std::move(database)})) {}

const veltan::LoadedPlugin& InProcessHost::loadVetra() {
    const veltan::LoadedPlugin& plugin = host_->loadPlugin(VETRA_PLUGIN_PATH);
    host_->modulesLoaded();
    return plugin;
}

void InProcessHost::unloadPlugins() {
    // Destroying the host unloads its plug-ins; a fresh host takes its place on the same folder.
    host_.reset();
    host_ = std::make_unique<veltan::Host>(veltan::HostOptions{home_.path(), std::nullopt});
}

}  // namespace vetra::testing
