// The operator's stored settings by name: every field of the calculation settings record and every
// report switch, with the values it may take, the caption the dialogs show and what it means. A
// command line that reads and changes settings takes names, checks values and explains them from
// here, so the list of settings is kept in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vetra/calc/calc_settings.h"

namespace vetra {

// Texts the plug-in reads back from the host profile are cut to this many UTF-16 characters.
inline constexpr std::size_t kMaxStoredTextLength = 127;
// The section of the report switches below the plug-in's profile root; every switch is an integer
// that reads 1 when not stored. The report reads and writes the same keys in catalogue order.
inline constexpr std::string_view kReportSwitchSection = "report_settings";
inline constexpr int32_t kReportSwitchDefault = 1;

enum class SettingRecord { Calculation, Report };
// Text: any text the profile keeps whole; Count: a whole number, 0 or more; Choice: one of the
// listed values.
enum class SettingKind { Text, Count, Choice };

struct SettingChoice {
    int32_t value;
    std::string_view caption;  // as the dialog shows it
};

struct SettingEntry {
    std::string_view name;  // the record's field name, also its profile key
    SettingRecord record;
    SettingKind kind;
    std::string_view caption;                // the dialog's label or group box
    std::string_view meaning;                // what the value changes, in the operator's terms
    std::span<const SettingChoice> choices;  // Choice only
};

// Calculation settings first, in the record's order, then the report switches in stored order.
std::span<const SettingEntry> settingsCatalogue();
// Nothing for a name not in the catalogue (names are compared exactly).
const SettingEntry* findSetting(std::string_view name);
// The names of the catalogue, comma-separated: what an unknown name is answered with.
std::string settingNames();

// A value typed for a setting. Text settings keep `text`; the others hold `number`.
struct SettingValue {
    std::string text;
    int32_t number = 0;
};

// Reads `typed` as a value of `entry`: a count as digits; a choice by its number, by its caption
// (case does not matter) or by a part of one caption, such as "по разности". Nothing when the
// value is not allowed; `problem` then says why and lists what is allowed.
std::optional<SettingValue> parseSettingValue(const SettingEntry& entry, std::string_view typed,
                                              std::string& problem);
// What `entry` allows, as the refusal and the listing show it.
std::string allowedValues(const SettingEntry& entry);
// The caption of a choice value; empty for a value outside the list.
std::string_view choiceCaption(const SettingEntry& entry, int32_t value);

// A calculation setting of the record (entry.record is Calculation).
SettingValue calcSettingValue(const CalcSettings& settings, const SettingEntry& entry);
void setCalcSetting(CalcSettings& settings, const SettingEntry& entry, const SettingValue& value);

}  // namespace vetra
