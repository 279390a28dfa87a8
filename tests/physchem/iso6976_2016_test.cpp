// Properties by ISO 6976:2016 against the worked examples of its Annex D, to every printed digit
// (data/iso6976-2016/README.md says where the printed values were transcribed from), and the
// table file read as the calculation reads it.
#include "vetra/physchem/iso6976_2016.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vetra::iso6976_2016 {
namespace {

const ComponentTable& table() {
    static const ComponentTable t = [] {
        std::string error;
        auto read = ComponentTable::read(
            std::filesystem::path(VETRA_DATA_DIR) / "iso6976-2016" / "components-2016.csv", &error);
        if (!read)
            throw std::runtime_error(error);
        return *read;
    }();
    return t;
}

// A value as the standard prints it, with that many decimals.
std::string printed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct Fraction {
    const char* name;
    double x;
};

GasProperties gas(const std::vector<Fraction>& fractions, std::size_t t1, std::size_t t2) {
    std::vector<std::pair<const Component*, double>> composition;
    for (const Fraction& f : fractions) {
        const Component* c = table().find(f.name);
        if (!c)
            throw std::runtime_error(std::string("no component ") + f.name);
        composition.emplace_back(c, f.x);
    }
    return calculate(composition, t1, t2);
}

TEST(Iso6976Edition2016, TheTableHoldsSixtyComponentsByTheirNames) {
    EXPECT_EQ(table().components().size(), 60u);
    ASSERT_NE(table().find("Метан"), nullptr);
    EXPECT_EQ(table().find("метан"), table().find("methane"));
    EXPECT_DOUBLE_EQ(table().find("Метан")->superior[1], 891.51);
    EXPECT_EQ(table().find("Воздух"), nullptr);
}

// Annex D, example 1 (D.2): five components at 15 °C / 15 °C.
TEST(Iso6976Edition2016, AnnexDExampleOne) {
    const GasProperties p = gas({{"Метан", 0.933212},
                                 {"Этан", 0.025656},
                                 {"Пропан", 0.015368},
                                 {"Азот", 0.010350},
                                 {"Диоксид углерода", 0.015414}},
                                1, 1);
    EXPECT_EQ(printed(p.real.M, 6), "17.388430");         // D.2.3
    EXPECT_EQ(printed(p.real.Z, 8), "0.99776224");        // D.2.4
    EXPECT_EQ(printed(p.real.HsMolar, 6), "906.179959");  // D.2.5
    EXPECT_EQ(printed(p.real.HsMass, 6), "52.113961");    // D.2.7
    EXPECT_EQ(printed(p.real.HsVol, 6), "38.410611");     // D.2.9
}

// Annex D, example 2 (D.3): a gas with water vapour at 60 °F / 60 °F.
TEST(Iso6976Edition2016, AnnexDExampleTwo) {
    const GasProperties p = gas({{"Метан", 0.931819},
                                 {"Этан", 0.025618},
                                 {"Азот", 0.010335},
                                 {"Диоксид углерода", 0.015391},
                                 {"Вода", 0.016837}},
                                2, 2);
    EXPECT_EQ(printed(p.real.M, 6), "16.989170");         // D.3.3
    EXPECT_EQ(printed(p.real.Z, 7), "0.9975690");         // D.3.4
    EXPECT_EQ(printed(p.real.HsMolar, 6), "871.443916");  // D.3.5
    EXPECT_EQ(printed(p.real.HsMass, 6), "51.294085");    // D.3.7
    EXPECT_EQ(printed(p.real.HsVol, 6), "36.874304");     // D.3.9
}

}  // namespace
}  // namespace vetra::iso6976_2016
