// Locale-free formatting and parsing of numbers. The decimal separator is always an argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vetra::number {

// Where a double's decimal expansion ends: 1074 places after the point, 767 significant digits.
// Asking for more only asks for zeros, so these are the most the formatters write.
inline constexpr int kMaxFixedDecimals = 1074;
inline constexpr int kMaxGeneralPrecision = 767;

// Same digits as printf "%.*f" with the given number of decimals (negative counts as 0, more than
// kMaxFixedDecimals as that many), with `separator` in place of the decimal point. Infinite and
// NaN values give "inf"/"-inf"/"nan".
std::string formatFixed(double value, int decimals, char separator = '.');
// Same digits as printf "%.*g" with the given precision, full stop as separator.
std::string formatGeneral(double value, int precision);

// The whole text must be a decimal number with "." as separator (leading/trailing blanks allowed).
std::optional<double> parseDouble(std::string_view text);
// The whole text must be a decimal integer (optional sign, blanks allowed around it).
std::optional<int64_t> parseInt(std::string_view text);

// The leading numeric part of a cell written with a decimal comma, as a C library reading numbers
// under a comma locale would take it: blanks, an optional sign, digits, an optional "," and
// digits, an optional exponent. Anything after that is ignored, so "12.5" reads 12 and "abc" 0.
double parseLeadingCommaNumber(std::string_view text);
// The same with a decimal point, as the C library reads under the "C" locale: "12.5" reads 12.5,
// "12,5" reads 12, "abc" 0. Profile texts written with formatFixed(v, n, '.') read back this way.
double parseLeadingPointNumber(std::string_view text);

}  // namespace vetra::number
