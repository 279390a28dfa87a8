/*
 * Renders the stored settings for `veltan settings`, as text or as JSON, and builds the one-line
 * value that `settings set` echoes. Both renderings walk the catalogue in its order and take each
 * value from a StoredSettings that has already been read: the calculation record through
 * calcSettingValue, and the report switches from their map. Each setting is shown with its allowed
 * values and, for a choice, the caption of the stored number. Additional components have no
 * catalogue entry, so they are listed after the calculation settings in the text and in their own
 * array in the JSON.
 */
#include "settings_show.h"

#include <nlohmann/json.hpp>

#include "vetra/calc/settings_catalogue.h"
#include "vetra/platform/numbers.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;
using vetra::SettingEntry;
using vetra::SettingKind;
using vetra::SettingRecord;

// The decimals the record stores the additional components with.
constexpr int kStoredDecimals = 8;

// Report switches come from the map that readSettings fills for every report entry of the
// catalogue, so the lookup finds each of them.
vetra::SettingValue currentValue(const StoredSettings& s, const SettingEntry& e) {
    if (e.record == SettingRecord::Calculation)
        return vetra::calcSettingValue(s.calc, e);
    vetra::SettingValue v;
    v.number = s.reportSwitches.find(e.name)->second;
    return v;
}

// This is the profile section that the JSON profilePath starts with: "settings" for the
// calculation record, and the report switch section for everything else.
std::string sectionOf(const SettingEntry& e) {
    return e.record == SettingRecord::Calculation ? "settings"
                                                  : std::string(vetra::kReportSwitchSection);
}

// Choice breaks out of the switch to the final return, so that return is what a choice gets.
const char* kindName(SettingKind kind) {
    switch (kind) {
        case SettingKind::Text:
            return "text";
        case SettingKind::Count:
            return "count";
        case SettingKind::Choice:
            break;
    }
    return "choice";
}

// Writes three lines per setting of one record, in catalogue order: the value line, the dialog
// caption (or a note that there is none) with its meaning, and the allowed values.
void printGroup(std::ostream& out, const StoredSettings& s, SettingRecord record) {
    for (const SettingEntry& e : vetra::settingsCatalogue()) {
        if (e.record != record)
            continue;
        out << "  " << settingLine(s, e.name) << "\n";
        out << "      " << (e.caption.empty() ? "(no check box)" : e.caption) << " — " << e.meaning
            << "\n";
        out << "      allowed: " << vetra::allowedValues(e) << "\n";
    }
}

}  // namespace

std::string settingLine(const StoredSettings& s, std::string_view name) {
    // The name must be one that findSetting knows, because its result is dereferenced; callers
    // pass names taken from the catalogue.
    const SettingEntry& e = *vetra::findSetting(name);
    const vetra::SettingValue v = currentValue(s, e);
    std::string line = std::string(e.name) + " = ";
    if (e.kind == SettingKind::Text)
        return line + v.text;
    // Count and choice values print as the number, so a choice stored as 1 gives "calcConsist = 1"
    // followed by its caption in brackets.
    line += std::to_string(v.number);
    if (e.kind == SettingKind::Choice) {
        // A value stored by other means may lie outside the list; each user decides its meaning.
        const std::string_view caption = vetra::choiceCaption(e, v.number);
        line += caption.empty() ? " (not one of the choices)" : " (" + std::string(caption) + ")";
    }
    return line;
}

void printSettingsText(std::ostream& out, const StoredSettings& s) {
    const std::string root(kVetraProfileRoot);
    out << "Calculation settings (" << root << "\\settings):\n";
    printGroup(out, s, SettingRecord::Calculation);
    out << "Additional components of the analysis (" << root << "\\add_comps):\n";
    if (s.calc.addComps.empty())
        out << "  none\n";
    for (const vetra::AdditionalComponent& c : s.calc.addComps)
        out << "  " << c.name << ": " << vetra::number::formatFixed(c.conc, kStoredDecimals)
            << " mol %, expanded uncertainty " << vetra::number::formatFixed(c.U, kStoredDecimals)
            << " mol %\n";
    out << "Report switches (" << root << "\\" << vetra::kReportSwitchSection << "):\n";
    printGroup(out, s, SettingRecord::Report);
}

void printSettingsJson(std::ostream& out, const StoredSettings& s) {
    ordered_json j;
    j["profileRoot"] = kVetraProfileRoot;
    j["settings"] = ordered_json::array();
    for (const SettingEntry& e : vetra::settingsCatalogue()) {
        const vetra::SettingValue v = currentValue(s, e);
        ordered_json item;
        item["name"] = e.name;
        item["record"] = e.record == SettingRecord::Calculation ? "calculation" : "report";
        item["profilePath"] = sectionOf(e) + "/" + std::string(e.name);
        item["kind"] = kindName(e.kind);
        item["caption"] = e.caption;
        item["meaning"] = e.meaning;
        if (e.kind == SettingKind::Text)
            item["value"] = v.text;
        else
            item["value"] = v.number;
        if (e.kind == SettingKind::Choice) {
            const std::string_view caption = vetra::choiceCaption(e, v.number);
            // A number outside the choices gets a JSON null caption rather than an empty string,
            // while "choices" still lists every value and caption pair.
            item["valueCaption"] = caption.empty() ? ordered_json(nullptr) : ordered_json(caption);
            item["choices"] = ordered_json::array();
            for (const vetra::SettingChoice& c : e.choices)
                item["choices"].push_back({{"value", c.value}, {"caption", c.caption}});
        }
        item["allowed"] = vetra::allowedValues(e);
        j["settings"].push_back(std::move(item));
    }
    j["additionalComponents"] = ordered_json::array();
    for (const vetra::AdditionalComponent& c : s.calc.addComps)
        j["additionalComponents"].push_back({{"name", c.name}, {"conc", c.conc}, {"U", c.U}});
    out << j.dump(2) << "\n";
}

}  // namespace veltan::cli
