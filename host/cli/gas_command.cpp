// veltan gas: the physico-chemical properties of a gas given by its composition, by either edition
// of GOST 31369 — 2008 (ISO 6976:1995, the plug-in's components table and its Calc31369) or 2021
// (ISO 6976:2016 with its own table of constants).
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "gas_output.h"
#include "veltan/components_install.h"
#include "vetra/calc/components_db.h"
#include "vetra/physchem/gas_2008.h"
#include "vetra/physchem/iso6976_2016.h"

namespace veltan::cli {
namespace {

namespace fs = std::filesystem;
using vetra::iso6976_2016::GasProperties;

// A composition summing to 100 mol % within this is taken as it is.
constexpr double kSumTolerancePercent = 0.01;

struct GasOptions {
    std::string edition;
    std::string combustion;
    std::string metering;
    std::string table;
    bool json = false;
    bool normalise = false;
    std::vector<std::string> components;
};

struct Entry {
    std::string name;
    double percent = 0;  // mol %
};

// The reference temperatures of an edition's tables, in the order of their columns.
struct Edition {
    const char* standard;
    std::vector<double> combustion;
    std::vector<double> metering;
};

Edition edition(const std::string& year) {
    if (year == "2008")
        return {"ГОСТ 31369-2008 (ISO 6976:1995)",
                {vetra::gas2008::kCombustionTemperatures.begin(),
                 vetra::gas2008::kCombustionTemperatures.end()},
                {vetra::gas2008::kMeteringTemperatures.begin(),
                 vetra::gas2008::kMeteringTemperatures.end()}};
    return {"ГОСТ 31369-2021 (ISO 6976:2016)",
            {vetra::iso6976_2016::kCombustionTemperatures.begin(),
             vetra::iso6976_2016::kCombustionTemperatures.end()},
            {vetra::iso6976_2016::kMeteringTemperatures.begin(),
             vetra::iso6976_2016::kMeteringTemperatures.end()}};
}

// A number written with a decimal point or, as Russian texts write it, a decimal comma.
std::optional<double> number(std::string text) {
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string listed(const std::vector<double>& temperatures) {
    std::string text;
    for (const double t : temperatures)
        text += (text.empty() ? "" : ", ") + celsiusText(t);
    return text;
}

// The column of `text` among the offered temperatures; none (after saying why) when not offered.
std::optional<std::size_t> temperatureIndex(const std::string& text, const char* what,
                                            const std::string& year,
                                            const std::vector<double>& offered) {
    if (const std::optional<double> t = number(text)) {
        for (std::size_t i = 0; i < offered.size(); ++i) {
            if (std::abs(offered[i] - *t) < 1e-9)
                return i;
        }
    }
    std::cerr << "veltan: gas: the " << year << " edition has no " << what << " temperature "
              << text << " °C; it offers " << listed(offered) << "\n";
    return std::nullopt;
}

std::optional<std::vector<Entry>> parseComposition(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << "veltan: gas: no components given; give them as NAME=MOLPERCENT, "
                     "e.g. Метан=92.2393\n";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const std::string& a : args) {
        const std::size_t eq = a.rfind('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "veltan: gas: a component is NAME=MOLPERCENT, not \"" << a << "\"\n";
            return std::nullopt;
        }
        const std::string name = a.substr(0, eq);
        const std::string value = a.substr(eq + 1);
        const std::optional<double> percent = number(value);
        if (!percent) {
            std::cerr << "veltan: gas: the content of " << name << " is not a number: \"" << value
                      << "\"\n";
            return std::nullopt;
        }
        if (*percent < 0) {
            std::cerr << "veltan: gas: the content of " << name << " is negative: " << value
                      << "\n";
            return std::nullopt;
        }
        entries.push_back({name, *percent});
    }
    return entries;
}

// Where the plug-in's tables are: below PUBLIC as the host sets it for its plug-ins.
fs::path publicFolder(const Globals& globals) {
    const char* folder = std::getenv("PUBLIC");
    if (folder != nullptr && *folder != '\0')
        return folder;
    return homeFolder(globals) / "public";
}

// The tables the host places on its first start, placed now if the host never started.
void installTables(const Globals& globals) {
    const fs::path folder = publicFolder(globals);
    const char* folderSet = std::getenv("PUBLIC");
    if (folderSet == nullptr || *folderSet == '\0') {
        std::error_code ec;
        fs::create_directories(folder, ec);
    }
    veltan::installDefaultComponents(folder);
}

// Mole fractions of the composition; normalised to 100 mol % with --normalise, otherwise refused
// when the sum is off by more than the tolerance. Empty after saying why.
std::optional<std::vector<double>> fractions(const std::vector<Entry>& entries, bool normalise) {
    double sum = 0;
    for (const Entry& e : entries)
        sum += e.percent;
    std::vector<double> x;
    if (normalise) {
        if (!(sum > 0)) {
            std::cerr << "veltan: gas: the composition sums to 0 mol %; it cannot be normalised\n";
            return std::nullopt;
        }
        std::cerr << "veltan: gas: the composition summing to " << sum
                  << " mol % is normalised to 100 mol %\n";
        for (const Entry& e : entries)
            x.push_back(e.percent / sum);
        return x;
    }
    // The sum of decimal contents is not exact in binary: 100.01 must count as off by 0.01.
    if (std::abs(sum - 100) > kSumTolerancePercent + 1e-9) {
        std::cerr << "veltan: gas: the composition sums to " << sum << " mol %, not 100 (within "
                  << kSumTolerancePercent << "); correct it or give --normalise\n";
        return std::nullopt;
    }
    for (const Entry& e : entries)
        x.push_back(e.percent / 100);
    return x;
}

// The edition's components of the entries with their mole fractions; none after saying why (a
// name the table does not know, a name given twice, a sum the command cannot take).
// `find` looks a name up, `nameOf` names a component as the table does.
template <typename Component, typename Find, typename NameOf>
std::optional<std::vector<std::pair<const Component*, double>>> resolve(
    const std::vector<Entry>& entries, bool normalise, const char* year,
    const std::vector<Component>& all, Find find, NameOf nameOf) {
    std::vector<std::pair<const Component*, double>> composition;
    for (const Entry& e : entries) {
        const Component* c = find(e.name);
        if (c == nullptr) {
            std::string known;
            for (const Component& k : all)
                known += (known.empty() ? "" : "; ") + nameOf(k);  // "2,2-Диметилбутан": commas
            std::cerr << "veltan: gas: no component " << e.name << " in the " << year
                      << " edition's table; it knows: " << known << "\n";
            return std::nullopt;
        }
        for (const auto& [seen, x] : composition) {
            if (seen == c) {
                std::cerr << "veltan: gas: " << nameOf(*c) << " is given twice\n";
                return std::nullopt;
            }
        }
        composition.emplace_back(c, 0.0);
    }
    const auto x = fractions(entries, normalise);
    if (!x)
        return std::nullopt;
    for (std::size_t i = 0; i < composition.size(); ++i)
        composition[i].second = (*x)[i];
    return composition;
}

// The 2016 edition: its table of constants, names in Russian or English.
int run2021(const GasOptions& o, const std::vector<Entry>& entries, std::size_t t1, std::size_t t2,
            const fs::path& file, GasProperties& result) {
    using vetra::iso6976_2016::Component;
    std::string error;
    const auto table = vetra::iso6976_2016::ComponentTable::read(file, &error);
    if (!table) {
        // The reason names the file.
        std::cerr << "veltan: gas: the ISO 6976:2016 table: " << error << "\n";
        return kExitError;
    }
    const auto composition = resolve(
        entries, o.normalise, "2021", table->components(),
        [&](const std::string& name) { return table->find(name); },
        [](const Component& c) { return c.nameRu; });
    if (!composition)
        return kExitUsage;
    result = vetra::iso6976_2016::calculate(*composition, t1, t2);
    return kExitCalculated;
}

// The 2008 edition: the plug-in's components table and its arithmetic.
int run2008(const GasOptions& o, const std::vector<Entry>& entries, std::size_t t1, std::size_t t2,
            const fs::path& file, GasProperties& result) {
    // Read without opening the file for writing: the plug-in's own read would create a missing
    // table, and a calculator must not.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad() || fs::is_directory(file)) {
        std::cerr << "veltan: gas: cannot read the components table " << file.string() << "\n";
        return kExitError;
    }
    vetra::ComponentsDb table;
    table.readBytes(bytes);
    if (table.records().empty()) {
        std::cerr << "veltan: gas: the components table " << file.string()
                  << " holds no component\n";
        return kExitError;
    }
    const auto composition = resolve(
        entries, o.normalise, "2008", table.records(),
        [&](const std::string& name) { return vetra::gas2008::findComponent(table, name); },
        [](const vetra::ComponentRecord& r) { return r.name; });
    if (!composition)
        return kExitUsage;
    std::string error;
    const auto properties = vetra::gas2008::calculate(table, *composition, t1, t2, &error);
    if (!properties) {
        std::cerr << "veltan: gas: " << file.string() << ": " << error << "\n";
        return kExitError;
    }
    result = *properties;
    return kExitCalculated;
}

int runGas(const GasOptions& o, const Globals& globals) {
    const Edition e = edition(o.edition);
    const auto t1 = temperatureIndex(o.combustion, "combustion", o.edition, e.combustion);
    const auto t2 = temperatureIndex(o.metering, "metering", o.edition, e.metering);
    if (!t1 || !t2)
        return kExitUsage;
    const auto entries = parseComposition(o.components);
    if (!entries)
        return kExitUsage;

    fs::path file = o.table;
    if (file.empty()) {
        installTables(globals);
        file = o.edition == "2008" ? vetra::componentsFilePath(publicFolder(globals))
                                   : vetra::iso6976_2016::tableFilePath(publicFolder(globals));
    }
    GasProperties properties;
    const int status = o.edition == "2008" ? run2008(o, *entries, *t1, *t2, file, properties)
                                           : run2021(o, *entries, *t1, *t2, file, properties);
    if (status != kExitCalculated)
        return status;

    const GasConditions conditions{o.edition, e.standard, e.combustion[*t1], e.metering[*t2]};
    if (o.json)
        printGasJson(std::cout, conditions, properties);
    else
        printGasText(std::cout, conditions, properties);
    return std::cout ? kExitCalculated : kExitError;
}

}  // namespace

