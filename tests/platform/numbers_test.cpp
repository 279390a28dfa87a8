#include "vetra/platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vetra::number {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Expected texts are what glibc's printf prints for the same value and format.

struct FixedCase {
    const char* name;
    double value;
    int decimals;
    char separator;
    std::string_view expected;
};

const FixedCase kFixed[] = {
    {"2.675 is stored just below the half", 2.675, 2, '.', "2.67"},
    {"99.995 is stored just above the half", 99.995, 2, '.', "100.00"},
    {"exact tie 0.5 rounds to even", 0.5, 0, '.', "0"},
    {"exact tie 1.5 rounds to even", 1.5, 0, '.', "2"},
    {"exact tie 2.5 rounds to even", 2.5, 0, '.', "2"},
    {"exact negative tie", -2.5, 0, '.', "-2"},
    {"exact tie in the decimals", 0.125, 2, '.', "0.12"},
    {"exact tie rounding up to even", 0.375, 2, '.', "0.38"},
    {"tiny negative keeps its sign", -0.0001, 2, '.', "-0.00"},
    {"negative zero keeps its sign", -0.0, 2, '.', "-0.00"},
    {"comma separator", 1234.5678, 2, ',', "1234,57"},
    {"comma separator, negative", -1234.5678, 1, ',', "-1234,6"},
    {"no decimals, no separator", 42.0, 0, ',', "42"},
    {"negative decimals count as none", 3.14159, -1, '.', "3"},
    {"padding zeros", 123.456, 5, '.', "123.45600"},
    {"large value, exact digits", 1e20, 3, '.', "100000000000000000000.000"},
    {"decimals past the double's precision", 0.1, 20, '.', "0.10000000000000000555"},
    {"smallest subnormal", 5e-324, 3, '.', "0.000"},
    {"infinity", kInf, 2, ',', "inf"},
    {"negative infinity", -kInf, 2, ',', "-inf"},
    {"nan", kNaN, 2, ',', "nan"},
    {"nan with the sign bit", -kNaN, 2, ',', "nan"},
    {"largest double, all 309 digits", std::numeric_limits<double>::max(), 2, ',',
     "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
     "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
     "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
     "168738177180919299881250404026184124858368,00"},
};

TEST(NumberFormat, FixedGivesPrintfDigits) {
    for (const auto& c : kFixed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatFixed(c.value, c.decimals, c.separator), c.expected);
    }
}

// printf writes zeros after the last digit of a double's exact expansion (1074 places at most);
// asking for millions of decimals writes the digits that exist, not millions of zeros.
TEST(NumberFormat, DecimalsBeyondTheExpansionAddNothing) {
    const double smallest = 4.9406564584124654e-324;  // 2^-1074
    const std::string all = formatFixed(smallest, 1074);
    EXPECT_EQ(all.size(), 2u + 1074u);
    EXPECT_EQ(all.back(), '5');  // the last digit of 2^-1074 is 5
    EXPECT_EQ(formatFixed(smallest, 2000000000), all);
    EXPECT_EQ(formatFixed(0.1, 1074 + 1), formatFixed(0.1, 1074));
    EXPECT_EQ(formatGeneral(0.1, 2000000000), formatGeneral(0.1, 767));
}

TEST(NumberFormat, FixedDefaultsToFullStop) {
    EXPECT_EQ(formatFixed(0.25, 1), "0.2");
}

TEST(NumberFormat, GeneralGivesPrintfDigits) {
    const struct {
        const char* name;
        double value;
        int precision;
        std::string_view expected;
    } cases[] = {
        {"round-trip digits of 0.1", 0.1, 17, "0.10000000000000001"},
        {"exponent form above the precision", 1234567.0, 6, "1.23457e+06"},
        {"fixed form down to 1e-4", 0.0001, 6, "0.0001"},
        {"exponent form below 1e-4", 0.00001, 6, "1e-05"},
        {"precision 0 acts as 1", 1.5, 0, "2"},
        {"trailing zeros dropped", 100.0, 3, "100"},
        {"stored below the half", 2.675, 3, "2.67"},
        {"negative zero", -0.0, 6, "-0"},
        {"negative precision means 6", 0.1, -1, "0.1"},
        {"ten digits", 3.14159265358979, 10, "3.141592654"},
        {"integer at the precision", 1e16, 17, "10000000000000000"},
        {"exponent above the precision", 1e21, 17, "1e+21"},
        {"infinity", kInf, 6, "inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatGeneral(c.value, c.precision), c.expected);
    }
}

struct ParseCase {
    std::string_view text;
    std::optional<double> expected;
};

TEST(NumberParse, DoubleTakesOnlyAWholeDecimalNumber) {
    const ParseCase cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"\t7\r\n", 7.0},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {".5", 0.5},
        {"5.", 5.0},
        {"12345678901234567890.5", 12345678901234567890.5},
        {"1e-400", 0.0},  // below the smallest double: zero, as strtod gives
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5x", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        const std::optional<double> got = parseDouble(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
}

