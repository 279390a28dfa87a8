/*
 * Keeps one Module for the whole library, created on first use by module() and destroyed by
 * releaseModule(). Building it reads the component list and the 2016 constants table into the
 * session. The calculation and the main window share its session, tables and log.
 */
#include "vetra/plugin/module.h"

#include <ctime>

#include "vetra/physchem/iso6976_2016.h"
#include "vetra/plugin/identity.h"
#include "vetra/ui/recalculation.h"

namespace vetra::plugin {

Module::Module() {
    session.readComponents(componentsFilePath());
    session.readConstants2016(iso6976_2016::tableFilePath());
}

void Module::runCalculation() {
    vetra::runCalculation(session, tables, log);
}

CDlgMain& Module::openMainWindow(ui::Window* owner) {
    // Assigning a new window destroys any window opened before.
    mainWindow = std::make_unique<CDlgMain>(
        MainWindowParts{session, tables, log, assays, mixtures, components, versionRecord(), host,
                        [] { return static_cast<int64_t>(std::time(nullptr)); }});
    mainWindow->createOwned(owner);
    return *mainWindow;
}

namespace {

std::unique_ptr<Module>& slot() {
    static std::unique_ptr<Module> theModule;
    return theModule;
}

}  // namespace

Module& module() {
    std::unique_ptr<Module>& m = slot();
    // Created on the first call only; after releaseModule() the next call builds a fresh Module
    // and rereads its files.
    if (!m)
        m = std::make_unique<Module>();
    return *m;
}

void releaseModule() {
    slot().reset();
}

}  // namespace vetra::plugin
