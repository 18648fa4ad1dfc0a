// The game's clock: the system's monotonic clock (clock.cpp, clock_win.cpp),
// or a clock a test steps by hand in its place.
#include "platform/platform.h"

static double (*clock_source)() = nullptr;

double sys_seconds()
{
    return clock_source ? clock_source() : real_seconds();
}

void set_clock_source(double (*source)())
{
    clock_source = source;
}
