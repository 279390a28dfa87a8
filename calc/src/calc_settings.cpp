#include "vetra/calc/calc_settings.h"

#include <string>
#include <string_view>

#include "vetra/platform/numbers.h"
#include "vetra/plugin/profile.h"

namespace vetra {
namespace {

// The profile layout of the settings record; no other unit reads or writes these keys.
constexpr std::string_view kSettings = "settings";
constexpr std::string_view kAddComps = "add_comps";

// A stored name equal to this ends the list of additional components; it is also what a missing
// name reads as, so the list ends at the first index without a name.
constexpr std::string_view kEndOfList = "-";
// Concentrations and uncertainties are texts with eight decimals and a decimal point.
constexpr int kStoredDecimals = 8;
constexpr std::string_view kNoNumber = "0.0";

std::string entryKey(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

template <typename Enum>
Enum readEnum(std::string_view key, Enum defaultValue) {
    // Any stored int is kept as it is; the users decide what a value outside the list means.
    return static_cast<Enum>(profile::getInt(kSettings, key, static_cast<int32_t>(defaultValue)));
}

template <typename Enum>
void writeEnum(std::string_view key, Enum value) {
    profile::setInt(kSettings, key, static_cast<int32_t>(value));
}

double readNumber(std::string_view key) {
    // The leading numeric part counts; a text without one reads 0.
    return number::parseLeadingPointNumber(profile::getString(kAddComps, key, kNoNumber));
}

void writeNumber(std::string_view key, double value) {
    profile::setString(kAddComps, key, number::formatFixed(value, kStoredDecimals, '.'));
}

}  // namespace

AdditionalComponent& CalcSettings::addComponent() {
    AdditionalComponent& entry = addComps.emplace_back();
    entry.id = nextAddCompId++;
    return entry;
}

void loadSettings(CalcSettings& settings) {
    settings.numDevice = profile::getString(kSettings, "numDevice", "0");
    settings.qtyNumAfterDot = profile::getInt(kSettings, "qtyNumAfterDot", 3);
    settings.calcKindGas = readEnum("calcKindGas", GasKind::Real);
    settings.calcConsist = readEnum("calcConsist", Consist::Components);
    settings.calcMethodCH4 = readEnum("calcMethodCH4", MethaneMethod::ByAnalysis);
    settings.markUpStepsFractionTypes =
        readEnum("markUpStepsFractionTypes", FractionMarking::Standard);
    settings.markUpStep = profile::getInt(kSettings, "markUpStep", 0);
    settings.roundResMethod = readEnum("roundResMethod", RoundMethod::Clause158);
    settings.qtyNumAfterDotRes = profile::getInt(kSettings, "qtyNumAfterDotRes", 3);
    // Absent reference temperatures mean 25 °C for combustion and 20 °C for metering.
    settings.indexCombustT = profile::getInt(kSettings, "indexCombustT", 3);
    settings.indexMeasurT = profile::getInt(kSettings, "indexMeasurT", 2);

    settings.addComps.clear();
    for (int i = 0;; ++i) {
        std::string name = profile::getString(kAddComps, entryKey("name_", i), kEndOfList);
        if (name == kEndOfList)
            break;
        // Every load gives the entries new ids; the counter never goes back.
        AdditionalComponent& entry = settings.addComponent();
        entry.name = std::move(name);
        entry.conc = readNumber(entryKey("conc_", i));
        entry.U = readNumber(entryKey("U_", i));
    }
}

void saveSettings(const CalcSettings& settings) {
    profile::setString(kSettings, "numDevice", settings.numDevice);
    profile::setInt(kSettings, "qtyNumAfterDot", settings.qtyNumAfterDot);
    writeEnum("calcKindGas", settings.calcKindGas);
    writeEnum("calcConsist", settings.calcConsist);
    writeEnum("calcMethodCH4", settings.calcMethodCH4);
    writeEnum("markUpStepsFractionTypes", settings.markUpStepsFractionTypes);
    profile::setInt(kSettings, "markUpStep", settings.markUpStep);
    writeEnum("roundResMethod", settings.roundResMethod);
    profile::setInt(kSettings, "qtyNumAfterDotRes", settings.qtyNumAfterDotRes);
    profile::setInt(kSettings, "indexCombustT", settings.indexCombustT);
    profile::setInt(kSettings, "indexMeasurT", settings.indexMeasurT);

    // The list is written anew, so no key of a removed entry outlives it; nothing marks the end,
    // the next load stops at the first missing name.
    profile::deleteKey(kAddComps);
    for (std::size_t i = 0; i < settings.addComps.size(); ++i) {
        const AdditionalComponent& entry = settings.addComps[i];
        const int index = static_cast<int>(i);
        profile::setString(kAddComps, entryKey("name_", index), entry.name);
        writeNumber(entryKey("conc_", index), entry.conc);
        writeNumber(entryKey("U_", index), entry.U);
    }
}

}  // namespace vetra
