// A Veltan host in the test's own process, with its data folder in a temporary folder, that loads
// the real libvetra.so as the host program does.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "temp_folder.h"
#include "veltan/host.h"

namespace vetra::testing {

class InProcessHost {
public:
    // `database`: the host database offered through "DB/GetConnectionUri" (none: not offered).
    explicit InProcessHost(std::optional<std::string> database = std::nullopt);

    veltan::Host& host() { return *host_; }
    veltan::CommandBus& bus() { return host_->bus(); }
    const std::filesystem::path& home() const { return home_.path(); }

    // Loads libvetra.so and raises "System/ModulesLoaded".
    const veltan::LoadedPlugin& loadVetra();
    // Unloads every plug-in; the host itself stays.
    void unloadPlugins();

private:
    TempFolder home_{"veltan-home"};
    std::unique_ptr<veltan::Host> host_;
};

}  // namespace vetra::testing
