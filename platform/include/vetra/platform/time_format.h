// Dates and times: 64-bit seconds since 1970-01-01 00:00 UTC, shown in local time (TZ), or in UTC
// for files other programs read.
#pragma once

#include <cstdint>
#include <string>

namespace vetra::timefmt {

// strftime of the local time of `seconds` with `format` (e.g. "%d.%m.%y  %H:%M").
std::string formatLocal(int64_t seconds, const char* format);
// The same moment in UTC as ISO 8601 with the zone letter: "2023-11-14T22:13:20Z".
std::string formatUtcIso(int64_t seconds);

}  // namespace vetra::timefmt
