// Physico-chemical properties of a natural gas by ISO 6976:2016 (GOST 31369-2021): compression
// factor, molar mass, relative density, density, superior and inferior calorific values on the
// molar, mass and volumetric basis, and Wobbe indices, for the real and the ideal gas at the
// reference pressure 101.325 kPa. The component constants are the 2016 edition's own, read from
// its table file (data/iso6976-2016/components-2016.csv) and looked up by the component's name.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vetra::iso6976_2016 {

// Combustion temperatures t1 (°C) of the tables, in their column order.
inline constexpr std::array<double, 5> kCombustionTemperatures{0, 15, 15.55, 20, 25};
// Metering temperatures t2 (°C) of the tables.
inline constexpr std::array<double, 4> kMeteringTemperatures{0, 15, 15.55, 20};

// Molar gas constant, J/(mol·K), and molar mass of dry air, kg/kmol (2016 edition).
inline constexpr double kGasConstant = 8.3144621;
inline constexpr double kAirMolarMass = 28.96546;
// Compression factor of air at the metering temperatures, at 101.325 kPa.
inline constexpr std::array<double, 4> kAirCompression{0.999419, 0.999595, 0.999601, 0.999645};
// Standard enthalpy of vaporisation of water at the combustion temperatures, kJ/mol: the
// difference between the superior and inferior value per mole of water formed.
inline constexpr std::array<double, 5> kWaterVaporisation{45.064, 44.431, 44.408, 44.222, 44.013};
// Metering temperatures in kelvin for the ideal molar volume R·T2/p2; 15.55 °C stands for 60 °F
// exactly (288.705556 K), which the standard's worked example at 60 °F follows.
inline constexpr std::array<double, 4> kMeteringKelvin{273.15, 288.15,
                                                       (60.0 - 32.0) * 5.0 / 9.0 + 273.15, 293.15};
inline constexpr double kReferencePressure = 101325.0;  // Pa

struct Component {
    std::string nameEn;
    std::string nameRu;  // as in the components table
    std::string formula;
    int carbon = 0, hydrogen = 0, nitrogen = 0, oxygen = 0, sulphur = 0;  // atoms per molecule
    double molarMass = 0;                                                 // g/mol
    std::array<double, 5> superior{};   // ideal superior molar calorific value at t1, kJ/mol
    double superiorUncertainty = 0;     // kJ/mol, k = 1
    std::array<double, 4> summation{};  // summation factor at t2
    double summationUncertainty = 0;
};

class ComponentTable {
public:
    // Reads the table file; none, with the reason in `error`, when it cannot be read.
    static std::optional<ComponentTable> read(const std::filesystem::path& file,
                                              std::string* error);

    const std::vector<Component>& components() const { return components_; }
    // The component of this Russian (components-table) or English name, none when there is none.
    const Component* find(std::string_view name) const;

private:
    std::vector<Component> components_;
};

// One basis of the results: the real gas or the ideal gas.
struct Properties {
    double Z = 1;          // compression factor (1 for the ideal gas)
    double M = 0;          // molar mass, kg/kmol
    double d = 0;          // relative density
    double rho = 0;        // density, kg/m3
    double HsMolar = 0;    // superior calorific value, kJ/mol
    double HiMolar = 0;    // inferior, kJ/mol
    double HsMass = 0;     // MJ/kg
    double HiMass = 0;     // MJ/kg
    double HsVol = 0;      // MJ/m3
    double HiVol = 0;      // MJ/m3
    double HsVolKcal = 0;  // kcal/m3
    double HiVolKcal = 0;  // kcal/m3
    double Ws = 0;         // superior Wobbe index, MJ/m3
    double Wi = 0;         // inferior Wobbe index, MJ/m3
};

struct GasProperties {
    Properties real;
    Properties ideal;
};

// Where the plug-in reads the table, beside the components table:
// $PUBLIC/Documents/Veltan4/vetra/CompsTable2016.csv; empty without PUBLIC (unset or empty).
std::filesystem::path tableFilePath();
// <publicFolder>/Documents/Veltan4/vetra/CompsTable2016.csv
std::filesystem::path tableFilePath(const std::filesystem::path& publicFolder);

// The properties of a gas of these components in mole fractions (summing to 1) at the combustion
// temperature with index `t1` of kCombustionTemperatures and the metering temperature with index
// `t2` of kMeteringTemperatures.
GasProperties calculate(const std::vector<std::pair<const Component*, double>>& composition,
                        std::size_t t1, std::size_t t2);

}  // namespace vetra::iso6976_2016
