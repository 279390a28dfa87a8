/*
 * Tests formatLocal, which formats a count of seconds since 1970 in local time with a
 * strftime-style format, and formatUtcIso, which writes the same count as ISO 8601 UTC. A fixture
 * pins the process time zone to Europe/Moscow once for the suite, so the local texts are fixed.
 * The local cases cover UTC+3, the UTC+4 period in 2014 and the step back from it, negative
 * seconds, and a moment past 2038.
 */
#include "vetra/platform/time_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace vetra::timefmt {
namespace {

// setenv changes the time zone for the whole process, and tzset makes the C library read TZ again.
// The setting stays in place after this suite ends.
class TimeFormat : public testing::Test {
protected:
    // Dates are shown in local time; Moscow is pinned so the texts do not depend on the machine.
    static void SetUpTestSuite() {
        setenv("TZ", "Europe/Moscow", 1);
        tzset();
    }
};

// At the step back the hour repeats: 1414274399 shows 01:59:59 at UTC+4, and the next second,
// 1414274400, shows 01:00:00 at UTC+3.
TEST_F(TimeFormat, ShowsLocalMoscowTime) {
    const struct {
        const char* name;
        int64_t seconds;  // since 1970-01-01 00:00 UTC
        const char* format;
        std::string_view expected;
    } cases[] = {
        {"epoch, UTC+3", 0, "%d.%m.%y  %H:%M", "01.01.70  03:00"},
        {"before the epoch", -1, "%Y-%m-%d %H:%M:%S", "1970-01-01 02:59:59"},
        {"winter 2011, UTC+3", 1300000000, "%d.%m.%y  %H:%M", "13.03.11  10:06"},
        {"permanent summer time 2014, UTC+4", 1400000000, "%d.%m.%y  %H:%M", "13.05.14  20:53"},
        {"last second of UTC+4", 1414274399, "%Y-%m-%d %H:%M:%S", "2014-10-26 01:59:59"},
        {"first second back on UTC+3", 1414274400, "%Y-%m-%d %H:%M:%S", "2014-10-26 01:00:00"},
        {"2023, UTC+3, past midnight", 1700000000, "%d.%m.%y  %H:%M", "15.11.23  01:13"},
        {"past 2038 needs 64 bits", 4102444800, "%d.%m.%Y %H:%M", "01.01.2100 03:00"},
        {"empty format", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatLocal(c.seconds, c.format), c.expected);
    }
}

// Whatever the local zone, the UTC text is the same.
TEST_F(TimeFormat, WritesUtcAsIso8601) {
    const struct {
        int64_t seconds;
        std::string_view expected;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},          {-1, "1969-12-31T23:59:59Z"},
        {1400000000, "2014-05-13T16:53:20Z"}, {1700000000, "2023-11-14T22:13:20Z"},
        {4102444800, "2100-01-01T00:00:00Z"},
    };
    // These texts are expected to be the same under any TZ. The case -1 gives 23:59:59 on the day
    // before the epoch, so negative seconds fall to the earlier second.
    for (const auto& c : cases)
        EXPECT_EQ(formatUtcIso(c.seconds), c.expected) << c.seconds;
}

}  // namespace
}  // namespace vetra::timefmt
