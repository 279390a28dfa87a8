// Dates and times: 64-bit seconds since 1970-01-01 00:00 UTC, shown in local time (TZ).
#pragma once

#include <cstdint>
#include <string>

namespace vetra::timefmt {

// strftime of the local time of `seconds` with `format` (e.g. "%d.%m.%y  %H:%M").
std::string formatLocal(int64_t seconds, const char* format);

}  // namespace vetra::timefmt
