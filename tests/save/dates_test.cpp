// The dates of the high-score table: month first, no leading zeros, "-"
// where no date can be shown.
#include "save/dates.h"
#include "save/scores.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

TEST(ScoreDates, MonthDayYearInLocalTime)
{
    setenv("TZ", "UTC", 1);
    tzset();
    struct { int64_t t; const char* text; } cases[] = {
        {0, "1-1-1970"},
        {1365206400, "4-6-2013"},           // 2013-04-06
        {1766016000, "12-18-2025"},
        {-1, "12-31-1969"},
        {-62167219200, "1-1-0"},            // the first day of year 0
        {-62167219201, "-"},                // year -1: cannot be shown unsigned
        {INT64_MAX, "-"},                   // beyond what local time can hold
        {INT64_MIN, "-"},
        {(int64_t)1 << 62, "-"},
    };
    for (const auto& c : cases) {
        char buf[32];
        EXPECT_STREQ(format_date(c.t, buf, sizeof buf), c.text) << c.t;
    }
    setenv("TZ", "EST+5", 1); // a POSIX rule: needs no zone files
    tzset();
    char buf[32];
    EXPECT_STREQ(format_date(0, buf, sizeof buf), "12-31-1969"); // local, not UTC
    unsetenv("TZ");
    tzset();
}

TEST(ScoreDates, EntriesWithoutAPlayerShowNoDate)
{
    setenv("TZ", "UTC", 1);
    tzset();
    char buf[32];
    score_entry none{750, -1, 1365206400};
    score_entry mine{800, 3, 1365206400};
    EXPECT_STREQ(score_date(&none, buf, sizeof buf), "-");
    EXPECT_STREQ(score_date(&mine, buf, sizeof buf), "4-6-2013");
    char tiny[5];
    EXPECT_STREQ(format_date(1365206400, tiny, sizeof tiny), "4-6-"); // cut, terminated
    unsetenv("TZ");
    tzset();
}
