// The monotonic clock, and a sleep on the real clock for frame pacing (the
// seam for tests that step time by hand is clock_seam.cpp).
#include "platform/platform.h"

#include <errno.h>
#include <time.h>

double real_seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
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
