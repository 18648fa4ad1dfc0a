// The monotonic clock, with a seam for tests that step time by hand.
#include "platform/platform.h"

#include <time.h>

static double (*clock_source)() = nullptr;

static double monotonic_seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

double sys_seconds()
{
    return clock_source ? clock_source() : monotonic_seconds();
}

void set_clock_source(double (*source)())
{
    clock_source = source;
}
