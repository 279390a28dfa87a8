// What `veltan gas` prints: the properties of both bases as a table for people, or as one JSON
// object for programs.
#pragma once

#include <ostream>
#include <string>

#include "vetra/physchem/iso6976_2016.h"

namespace veltan::cli {

// The reference conditions the properties were computed for.
struct GasConditions {
    std::string edition;   // "2008" or "2021"
    std::string standard;  // "ГОСТ 31369-2021 (ISO 6976:2016)"
    double combustionC = 0;
    double meteringC = 0;
};

// A temperature as the operator writes it: "15", "15.55".
std::string celsiusText(double celsius);

void printGasText(std::ostream& out, const GasConditions& conditions,
                  const vetra::iso6976_2016::GasProperties& properties);
void printGasJson(std::ostream& out, const GasConditions& conditions,
                  const vetra::iso6976_2016::GasProperties& properties);

}  // namespace veltan::cli
