/*
 * Runs the host and its windows in the test's process on a demo database. The constructor writes
 * the demo data, starts a host that offers that database, and builds the windows on it. run drives
 * an operator session from a script and captures what it writes.
 */
#include "scripted_host.h"

#include <sstream>

#include "demo_data.h"

namespace vetra::testing {

ScriptedHost::ScriptedHost() {
    // The demo database must exist before the host that offers it is created.
    demo::writeDemo(demo_.path());
    host_ = std::make_unique<InProcessHost>(database());
    windows_ = std::make_unique<veltan::windows::HostWindows>(host_->host());
}

ScriptedHost::~ScriptedHost() {
    // The plug-ins go while the windows they were given are still there.
    host_->host().unloadPlugins();
    windows_.reset();
}

std::filesystem::path ScriptedHost::chromatogram(int run) const {
    return demo_.path() / "chromatograms" / ("run" + std::to_string(run) + ".stg");
}

void ScriptedHost::loadPlugin(const std::string& library) {
    host().loadPlugin(library);
    host().modulesLoaded();
}

SessionRun ScriptedHost::run(const std::string& script, const std::function<void()>& during,
                             veltan::windows::SessionOptions options) {
    std::istringstream in(script);
    std::ostringstream out, err;
    SessionRun result;
    {
        veltan::windows::OperatorSession session(*windows_, in, out, err, options);
        if (during)
            during();
        result.status = session.run();
    }
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace vetra::testing
