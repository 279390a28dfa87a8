// GOST 31369-2008 calculation of one composition: summation-factor compressibility, molar mass,
// relative density, density, calorific values and Wobbe indices.
#include "vetra/physchem/dcch21lib.h"

#include <cmath>
#include <limits>

namespace {

using namespace vetra::gost31369;
using P = PhysChemParam;

// The volumetric values converted by MdzhToKkal, MJ/m3 -> kcal/m3.
constexpr int kVolumetricSlots[] = {P::kHsVolReal, P::kHsVolIdeal, P::kWsReal, P::kWsIdeal,
                                    P::kHiVolReal, P::kHiVolIdeal, P::kWiReal, P::kWiIdeal};

}  // namespace

Dcch21Lib::Dcch21Lib() = default;
Dcch21Lib::Dcch21Lib(const Dcch21Lib&) = default;
Dcch21Lib& Dcch21Lib::operator=(const Dcch21Lib&) = default;
Dcch21Lib::~Dcch21Lib() = default;

void Dcch21Lib::Calc31369(int n, double* x, double* sqrtB, double* M, double* Hs, double* Hi,
                          double zAir, double tMeter, PhysChemParam& out) {
    const double k = GetConstPRT(tMeter);  // kmol/m3

    // Each sum is accumulated in component order into one double.
    double s = 0;          // sum of x_i sqrt(b_i)
    double molarMass = 0;  // kg/kmol
    double hs = 0;         // kJ/mol
    double hi = 0;         // kJ/mol
    for (int i = 0; i < n; ++i) {
        s += x[i] * sqrtB[i];
        molarMass += x[i] * M[i];
        hs += x[i] * Hs[i];
        hi += x[i] * Hi[i];
    }

    // Compressibility factor by the summation-factor method: Z = 1 - (sum x_i sqrt(b_i))^2.
    const double z = 1 - s * s;
    out[P::kZ] = z;
    out[P::kM] = molarMass;

    const double dIdeal = molarMass / kDryAirMolarMassKgPerKmol;
    const double dReal = dIdeal * zAir / z;
    out[P::kDIdeal] = dIdeal;
    out[P::kDReal] = dReal;

    const double rhoIdeal = k * molarMass;  // kmol/m3 x kg/kmol = kg/m3
    out[P::kRhoIdeal] = rhoIdeal;
    out[P::kRhoReal] = rhoIdeal / z;

    // kJ/mol = MJ/kmol, so k x H gives MJ/m3 and H / M gives MJ/kg.
    out[P::kHsMolReal] = hs;
    out[P::kHsMolIdeal] = hs;
    const double hsMass = molarMass > 0 ? hs / molarMass : 0;
    out[P::kHsMassReal] = hsMass;
    out[P::kHsMassIdeal] = hsMass;
    out[P::kHsVolIdeal] = k * hs;
    out[P::kHsVolReal] = out[P::kHsVolIdeal] / z;
    out[P::kWsIdeal] = dIdeal > 0 ? out[P::kHsVolIdeal] / std::sqrt(dIdeal) : 0;
    out[P::kWsReal] = dReal > 0 ? out[P::kHsVolReal] / std::sqrt(dReal) : 0;

    out[P::kHiMolReal] = hi;
    out[P::kHiMolIdeal] = hi;
    const double hiMass = molarMass > 0 ? hi / molarMass : 0;
    out[P::kHiMassReal] = hiMass;
    out[P::kHiMassIdeal] = hiMass;
    out[P::kHiVolIdeal] = k * hi;
    out[P::kHiVolReal] = out[P::kHiVolIdeal] / z;
    out[P::kWiIdeal] = dIdeal > 0 ? out[P::kHiVolIdeal] / std::sqrt(dIdeal) : 0;
    out[P::kWiReal] = dReal > 0 ? out[P::kHiVolReal] / std::sqrt(dReal) : 0;
}

void Dcch21Lib::MdzhToKkal(PhysChemParam& param) {
    for (const int slot : kVolumetricSlots)
        param[slot] *= kKcalPerMJ;
}

void Dcch21Lib::AverageDiff(int n, double* values, double& mean, double& range) {
    // A negative count is never passed; it is answered like an empty list rather than with an
    // infinite range.
    if (n <= 0) {
        mean = 0;
        range = 0;
        return;
    }
    double sum = 0;
    double largest = std::numeric_limits<double>::lowest();
    double smallest = std::numeric_limits<double>::max();
    for (int i = 0; i < n; ++i) {
        sum += values[i];
        if (values[i] > largest)
            largest = values[i];
        if (values[i] < smallest)
            smallest = values[i];
    }
    mean = sum / n;
    range = largest - smallest;
}

double Dcch21Lib::GetConstPRT(double t) {
    // p / (R T): kPa / (J/(mol K) x K) = kmol/m3.
    return kReferencePressureKPa / ((t + kCelsiusZeroK) * kMolarGasConstantJPerMolK);
}
