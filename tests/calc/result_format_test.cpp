// Result texts: rounding by the uncertainty (clause 15.8) or to the given decimals, plain numbers.
#include "vetra/calc/result_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "vetra/platform/absent.h"

namespace vetra {
namespace {

// Non-finite uncertainties, used to show that they give no decimals at all.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Short names keep the rows of the table on one line each.
constexpr auto kClause = RoundMethod::Clause158;
constexpr auto kGiven = RoundMethod::GivenDecimals;

// Each row is checked twice with the same settings: the decimal count through roundedDecimals and
// the text through roundedValue.
struct RoundCase {
    const char* name;
    double v;
    double u;
    RoundMethod method;
    // Copied into qtyNumAfterDotRes; used for the given-decimals method and as the fallback when u
    // is exactly zero.
    int32_t givenDecimals;  // qtyNumAfterDotRes
    char separator;
    // Traced for the first row: u 0.0234 is 2.34e-2, so e is -2 and p is 2, plus one because it
    // starts with 2, giving 3 decimals and "1.235".
    int32_t decimals;  // expected roundedDecimals
    const char* text;  // expected roundedValue
};

// "worked" rows are the worked examples of clause 15.8 rounding; the others are hand counts of the
// leading digit: p = -e, plus one when the uncertainty starts with 1 or 2.
const RoundCase kRound[] = {
    {"worked: u 0.0234 keeps 2.3, three decimals", 1.23456, 0.0234, kClause, 3, '.', 3, "1.235"},
    {"worked: u 0.47 keeps 0.5, one decimal", 12.3456, 0.47, kClause, 3, '.', 1, "12.3"},
    {"worked: u 12 keeps 12, p -1 + 1 = 0", 845.6, 12, kClause, 3, '.', 0, "846"},
    {"worked: given four decimals", 1.23456, 0.0234, kGiven, 4, '.', 4, "1.2346"},
    {"given decimals ignore a negative u", 1.23456, -1, kGiven, 2, '.', 2, "1.23"},
    {"a stored method outside the list uses the given decimals", 1.23456, 0.0234,
     static_cast<RoundMethod>(2), 1, '.', 1, "1.2"},
    {"negative given decimals count as 0", 1.5, 0.0234, kGiven, -2, '.', 0, "2"},
    {"u 0 falls back to the given decimals", 1.23456, 0, kClause, 5, '.', 5, "1.23456"},
    {"u -0 is 0 too", 1.23456, -0.0, kClause, 2, '.', 2, "1.23"},
    {"negative u: no uncertainty, no decimals", 1.23456, -0.5, kClause, 3, '.', 0, "1"},
    {"absent u is negative: no decimals", 12.6, kAbsentDouble, kClause, 3, '.', 0, "13"},
    {"NaN u: no decimals", 1.23456, kNaN, kClause, 3, '.', 0, "1"},
    {"infinite u: no decimals", 1.23456, kInf, kClause, 3, '.', 0, "1"},
    {"absent value", kAbsentDouble, 0.0234, kClause, 3, '.', 3, "---"},
    {"absent value, given decimals", kAbsentDouble, 0.0234, kGiven, 3, ',', 3, "---"},
    {"comma separator", 1.23456, 0.0234, kClause, 3, ',', 3, "1,235"},
    {"comma separator, given decimals", -20.5, 1, kGiven, 2, ',', 2, "-20,50"},
    // The border of the leading digit: 3 and above keep one significant digit.
    {"u 0.3 starts with 3", 1.23456, 0.3, kClause, 3, '.', 1, "1.2"},
    {"u 0.0003 starts with 3 (0.0003 x 10^4 is 2.9999999999999996 in doubles)", 1.23456, 0.0003,
     kClause, 3, '.', 4, "1.2346"},
    {"u 0.29 starts with 2", 1.23456, 0.29, kClause, 3, '.', 2, "1.23"},
    {"u 3 starts with 3", 845.6, 3, kClause, 3, '.', 0, "846"},
    {"u 2.9 starts with 2", 845.66, 2.9, kClause, 3, '.', 1, "845.7"},
    {"u 0.03 starts with 3", 1.23456, 0.03, kClause, 3, '.', 2, "1.23"},
    {"u 0.0299 starts with 2", 1.23456, 0.0299, kClause, 3, '.', 3, "1.235"},
    {"u 0.1: a power of ten starts with 1", 1.23456, 0.1, kClause, 3, '.', 2, "1.23"},
    {"u 1000: p -3 + 1 counts as 0", 845.6, 1000, kClause, 3, '.', 0, "846"},
    {"u 0.001: p 3 + 1", 1.23456, 0.001, kClause, 3, '.', 4, "1.2346"},
    {"u just below 0.001 starts with 9", 1.23456, 9.999999999999999e-4, kClause, 3, '.', 4,
     "1.2346"},
    {"u 0.1 + 0.2 is a little above 0.3", 1.23456, 0.1 + 0.2, kClause, 3, '.', 1, "1.2"},
    {"u just below 0.3 starts with 2", 1.23456, 0.29999999999999993, kClause, 3, '.', 2, "1.23"},
};

// Every row starts from default settings and sets only the method and the given decimals; the
// separator is passed explicitly.
TEST(ResultFormat, RoundedValueFollowsTheUncertainty) {
    for (const RoundCase& c : kRound) {
        CalcSettings settings;
        settings.roundResMethod = c.method;
        settings.qtyNumAfterDotRes = c.givenDecimals;
        EXPECT_EQ(roundedDecimals(c.u, settings), c.decimals) << c.name;
        EXPECT_EQ(roundedValue(c.v, c.u, settings, c.separator), c.text) << c.name;
    }
}

// Default settings are used, so their method has to take the uncertainty path for these counts to
// come out: 2.5e-5 gives 5 + 1 = 6, 1.5e-300 gives 301, and 1e300 would give p -300, which is
// raised to 0.
TEST(ResultFormat, RoundedDecimalsAcrossTheExponentRange) {
    const struct {
        double u;
        int32_t decimals;
    } cases[] = {
        {2.5e-5, 6},      // e -5, starts with 2
        {7e-5, 5},        // e -5
        {1.5e-300, 301},  // three-digit exponent
        {4e-320, 320},    // subnormal
        {1e300, 0},       // p -300 counts as 0
    };
    const CalcSettings settings;
    for (const auto& c : cases)
        EXPECT_EQ(roundedDecimals(c.u, settings), c.decimals) << c.u;
}

// Without a separator argument, roundedValue uses a dot.
TEST(ResultFormat, RoundedValueUsesTheDefaultSeparator) {
    const CalcSettings settings;
    EXPECT_EQ(roundedValue(1.23456, 0.0234, settings), "1.235");
}

// Rounding follows printf: 2.5 and 1.25 are exact halves in binary and round to even, and a
// negative count falls back to printf's six decimals.
TEST(ResultFormat, PlainNumber) {
    const struct {
        double v;
        int32_t decimals;
        char separator;
        const char* text;
        const char* note;
    } cases[] = {
        {1.23456, 2, '.', "1.23", "two decimals"},
        {2.5, 0, '.', "2", "no decimals: ties to even, as printf"},
        {-1.25, 1, ',', "-1,2", "comma separator; 1.25 is exact, ties to even"},
        {1.23456789, -1, '.', "1.234568", "negative count: printf's default of 6"},
        {kAbsentDouble, 3, '.', "---", "absent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainNumber(c.v, c.decimals, c.separator), c.text) << c.note;
}

// Only the exact marker value prints as dashes.
TEST(ResultFormat, OnlyTheAbsentDoubleIsDashes) {
    // The next double above the marker is a number like any other.
    const double nearlyAbsent = std::nextafter(kAbsentDouble, 0.0);
    EXPECT_EQ(plainNumber(nearlyAbsent, 0).substr(0, 4), "-179");
    // With u 0, roundedValue falls back to the given decimals and still prints the number.
    EXPECT_EQ(roundedValue(nearlyAbsent, 0, CalcSettings{}).substr(0, 4), "-179");
}

// Both ends of the range that stays clear of the marker print in full; only kAbsentInt gives
// dashes.
TEST(ResultFormat, PlainInteger) {
    const struct {
        int32_t i;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-5, "-5"},
        {2147483647, "2147483647"},
        {-2147483647, "-2147483647"},
        {kAbsentInt, "---"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainInteger(c.i), c.text) << c.i;
}

// The acceptance mark of a value against its limit (relative range against its standard,
// discrepancy against the uncertainty): the bound itself is accepted.
TEST(ResultFormat, WithinLimitMark) {
    // A value is accepted when it is at or below its limit. A negative value or limit, the absent
    // marker or NaN gives dashes instead of a mark.
    const struct {
        double value;
        double limit;
        const char* mark;
    } cases[] = {
        {4.2, 4.2, "Да"},
        {4.3, 4.2, "Нет"},
        {0, 0, "Да"},
        {0.1, 0, "Нет"},
        {1, -1, "---"},  // a code instead of a limit
        {-2, 5, "---"},
        {kAbsentDouble, 5, "---"},
        {1, kAbsentDouble, "---"},
        {std::nan(""), 5, "---"},
    };
    // withinLimitMark returns a C string, so the characters are compared with EXPECT_STREQ.
    for (const auto& c : cases)
        EXPECT_STREQ(withinLimitMark(c.value, c.limit), c.mark) << c.value << " " << c.limit;
}

}  // namespace
}  // namespace vetra
