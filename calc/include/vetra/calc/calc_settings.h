// The operator's calculation settings: rounding, methane method, fraction marking, the composition
// and kind of gas of the physico-chemical parameters, reference temperatures, the chromatograph
// number and the additional components typed in by hand. Kept in the host profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vetra {

class SettingsStore;

// Values as stored in the profile. A stored value outside the list is kept as it is; each user
// decides what it means (e.g. another composition skips the physico-chemical parameters).
enum class GasKind : int32_t { Real = 0, Ideal = 1 };
enum class Consist : int32_t { Components = 0, CnGroups = 1, TempFractions = 2 };
enum class MethaneMethod : int32_t { ByAnalysis = 0, ByDifference = 1 };
enum class FractionMarking : int32_t { Standard = 0, GivenStep = 1 };
enum class RoundMethod : int32_t { Clause158 = 0, GivenDecimals = 1 };
// The edition of GOST 31369 the physico-chemical parameters follow, stored as its year: 2008
// (ISO 6976:1995 constants) or 2021 (ISO 6976:2016 constants). Any other stored value counts as
// 2008, the edition every profile had before the choice existed.
enum class GostEdition : int32_t { Gost2008 = 2008, Gost2021 = 2021 };

struct AdditionalComponent {
    int32_t id = 0;  // distinct within the module's life; never stored
    std::string name = "Задайте имя компонента";
    double conc = 0;  // mol %
    double U = 0;     // absolute expanded uncertainty, mol %
};

struct CalcSettings {
    std::string numDevice = "0";  // number of the chromatograph
    int32_t qtyNumAfterDot = 3;   // decimals of intermediate values
    GasKind calcKindGas = GasKind::Real;
    Consist calcConsist = Consist::Components;
    MethaneMethod calcMethodCH4 = MethaneMethod::ByAnalysis;
    FractionMarking markUpStepsFractionTypes = FractionMarking::Standard;
    int32_t markUpStep = 0;  // °C; below 1 counts as 10
    RoundMethod roundResMethod = RoundMethod::Clause158;
    int32_t qtyNumAfterDotRes = 3;  // decimals of results with RoundMethod::GivenDecimals
    int32_t indexCombustT = 0;  // 0: 0 °C, 1: 15 °C, 2: 20 °C, 3: 25 °C (3 when read and absent)
    int32_t indexMeasurT = 0;   // 0: 0 °C, 1: 15 °C, 2: 20 °C (2 when read and absent)
    GostEdition gostEdition = GostEdition::Gost2008;
    std::vector<AdditionalComponent> addComps;
    int32_t nextAddCompId = 0;  // not stored

    // Appends a new entry ("Задайте имя компонента", 0, 0) with the next id.
    AdditionalComponent& addComponent();
};

// True when the physico-chemical parameters follow GOST 31369-2021 (ISO 6976:2016).
inline bool followsGost2021(const CalcSettings& settings) {
    return settings.gostEdition == GostEdition::Gost2021;
}

// Reads every stored field from the store (sections "settings" and "add_comps"), with the
// defaults for missing keys; the list is replaced and its entries get fresh ids.
void loadSettings(SettingsStore& store, CalcSettings& settings);
// Writes every stored field; the "add_comps" section is deleted and written anew. False when the
// store refused a write (the caller tells the operator: the settings are not kept).
bool saveSettings(SettingsStore& store, const CalcSettings& settings);

}  // namespace vetra