TEST(NumberParse, DoubleKeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(parseDouble("-0").value()));
    EXPECT_TRUE(std::signbit(parseDouble("-1e-400").value()));
}

TEST(NumberParse, IntTakesOnlyAWholeDecimalInteger) {
    const struct {
        std::string_view text;
        std::optional<int64_t> expected;
    } cases[] = {
        {"42", 42},
        {" -17 ", -17},
        {"+8", 8},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(parseInt(c.text), c.expected);
    }
}

// Expected values are what strtod gives under a decimal-comma locale, except in the rows marked
// "not strtod": texts strtod would read as infinite, NaN or hexadecimal read 0 here.
TEST(NumberParse, LeadingCommaNumberReadsTheNumericPrefix) {
    const struct {
        std::string_view text;
        double expected;
    } cases[] = {
        {"12,5", 12.5},      {"12.5", 12.0},  // a full stop ends the number
        {",5", 0.5},         {"-3,25e2x", -325.0}, {"1,5E-1", 0.15}, {"1,e2", 100.0},
        {"1E+2", 100.0},     {"1e", 1.0},  // no exponent digit: the "e" is not taken
        {"1e+", 1.0},                      // nor is "e+"
        {"  7,25 °C", 7.25}, {"\t-0,5", -0.5},     {"+4", 4.0},      {"1,2,3", 1.2},
        {"5 6", 5.0},        {"12;34", 12.0},      {"abc", 0.0},     {"", 0.0},
        {",", 0.0},          {"-", 0.0},           {"-,", 0.0},      {"--1", 0.0},
        {"- 1", 0.0},        {"1e-400", 0.0},      {"inf", 0.0},  // not strtod
        {"infinity", 0.0},                                        // not strtod
        {"nan", 0.0},                                             // not strtod
        {"0x1p3", 0.0},   // not strtod: only the leading "0" is read
        {"1e400", 0.0},   // not strtod, which gives infinity
        {"-1e400", 0.0},  // not strtod
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_DOUBLE_EQ(parseLeadingCommaNumber(c.text), c.expected);
    }
}

TEST(NumberParse, LeadingCommaNumberKeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(parseLeadingCommaNumber("-0")));
    EXPECT_TRUE(std::signbit(parseLeadingCommaNumber("-0,0e5")));
    EXPECT_FALSE(std::signbit(parseLeadingCommaNumber("-abc")));
}

// Expected values are what strtod gives in the "C" locale, except in the rows marked "not strtod".
TEST(NumberParse, LeadingPointNumberReadsTheNumericPrefix) {
    const struct {
        std::string_view text;
        double expected;
    } cases[] = {
        {"12.5", 12.5},
        {"12,5", 12.0},  // a comma ends the number
        {"0.30000000", 0.3},
        {"-1.25000000", -1.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"2.5e-1x", 0.25},
        {"1e", 1.0},  // no exponent digit: the "e" is not taken
        {"  7.25 mol %", 7.25},
        {"1.2.3", 1.2},
        {"abc", 0.0},
        {"", 0.0},
        {".", 0.0},
        {"-.", 0.0},
        {"inf", 0.0},    // not strtod
        {"nan", 0.0},    // not strtod
        {"1e400", 0.0},  // not strtod, which gives infinity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_DOUBLE_EQ(parseLeadingPointNumber(c.text), c.expected);
    }
}

// Eight decimals keep a value to within half a unit of the eighth decimal.
TEST(NumberParse, LeadingPointNumberReadsBackFixedTexts) {
    for (const double value :
         {0.0, 0.3, 12.345678, -0.00000001, 99.99999999, 1234567.125, 0.123456789}) {
        const std::string text = formatFixed(value, 8, '.');
        EXPECT_NEAR(parseLeadingPointNumber(text), value, 0.5e-8) << text;
    }
}

}  // namespace
}  // namespace vetra::number
