// veltan settings show|set|add-component|remove-component: the vetra plug-in's calculation
// settings and report switches by name, stored exactly as the plug-in's dialogs store them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "commands.h"
#include "settings_show.h"
#include "settings_store.h"
#include "veltan/profile_settings.h"
#include "vetra/calc/settings_catalogue.h"
#include "vetra/platform/numbers.h"
#include "vetra/platform/text.h"

namespace veltan::cli {
namespace {

struct SettingsOptions {
    bool json = false;
    std::vector<std::string> assignments;
    std::string name;
    std::string conc;
    std::string u;
};

// The stored concentration is a mol % of the gas; its uncertainty is not negative.
constexpr double kMaxConcentration = 100.0;
// A stored name equal to this ends the plug-in's list of additional components.
constexpr std::string_view kEndOfList = "-";

// The host's profile store and, over it, the plug-in's settings below its root.
struct OpenProfile {
    ProfileStore profile;
    ProfileSettings settings;
    explicit OpenProfile(const std::filesystem::path& file)
        : profile(file.string()), settings(profile, std::string(kVetraProfileRoot)) {}
};

// The profile of the data folder, or nothing (after saying why) when `write` is asked of a store
// that can only be read: then no write is tried, so none can be half done.
std::unique_ptr<OpenProfile> openProfile(const Globals& g, bool write) {
    const std::filesystem::path home = homeFolder(g);
    std::filesystem::create_directories(home);
    auto open = std::make_unique<OpenProfile>(home / "profile.sqlite");
    if (write && open->profile.readOnly()) {
        std::cerr << "veltan: the profile " << (home / "profile.sqlite").string()
                  << " can only be read; nothing is stored\n";
        return nullptr;
    }
    return open;
}

int saved(bool all) {
    if (all)
        return kExitCalculated;
    std::cerr << "veltan: the profile refused a write; the settings are not kept\n";
    return kExitError;
}

int runShow(const Globals& g, const SettingsOptions& o) {
    auto open = openProfile(g, false);
    const StoredSettings s = readSettings(open->settings);
    if (o.json)
        printSettingsJson(std::cout, s);
    else
        printSettingsText(std::cout, s);
    return kExitCalculated;
}

struct Assignment {
    const vetra::SettingEntry* entry;
    vetra::SettingValue value;
};

int runSet(const Globals& g, const SettingsOptions& o) {
    // Names first: a word that is no NAME=VALUE or names no setting is a usage error.
    std::vector<std::pair<const vetra::SettingEntry*, std::string>> named;
    std::set<std::string_view> seen;
    for (const std::string& a : o.assignments) {
        const auto eq = a.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "veltan: settings set takes NAME=VALUE, not \"" << a << "\"\n";
            return kExitUsage;
        }
        const std::string name = a.substr(0, eq);
        const vetra::SettingEntry* entry = vetra::findSetting(name);
        if (entry == nullptr) {
            std::cerr << "veltan: no setting is named " << name
                      << "; the settings are: " << vetra::settingNames() << "\n";
            return kExitUsage;
        }
        if (!seen.insert(entry->name).second) {
            std::cerr << "veltan: " << name << " is given twice\n";
            return kExitUsage;
        }
        named.emplace_back(entry, a.substr(eq + 1));
    }
    // Then every value; one refused value and nothing is stored.
    std::vector<Assignment> assignments;
    bool refused = false;
    for (const auto& [entry, typed] : named) {
        std::string problem;
        if (auto value = vetra::parseSettingValue(*entry, typed, problem)) {
            assignments.push_back({entry, std::move(*value)});
        } else {
            std::cerr << "veltan: " << problem << "\n";
            refused = true;
        }
    }
    if (refused) {
        std::cerr << "veltan: nothing is stored\n";
        return kExitError;
    }

