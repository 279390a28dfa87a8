#include "vetra/calc/calc_settings.h"

namespace vetra {

AdditionalComponent& CalcSettings::addComponent() {
    AdditionalComponent& entry = addComps.emplace_back();
    entry.id = nextAddCompId++;
    return entry;
}

}  // namespace vetra
