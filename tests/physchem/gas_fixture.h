// Small gases built in code for the physico-chemical tests: a components table, a composition and
// the settings, as the analysis leaves them before the physico-chemical step.
//
// Component values are of the size of the GOST 31369 tables (molar mass, summation factors,
// calorific values at 25/20/15/0 °C) but rounded and made distinct per temperature, so that a test
// can see which column was read. Expected values are hand calculations from these inputs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/platform/absent.h"

namespace vetra::testing {

struct RecordData {
    int32_t id;
    const char* name;
    int32_t carbon;
    double molarMass;               // kg/kmol
    std::array<double, 3> Z;        // 0, 15, 20 °C
    std::array<double, 3> sqrtB;    // 0, 15, 20 °C
    std::array<double, 4> HsMolar;  // 25, 20, 15, 0 °C, kJ/mol
    std::array<double, 4> HiMolar;  // 25, 20, 15, 0 °C, kJ/mol
};

// clang-format off
//                                id  name       carbon  M        Z (0/15/20 °C)
//                                    sqrt(b) (0/15/20 °C)        Hs, Hi (25/20/15/0 °C)
inline const RecordData kHelium{  0, "Гелий",  -1, 4.0026,  {1.0005, 1.0005, 1.0005},
                                     {0, 0, 0},                   {0, 0, 0, 0}, {0, 0, 0, 0}};
inline const RecordData kNitrogen{1, "Азот",   -1, 28.0135, {0.9995, 0.9997, 0.9997},
                                     {0.0173, 0.0170, 0.0164},    {0, 0, 0, 0}, {0, 0, 0, 0}};
inline const RecordData kAir{     2, "Воздух", -1, 28.9626, {0.99941, 0.99958, 0.99963},
                                     {0.0241, 0.0236, 0.0233},    {0, 0, 0, 0}, {0, 0, 0, 0}};
inline const RecordData kMethane{ 3, "Метан",   1, 16.043,  {0.9976, 0.9980, 0.9981},
                                     {0.0490, 0.0447, 0.0436},
                                     {891.56, 891.09, 890.63, 889.06},
                                     {802.69, 802.73, 802.77, 802.90}};
inline const RecordData kEthane{  4, "Этан",    2, 30.070,  {0.9900, 0.9915, 0.9920},
                                     {0.1000, 0.0922, 0.0894},
                                     {1562.14, 1562.50, 1562.86, 1563.98},
                                     {1428.84, 1428.99, 1429.12, 1429.52}};
inline const RecordData kPropane{ 5, "Пропан",  3, 44.097,  {0.9789, 0.9821, 0.9834},
                                     {0.1453, 0.1338, 0.1288},
                                     {2221.10, 2221.66, 2222.22, 2223.95},
                                     {2043.37, 2043.57, 2043.77, 2044.38}};
// clang-format on

inline ComponentRecord makeRecord(const RecordData& d) {
    ComponentRecord r;
    r.id = d.id;
    r.name = d.name;
    r.peakName = d.name;
    r.carbon = d.carbon;
    r.molarMass = d.molarMass;
    r.Z = d.Z;
    r.sqrtB = d.sqrtB;
    r.HsMolar = d.HsMolar;
    r.HiMolar = d.HiMolar;
    return r;
}

// Everything one physico-chemical run reads, kept at fixed addresses (entries point at records).
struct GasRun {
    ComponentsDb db;
    std::deque<ComponentRecord> outside;  // records the entries use that are not in the table
    Composition composition;
    CalcSettings settings;
    PhysChemResult result;

    GasRun() {
        settings.indexCombustT = 3;
        settings.indexMeasurT = 2;
    }  // 25 °C, 20 °C

    // Table records are looked up with record() once the table is complete, so that no later
    // push_back moves them.
    void add(const RecordData& d) { db.records().push_back(makeRecord(d)); }
    const ComponentRecord* record(std::string_view name) const {
        for (const ComponentRecord& r : db.records()) {
            if (r.name == name)
                return &r;
        }
        for (const ComponentRecord& r : outside) {
            if (r.name == name)
                return &r;
        }
        return nullptr;
    }
    const ComponentRecord* addOutside(const RecordData& d) {
        outside.push_back(makeRecord(d));
        return &outside.back();
    }