    auto open = openProfile(g, true);
    if (!open)
        return kExitError;
    StoredSettings s = readSettings(open->settings);
    bool calc = false;
    bool report = false;
    for (const Assignment& a : assignments) {
        if (a.entry->record == vetra::SettingRecord::Calculation) {
            vetra::setCalcSetting(s.calc, *a.entry, a.value);
            calc = true;
        } else {
            s.reportSwitches[std::string(a.entry->name)] = a.value.number;
            report = true;
        }
    }
    // Each record is written whole, as its dialog writes it, and only when one of its settings
    // was named.
    bool all = true;
    if (calc)
        all = writeCalcSettings(open->settings, s) && all;
    if (report)
        all = writeReportSwitches(open->settings, s) && all;
    if (!all)
        return saved(false);
    const StoredSettings after = readSettings(open->settings);
    for (const Assignment& a : assignments)
        std::cout << settingLine(after, a.entry->name) << "\n";
    return kExitCalculated;
}

// A component name the plug-in reads back as it was typed, or why not.
std::string nameProblem(const std::string& name, const vetra::CalcSettings& calc) {
    if (name.empty())
        return "a component needs a name";
    if (name == kEndOfList)
        return "\"-\" ends the list of additional components and cannot name one";
    if (vetra::text::utf16Length(name) > vetra::kMaxStoredTextLength)
        return "a component name has at most " + std::to_string(vetra::kMaxStoredTextLength) +
               " characters";
    for (const vetra::AdditionalComponent& c : calc.addComps)
        if (c.name == name)
            return name + " is already an additional component";
    return {};
}

// A concentration or uncertainty in mol %, from 0 to `max` (none: no upper bound).
std::optional<double> readAmount(const std::string& what, const std::string& typed,
                                 std::optional<double> max) {
    const auto v = vetra::number::parseDouble(typed);
    if (v && std::isfinite(*v) && *v >= 0 && (!max || *v <= *max))
        return v;
    std::cerr << "veltan: " << what << " \"" << typed
              << "\" is not allowed; allowed: a number with a decimal point, mol %, from 0"
              << (max ? " to " + vetra::number::formatGeneral(*max, 6) : std::string(" up"))
              << "; nothing is stored\n";
    return std::nullopt;
}

int runAddComponent(const Globals& g, const SettingsOptions& o) {
    const auto conc = readAmount("the concentration", o.conc, kMaxConcentration);
    const auto u = readAmount("the uncertainty", o.u, std::nullopt);
    if (!conc || !u)
        return kExitError;
    auto open = openProfile(g, true);
    if (!open)
        return kExitError;
    StoredSettings s = readSettings(open->settings);
    if (const std::string problem = nameProblem(o.name, s.calc); !problem.empty()) {
        std::cerr << "veltan: " << problem << "; nothing is stored\n";
        return kExitError;
    }
    vetra::AdditionalComponent& entry = s.calc.addComponent();
    entry.name = o.name;
    entry.conc = *conc;
    entry.U = *u;
    return saved(writeCalcSettings(open->settings, s));
}

int runRemoveComponent(const Globals& g, const SettingsOptions& o) {
    auto open = openProfile(g, true);
    if (!open)
        return kExitError;
    StoredSettings s = readSettings(open->settings);
    auto& list = s.calc.addComps;
    // The first entry of that name goes, as a deletion in the dialog removes one row.
    const auto it =
        std::find_if(list.begin(), list.end(),
                     [&](const vetra::AdditionalComponent& c) { return c.name == o.name; });
    if (it == list.end()) {
        std::string names;
        for (const vetra::AdditionalComponent& c : list)
            names += (names.empty() ? "" : ", ") + c.name;
        std::cerr << "veltan: " << o.name << " is not an additional component; they are: "
                  << (names.empty() ? "none" : names) << "\n";
        return kExitError;
    }
    list.erase(it);
    return saved(writeCalcSettings(open->settings, s));
}

}  // namespace

void addSettingsCommand(CLI::App& app, Runner& run, const Globals& globals) {
    CLI::App* settings = app.add_subcommand(
        "settings",
        "Show and change the vetra calculation settings and report switches by name, stored as the "
        "plug-in's dialogs store them");
    settings->require_subcommand(1);
    settings->footer(
        "Examples:\n"
        "  veltan settings show\n"
        "  veltan settings set qtyNumAfterDot=5 calcMethodCH4=\"по разности\" EnAnResaultT=0\n"
        "  veltan settings add-component Гелий 0.015 0.002\n"
        "A choice is given by its number or by its caption (a part of one will do). A refused "
        "value stores nothing and exits with 1; an unknown name or a malformed argument exits "
        "with 2.");
    auto o = std::make_shared<SettingsOptions>();
    const Globals* g = &globals;

    CLI::App* show = settings->add_subcommand(
        "show", "Print every setting: its value, the values allowed and what it means");
    show->add_flag("--json", o->json, "Print JSON");
    show->callback([&run, g, o] { run = [g, o] { return runShow(*g, *o); }; });

    CLI::App* set = settings->add_subcommand(
        "set", "Change settings: NAME=VALUE ..., all of them or none; names as `show` lists them");
    set->add_option("NAME=VALUE", o->assignments, "A setting and its new value")->required();
    set->callback([&run, g, o] { run = [g, o] { return runSet(*g, *o); }; });

    CLI::App* add = settings->add_subcommand(
        "add-component", "Add an additional component of the analysis (typed in, not measured)");
    add->add_option("NAME", o->name, "Component name")->required();
    add->add_option("CONC", o->conc, "Concentration, mol % (decimal point)")->required();
    add->add_option("U", o->u, "Absolute expanded uncertainty, mol %")->required();
    add->callback([&run, g, o] { run = [g, o] { return runAddComponent(*g, *o); }; });

    CLI::App* remove =
        settings->add_subcommand("remove-component", "Remove an additional component by name");
    remove->add_option("NAME", o->name, "Component name")->required();
    remove->callback([&run, g, o] { run = [g, o] { return runRemoveComponent(*g, *o); }; });
}

}  // namespace veltan::cli
