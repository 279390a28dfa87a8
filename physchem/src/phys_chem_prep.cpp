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
#include "vetra/calc/problem_list.h"
#include "vetra/physchem/iso6976_2016.h"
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

// The concentration of an entry in analysis j, mol %; the absent marker where there is none.
// Methane by difference works with the measured concentrations, methane by analysis with the
// normalised ones (the same choice as the means of the composition).
double analysisPercent(const CompositionEntry& entry, std::size_t j, bool normalised) {
    if (entry.isFixed)
        return entry.avC;
    if (j < entry.slots.size())
        return normalised ? entry.slots[j].normC : entry.slots[j].conc;
    return kAbsentDouble;
}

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

    const bool normalised = settings.calcMethodCH4 == MethaneMethod::ByAnalysis;

    for (std::size_t i = 0; i < n; ++i) {
        const CompositionEntry& entry = composition.entries[i];
        if (!(entry.avC > 0))
            continue;
        for (std::size_t j = 0; j < analyses; ++j) {
            const double percent = analysisPercent(entry, j, normalised);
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

// Step 4 of the 2021 edition: per entry the ISO 6976:2016 constants of its record, per analysis
// the molar fractions. An entry that counts but whose record the 2016 table lacks is registered
// and left out, as an entry without a record is.
struct Inputs2016 {
    std::vector<const iso6976_2016::Component*> constants;  // nullptr: the entry does not count
    std::vector<std::vector<double>> fractions;             // [analysis][entry]
};

Inputs2016 prepareInputs2016(const Composition& composition, std::size_t analyses,
                             const CalcSettings& settings, const EditionConstants& edition,
                             ProblemList* problems) {
    const std::size_t n = composition.entries.size();
    Inputs2016 in;
    in.constants.assign(n, nullptr);
    in.fractions.assign(analyses, std::vector<double>(n, kAbsentDouble));
    const bool normalised = settings.calcMethodCH4 == MethaneMethod::ByAnalysis;
    for (std::size_t i = 0; i < n; ++i) {
        const CompositionEntry& entry = composition.entries[i];
        if (!(entry.avC > 0) || entry.component == nullptr)
            continue;
        in.constants[i] = edition.component2016(*entry.component);
        if (in.constants[i] == nullptr) {
            // A group is named after its record, which is what has no constants.
            if (problems != nullptr)
                problems->add(ProblemCode::UnknownInAnalysis,
                              entry.isGroup ? entry.component->name : entry.name);
            continue;
        }
        for (std::size_t j = 0; j < analyses; ++j) {
            const double percent = analysisPercent(entry, j, normalised);
            in.fractions[j][i] = isAbsent(percent) ? kAbsentDouble : percent / 100;
        }
    }
    return in;
}

// Step 5 of the 2021 edition: one record per analysis from the ISO 6976:2016 calculation.
void computeRecords2016(PhysChemResult& result, const Inputs2016& in,
                        const EditionConstants& edition) {
    using P = PhysChemParam;
    for (std::size_t j = 0; j < result.perAnalysis.size(); ++j) {
        PhysChemParam& record = result.perAnalysis[j];
        std::vector<std::pair<const iso6976_2016::Component*, double>> gas;
        bool complete = true;
        for (std::size_t i = 0; i < in.constants.size() && complete; ++i) {
            if (in.constants[i] == nullptr)
                continue;
            if (isAbsent(in.fractions[j][i]))
                complete = false;
            gas.emplace_back(in.constants[i], in.fractions[j][i]);
        }
        if (!complete) {
            setAbsent(record);
            continue;
        }
        const iso6976_2016::GasProperties g =
            iso6976_2016::calculate(gas, edition.combustion2016(), edition.metering2016());
        record[P::kZ] = g.real.Z;
        record[P::kM] = g.real.M;
        record[P::kDIdeal] = g.ideal.d;
        record[P::kDReal] = g.real.d;
        record[P::kRhoIdeal] = g.ideal.rho;
        record[P::kRhoReal] = g.real.rho;
        record[P::kHsMolReal] = g.real.HsMolar;
        record[P::kHsMolIdeal] = g.ideal.HsMolar;
        record[P::kHsMassReal] = g.real.HsMass;
        record[P::kHsMassIdeal] = g.ideal.HsMass;
        record[P::kHsVolReal] = g.real.HsVol;
        record[P::kHsVolIdeal] = g.ideal.HsVol;
        record[P::kWsReal] = g.real.Ws;
        record[P::kWsIdeal] = g.ideal.Ws;
        record[P::kHiMolReal] = g.real.HiMolar;
        record[P::kHiMolIdeal] = g.ideal.HiMolar;
        record[P::kHiMassReal] = g.real.HiMass;
        record[P::kHiMassIdeal] = g.ideal.HiMass;
        record[P::kHiVolReal] = g.real.HiVol;
        record[P::kHiVolIdeal] = g.ideal.HiVol;
        record[P::kWiReal] = g.real.Wi;
        record[P::kWiIdeal] = g.ideal.Wi;
        // A gas of nothing but components without mass or value (say, helium alone) has no
        // meaningful record: it shows no value rather than an infinite one.
        if (!allFinite(record, PhysChemParam::kWiIdeal)) {
            setAbsent(record);
            continue;
        }
        for (const KcalCompanion& c : kKcalCompanions)
            record[c.kcalSlot] = record[c.mjSlot] * gost31369::kKcalPerMJ;
    }
}

void run(PhysChemResult& result, const Composition* composition, int32_t analyses,
         CalcSettings& settings, const ComponentsDb& components,
         const Gost2021Constants& gost2021) {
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
    result.perAnalysis.resize(count);
    const EditionConstants edition(settings, t, components, gost2021.table);
    if (edition.gost2021()) {
        const Inputs2016 in =
            prepareInputs2016(*composition, count, settings, edition, gost2021.problems);
        computeRecords2016(result, in, edition);
    } else {
        Inputs in = prepareInputs(*composition, count, settings, t);
        computeRecords(result, in, zAir, t);
    }

    if (count >= 2) {
        computeMeanAndRange(result);
        computeUncertainty(result, *composition, settings, components, gost2021.table);
        computePermissibleRange(result, *composition, settings, components, gost2021.table);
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
                     CalcSettings& settings, const ComponentsDb& components,
                     const Gost2021Constants& gost2021) {
    physchem::run(result, &composition, analyses, settings, components, gost2021);
}

void computePhysChem(PhysChemResult& result, const AnalysisResult& analysis, CalcSettings& settings,
                     const ComponentsDb& components, const Gost2021Constants& gost2021) {
    physchem::run(result, selectedComposition(analysis, settings),
                  static_cast<int32_t>(analysis.chromatograms.size()), settings, components,
                  gost2021);
}

}  // namespace vetra