void addGasCommand(CLI::App& app, Runner& run, const Globals& globals) {
    auto o = std::make_shared<GasOptions>();
    CLI::App* cmd = app.add_subcommand(
        "gas", "Physico-chemical properties of a gas from its composition by GOST 31369");
    cmd->footer(
        "Example: veltan gas --edition 2021 --combustion 15 --metering 15 Метан=93.3212 "
        "Этан=2.5656 Пропан=1.5368 Азот=1.0350 \"Диоксид углерода\"=1.5414\n"
        "Exit status: 0 computed; 1 an error (the table cannot be read or lacks a constant); 2 a "
        "usage error (an edition, temperature, name or content the command cannot take, a sum "
        "other than 100 mol %).");
    cmd->add_option("--edition", o->edition,
                    "2008: GOST 31369-2008 (ISO 6976:1995) with the components table; 2021: GOST "
                    "31369-2021 (ISO 6976:2016) with its own table")
        ->required()
        ->check(CLI::IsMember({"2008", "2021"}));
    cmd->add_option("--combustion", o->combustion,
                    "Combustion temperature, °C (2008: 0, 15, 20, 25; 2021: also 15.55 = 60 °F)")
        ->required();
    cmd->add_option("--metering", o->metering,
                    "Metering temperature, °C (2008: 0, 15, 20; 2021: also 15.55 = 60 °F)")
        ->required();
    cmd->add_option("--table", o->table,
                    "Table of the edition (default: the plug-in's, "
                    "$PUBLIC/Documents/Veltan4/vetra/CompsTable.csv or CompsTable2016.csv)");
    cmd->add_flag("--json", o->json, "Print one JSON object instead of the table");
    cmd->add_flag("--normalise", o->normalise,
                  "Scale the composition to 100 mol % instead of refusing a sum other than 100");
    cmd->add_option("components", o->components,
                    "NAME=MOLPERCENT of each component, named as in the table (any letter case)");
    cmd->callback([&run, &globals, o] { run = [o, &globals] { return runGas(*o, globals); }; });
}

}  // namespace veltan::cli
