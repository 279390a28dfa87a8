/*
 * Formats seconds since the epoch with strftime, either as local time in a caller-given format or
 * as ISO 8601 UTC, and gives an empty string when the calendar conversion fails.
 */
#include "vetra/platform/time_format.h"

#include <ctime>

namespace vetra::timefmt {

std::string formatLocal(int64_t seconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return {};
    char buffer[128];
    // strftime returns 0 when the text plus its terminator does not fit in 128 bytes, which leaves
    // an empty result.
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

std::string formatUtcIso(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr)
        return {};
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(buffer, n);
}

}  // namespace vetra::timefmt
