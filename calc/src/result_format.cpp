#include "vetra/calc/result_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "vetra/platform/absent.h"
#include "vetra/platform/numbers.h"

namespace vetra {
namespace {

// printf takes a negative precision as if none were given, which for "%f" means 6 decimals.
constexpr int32_t kDefaultPrecision = 6;

// The leading significant digit of u and its power of ten, read from the shortest decimal text
// that reads back as u (0.3 -> 3 and -1, 0.0234 -> 2 and -2, 12 -> 1 and 1). That text is the
// number the operator typed or the calculation meant, so the digit is the one a person sees.
// Working on the binary value with floor(log10(u)) and u * 10^-e goes wrong at the border:
// 0.0003 * 10^4 comes out as 2.9999999999999996, which would count as "below 3" and give one
// decimal too many.
struct LeadingDigit {
    int digit;
    int exponent;
};

LeadingDigit leadingDigit(double u) {
    // "d[.ddd]e<sign><digits>": at most 17 significant digits and a three-digit exponent.
    std::array<char, 32> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), u, std::chars_format::scientific);
    const char* e = std::find(text.data(), result.ptr, 'e');
    int exponent = 0;
    // The exponent's sign is "+" or "-"; from_chars reads "-" but not "+".
    const char* exponentStart = e + 1 < result.ptr && e[1] == '+' ? e + 2 : e + 1;
    std::from_chars(exponentStart, result.ptr, exponent);
    return {text[0] - '0', exponent};
}

}  // namespace

int32_t roundedDecimals(double u, const CalcSettings& settings) {
    int32_t p = settings.qtyNumAfterDotRes;
    // Clause 15.8: the uncertainty keeps two significant digits when it starts with 1 or 2 and one
    // otherwise, and the value gets as many decimals. An uncertainty of 0 falls back to the given
    // number of decimals.
    if (settings.roundResMethod == RoundMethod::Clause158 && u != 0) {
        if (u > 0 && std::isfinite(u)) {
            const LeadingDigit lead = leadingDigit(u);
            p = -lead.exponent;
            if (lead.digit < 3)
                ++p;
        } else {
            // No uncertainty (negative, which includes the absent value) has no logarithm, and
            // neither has a NaN; an infinite one has no leading digit. None gives decimals.
            p = 0;
        }
    }
    return std::max(p, 0);
}

std::string roundedValue(double v, double u, const CalcSettings& settings, char separator) {
    if (isAbsent(v))
        return kAbsentText;
    return number::formatFixed(v, roundedDecimals(u, settings), separator);
}

std::string plainNumber(double v, int32_t decimals, char separator) {
    if (isAbsent(v))
        return kAbsentText;
    return number::formatFixed(v, decimals < 0 ? kDefaultPrecision : decimals, separator);
}

std::string plainInteger(int32_t i) {
    if (isAbsent(i))
        return kAbsentText;
    return std::to_string(i);
}

const char* withinLimitMark(double value, double limit) {
    if (value >= 0 && limit >= 0)
        return value <= limit ? "Да" : "Нет";
    return kAbsentText;
}

}  // namespace vetra
