/*
 * Holds the fixed table of the settings that can be set by name. Each entry has the record it
 * belongs to (calculation or report), its kind, the dialog's label, an English description and,
 * for a choice, its allowed values with captions. findSetting and settingsCatalogue look entries
 * up, and parseSettingValue turns typed text into a SettingValue according to the entry's kind or
 * writes a problem text. calcSettingValue and setCalcSetting read and write the matching
 * CalcSettings field by the entry's name, and they handle only the calculation names.
 */
#include "vetra/calc/settings_catalogue.h"

#include <algorithm>
#include <limits>

#include "vetra/platform/text.h"

namespace vetra {
namespace {

// Each choice pairs the number that is stored with the caption shown; findChoice accepts either.
constexpr SettingChoice kGasKinds[] = {{0, "Реальный газ"}, {1, "Идеальный газ"}};
constexpr SettingChoice kConsists[] = {
    {0, "Компонентный"}, {1, "Компонентно-фракционный (Сn+)"}, {2, "Компонентно-фракционный (°C)"}};
constexpr SettingChoice kMethaneMethods[] = {{0, "Метан по анализу"}, {1, "Метан по разности"}};
constexpr SettingChoice kFractionMarkings[] = {{0, "по ГОСТ Р 57975.1-2017"}, {1, "Заданный"}};
constexpr SettingChoice kRoundMethods[] = {{0, "По ГОСТ Р 57975.1—2017 п 15.8"},
                                           {1, "До заданного числа знаков"}};
// The drop-down lists show the temperatures; the record keeps the item index.
constexpr SettingChoice kCombustionTemperatures[] = {{0, "0"}, {1, "15"}, {2, "20"}, {3, "25"}};
// Unlike combustion, metering offers no 25, so index 3 is no metering choice.
constexpr SettingChoice kMeteringTemperatures[] = {{0, "0"}, {1, "15"}, {2, "20"}};
// Stored as the year of the edition, so "2008" or "2021" names it on the command line too.
constexpr SettingChoice kGostEditions[] = {{2008, "2008 (ISO 6976:1995)"},
                                           {2021, "2021 (ISO 6976:2016)"}};
// Shared by every report switch: 0 for off, 1 for on.
constexpr SettingChoice kSwitch[] = {{0, "нет"}, {1, "да"}};

// Short aliases that keep each row of kCatalogue short; they add no meaning of their own.
constexpr auto kCalc = SettingRecord::Calculation;
constexpr auto kReport = SettingRecord::Report;
constexpr auto kText = SettingKind::Text;
constexpr auto kCount = SettingKind::Count;
constexpr auto kChoice = SettingKind::Choice;

// The calculation settings with the dialog's labels, then the report switches with the report
// dialog's check boxes, in the order the report stores them.
constexpr SettingEntry kCatalogue[] = {
    {"numDevice",
     kCalc,
     kText,
     "Номер прибора:",
     "number of the chromatograph, printed in the report header",
     {}},
    {"qtyNumAfterDot",
     kCalc,
     kCount,
     "Общее число знаков после запятой:",
     "decimals of intermediate values in the result tables and messages",
     {}},
    {"calcKindGas", kCalc, kChoice, "Вид расчета физ-хим параметров газа",
     "whether the physico-chemical parameters are shown for the real or the ideal gas", kGasKinds},
    {"calcConsist", kCalc, kChoice, "Состав для расчета физ-хим параметров",
     "the composition the physico-chemical parameters are calculated from: the components, the "
     "Cn+ groups or the temperature fractions",
     kConsists},
    {"calcMethodCH4", kCalc, kChoice, "Способ расчета метана",
     "methane as the analysis found it, or as 100 % less the other components", kMethaneMethods},
    {"markUpStepsFractionTypes", kCalc, kChoice, "Шаг разметки температурных фракций",
     "how the temperature fractions are marked out: by the steps of GOST R 57975.1-2017, or by "
     "the given step markUpStep",
     kFractionMarkings},
    {"markUpStep",
     kCalc,
     kCount,
     "Шаг разметки (°C):",
     "the given step of the temperature fractions in °C, used when markUpStepsFractionTypes is 1; "
     "0 counts as 10",
     {}},
    {"roundResMethod", kCalc, kChoice, "Способ округления результатов",
     "how results are rounded: by their uncertainty as GOST R 57975.1-2017 clause 15.8 asks, or "
     "to qtyNumAfterDotRes decimals",
     kRoundMethods},
    {"qtyNumAfterDotRes",
     kCalc,
     kCount,
     "Кол-во знаков:",
     "decimals of the results when roundResMethod is 1, and of a result whose uncertainty is 0",
     {}},
    {"indexCombustT", kCalc, kChoice, "Температура сгорания (°C)",
     "reference temperature of combustion of the physico-chemical parameters, °C",
     kCombustionTemperatures},
    {"indexMeasurT", kCalc, kChoice, "Температура измерения (°C)",
     "reference temperature of metering of the physico-chemical parameters, °C",
     kMeteringTemperatures},
    {"gostEdition", kCalc, kChoice, "Редакция ГОСТ 31369",
     "the edition of GOST 31369 the physico-chemical parameters follow: 2008 with the component "
     "constants of ISO 6976:1995 (the components table), or 2021 with those of ISO 6976:2016 "
     "(CompsTable2016.csv beside the components table)",
     kGostEditions},
    {"EnGradBaloon", kReport, kChoice, "",
     "kept for older profiles: no check box; the report header lists the calibration mixtures "
     "whatever it holds",
     kSwitch},
    {"EnChrmGradList", kReport, kChoice, "Список градуировочных хроматограмм",
     "the report lists the calibration chromatograms (table2)", kSwitch},
    {"EnChrmAnList", kReport, kChoice, "Список анализируемых хроматограмм",
     "the report lists the analysed chromatograms (table3)", kSwitch},
    {"EnChrmStdList", kReport, kChoice, "Список хроматограмм стандартного образца",
     "the report lists the standard-sample chromatograms (table4)", kSwitch},
    {"EnGradResault", kReport, kChoice, "Результаты градуировки",
     "the report holds the calibration results (table5)", kSwitch},
    {"EnAnResaultComp", kReport, kChoice, "Результаты расчета (компонентный состав)",
     "the report holds the component composition (table6)", kSwitch},
    {"EnAnResaultCn", kReport, kChoice, "Результаты расчета (комп-фракционный состав, n-Cx)",
     "the report holds the Cn+ groups (table7)", kSwitch},
    {"EnAnResaultT", kReport, kChoice, "Результаты расчета (комп-фракционный состав, °C)",
     "the report holds the temperature fractions (table8)", kSwitch},
    {"EnStdResault", kReport, kChoice, "Результат анализа стандартного образца",
     "the report holds the standard-sample check (table9)", kSwitch},
    {"EnPhysChemRes", kReport, kChoice, "Физико-химические показатели",
     "the report holds the physico-chemical parameters (table10)", kSwitch},
};

// Strips spaces and tabs, and no other whitespace, from both ends: "  15\t" becomes "15", and a
// text of blanks only becomes empty.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Digits only, as the dialog's number fields take them; nothing when the value is no int32.
std::optional<int32_t> readCount(std::string_view s) {
    // Ten digits are the most that can reach 2147483647, and even 9999999999 still fits the int64
    // accumulator below; a sign, a blank or an empty text is refused here.
    if (s.empty() || s.size() > 10 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t value = 0;
    for (const char c : s)
        value = value * 10 + (c - '0');
    // Leading zeros are accepted, so "007" gives 7, while "2147483648" passes the digit test and
    // is refused here.
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Tries three ways in turn and returns the first that matches: the stored value, the whole caption
// compared by text::equalsNoCase, then a unique part of a caption.
const SettingChoice* findChoice(const SettingEntry& entry, std::string_view typed) {
    // A number that is no stored value falls through to the captions. For the combustion
    // temperatures, "2" is value 2 and picks caption "20", while "15" is no value and is found as
    // caption "15" of value 1.
    if (const auto number = readCount(typed)) {
        for (const SettingChoice& c : entry.choices)
            if (c.value == *number)
                return &c;
    }
    for (const SettingChoice& c : entry.choices)
        if (text::equalsNoCase(c.caption, typed))
            return &c;
    // A part of a caption names the choice when no other caption has it; digits alone never do,
    // so "5" is not taken for "15" or "25".
    if (typed.empty() || readCount(typed))
        return nullptr;
    // With the editions, "6976:2016" is in one caption only and gives 2021, while "ISO" is in both
    // and is refused; "2016" alone is all digits and never gets this far.
    const std::string part = text::toLower(typed);
    const SettingChoice* found = nullptr;
    for (const SettingChoice& c : entry.choices) {
        if (text::toLower(c.caption).find(part) == std::string::npos)
            continue;
        if (found != nullptr)
            return nullptr;
        found = &c;
    }
    return found;
}

}  // namespace

// The span covers the whole table in its written order, calculation settings first.
std::span<const SettingEntry> settingsCatalogue() {
    return kCatalogue;
}

// Names compare exactly, case included; an unknown name gives nullptr.
const SettingEntry* findSetting(std::string_view name) {
    for (const SettingEntry& e : kCatalogue)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Joins every name with ", " in table order, with no separator before the first.
std::string settingNames() {
    std::string names;
    for (const SettingEntry& e : kCatalogue)
        names.append(names.empty() ? "" : ", ").append(e.name);
    return names;
}

// For a choice the text lists each stored value with its quoted caption, as 0 "нет", 1 "да" for a
// switch. Text and count kinds get a fixed description of their limits.
std::string allowedValues(const SettingEntry& entry) {
    switch (entry.kind) {
        case SettingKind::Text:
            return "any text of at most " + std::to_string(kMaxStoredTextLength) + " characters";
        case SettingKind::Count:
            return "a whole number from 0 to " +
                   std::to_string(std::numeric_limits<int32_t>::max());
        case SettingKind::Choice:
            break;
    }
    std::string list;
    for (const SettingChoice& c : entry.choices) {
        list.append(list.empty() ? "" : ", ").append(std::to_string(c.value));
        list.append(" \"").append(c.caption).append("\"");
    }
    return list;
}

std::string_view choiceCaption(const SettingEntry& entry, int32_t value) {
    for (const SettingChoice& c : entry.choices)
        if (c.value == value)
            return c.caption;
    return {};
}

// Text is taken as typed, while counts and choices are trimmed first. On success problem is left
// as it was; on refusal it is overwritten and nothing is returned.
std::optional<SettingValue> parseSettingValue(const SettingEntry& entry, std::string_view typed,
                                              std::string& problem) {
    // Builds, for example, markUpStep: "abc" is not allowed; allowed: a whole number from 0 to
    // 2147483647.
    const auto refuse = [&] {
        problem = std::string(entry.name) + ": \"" + std::string(typed) +
                  "\" is not allowed; allowed: " + allowedValues(entry);
        return std::nullopt;
    };
    SettingValue value;
    switch (entry.kind) {
        // The limit is measured by text::utf16Length on the typed text, not by its byte size.
        case SettingKind::Text:
            // A longer text would come back cut, so the plug-in would not see what was set.
            if (text::utf16Length(typed) > kMaxStoredTextLength)
                return refuse();
            value.text = std::string(typed);
            return value;
        // Counts accept only digits after trimming, so negatives and signs are refused.
        case SettingKind::Count:
            if (const auto number = readCount(trimmed(typed))) {
                value.number = *number;
                return value;
            }
            return refuse();
        case SettingKind::Choice:
            if (const SettingChoice* c = findChoice(entry, trimmed(typed))) {
                value.number = c->value;
                return value;
            }
            return refuse();
    }
    // Reached only by a kind outside the three cases above.
    return refuse();
}

// Enumerations are read as their integer values, so they compare with the stored values of the
// choices. Report entries and unknown names give a default SettingValue.
SettingValue calcSettingValue(const CalcSettings& s, const SettingEntry& entry) {
    const std::string_view n = entry.name;
    SettingValue v;
    if (n == "numDevice")
        v.text = s.numDevice;
    else if (n == "qtyNumAfterDot")
        v.number = s.qtyNumAfterDot;
    else if (n == "calcKindGas")
        v.number = static_cast<int32_t>(s.calcKindGas);
    else if (n == "calcConsist")
        v.number = static_cast<int32_t>(s.calcConsist);
    else if (n == "calcMethodCH4")
        v.number = static_cast<int32_t>(s.calcMethodCH4);
    else if (n == "markUpStepsFractionTypes")
        v.number = static_cast<int32_t>(s.markUpStepsFractionTypes);
    else if (n == "markUpStep")
        v.number = s.markUpStep;
    else if (n == "roundResMethod")
        v.number = static_cast<int32_t>(s.roundResMethod);
    else if (n == "qtyNumAfterDotRes")
        v.number = s.qtyNumAfterDotRes;
    else if (n == "indexCombustT")
        v.number = s.indexCombustT;
    else if (n == "indexMeasurT")
        v.number = s.indexMeasurT;
    else if (n == "gostEdition")
        v.number = static_cast<int32_t>(s.gostEdition);
    return v;
}

// Mirrors calcSettingValue name for name. Numbers are cast to the enumerations as given, and
// report entries or unknown names leave s unchanged.
void setCalcSetting(CalcSettings& s, const SettingEntry& entry, const SettingValue& v) {
    const std::string_view n = entry.name;
    if (n == "numDevice")
        s.numDevice = v.text;
    else if (n == "qtyNumAfterDot")
        s.qtyNumAfterDot = v.number;
    else if (n == "calcKindGas")
        s.calcKindGas = static_cast<GasKind>(v.number);
    else if (n == "calcConsist")
        s.calcConsist = static_cast<Consist>(v.number);
    else if (n == "calcMethodCH4")
        s.calcMethodCH4 = static_cast<MethaneMethod>(v.number);
    else if (n == "markUpStepsFractionTypes")
        s.markUpStepsFractionTypes = static_cast<FractionMarking>(v.number);
    else if (n == "markUpStep")
        s.markUpStep = v.number;
    else if (n == "roundResMethod")
        s.roundResMethod = static_cast<RoundMethod>(v.number);
    else if (n == "qtyNumAfterDotRes")
        s.qtyNumAfterDotRes = v.number;
    else if (n == "indexCombustT")
        s.indexCombustT = v.number;
    else if (n == "indexMeasurT")
        s.indexMeasurT = v.number;
    else if (n == "gostEdition")
        s.gostEdition = static_cast<GostEdition>(v.number);
}

}  // namespace vetra
