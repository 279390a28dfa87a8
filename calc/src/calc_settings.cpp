#include "vetra/calc/calc_settings.h"

#include <string>
#include <string_view>

#include "vetra/platform/numbers.h"
#include "vetra/platform/settings_store.h"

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
Enum readEnum(SettingsStore& store, std::string_view key, Enum defaultValue) {
    // Any stored int is kept as it is; the users decide what a value outside the list means.
    return static_cast<Enum>(store.getInt(kSettings, key, static_cast<int32_t>(defaultValue)));
}

template <typename Enum>
bool writeEnum(SettingsStore& store, std::string_view key, Enum value) {
    return store.setInt(kSettings, key, static_cast<int32_t>(value));
}

double readNumber(SettingsStore& store, std::string_view key) {
    // The leading numeric part counts; a text without one reads 0.
    return number::parseLeadingPointNumber(store.getString(kAddComps, key, kNoNumber));
}

bool writeNumber(SettingsStore& store, std::string_view key, double value) {
    return store.setString(kAddComps, key, number::formatFixed(value, kStoredDecimals, '.'));
}

}  // namespace

AdditionalComponent& CalcSettings::addComponent() {
    AdditionalComponent& entry = addComps.emplace_back();
    entry.id = nextAddCompId++;
    return entry;
}

void loadSettings(SettingsStore& store, CalcSettings& settings) {
    settings.numDevice = store.getString(kSettings, "numDevice", "0");
    settings.qtyNumAfterDot = store.getInt(kSettings, "qtyNumAfterDot", 3);
    settings.calcKindGas = readEnum(store, "calcKindGas", GasKind::Real);
    settings.calcConsist = readEnum(store, "calcConsist", Consist::Components);
    settings.calcMethodCH4 = readEnum(store, "calcMethodCH4", MethaneMethod::ByAnalysis);
    settings.markUpStepsFractionTypes =
        readEnum(store, "markUpStepsFractionTypes", FractionMarking::Standard);
    settings.markUpStep = store.getInt(kSettings, "markUpStep", 0);
    settings.roundResMethod = readEnum(store, "roundResMethod", RoundMethod::Clause158);
    settings.qtyNumAfterDotRes = store.getInt(kSettings, "qtyNumAfterDotRes", 3);
    // Absent reference temperatures mean 25 °C for combustion and 20 °C for metering.
    settings.indexCombustT = store.getInt(kSettings, "indexCombustT", 3);
    settings.indexMeasurT = store.getInt(kSettings, "indexMeasurT", 2);
    settings.gostEdition = readEnum(store, "gostEdition", GostEdition::Gost2008);

    settings.addComps.clear();
    for (int i = 0;; ++i) {
        std::string name = store.getString(kAddComps, entryKey("name_", i), kEndOfList);
        if (name == kEndOfList)
            break;
        // Every load gives the entries new ids; the counter never goes back.
        AdditionalComponent& entry = settings.addComponent();
        entry.name = std::move(name);
        entry.conc = readNumber(store, entryKey("conc_", i));
        entry.U = readNumber(store, entryKey("U_", i));
    }
}

bool saveSettings(SettingsStore& store, const CalcSettings& settings) {
    bool all = true;
    all = store.setString(kSettings, "numDevice", settings.numDevice) && all;
    all = store.setInt(kSettings, "qtyNumAfterDot", settings.qtyNumAfterDot) && all;
    all = writeEnum(store, "calcKindGas", settings.calcKindGas) && all;
    all = writeEnum(store, "calcConsist", settings.calcConsist) && all;
    all = writeEnum(store, "calcMethodCH4", settings.calcMethodCH4) && all;
    all = writeEnum(store, "markUpStepsFractionTypes", settings.markUpStepsFractionTypes) && all;
    all = store.setInt(kSettings, "markUpStep", settings.markUpStep) && all;
    all = writeEnum(store, "roundResMethod", settings.roundResMethod) && all;
    all = store.setInt(kSettings, "qtyNumAfterDotRes", settings.qtyNumAfterDotRes) && all;
    all = store.setInt(kSettings, "indexCombustT", settings.indexCombustT) && all;
    all = store.setInt(kSettings, "indexMeasurT", settings.indexMeasurT) && all;
    all = writeEnum(store, "gostEdition", settings.gostEdition) && all;

    // The list is written anew, so no key of a removed entry outlives it; nothing marks the end,
    // the next load stops at the first missing name.
    store.deleteKey(kAddComps);
    for (std::size_t i = 0; i < settings.addComps.size(); ++i) {
        const AdditionalComponent& entry = settings.addComps[i];
        const int index = static_cast<int>(i);
        all = store.setString(kAddComps, entryKey("name_", index), entry.name) && all;
        all = writeNumber(store, entryKey("conc_", index), entry.conc) && all;
        all = writeNumber(store, entryKey("U_", index), entry.U) && all;
    }
    return all;
}

}  // namespace vetra
