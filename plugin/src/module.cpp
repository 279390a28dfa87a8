#include "vetra/plugin/module.h"

#include <memory>

namespace vetra::plugin {

Module::Module() {
    session.readComponents(componentsFilePath());
}

void Module::runCalculation() {
    ResultTableFiller filler(tables, session.settings());
    session.run(&filler);
    log.render();
}

namespace {

std::unique_ptr<Module>& slot() {
    static std::unique_ptr<Module> theModule;
    return theModule;
}

}  // namespace

Module& module() {
    std::unique_ptr<Module>& m = slot();
    if (!m)
        m = std::make_unique<Module>();
    return *m;
}

void releaseModule() {
    slot().reset();
}

}  // namespace vetra::plugin
