#include "vetra/plugin/module.h"

namespace vetra::plugin {

Module::Module() {
    session.readComponents(componentsFilePath());
}

void Module::runCalculation() {
    ResultTableFiller filler(tables, session.settings());
    session.run(&filler);
    log.render();
}

Module& module() {
    static Module theModule;
    return theModule;
}

}  // namespace vetra::plugin
