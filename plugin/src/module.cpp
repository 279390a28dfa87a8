#include "vetra/plugin/module.h"

#include "vetra/sources/database.h"

namespace vetra::plugin {

LoadedComponents::LoadedComponents() {
    db.readFile(componentsFilePath());
}

DataBaseConnectionSlot::~DataBaseConnectionSlot() {
    DataBaseConnection::destroyInstance();
}

Module& module() {
    static Module theModule;
    return theModule;
}

}  // namespace vetra::plugin
