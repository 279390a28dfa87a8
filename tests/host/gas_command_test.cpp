// veltan gas: the properties of a gas given by its composition, by the 2021 edition (ISO
// 6976:2016, its own table) and the 2008 edition (ISO 6976:1995 constants of the components table,
// the plug-in's arithmetic), against the values the standards print; and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_folder.h"

namespace vetra::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Fixture for the `gas` subcommand. It gives each test its own folder with a host home inside it,
// and a helper that runs the command with JSON output.
class VeltanGas : public ::testing::Test {
protected:
    TempFolder folder{"veltan-gas"};
    std::string home = (folder / "home").string();

    // Takes `args` by value, so the caller's vector is left as it was, and prepends `gas --json`.
    // A non-zero status is recorded as a failure, and an empty object is returned instead of
    // parsing stdout. Callers then fail on their own `contains` or `empty` checks rather than on a
    // parse exception from empty output.
    json properties(std::vector<std::string> args) {
        args.insert(args.begin(), {"gas", "--json"});
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? json::parse(r.out) : json::object();
    }
};

// A value as the standard prints it, with that many decimals.
std::string printed(double value, int decimals) {
    // `%.*f` rounds to `decimals` places the way printf does, so `printed(17.3884301, 6)` gives
    // "17.388430". Comparing these strings checks every printed digit. 64 characters hold any of
    // the values used here.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Annex D example one: the 2021 edition at 15 °C for both combustion and metering, with contents
// that sum to 100.0000 mol % (93.3212 + 2.5656 + 1.5368 + 1.0350 + 1.5414). Example two below also
// sums to 100.0000, so neither example is normalised.
const std::vector<std::string> kExampleOne = {
    "--edition",     "2021",        "--combustion",           "15",
    "--metering",    "15",          "Метан=93.3212",          "Этан=2.5656",
    "Пропан=1.5368", "Азот=1.0350", "Диоксид углерода=1.5414"};
// Written in other letter cases and partly in English: names are found either way.
const std::vector<std::string> kExampleTwo = {
    "--edition",  "2021",          "--combustion",  "15.55",       "--metering",
    "15.55",      "метан=93.1819", "ethane=2.5618", "АЗОТ=1.0335", "Диоксид углерода=1.5391",
    "Вода=1.6837"};

// One printed figure of a standard. `args` is a pointer so the test can tell which example's
// output to read by comparing addresses rather than contents.
struct PrintedCase {
    const char* source;
    const std::vector<std::string>* args;
    const char* key;  // JSON pointer into the output
    int decimals;
    const char* printed;
};

// Each entry checks one output field against the figure the standard prints, to that figure's
// number of decimals. That is why Z takes 8 decimals in example one and 7 in example two.
const PrintedCase kAnnexD[] = {
    {"ISO 6976:2016 Annex D example 1, D.2.3", &kExampleOne, "/M", 6, "17.388430"},
    {"ISO 6976:2016 Annex D example 1, D.2.4", &kExampleOne, "/Z", 8, "0.99776224"},
    {"ISO 6976:2016 Annex D example 1, D.2.5", &kExampleOne, "/Hs_molar", 6, "906.179959"},
    {"ISO 6976:2016 Annex D example 1, D.2.7", &kExampleOne, "/Hs_mass", 6, "52.113961"},
    {"ISO 6976:2016 Annex D example 1, D.2.9", &kExampleOne, "/Hs_vol", 6, "38.410611"},
    {"ISO 6976:2016 Annex D example 2, D.3.3", &kExampleTwo, "/M", 6, "16.989170"},
    {"ISO 6976:2016 Annex D example 2, D.3.4", &kExampleTwo, "/Z", 7, "0.9975690"},
    {"ISO 6976:2016 Annex D example 2, D.3.5", &kExampleTwo, "/Hs_molar", 6, "871.443916"},
    {"ISO 6976:2016 Annex D example 2, D.3.7", &kExampleTwo, "/Hs_mass", 6, "51.294085"},
    {"ISO 6976:2016 Annex D example 2, D.3.9", &kExampleTwo, "/Hs_vol", 6, "36.874304"},
};

// Each example is run once, and every case is checked against those two cached outputs instead of
// one program run per case.
TEST_F(VeltanGas, Edition2021GivesTheAnnexDExamplesToEveryPrintedDigit) {
    const json one = properties(kExampleOne);
    const json two = properties(kExampleTwo);
    for (const PrintedCase& c : kAnnexD) {
        const json& out = c.args == &kExampleOne ? one : two;
        // ASSERT ends the test when the key is missing, because `at` with a missing pointer would
        // throw instead of reporting which case failed.
        ASSERT_TRUE(out.contains(json::json_pointer(c.key))) << c.source << " " << c.key;
        // The value is rounded to the printed decimals before comparing. A value that differs only
        // beyond the last printed digit still passes, but a wrong last digit does not.
        EXPECT_EQ(printed(out.at(json::json_pointer(c.key)).get<double>(), c.decimals), c.printed)
            << c.source << " " << c.key;
    }
    // The output carries the edition as a string, and the ideal-gas basis reports Z as exactly 1.
    EXPECT_EQ(one["edition"], "2021");
    EXPECT_EQ(one["ideal"]["Z"], 1.0);
    // The host's first start places the 2016 table beside the components table.
    EXPECT_TRUE(fs::exists(fs::path(home) / "public" / "Documents" / "Veltan4" / "vetra" /
                           "CompsTable2016.csv"));
}

// The same gas written at twice its contents: scaled back to 100 mol %, and said so.
TEST_F(VeltanGas, NormalisedCompositionGivesTheSameValues) {
    // Every content is twice that of example one, so the sum is 200.0000. `--normalise` scales
    // each content by 100 / 200, which gives the example-one composition back and therefore the
    // same M and Hs_vol.
    const ProgramResult r =
        runVeltan({"gas", "--json", "--normalise", "--edition", "2021", "--combustion", "15",
                   "--metering", "15", "Метан=186.6424", "Этан=5.1312", "Пропан=3.0736",
                   "Азот=2.0700", "Диоксид углерода=3.0828"},
                  home);
    ASSERT_EQ(r.status, 0) << r.err;
    // The notice about the sum and the scaling goes to stderr, which keeps stdout parseable as
    // JSON at the next step.
    EXPECT_NE(r.err.find("200"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("normalised"), std::string::npos) << r.err;
    const json out = json::parse(r.out);
    EXPECT_EQ(printed(out["M"].get<double>(), 6), "17.388430");       // D.2.3
    EXPECT_EQ(printed(out["Hs_vol"].get<double>(), 6), "38.410611");  // D.2.9
}

// Without `--json` the same example-one arguments produce a plain-text table.
TEST_F(VeltanGas, PlainTextNamesTheEditionAndEveryParameterOfBothBases) {
    std::vector<std::string> args = kExampleOne;
    args.insert(args.begin(), "gas");
    const ProgramResult r = runVeltan(args, home);
    ASSERT_EQ(r.status, 0) << r.err;
    // `rfind(..., 0) == 0` holds only when the output begins with this heading, so the edition
    // must be on the first line.
    EXPECT_EQ(r.out.rfind("ГОСТ 31369-2021 (ISO 6976:2016)\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Температура сгорания 15 °C, температура измерения 15 °C"),
              std::string::npos)
        << r.out;
    for (const char* line : {"Коэффициент сжимаемости", "Число Воббе низшее, ккал/м3",
                             "Реальный газ", "Идеальный газ"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // The label's line is cut out from the label up to the next newline. The molar value must
    // therefore be on the same row as its label, not just anywhere in the output.
    const std::size_t row = r.out.find("Высшая молярная теплота сгорания, кДж/моль");
    ASSERT_NE(row, std::string::npos);
    EXPECT_NE(r.out.substr(row, r.out.find('\n', row) - row).find("906.179959"), std::string::npos)
        << r.out;
}

// Pure methane by the 2008 edition against the ISO 6976:1995 tables: molar values (Table 3) at
// the combustion temperature, Z (Table 2) at the metering temperature, mass values (Table 4) and
// ideal volumetric values (Table 5). The standard computed Tables 4 and 5 from unrounded molar
// values while the components table holds Table 3 as printed, so some of those agree within one
// unit of the last printed digit only (`lastDigit`); every other value to every printed digit.
struct MethaneCase {
    // Both temperatures are passed as command-line text. A value that depends on only one of them
    // gets the other set to any temperature the 2008 edition accepts.
    const char* combustion;
    const char* metering;
    const char* key;
    int decimals;
    const char* printed;
    const char* source;
    // Defaults to false, so entries that leave it out are compared digit for digit.
    bool lastDigit = false;
};

// Every case runs pure methane (`Метан=100`) at its own pair of temperatures.
const MethaneCase kMethane[] = {
    {"25", "0", "/M", 3, "16.043", "ISO 6976:1995 Table 1, methane M"},
    {"25", "0", "/Hs_molar", 2, "890.63", "ISO 6976:1995 Table 3, methane Hs at 25 °C"},
    {"25", "0", "/Hi_molar", 2, "802.60", "ISO 6976:1995 Table 3, methane Hi at 25 °C"},
    {"20", "20", "/Hs_molar", 2, "891.09", "ISO 6976:1995 Table 3, methane Hs at 20 °C"},
    {"15", "15", "/Hi_molar", 2, "802.69", "ISO 6976:1995 Table 3, methane Hi at 15 °C"},
    {"0", "0", "/Hs_molar", 2, "892.97", "ISO 6976:1995 Table 3, methane Hs at 0 °C"},
    {"0", "0", "/Hi_molar", 2, "802.82", "ISO 6976:1995 Table 3, methane Hi at 0 °C"},
    {"25", "0", "/Z", 4, "0.9976", "ISO 6976:1995 Table 2, methane Z at 0 °C"},
    {"15", "15", "/Z", 4, "0.9980", "ISO 6976:1995 Table 2, methane Z at 15 °C"},
    {"20", "20", "/Z", 4, "0.9981", "ISO 6976:1995 Table 2, methane Z at 20 °C"},
    {"25", "20", "/Hs_mass", 3, "55.516", "ISO 6976:1995 Table 4, methane Hs at 25 °C", true},
    {"20", "20", "/Hi_mass", 3, "50.032", "ISO 6976:1995 Table 4, methane Hi at 20 °C", true},
    {"25", "0", "/ideal/Hs_vol", 3, "39.735", "ISO 6976:1995 Table 5, methane Hs 25 °C / 0 °C"},
    {"25", "0", "/ideal/Hi_vol", 3, "35.808", "ISO 6976:1995 Table 5, methane Hi 25 °C / 0 °C"},
    {"20", "20", "/ideal/Hs_vol", 3, "37.044", "ISO 6976:1995 Table 5, methane Hs 20 °C / 20 °C",
     true},
    {"15", "15", "/ideal/Hs_vol", 3, "37.706", "ISO 6976:1995 Table 5, methane Hs 15 °C / 15 °C"},
    {"15", "15", "/ideal/Hi_vol", 3, "33.948", "ISO 6976:1995 Table 5, methane Hi 15 °C / 15 °C"},
    {"0", "0", "/ideal/Hs_vol", 3, "39.840", "ISO 6976:1995 Table 5, methane Hs 0 °C / 0 °C"},
    {"0", "0", "/ideal/Hi_vol", 3, "35.818", "ISO 6976:1995 Table 5, methane Hi 0 °C / 0 °C"},
};

// One program run per case, because the temperatures differ from case to case.
TEST_F(VeltanGas, Edition2008GivesTheIso1995TabulatedValuesOfMethane) {
    for (const MethaneCase& c : kMethane) {
        const json out = properties({"--edition", "2008", "--combustion", c.combustion,
                                     "--metering", c.metering, "Метан=100"});
        ASSERT_TRUE(out.contains(json::json_pointer(c.key))) << c.source;
        const double value = out.at(json::json_pointer(c.key)).get<double>();
        // For the `lastDigit` cases the tolerance is 10^-decimals. For "55.516" with 3 decimals,
        // anything from 55.515 to 55.517 passes.
        if (c.lastDigit)
            EXPECT_NEAR(value, std::stod(c.printed), std::pow(10.0, -c.decimals))
                << c.source << " (" << c.combustion << " °C / " << c.metering << " °C)";
        else
            EXPECT_EQ(printed(value, c.decimals), c.printed)
                << c.source << " (" << c.combustion << " °C / " << c.metering << " °C)";
    }
}

// Z of air from the 1995 Table 2 at one metering temperature.
struct AirCase {
    const char* metering;
    double zAir;
    const char* source;
};

const AirCase kAir[] = {
    {"0", 0.99941, "ISO 6976:1995 Table 2, air Z at 0 °C"},
    {"15", 0.99958, "ISO 6976:1995 Table 2, air Z at 15 °C"},
    {"20", 0.99963, "ISO 6976:1995 Table 2, air Z at 20 °C"},
};

// The real relative density is expected to be the ideal one times Z of air over Z of the gas, both
// at the metering temperature. The ratio check therefore passes only if the Z of air used matches
// the tabulated value for that temperature.
TEST_F(VeltanGas, Edition2008RealRelativeDensityCarriesZOfAir) {
    for (const AirCase& c : kAir) {
        const json out = properties({"--edition", "2008", "--combustion", "25", "--metering",
                                     c.metering, "Метан=95", "Этан=3", "Азот=2"});
        ASSERT_FALSE(out.empty()) << c.source;
        // With d = d_ideal · Z_air / Z, the ratio d / d_ideal equals Z_air / Z. The 1e-12
        // tolerance leaves room only for rounding.
        const double ratio = out["d"].get<double>() / out["ideal"]["d"].get<double>();
        EXPECT_NEAR(ratio, c.zAir / out["Z"].get<double>(), 1e-12) << c.source;
        // The ideal relative density times the molar mass of air must give back the gas's M.
        EXPECT_NEAR(out["ideal"]["d"].get<double>() * 28.9626, out["M"].get<double>(), 1e-9)
            << "GOST 31369-2008: d = M / M_air with M_air = 28.9626 kg/kmol";
    }
}

// One refusal. `status` is 2 for bad arguments and 1 when the table cannot be read, as the cases
// below use them.
struct RefusalCase {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* message;  // a word of the message on stderr
};

TEST_F(VeltanGas, RefusesWhatItCannotCompute) {
    // The path is in a folder that does not exist. The last checks confirm that reading it created
    // neither the folder nor the file.
    const std::string missing = (folder / "nowhere" / "table.csv").string();
    // The sum tolerance is 0.01 mol %. 99.98 is off by 0.02 and is refused, while 100.01 further
    // down is accepted. Temperatures are refused when not in the edition's list, which the message
    // then names.
    const RefusalCase cases[] = {
        {"sum other than 100",
         {"--edition", "2021", "--combustion", "15", "--metering", "15", "Метан=90", "Этан=5"},
         2,
         "95"},
        {"sum off by more than 0.01",
         {"--edition", "2008", "--combustion", "25", "--metering", "20", "Метан=99.98"},
         2,
         "99.98"},
        {"unknown name, with the names the table knows",
         {"--edition", "2021", "--combustion", "15", "--metering", "15", "Метан=99", "Флогистон=1"},
         2,
         "Диоксид углерода"},
        {"unknown name in the 2008 table",
         {"--edition", "2008", "--combustion", "25", "--metering", "20", "Флогистон=100"},
         2,
         "Флогистон"},
        {"60 °F is not a 2008 temperature",
         {"--edition", "2008", "--combustion", "15.55", "--metering", "20", "Метан=100"},
         2,
         "0, 15, 20, 25"},
        {"25 °C is no metering temperature",
         {"--edition", "2021", "--combustion", "15", "--metering", "25", "Метан=100"},
         2,
         "0, 15, 15.55, 20"},
        {"temperature not a number",
         {"--edition", "2021", "--combustion", "warm", "--metering", "15", "Метан=100"},
         2,
         "warm"},
        {"no edition of that year",
         {"--edition", "2019", "--combustion", "15", "--metering", "15", "Метан=100"},
         2,
         "2019"},
        {"malformed component",
         {"--edition", "2021", "--combustion", "15", "--metering", "15", "Метан"},
         2,
         "NAME=MOLPERCENT"},
        {"negative content",
         {"--edition", "2021", "--combustion", "15", "--metering", "15", "Метан=101", "Этан=-1"},
         2,
         "negative"},
        {"content not a number",
         {"--edition", "2021", "--combustion", "15", "--metering", "15", "Метан=много"},
         2,
         "not a number"},
        {"name given twice, once in another case",
         {"--edition", "2008", "--combustion", "25", "--metering", "20", "Метан=50", "метан=50"},
         2,
         "twice"},
        {"name given twice, once in English",
         {"--edition", "2021", "--combustion", "15", "--metering", "15", "Метан=50", "methane=50"},
         2,
         "twice"},
        {"no components",
         {"--edition", "2021", "--combustion", "15", "--metering", "15"},
         2,
         "no components"},
        {"missing 2021 table",
         {"--edition", "2021", "--combustion", "15", "--metering", "15", "--table", missing,
          "Метан=100"},
         1,
         "nowhere/table.csv"},
        {"missing 2008 table",
         {"--edition", "2008", "--combustion", "25", "--metering", "20", "--table", missing,
          "Метан=100"},
         1,
         "nowhere/table.csv"},
    };
    // Each refusal must exit with its status, name the problem on stderr and write nothing to
    // stdout.
    for (const RefusalCase& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "gas");
        const ProgramResult r = runVeltan(args, home);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        // An empty stdout shows that no partial table is printed before the refusal.
        EXPECT_TRUE(r.out.empty()) << c.what << ": " << r.out;
    }
    // Reading a table never creates one.
    EXPECT_FALSE(fs::exists(missing));
    // A sum off by 0.01 mol % exactly is taken as it is.
    const ProgramResult within = runVeltan(
        {"gas", "--edition", "2021", "--combustion", "15", "--metering", "15", "Метан=100.01"},
        home);
    EXPECT_EQ(within.status, 0) << within.err;
}

}  // namespace
}  // namespace vetra::testing
