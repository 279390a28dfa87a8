// A host with its windows in the test's own process, on the demo host database, worked by an
// operator's actions as `veltan ui` reads them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "in_process_host.h"
#include "temp_folder.h"
#include "veltan/windows/host_windows.h"
#include "veltan/windows/operator_session.h"

namespace vetra::testing {

struct SessionRun {
    int status = -1;
    std::string out;  // dumps, message boxes, pop-up menus
    std::string err;  // failing lines
};

class ScriptedHost {
public:
    // With the demo database (written into a temporary folder) offered to the plug-ins.
    ScriptedHost();
    ~ScriptedHost();

    veltan::Host& host() { return host_->host(); }
    veltan::windows::HostWindows& windows() { return *windows_; }
    std::string database() const { return (demo_ / "veltan.sqlite").string(); }
    std::filesystem::path chromatogram(int run) const;
    const TempFolder& scratch() const { return demo_; }

    // Loads a plug-in and raises "System/ModulesLoaded".
    void loadPlugin(const std::string& library);

    // A script session from the first line: `during` runs once the session drives the windows
    // (what it opens reads the next lines), then the session performs the lines left.
    SessionRun run(const std::string& script, const std::function<void()>& during = {},
                   veltan::windows::SessionOptions options = {});

private:
    TempFolder demo_{"veltan-demo"};
    std::unique_ptr<InProcessHost> host_;
    std::unique_ptr<veltan::windows::HostWindows> windows_;
};

}  // namespace vetra::testing
