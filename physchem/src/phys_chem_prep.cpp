// Preparation of the GOST 31369 calculation for every analysis of a run: reference temperatures,
// the air record, molar fractions and component properties, one Dcch21Lib record per analysis and
// its kcal companions.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "phys_chem_common.h"
#include "vetra/calc/analysis.h"
#include "vetra/calc/calc_settings.h"
#include "vetra/calc/components_db.h"
#include "vetra/physchem/phys_chem.h"
#include "vetra/platform/absent.h"
#include "vetra/platform/text.h"

namespace vetra {
namespace physchem {
namespace {

// indexCombustT -> t_c, and the column of HsMolar / HiMolar, which hold 25, 20, 15 and 0 °C.
struct CombustionChoice {
    double celsius;
    int32_t column;
};
constexpr std::array<CombustionChoice, 4> kCombustionChoices{{{0, 3}, {15, 2}, {20, 1}, {25, 0}}};
constexpr int32_t kFallbackCombustionIndex = 3;  // 25 °C

// indexMeasurT -> t_m; the index is also the column of Z and sqrtB (0, 15, 20 °C).
constexpr std::array<double, 3> kMeteringChoices{0, 15, 20};
constexpr int32_t kFallbackMeteringIndex = 2;  // 20 °C

constexpr std::string_view kAirName = "Воздух";

// Gives GetConstPRT to the plug-in's own steps.
class MolarDensity : public Dcch21Lib {
public:
    using Dcch21Lib::GetConstPRT;
};

// A stored index outside its list counts as the fallback.
int32_t combustionIndex(int32_t stored) {
    return stored < 0 || stored >= static_cast<int32_t>(kCombustionChoices.size())
               ? kFallbackCombustionIndex
               : stored;
}

int32_t meteringIndex(int32_t stored) {
    return stored < 0 || stored >= static_cast<int32_t>(kMeteringChoices.size())
               ? kFallbackMeteringIndex
               : stored;
}

}  // namespace

ReferenceTemperatures referenceTemperatures(CalcSettings& settings) {
    settings.indexCombustT = combustionIndex(settings.indexCombustT);
    settings.indexMeasurT = meteringIndex(settings.indexMeasurT);

    const CombustionChoice& combustion = kCombustionChoices[settings.indexCombustT];
    ReferenceTemperatures t;
    t.combustionC = combustion.celsius;
    t.combustionColumn = combustion.column;
    t.meteringC = kMeteringChoices[settings.indexMeasurT];
    t.meteringColumn = settings.indexMeasurT;
    return t;
}

const ComponentRecord* airRecord(const ComponentsDb& components) {
    const ComponentRecord* air = nullptr;
    for (const ComponentRecord& record : components.records()) {
        if (text::equalsNoCase(record.name, kAirName))
            air = &record;  // the last one wins
    }
    return air;
}

double idealMolarDensity(double meteringC) {
    MolarDensity lib;
    return lib.GetConstPRT(meteringC);
}

namespace {

// What Calc31369 reads for every analysis: per entry in composition order the four properties
// (0 for an entry that adds nothing) and per analysis the molar fractions.
struct Inputs {
    std::vector<double> molarMass;               // kg/kmol
    std::vector<double> sqrtB;                   // at t_m
    std::vector<double> hs;                      // kJ/mol at t_c
    std::vector<double> hi;                      // kJ/mol at t_c
    std::vector<std::vector<double>> fractions;  // [analysis][entry], absent where none
    std::vector<bool> counts;     // positive mean concentration and a component record
    bool propertiesKnown = true;  // no counting entry holds the absent marker in a property
};

// Step 4.
Inputs prepareInputs(const Composition& composition, std::size_t analyses,
                     const CalcSettings& settings, const ReferenceTemperatures& t) {
    const std::size_t n = composition.entries.size();
    Inputs in;
    in.molarMass.assign(n, 0);
    in.sqrtB.assign(n, 0);
    in.hs.assign(n, 0);
    in.hi.assign(n, 0);
    in.counts.assign(n, false);
    in.fractions.assign(analyses, std::vector<double>(n, kAbsentDouble));

    // Methane by difference works with the measured concentrations, methane by analysis with the
    // normalised ones (the same choice as the means of the composition).
    const bool normalised = settings.calcMethodCH4 == MethaneMethod::ByAnalysis;

    for (std::size_t i = 0; i < n; ++i) {
        const CompositionEntry& entry = composition.entries[i];
        if (!(entry.avC > 0))
            continue;
        for (std::size_t j = 0; j < analyses; ++j) {
            double percent = kAbsentDouble;  // mol %
            if (entry.isFixed)
                percent = entry.avC;
            else if (j < entry.slots.size())
                percent = normalised ? entry.slots[j].normC : entry.slots[j].conc;
            // The marker stays the marker: the analysis then has no value for this entry.
            in.fractions[j][i] = isAbsent(percent) ? kAbsentDouble : percent / 100;
        }
        if (entry.component == nullptr)
            continue;
        const ComponentRecord& record = *entry.component;
        in.counts[i] = true;
        in.molarMass[i] = record.molarMass;
        in.sqrtB[i] = record.sqrtB[t.meteringColumn];
        in.hs[i] = record.HsMolar[t.combustionColumn];
        in.hi[i] = record.HiMolar[t.combustionColumn];
        if (isAbsent(in.molarMass[i]) || isAbsent(in.sqrtB[i]) || isAbsent(in.hs[i]) ||
            isAbsent(in.hi[i]))
            in.propertiesKnown = false;
    }
    return in;
}

void setAbsent(PhysChemParam& record) {
    for (double& value : record.slots)
        value = kAbsentDouble;
}

bool allFinite(const PhysChemParam& record, int lastSlot) {
    for (int s = 0; s <= lastSlot; ++s) {
        if (!std::isfinite(record[s]))
            return false;
    }
    return true;
}

// Step 5.
void computeRecords(PhysChemResult& result, Inputs& in, double zAir,
                    const ReferenceTemperatures& t) {
    Dcch21Lib lib;
    const int n = static_cast<int>(in.molarMass.size());
    for (std::size_t j = 0; j < result.perAnalysis.size(); ++j) {
        PhysChemParam& record = result.perAnalysis[j];
        std::vector<double>& x = in.fractions[j];

        bool complete = in.propertiesKnown && !isAbsent(zAir);
        for (int i = 0; i < n && complete; ++i) {
            if (in.counts[i] && isAbsent(x[i]))
                complete = false;
        }
        if (!complete) {
            setAbsent(record);
            continue;
        }

        lib.Calc31369(n, x.data(), in.sqrtB.data(), in.molarMass.data(), in.hs.data(), in.hi.data(),
                      zAir, t.meteringC, record);
        // Only a degenerate table gets here (e.g. summation factors that make Z exactly 0): the
        // record is not meaningful, so it shows no value rather than an infinite one.
        if (!allFinite(record, PhysChemParam::kWiIdeal)) {
            setAbsent(record);
            continue;
        }
        for (const KcalCompanion& c : kKcalCompanions)
            record[c.kcalSlot] = record[c.mjSlot] * gost31369::kKcalPerMJ;
    }
}

void run(PhysChemResult& result, const Composition* composition, int32_t analyses,
         CalcSettings& settings, const ComponentsDb& components) {
    // Step 1.
    const ReferenceTemperatures t = referenceTemperatures(settings);

    // Step 2: zAir = Z of the last "Воздух" record at t_m; 1.0 without one.
    double zAir = 1.0;
    if (const ComponentRecord* air = airRecord(components))
        zAir = air->Z[t.meteringColumn];

    // Step 3.
    if (composition == nullptr)
        return;
    switch (settings.calcConsist) {
        case Consist::Components:
        case Consist::CnGroups:
        case Consist::TempFractions:
            break;
        default:
            return;
    }

    const std::size_t count = analyses > 0 ? static_cast<std::size_t>(analyses) : 0;
    Inputs in = prepareInputs(*composition, count, settings, t);
    result.perAnalysis.resize(count);
    computeRecords(result, in, zAir, t);

    if (count >= 2) {
        computeMeanAndRange(result);
        computeUncertainty(result, *composition, settings, components);
        computePermissibleRange(result, *composition, settings, components);
    }
}

}  // namespace
}  // namespace physchem

ReferenceTemperaturesC chosenReferenceTemperatures(const CalcSettings& settings) {
    using namespace physchem;
    return {kCombustionChoices[combustionIndex(settings.indexCombustT)].celsius,
            kMeteringChoices[meteringIndex(settings.indexMeasurT)]};
}

const Composition* selectedComposition(const AnalysisResult& analysis,
                                       const CalcSettings& settings) {
    switch (settings.calcConsist) {
        case Consist::Components:
            return &analysis.compComposition;
        case Consist::CnGroups:
            return &analysis.cnComposition;
        case Consist::TempFractions:
            return &analysis.tempComposition;
    }
    return nullptr;
}

void computePhysChem(PhysChemResult& result, const Composition& composition, int32_t analyses,
                     CalcSettings& settings, const ComponentsDb& components) {
    physchem::run(result, &composition, analyses, settings, components);
}

void computePhysChem(PhysChemResult& result, const AnalysisResult& analysis, CalcSettings& settings,
                     const ComponentsDb& components) {
    physchem::run(result, selectedComposition(analysis, settings),
                  static_cast<int32_t>(analysis.chromatograms.size()), settings, components);
}

}  // namespace vetra
