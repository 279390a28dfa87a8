/*
 * Reads the ISO 6976:2016 component table from a CSV file and computes gas properties from a
 * composition using those constants. The reader maps header names to column positions, requires a
 * fixed set of named columns, and parses each non-blank row into a Component; the first cell that
 * fails to parse fails the whole read. Lookup matches a Russian or English name, ignoring letter
 * case. calculate forms fraction-weighted sums once, then builds a real and an ideal property set
 * with one helper that differs only in the compression factors it is given.
 */
#include "vetra/physchem/iso6976_2016.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "vetra/physchem/dcch21lib.h"
#include "vetra/platform/text.h"

namespace vetra::iso6976_2016 {
namespace {

// One line of the table file: comma-separated cells, a cell in double quotes may hold commas.
std::vector<std::string> cells(std::string_view line) {
    // Starts with one empty cell, so an empty line yields one empty cell and a leading comma
    // yields an empty first cell.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Inside quotes a doubled quote is one literal quote: "a""b" gives a"b.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

bool number(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole cell must be the number: "1.5x" fails because ptr stops early, and an empty cell
    // fails with an error code.
    return ec == std::errc() && ptr == end;
}

bool integer(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<ComponentTable> ComponentTable::read(const std::filesystem::path& file,
                                                   std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = cells(line);
    std::map<std::string, std::size_t> column;
    // With a duplicated header name the later column wins.
    for (std::size_t i = 0; i < header.size(); ++i)
        column[header[i]] = i;
    const char* const needed[] = {"name_en",
                                  "name_ru",
                                  "formula",
                                  "n_C",
                                  "n_H",
                                  "n_N",
                                  "n_O",
                                  "n_S",
                                  "M_g_per_mol",
                                  "Hs_molar_0C_kJ_mol",
                                  "Hs_molar_15C_kJ_mol",
                                  "Hs_molar_15_55C_kJ_mol",
                                  "Hs_molar_20C_kJ_mol",
                                  "Hs_molar_25C_kJ_mol",
                                  "u_Hs_molar_kJ_mol",
                                  "s_0C",
                                  "s_15C",
                                  "s_15_55C",
                                  "s_20C",
                                  "u_s"};
    for (const char* name : needed) {
        if (!column.count(name)) {
            if (error)
                *error = file.string() + ": no column " + name;
            return std::nullopt;
        }
    }
    ComponentTable table;
    for (int lineNo = 2; std::getline(in, line); ++lineNo) {
        if (line.empty() || line == "\r")
            continue;
        const std::vector<std::string> c = cells(line);
        auto at = [&](const char* name) -> const std::string& {
            static const std::string empty;
            // Every name passed here was checked above, so the map lookup never inserts.
            const std::size_t i = column[name];
            // A short row reads its missing cells as empty, and these then fail to parse.
            return i < c.size() ? c[i] : empty;
        };
        Component k;
        k.nameEn = at("name_en");
        k.nameRu = at("name_ru");
        k.formula = at("formula");
        bool ok = integer(at("n_C"), k.carbon) && integer(at("n_H"), k.hydrogen) &&
                  integer(at("n_N"), k.nitrogen) && integer(at("n_O"), k.oxygen) &&
                  integer(at("n_S"), k.sulphur) && number(at("M_g_per_mol"), k.molarMass) &&
                  number(at("u_Hs_molar_kJ_mol"), k.superiorUncertainty) &&
                  number(at("u_s"), k.summationUncertainty);
        const char* const superior[] = {"Hs_molar_0C_kJ_mol", "Hs_molar_15C_kJ_mol",
                                        "Hs_molar_15_55C_kJ_mol", "Hs_molar_20C_kJ_mol",
                                        "Hs_molar_25C_kJ_mol"};
        // Index 0-4 is 0, 15, 15.55, 20 and 25 °C; calculate's t1 picks from this array.
        for (std::size_t i = 0; i < 5; ++i)
            ok = ok && number(at(superior[i]), k.superior[i]);
        const char* const summation[] = {"s_0C", "s_15C", "s_15_55C", "s_20C"};
        // Index 0-3 is 0, 15, 15.55 and 20 °C; calculate's t2 picks from this array and from the
        // metering and air arrays.
        for (std::size_t i = 0; i < 4; ++i)
            ok = ok && number(at(summation[i]), k.summation[i]);
        if (!ok) {
            if (error)
                *error = file.string() + ": line " + std::to_string(lineNo) + " cannot be read";
            return std::nullopt;
        }
        table.components_.push_back(std::move(k));
    }
    return table;
}

const Component* ComponentTable::find(std::string_view name) const {
    // Both sides are lowered, so the match ignores case; the first matching component is returned.
    const std::string wanted = text::toLower(std::string(name));
    for (const Component& c : components_) {
        if (text::toLower(c.nameRu) == wanted || text::toLower(c.nameEn) == wanted)
            return &c;
    }
    return nullptr;
}

std::filesystem::path tableFilePath() {
    const char* publicFolder = std::getenv("PUBLIC");
    // An unset or empty PUBLIC gives an empty path.
    if (publicFolder == nullptr || *publicFolder == '\0')
        return {};
    return tableFilePath(publicFolder);
}

std::filesystem::path tableFilePath(const std::filesystem::path& publicFolder) {
    return publicFolder / "Documents" / "Veltan4" / "vetra" / "CompsTable2016.csv";
}

GasProperties calculate(const std::vector<std::pair<const Component*, double>>& composition,
                        std::size_t t1, std::size_t t2) {
    double M = 0, superior = 0, hydrogen = 0, summation = 0;
    // Fractions are used as given, not normalised, and every pointer is dereferenced.
    for (const auto& [c, x] : composition) {
        M += x * c->molarMass;
        superior += x * c->superior[t1];
        hydrogen += x * c->hydrogen;
        summation += x * c->summation[t2];
    }
    // Inferior value: less the enthalpy of vaporisation of the water formed, n_H / 2 per molecule.
    const double inferior = superior - hydrogen / 2 * kWaterVaporisation[t1];
    // Z = 1 − (Σ x·s)²: a summation sum of 0.05 gives Z = 0.9975.
    const double Z = 1 - summation * summation;
    // Ideal molar volume, m3/mol.
    const double volume = kGasConstant * kMeteringKelvin[t2] / kReferencePressure;

    auto basis = [&](double z, double zAir) {
        Properties p;
        p.Z = z;
        p.M = M;
        // Real relative density scales the molar mass ratio by zAir / z; the ideal call passes 1
        // for both.
        p.d = M / kAirMolarMass * zAir / z;
        // g/mol divided by m3/mol gives g/m3, and /1000 gives kg/m3.
        p.rho = M / volume / 1000 / z;
        p.HsMolar = superior;
        p.HiMolar = inferior;
        p.HsMass = superior / M;
        p.HiMass = inferior / M;
        // kJ/mol divided by m3/mol gives kJ/m3, and /1000 gives MJ/m3.
        p.HsVol = superior / volume / 1000 / z;
        p.HiVol = inferior / volume / 1000 / z;
        p.HsVolKcal = p.HsVol * gost31369::kKcalPerMJ;
        p.HiVolKcal = p.HiVol * gost31369::kKcalPerMJ;
        p.Ws = p.HsVol / std::sqrt(p.d);
        p.Wi = p.HiVol / std::sqrt(p.d);
        return p;
    };
    // The real set comes first, with the mixture Z and the air factor at t2; the ideal set uses 1
    // for both.
    return {basis(Z, kAirCompression[t2]), basis(1, 1)};
}

}  // namespace vetra::iso6976_2016
