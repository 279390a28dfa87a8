// Physico-chemical properties of a gas of named components by GOST 31369-2008 (ISO 6976:1995),
// computed as the plug-in's calculation computes one analysis: the constants come from the
// components table (CompsTable.csv), the arithmetic is Dcch21Lib::Calc31369. The results have the
// shape of the 2016 edition's, so that both editions are shown the same way.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vetra/physchem/iso6976_2016.h"

namespace vetra {

struct ComponentRecord;
class ComponentsDb;

namespace gas2008 {

// Combustion temperatures t_c (°C) the table holds molar calorific values for, in the order of
// the calculation settings' indexCombustT.
inline constexpr std::array<double, 4> kCombustionTemperatures{0, 15, 20, 25};
// Metering temperatures t_m (°C) of the compressibility and summation factors (indexMeasurT).
inline constexpr std::array<double, 3> kMeteringTemperatures{0, 15, 20};

// A component record of the table and its mole fraction (a fraction, not per cent).
using Composition = std::vector<std::pair<const ComponentRecord*, double>>;

// The record named `name` (without regard to letter case; the first of that name), or nullptr.
const ComponentRecord* findComponent(const ComponentsDb& table, std::string_view name);

// The properties at the combustion temperature with index `t1` of kCombustionTemperatures and the
// metering temperature with index `t2` of kMeteringTemperatures. zAir is Z of the table's last
// "Воздух" record at t_m, 1.0 without one. None, with the reason in `error`, when a component
// (or the air record) lacks a constant the calculation needs.
std::optional<iso6976_2016::GasProperties> calculate(const ComponentsDb& table,
                                                     const Composition& composition, std::size_t t1,
                                                     std::size_t t2, std::string* error);

}  // namespace gas2008
}  // namespace vetra
