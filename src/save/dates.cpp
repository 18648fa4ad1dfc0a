// Formatting the dates of the high-score table (see dates.h).
#include "save/dates.h"

#include "save/scores.h"

#include <cstdio>
#include <ctime>
#include <limits>

char* format_date(int64_t t, char* out, size_t size)
{
    if (size == 0)
        return out;
    snprintf(out, size, "-");
    // time_t is 64 bits here, but a stored time is any 64-bit value; one
    // that does not fit, or that localtime_r cannot place, shows no date.
    if (t < (int64_t)std::numeric_limits<time_t>::min() ||
        t > (int64_t)std::numeric_limits<time_t>::max())
        return out;
    time_t tt = (time_t)t;
    struct tm tm;
    if (!localtime_r(&tt, &tm))
        return out;
    long long year = (long long)tm.tm_year + 1900;
    if (year < 0)
        return out;
    snprintf(out, size, "%u-%u-%u", (unsigned)(tm.tm_mon + 1), (unsigned)tm.tm_mday,
             (unsigned)year);
    return out;
}

char* score_date(const score_entry* e, char* out, size_t size)
{
    if (e->player == -1) {
        if (size > 0)
            snprintf(out, size, "-");
        return out;
    }
    return format_date(e->time, out, size);
}
