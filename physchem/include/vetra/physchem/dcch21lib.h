// Physico-chemical parameters of natural and associated petroleum gas from its molar composition by
// GOST 31369-2008: compressibility factor, molar mass, relative density, density, superior and
// inferior calorific values and Wobbe indices, for the ideal and the real gas.
//
// Dcch21Lib is exported from libvetra.so for other programs, so this header stands alone: it
// includes no other header of the project, and PhysChemParam and Dcch21Lib live in the global
// namespace with a fixed layout and fixed member signatures.
#pragma once

// One result record: 30 doubles. Slots 0-21 come from Dcch21Lib::Calc31369, slots 22-29 are the
// kcal/m3 companions the plug-in writes. Units: Z and relative densities dimensionless; M kg/kmol;
// densities kg/m3; molar calorific values kJ/mol; mass calorific values MJ/kg; volumetric calorific
// values and Wobbe indices MJ/m3 (10-13, 18-21) or kcal/m3 (22-29).
//
// In the pairs (2, 3) and (4, 5) the ideal-gas member comes first, in the pairs (6, 7) to (28, 29)
// the real-gas member: select members by name, never by parity.
struct PhysChemParam {
    enum Slot : int {
        kZ = 0,           // compressibility factor at the metering temperature
        kM,               // mean molar mass, kg/kmol
        kDIdeal,          // relative density, ideal gas
        kDReal,           // relative density, real gas
        kRhoIdeal,        // density, ideal gas, kg/m3
        kRhoReal,         // density, real gas, kg/m3
        kHsMolReal,       // superior molar calorific value, kJ/mol (equals kHsMolIdeal)
        kHsMolIdeal,      // superior molar calorific value, kJ/mol
        kHsMassReal,      // superior mass calorific value, MJ/kg (equals kHsMassIdeal)
        kHsMassIdeal,     // superior mass calorific value, MJ/kg
        kHsVolReal,       // superior volumetric calorific value, real gas, MJ/m3
        kHsVolIdeal,      // superior volumetric calorific value, ideal gas, MJ/m3
        kWsReal,          // superior Wobbe index, real gas, MJ/m3
        kWsIdeal,         // superior Wobbe index, ideal gas, MJ/m3
        kHiMolReal,       // inferior molar calorific value, kJ/mol (equals kHiMolIdeal)
        kHiMolIdeal,      // inferior molar calorific value, kJ/mol
        kHiMassReal,      // inferior mass calorific value, MJ/kg (equals kHiMassIdeal)
        kHiMassIdeal,     // inferior mass calorific value, MJ/kg
        kHiVolReal,       // inferior volumetric calorific value, real gas, MJ/m3
        kHiVolIdeal,      // inferior volumetric calorific value, ideal gas, MJ/m3
        kWiReal,          // inferior Wobbe index, real gas, MJ/m3
        kWiIdeal,         // inferior Wobbe index, ideal gas, MJ/m3
        kHsVolKcalReal,   // kHsVolReal in kcal/m3
        kHsVolKcalIdeal,  // kHsVolIdeal in kcal/m3
        kHiVolKcalReal,   // kHiVolReal in kcal/m3
        kHiVolKcalIdeal,  // kHiVolIdeal in kcal/m3
        kWsKcalReal,      // kWsReal in kcal/m3
        kWsKcalIdeal,     // kWsIdeal in kcal/m3
        kWiKcalReal,      // kWiReal in kcal/m3
        kWiKcalIdeal,     // kWiIdeal in kcal/m3
        kSlotCount
    };

    double slots[kSlotCount] = {};

    double& operator[](int slot) { return slots[slot]; }
    double operator[](int slot) const { return slots[slot]; }
};

static_assert(sizeof(PhysChemParam) == 30 * sizeof(double), "the record is 30 plain doubles");

// Reference constants of the calculation (GOST 31369-2008).
namespace vetra::gost31369 {
// Reference pressure of the volumetric values, kPa.
inline constexpr double kReferencePressureKPa = 101.325;
// 0 °C on the thermodynamic scale, K.
inline constexpr double kCelsiusZeroK = 273.15;
// Molar gas constant, J/(mol K).
inline constexpr double kMolarGasConstantJPerMolK = 8.31451;
// Molar mass of dry air, kg/kmol: the divisor of the relative density.
inline constexpr double kDryAirMolarMassKgPerKmol = 28.9626;
// kcal per MJ: 1000 / 4.1868, with 1 kcal = 4.1868 kJ (international table calorie).
inline constexpr double kKcalPerMJ = 238.84589662749596;
}  // namespace vetra::gost31369

// The arithmetic of one composition. No data members and no state: any thread may use it. Its one
// virtual function is the destructor. All members are defined in the library, so a program that
// includes this header and links libvetra.so calls the exported code.
class __attribute__((visibility("default"))) Dcch21Lib {
public:
    Dcch21Lib();
    Dcch21Lib(const Dcch21Lib& other);
    Dcch21Lib& operator=(const Dcch21Lib& other);
    virtual ~Dcch21Lib();

    // Fills slots 0-21 of `out` for n components; slots 22-29 are left as they are. The arrays
    // (n values each) are only read; they are plain `double*` because that is the exported
    // signature other programs link against:
    //   x      molar fraction of each component (a fraction, not per cent);
    //   sqrtB  summation factor at the metering temperature;
    //   M      molar mass, kg/kmol;
    //   Hs, Hi superior and inferior molar calorific value at the combustion temperature, kJ/mol.
    // zAir is the compressibility factor of air at the metering temperature tMeter (°C).
    void Calc31369(int n, double* x, double* sqrtB, double* M, double* Hs, double* Hi, double zAir,
                   double tMeter, PhysChemParam& out);

    // Converts slots 10-13 and 18-21 from MJ/m3 to kcal/m3 in place.
    void MdzhToKkal(PhysChemParam& param);

    // Mean and range (largest minus smallest) of n values; both 0 when n is 0.
    void AverageDiff(int n, double* values, double& mean, double& range);

protected:
    // Molar density of an ideal gas at 101.325 kPa and t °C, kmol/m3.
    double GetConstPRT(double t);
};
