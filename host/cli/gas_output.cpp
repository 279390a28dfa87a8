/*
 * Formats the real-gas and ideal-gas properties of a gas either as an aligned text table or as one
 * JSON object. Both outputs walk the same kRows table, so a row added there appears in both: its
 * label in the table and its key in the JSON. The text path formats every value first with the
 * row's decimals and measures each column in UTF-8 characters, and only then prints the padded
 * lines. The JSON path puts the real basis at the top level and nests the ideal basis under
 * "ideal".
 */
#include "gas_output.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "vetra/physchem/dcch21lib.h"

namespace veltan::cli {
namespace {

using nlohmann::ordered_json;
using vetra::iso6976_2016::Properties;

// One row of the table: the program's own parameter name with its unit, the JSON key, the
// decimals shown (as many as the worked examples of the standards print, or more) and the value.
struct Row {
    const char* label;
    const char* key;
    int decimals;
    // A plain function pointer, so the captureless lambdas in kRows convert to it and the table
    // stays a constant aggregate.
    double (*value)(const Properties&);
};

// Only the two kcal Wobbe rows use this; the kcal heating values already come in Properties.
double kcal(double mj) {
    return mj * vetra::gost31369::kKcalPerMJ;
}

// This order is the row order of the text table and the key order of the JSON object, since
// ordered_json keeps insertion order.
const Row kRows[] = {
    {"Коэффициент сжимаемости", "Z", 8, [](const Properties& p) { return p.Z; }},
    {"Средняя молярная масса, кг/кмоль", "M", 6, [](const Properties& p) { return p.M; }},
    {"Относительная плотность", "d", 6, [](const Properties& p) { return p.d; }},
    {"Плотность, кг/м3", "rho", 6, [](const Properties& p) { return p.rho; }},
    {"Высшая молярная теплота сгорания, кДж/моль", "Hs_molar", 6,
     [](const Properties& p) { return p.HsMolar; }},
    {"Низшая молярная теплота сгорания, кДж/моль", "Hi_molar", 6,
     [](const Properties& p) { return p.HiMolar; }},
    {"Высшая массовая теплота сгорания, МДж/кг", "Hs_mass", 6,
     [](const Properties& p) { return p.HsMass; }},
    {"Низшая массовая теплота сгорания, МДж/кг", "Hi_mass", 6,
     [](const Properties& p) { return p.HiMass; }},
    {"Высшая объёмная теплота сгорания, МДж/м3", "Hs_vol", 6,
     [](const Properties& p) { return p.HsVol; }},
    {"Низшая объёмная теплота сгорания, МДж/м3", "Hi_vol", 6,
     [](const Properties& p) { return p.HiVol; }},
    {"Высшая объёмная теплота сгорания, ккал/м3", "Hs_vol_kcal", 3,
     [](const Properties& p) { return p.HsVolKcal; }},
    {"Низшая объёмная теплота сгорания, ккал/м3", "Hi_vol_kcal", 3,
     [](const Properties& p) { return p.HiVolKcal; }},
    {"Число Воббе высшее, МДж/м3", "Ws", 6, [](const Properties& p) { return p.Ws; }},
    {"Число Воббе низшее, МДж/м3", "Wi", 6, [](const Properties& p) { return p.Wi; }},
    {"Число Воббе высшее, ккал/м3", "Ws_kcal", 3, [](const Properties& p) { return kcal(p.Ws); }},
    {"Число Воббе низшее, ккал/м3", "Wi_kcal", 3, [](const Properties& p) { return kcal(p.Wi); }},
};

// Characters on a terminal: UTF-8 lead bytes.
std::size_t displayWidth(const std::string& s) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each encoded code
    // point counts once: a two-byte Cyrillic letter counts 1, an ASCII digit 1.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string fixed(double value, int decimals) {
    char text[64];
    // The precision comes from the argument, so fixed(1.5, 3) gives "1.500"; snprintf truncates to
    // the 64-byte buffer rather than overrunning it.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

ordered_json basisJson(const Properties& p) {
    ordered_json j;
    for (const Row& row : kRows)
        j[row.key] = row.value(p);
    return j;
}

}  // namespace

std::string celsiusText(double celsius) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 15.0 gives "15", 15.55 gives
    // "15.55", and 15.555555 gives "15.5556".
    std::snprintf(text, sizeof text, "%g", celsius);
    return text;
}

void printGasText(std::ostream& out, const GasConditions& c,
                  const vetra::iso6976_2016::GasProperties& properties) {
    out << c.standard << "\n"
        << "Температура сгорания " << celsiusText(c.combustionC) << " °C, температура измерения "
        << celsiusText(c.meteringC) << " °C, давление 101.325 кПа\n\n";
    const std::string header[] = {"Параметр", "Реальный газ", "Идеальный газ"};
    // The header is the first line, so the column widths also cover the header words.
    std::vector<std::array<std::string, 3>> lines{{header[0], header[1], header[2]}};
    for (const Row& row : kRows)
        lines.push_back({row.label, fixed(row.value(properties.real), row.decimals),
                         fixed(row.value(properties.ideal), row.decimals)});
    std::array<std::size_t, 3> widths{};
    for (const auto& line : lines) {
        for (std::size_t i = 0; i < 3; ++i)
            widths[i] = std::max(widths[i], displayWidth(line[i]));
    }
    // Names left-aligned, numbers right-aligned so that their decimal points line up.
    for (const auto& line : lines) {
        // The subtraction cannot wrap, because widths[0] is the maximum over all lines, this one
        // included; the +2 leaves a two-space gap between columns.
        out << line[0] << std::string(widths[0] - displayWidth(line[0]) + 2, ' ');
        // Padding goes before the value here, so the value ends at the column's right edge.
        out << std::string(widths[1] - displayWidth(line[1]), ' ') << line[1] << "  ";
        out << std::string(widths[2] - displayWidth(line[2]), ' ') << line[2] << "\n";
    }
}

void printGasJson(std::ostream& out, const GasConditions& c,
                  const vetra::iso6976_2016::GasProperties& properties) {
    ordered_json j;
    j["edition"] = c.edition;
    j["standard"] = c.standard;
    j["combustion"] = c.combustionC;
    j["metering"] = c.meteringC;
    // The real-basis keys are copied one by one into the top level after the four condition
    // fields, which keeps that order in the output.
    ordered_json real = basisJson(properties.real);
    for (auto& [key, value] : real.items())
        j[key] = value;
    // The ideal basis stays a nested object, so its keys do not clash with the real ones.
    j["ideal"] = basisJson(properties.ideal);
    out << j.dump(2) << "\n";
}

}  // namespace veltan::cli
