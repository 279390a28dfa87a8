#include "vetra/plugin/module.h"

#include "vetra/sources/database.h"

namespace vetra::plugin {

LoadedComponents::LoadedComponents() {
    db.readFile(componentsFilePath());
}

DataBaseConnectionSlot::~DataBaseConnectionSlot() {
    DataBaseConnection::destroyInstance();
}

void Module::runCalculation() {
    ResultTableFiller filler(tables, settings);
    RunInputs inputs{settings, components.db, assays, channels, log.log(), &filler};
    results.run(inputs);
    log.render();
}

Module& module() {
    static Module theModule;
    return theModule;
}

}  // namespace vetra::plugin
