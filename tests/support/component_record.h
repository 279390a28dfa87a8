// A components-table record built in code, as the calculation tests need it: the peak name is the
// name; what is not given stays absent, as a record read from a file without that column would.
#pragma once

#include <cstdint>
#include <string>

#include "vetra/calc/components_db.h"
#include "vetra/platform/absent.h"

namespace vetra::testing {

// Molar mass in g/mol, table-1 range in mol %.
inline ComponentRecord componentRecord(int32_t id, const std::string& name, int32_t carbon,
                                       double molarMass = kAbsentDouble,
                                       double rangeMin = kAbsentDouble,
                                       double rangeMax = kAbsentDouble) {
    ComponentRecord r;
    r.id = id;
    r.name = name;
    r.peakName = name;
    r.carbon = carbon;
    r.molarMass = molarMass;
    r.rangeMin = rangeMin;
    r.rangeMax = rangeMax;
    return r;
}

}  // namespace vetra::testing