    void compute(int32_t analyses = 2) {
        computePhysChem(result, composition, analyses, settings, db);
    }
};

// A measured entry: per-analysis `conc` (methane by difference reads it) and `normC` (methane by
// analysis reads it); both mol %.
inline CompositionEntry measured(const ComponentRecord* record, double avC, double U,
                                 const std::vector<double>& conc,
                                 const std::vector<double>& normC) {
    CompositionEntry e;
    e.name = record != nullptr ? record->name : "Неизвестный";
    e.component = record;
    e.avC = avC;
    e.U = U;
    for (std::size_t j = 0; j < conc.size(); ++j) {
        AnalysisSlot slot;
        slot.conc = conc[j];
        slot.normC = j < normC.size() ? normC[j] : kAbsentDouble;
        e.slots.push_back(slot);
    }
    return e;
}

// An entry with a fixed concentration: an added component, or methane by difference.
inline CompositionEntry fixedConc(const ComponentRecord* record, double avC, double U,
                                  bool difference, std::size_t analyses) {
    CompositionEntry e;
    e.name = record != nullptr ? record->name : "Неизвестный";
    e.component = record;
    e.avC = avC;
    e.U = U;
    e.isFixed = true;
    e.isDifference = difference;
    e.slots.resize(analyses);  // no peaks: every slot stays absent
    return e;
}

// Methane by analysis, two analyses, normalised concentrations (mol %):
//   nitrogen 2.00 / 2.10 (mean 2.05, U 0.047 x 2.05 + 0.08 = 0.17635)
//   methane 92.00 / 91.80 (mean 91.90, U 0.006 x 91.9 + 0.9 = 1.4514)
//   ethane 4.50 / 4.55 (mean 4.525, U 0.039 x 4.525 + 0.06 = 0.236475)
//   propane 1.50 / 1.55 (mean 1.525, U 0.039 x 1.525 + 0.06 = 0.119475)
// The measured `conc` is 2 % higher than `normC`, so a test sees which one is read.
// `extra` records are appended to the table after the five of the gas.
inline std::unique_ptr<GasRun> byAnalysisGas(bool withAir = true,
                                             const std::vector<RecordData>& extra = {}) {
    auto run = std::make_unique<GasRun>();
    run->add(kNitrogen);
    if (withAir)
        run->add(kAir);
    run->add(kMethane);
    run->add(kEthane);
    run->add(kPropane);
    for (const RecordData& d : extra)
        run->add(d);
    auto raw = [](std::vector<double> v) {
        for (double& x : v)
            x *= 1.02;
        return v;
    };
    Composition& c = run->composition;
    c.entries.push_back(
        measured(run->record("Азот"), 2.05, 0.17635, raw({2.00, 2.10}), {2.00, 2.10}));
    c.entries.push_back(
        measured(run->record("Метан"), 91.90, 1.4514, raw({92.00, 91.80}), {92.00, 91.80}));
    c.entries.push_back(
        measured(run->record("Этан"), 4.525, 0.236475, raw({4.50, 4.55}), {4.50, 4.55}));
    c.entries.push_back(
        measured(run->record("Пропан"), 1.525, 0.119475, raw({1.50, 1.55}), {1.50, 1.55}));
    c.methaneIndex = 1;
    run->settings.calcMethodCH4 = MethaneMethod::ByAnalysis;
    return run;
}

// Methane by difference, two analyses, measured concentrations (normC left absent):
//   helium added by the operator 0.02 (U 0.0034), nitrogen, ethane and propane as above,
//   methane 100 - 8.12 = 91.88 with U = sqrt(0.17635^2 + 0.236475^2 + 0.119475^2 + 0.001^2)
//   = 0.3182687916683004 (0.001 is the U the operator typed for helium).
inline constexpr double kMethaneByDifferenceU = 0.3182687916683004;

inline std::unique_ptr<GasRun> byDifferenceGas() {
    auto run = std::make_unique<GasRun>();
    run->add(kHelium);
    run->add(kNitrogen);
    run->add(kAir);
    run->add(kMethane);
    run->add(kEthane);
    run->add(kPropane);
    Composition& c = run->composition;
    c.entries.push_back(fixedConc(run->record("Гелий"), 0.02, 0.0034, false, 2));
    c.entries.push_back(measured(run->record("Азот"), 2.05, 0.17635, {2.00, 2.10}, {}));
    c.entries.push_back(fixedConc(run->record("Метан"), 91.88, kMethaneByDifferenceU, true, 2));
    c.entries.push_back(measured(run->record("Этан"), 4.525, 0.236475, {4.50, 4.55}, {}));
    c.entries.push_back(measured(run->record("Пропан"), 1.525, 0.119475, {1.50, 1.55}, {}));
    c.methaneIndex = 2;
    run->settings.calcMethodCH4 = MethaneMethod::ByDifference;
    return run;
}

}  // namespace vetra::testing
