#include "vetra/platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vetra::number {
namespace {

// The blanks of the C library's isspace in the "C" locale.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A decimal number as written: [sign] digits [point digits] [e|E [sign] digits], with at least one
// mantissa digit on either side of the point ("5", "5.", ".5"). An exponent marker without a digit
// after it is not part of the number, so "1e" and "1e+" end before the "e".
struct DecimalText {
    bool found = false;
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    bool expNegative = false;
    std::string_view expDigits;
    std::size_t end = 0;  // index just past the last character taken
};

std::string_view takeDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

DecimalText scanDecimal(std::string_view text, char point) {
    DecimalText d;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        d.negative = text[pos] == '-';
        ++pos;
    }
    d.intDigits = takeDigits(text, pos);
    if (pos < text.size() && text[pos] == point) {
        std::size_t afterPoint = pos + 1;
        d.fracDigits = takeDigits(text, afterPoint);
        // A lone point with no digit on either side ("." or "-.") is no number at all.
        if (!d.intDigits.empty() || !d.fracDigits.empty())
            pos = afterPoint;
    }
    if (d.intDigits.empty() && d.fracDigits.empty())
        return d;
    d.found = true;

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t p = pos + 1;
        bool expNegative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            expNegative = text[p] == '-';
            ++p;
        }
        const std::string_view expDigits = takeDigits(text, p);
        if (!expDigits.empty()) {
            d.expNegative = expNegative;
            d.expDigits = expDigits;
            pos = p;
        }
    }
    d.end = pos;
    return d;
}

// Power of ten of the leading significant digit (123.4 -> 2, 0.05e-3 -> -5). The exponent
// saturates, which keeps the sign right; a zero mantissa counts as the smallest magnitude, so
// "0e99999" is zero however large its exponent.
int64_t decimalMagnitude(const DecimalText& d) {
    constexpr int64_t kSaturation = 1'000'000'000'000;
    int64_t exponent = 0;
    for (const char c : d.expDigits)
        exponent = std::min(kSaturation, exponent * 10 + (c - '0'));
    if (d.expNegative)
        exponent = -exponent;

    const auto firstInt = d.intDigits.find_first_not_of('0');
    if (firstInt != std::string_view::npos) {
        return exponent + static_cast<int64_t>(d.intDigits.size() - 1 - firstInt);
    }
    const auto firstFrac = d.fracDigits.find_first_not_of('0');
    if (firstFrac == std::string_view::npos)
        return std::numeric_limits<int64_t>::min();
    return exponent - static_cast<int64_t>(firstFrac + 1);
}

// The correctly rounded double of a scanned number. Too small to represent gives a signed zero
// (as strtod does); too large gives nullopt.
std::optional<double> toDouble(const DecimalText& d) {
    // Rewritten with "." whatever the point was, and without a "+" sign, which from_chars refuses.
    std::string normal;
    normal.reserve(d.intDigits.size() + d.fracDigits.size() + d.expDigits.size() + 4);
    normal += d.intDigits.empty() ? std::string_view("0") : d.intDigits;
    if (!d.fracDigits.empty()) {
        normal += '.';
        normal += d.fracDigits;
    }
    if (!d.expDigits.empty()) {
        normal += d.expNegative ? "e-" : "e";
        normal += d.expDigits;
    }

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (decimalMagnitude(d) > 0)
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc() || ptr != normal.data() + normal.size()) {
        return std::nullopt;
    }
    return d.negative ? -value : value;
}

std::string nonFiniteText(double value) {
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

// Reads what strtod would read under a locale whose decimal separator is `point`, with one
// deliberate difference: strtod also takes "inf", "infinity", "nan" and hexadecimal ("0x1p3")
// numbers, and turns an out-of-range value into infinity. Neither a cell of the components table
// nor a number in the profile holds those, and an infinite constant would poison every calculation
// that uses it, so here they read 0: "inf" and "nan" have no leading digits, "0x1p3" reads its
// leading "0", and "1e400" reads 0. A value too small to represent reads as a signed zero, as with
// strtod.
double parseLeadingNumber(std::string_view text, char point) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    const DecimalText d = scanDecimal(text, point);
    if (!d.found)
        return 0.0;
    return toDouble(d).value_or(0.0);
}

}  // namespace

std::string formatFixed(double value, int decimals, char separator) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // A double's exact decimal expansion ends at most 1074 places after the point (the smallest
    // subnormal is 2^-1074): every digit asked for beyond that is a zero, so none is written.
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    // Sign, the 309 integer digits of the largest double, the point and the decimals.
    std::string out(static_cast<std::size_t>(decimals) + 320, '\0');
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value,
                                      std::chars_format::fixed, decimals);
    out.resize(static_cast<std::size_t>(result.ptr - out.data()));
    if (const auto point = out.find('.'); point != std::string::npos)
        out[point] = separator;
    return out;
}

std::string formatGeneral(double value, int precision) {
    // A negative precision means the default 6, as for printf; the fixed-style form of "%g" can
    // carry up to precision + 4 digits after the point ("0.0001234...").
    // Beyond 767 significant digits a double's expansion is exhausted: more only adds zeros.
    precision = std::min(precision, kMaxGeneralPrecision);
    const auto digits = static_cast<std::size_t>(std::max(precision, 6));
    std::string out(digits + 32, '\0');
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value,
                                      std::chars_format::general, precision);
    out.resize(static_cast<std::size_t>(result.ptr - out.data()));
    return out;
}

std::optional<double> parseDouble(std::string_view text) {
    text = trimBlanks(text);
    const DecimalText d = scanDecimal(text, '.');
    if (!d.found || d.end != text.size())
        return std::nullopt;
    return toDouble(d);
}

std::optional<int64_t> parseInt(std::string_view text) {
    text = trimBlanks(text);
    // from_chars takes "-" but not "+"; the "+" is dropped only before a digit so "+-1" stays bad.
    if (text.size() >= 2 && text[0] == '+' && isDigit(text[1]))
        text.remove_prefix(1);
    int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

double parseLeadingCommaNumber(std::string_view text) {
    return parseLeadingNumber(text, ',');
}

double parseLeadingPointNumber(std::string_view text) {
    return parseLeadingNumber(text, '.');
}

}  // namespace vetra::number
