// The monotonic clock, with a seam for tests that step time by hand, and a
// sleep on the real clock for frame pacing.
#include "platform/platform.h"

#include <errno.h>
#include <time.h>

static double (*clock_source)() = nullptr;

double real_seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

double sys_seconds()
{
    return clock_source ? clock_source() : real_seconds();
}

void set_clock_source(double (*source)())
{
    clock_source = source;
}

void sleep_seconds(double seconds)
{
    if (!(seconds > 0))
        return;
    timespec ts;
    ts.tv_sec = (time_t)seconds;
    ts.tv_nsec = (long)((seconds - (double)ts.tv_sec) * 1e9);
    if (ts.tv_nsec > 999999999)
        ts.tv_nsec = 999999999;
    // A signal may cut the sleep short; sleep on for what is left.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}
